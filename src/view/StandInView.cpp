/*
 * Shows a document as a read-only table under a summary line. Show rebuilds everything on each
 * call: Headings fixes the columns, and RowTexts then supplies one text per column for each
 * flagged row. The texts are copied into the widgets, so a later change in the document appears
 * only after another Show.
 */
#include "view/StandInView.h"

#include "document/KestrinDoc.h"
#include "params/DriveModels.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString Utf8(const std::string &text)
{
    return QString::fromStdString(text);
}

// Leaving out the editable flag keeps the cell read-only. The caller must hand the item to a
// table, which then owns it.
QTableWidgetItem *Cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QStringList Headings(const CKestrinDoc &doc)
{
    QStringList headings{QStringLiteral("代码"), QStringLiteral("名称")};
    if (doc.CompareMode == 0)
        return headings << QStringLiteral("默认值") << QStringLiteral("设定值");
    for (int column = 0; column < kColumnCount; ++column) {
        if (doc.ColumnShown[column])
            headings << Utf8(doc.ColumnTitle[column]);
    }
    return headings;
}

// The order and the ColumnShown test must match those in Headings, or values land under the wrong
// heading.
QStringList RowTexts(const CKestrinDoc &doc, int row)
{
    const ParamId id = IdOfIndex(row);
    const std::uint8_t flags = Flags(id);
    QStringList texts{Utf8(CodeText(id)), Utf8(NameText(id))};
    if (doc.CompareMode == 0) {
        return texts << Utf8(FormatValue(flags, doc.Defaults[row]))
                     << Utf8(FormatValue(flags, doc.Values[row]));
    }
    const ValueArray *columns[kColumnCount] = {&doc.Values, &doc.Values2, &doc.Values3};
    for (int column = 0; column < kColumnCount; ++column) {
        if (doc.ColumnShown[column])
            texts << Utf8(FormatValue(flags, (*columns[column])[row]));
    }
    return texts;
}

} // namespace

CStandInView::CStandInView(QWidget *parent)
    : QWidget(parent)
{
    m_summary = new QLabel(this);
    // Plain text keeps a document title that looks like markup from being rendered as such.
    m_summary->setTextFormat(Qt::PlainText);
    m_rows = new QTableWidget(this);
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->verticalHeader()->hide();
    m_rows->horizontalHeader()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_rows);
}

void CStandInView::Show(const CKestrinDoc &doc)
{
    const QString kind
        = doc.CompareMode == 0 ? QStringLiteral("参数文件") : QStringLiteral("比较文件");
    // A single arg call replaces all four places at once, so a title containing %2 is not filled
    // in again.
    m_summary->setText(QStringLiteral("%1    %2    机型: %3    %4")
                           .arg(Utf8(doc.GetTitle()), kind, Utf8(ModelName(doc.Model)),
                                doc.Freq50Hz ? QStringLiteral("50 Hz") : QStringLiteral("60 Hz")));
    const QStringList headings = Headings(doc);
    // clear() drops items and headings but keeps the table's dimensions, hence the explicit row
    // count of 0 below. The column count comes before the labels because labels beyond it are
    // ignored.
    m_rows->clear();
    m_rows->setColumnCount(static_cast<int>(headings.size()));
    m_rows->setHorizontalHeaderLabels(headings);
    m_rows->setRowCount(0);
    for (int row = 0; row < kParamRows; ++row) {
        if (!doc.RowFlags[row])
            continue;
        // The table position differs from the document row once a row is skipped: if only rows 2
        // and 5 are flagged, they go to positions 0 and 1.
        const int at = m_rows->rowCount();
        m_rows->insertRow(at);
        const QStringList texts = RowTexts(doc, row);
        for (int column = 0; column < texts.size(); ++column)
            m_rows->setItem(at, column, Cell(texts[column]));
    }
    m_rows->resizeColumnsToContents();
}

int CStandInView::RowCount() const
{
    return m_rows->rowCount();
}

QString CStandInView::Summary() const
{
    return m_summary->text();
}
