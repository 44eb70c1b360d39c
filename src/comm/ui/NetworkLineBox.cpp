/*
 * Keeps one NetworkLine in step with four input widgets. An edit writes its own field into m_value
 * and then goes through Update(), which sets the enabled state again and emits Changed(), so a
 * listener that reads Value() or Address() already gets the new state. The lock is remembered
 * apart from the check box, because both decide whether the fields can be used.
 */
#include "comm/ui/NetworkLineBox.h"

#include "comm/job/LinkChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

CNetworkLineBox::CNetworkLineBox(const NetworkLine &initial, QWidget *parent)
    : QWidget(parent)
    , m_value(initial)
{
    m_use = new QCheckBox(QStringLiteral("串口服务器:"), this);
    m_use->setChecked(m_value.Use);
    m_host = new QLineEdit(QString::fromStdString(m_value.Host), this);
    m_host->setPlaceholderText(QStringLiteral("主机名或 IP 地址"));
    m_port = new QSpinBox(this);
    m_port->setRange(1, 65535);
    m_port->setValue(m_value.Port);
    m_kind = new QComboBox(this);
    m_kind->addItem(QStringLiteral("原始 TCP"), NetworkLine::Raw);
    m_kind->addItem(QStringLiteral("RFC 2217"), NetworkLine::Rfc2217);
    m_kind->addItem(QStringLiteral("Modbus TCP 网关"), NetworkLine::ModbusTcp);
    // findData() gives -1 for a kind that is not in the list; max() turns that into index 0, raw
    // TCP.
    m_kind->setCurrentIndex(std::max(m_kind->findData(m_value.Kind), 0));
    m_kind->setToolTip(QStringLiteral("RFC 2217: 波特率和数据格式也发送给服务器\n"
                                      "Modbus TCP 网关: 站号作为单元标识, 网关自己等待各站应答"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_use);
    row->addWidget(m_host, 1);
    row->addWidget(new QLabel(QStringLiteral("端口:"), this));
    row->addWidget(m_port);
    row->addWidget(m_kind);
    // Connected only after the widgets hold their initial values, so filling them does not emit
    // Changed().
    connect(m_use, &QCheckBox::toggled, this, [this](bool on) {
        m_value.Use = on;
        Update();
    });
    connect(m_host, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Blanks around a pasted host name do not become part of the address.
        m_value.Host = text.trimmed().toStdString();
        Update();
    });
    connect(m_port, &QSpinBox::valueChanged, this, [this](int port) {
        m_value.Port = port;
        Update();
    });
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_value.Kind = m_kind->itemData(index).toInt();
        Update();
    });
    SetLocked(false);
}

std::string CNetworkLineBox::Address() const
{
    return NetworkAddressOf(m_value);
}

void CNetworkLineBox::SetLocked(bool locked)
{
    m_locked = locked;
    m_use->setEnabled(!locked);
    for (QWidget *field : {static_cast<QWidget *>(m_host), static_cast<QWidget *>(m_port),
                           static_cast<QWidget *>(m_kind)})
        field->setEnabled(!locked && m_value.Use);
}

void CNetworkLineBox::Update()
{
    // Passing the remembered lock lets a toggled check box switch the fields without lifting the
    // lock.
    SetLocked(m_locked);
    emit Changed();
}
