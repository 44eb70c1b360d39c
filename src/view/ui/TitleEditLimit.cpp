/*
 * Checks each user edit of a line edit after it has happened and puts the last accepted text back
 * when the check fails. SetText and OnEdited keep that text in m_accepted, the base against which
 * the next edit is measured. The measuring goes character by character in GBK bytes.
 */
#include "view/ui/TitleEditLimit.h"

#include "params/Gbk.h"

#include <QLineEdit>

#include <algorithm>

namespace {

struct GbkMeasure
{
    int bytes = 0;
    int unstorable = 0; // characters GBK cannot hold, and line breaks
};

GbkMeasure Measure(const QString &text)
{
    GbkMeasure measure;
    for (const char32_t code : text.toUcs4()) {
        const std::string character = QString::fromUcs4(&code, 1).toStdString();
        const auto length = GbkLength(character);
        if (!length || code == '\n' || code == '\r')
            ++measure.unstorable;
        measure.bytes += length ? static_cast<int>(*length) : 2;
    }
    return measure;
}

} // namespace

CTitleEditLimit::CTitleEditLimit(QLineEdit *edit, int maxBytes)
    : QObject(edit)
    , m_edit(edit)
    , m_maxBytes(maxBytes)
    , m_accepted(edit->text())
{
    // textEdited is not emitted by setText, so putting a text back does not lead here again.
    connect(edit, &QLineEdit::textEdited, this, &CTitleEditLimit::OnEdited);
}

void CTitleEditLimit::SetText(const std::string &text)
{
    m_accepted = QString::fromStdString(CutToGbkBytes(text, static_cast<std::size_t>(m_maxBytes)));
    m_edit->setText(m_accepted);
}

std::string CTitleEditLimit::Text() const
{
    return m_edit->text().toStdString();
}

bool CTitleEditLimit::Allows(const QString &before, const QString &after, int maxBytes)
{
    const GbkMeasure old = Measure(before);
    const GbkMeasure now = Measure(after);
    if (now.unstorable > old.unstorable)
        return false;
    // With a limit of 64, a 70-byte text may shrink to 68 but not stay at 70, and 64 may not grow
    // to 66.
    return now.bytes <= maxBytes || now.bytes < old.bytes;
}

void CTitleEditLimit::OnEdited(const QString &text)
{
    if (Allows(m_accepted, text, m_maxBytes)) {
        m_accepted = text;
        return;
    }
    // Where the refused edit began, so the caret stays where the user typed.
    const qsizetype caret = std::min<qsizetype>(
        m_edit->cursorPosition() - (text.size() - m_accepted.size()), m_accepted.size());
    // setText moves the caret to the end, so its place is worked out first: a character typed at 2
    // in a four-character text gives 3 - (5 - 4) = 2.
    m_edit->setText(m_accepted);
    // The caret stays within the accepted text, which the byte limit keeps far below INT_MAX.
    m_edit->setCursorPosition(static_cast<int>(std::max<qsizetype>(0, caret)));
}
