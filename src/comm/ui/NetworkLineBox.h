#pragma once

#include "document/AppSettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The network row of the link dialog: whether the line is reached through a serial device
// server, its host and port, and the kind of connection (raw TCP, RFC 2217 or a Modbus TCP
// gateway). It holds a NetworkLine and says when the user changed it.
class CNetworkLineBox : public QWidget
{
    Q_OBJECT

public:
    explicit CNetworkLineBox(const NetworkLine &initial, QWidget *parent = nullptr);

    const NetworkLine &Value() const { return m_value; }
    // The server's address, or empty while host and port make none.
    std::string Address() const;

    QCheckBox *UseBox() const { return m_use; }
    QLineEdit *HostEdit() const { return m_host; }
    QSpinBox *PortBox() const { return m_port; }
    // "原始 TCP" (NetworkLine::Raw) or "RFC 2217" (Rfc2217).
    QComboBox *KindList() const { return m_kind; }

    // Everything off while connected; otherwise the fields follow the check box.
    void SetLocked(bool locked);

signals:
    void Changed();

private:
    void Update();

    NetworkLine m_value;
    bool m_locked = false;
    QCheckBox *m_use = nullptr;
    QLineEdit *m_host = nullptr;
    QSpinBox *m_port = nullptr;
    QComboBox *m_kind = nullptr;
};
