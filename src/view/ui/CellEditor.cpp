#include "view/ui/CellEditor.h"

#include "params/ValueCodec.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

bool IsTabKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Keys that end the edit or that the editor must see before any shortcut of the window does.
bool EditorOwnsShortcut(const QKeyEvent *event)
{
    const int key = event->key();
    return IsTabKey(key) || IsEnterKey(key) || key == Qt::Key_Escape
           || event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)
           || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Undo)
           || event->matches(QKeySequence::Redo) || event->matches(QKeySequence::SelectAll);
}

bool SelectsAllAtStart(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Space:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

} // namespace

CCellEditor::CCellEditor(QWidget *parent, int row, int column, const QString &text,
                         std::uint8_t flags, int width)
    : QLineEdit(text, parent)
    , m_row(row)
    , m_column(column)
    , m_startText(text)
    , m_flags(flags)
    , m_width(width)
{
    setObjectName(QStringLiteral("CellEditor"));
    setFrame(false);
    // Pasted, dropped or composed text would bypass the key filter that keeps the text a value.
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void CCellEditor::Start(const CellEditStart &start)
{
    if (start.mouse || SelectsAllAtStart(start.key)) {
        selectAll();
        return;
    }
    if (start.key == Qt::Key_Backspace) {
        end(false);
        Erase(true);
        return;
    }
    selectAll();
    for (const QChar character : start.text)
        TypeCharacter(character);
}

bool CCellEditor::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride
        && EditorOwnsShortcut(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    // Tab would otherwise move the focus on before the editor saw it.
    if (event->type() == QEvent::KeyPress && IsTabKey(static_cast<QKeyEvent *>(event)->key())) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QLineEdit::event(event);
}

void CCellEditor::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    const int key = event->key();
    if (IsEnterKey(key)) {
        EndEdit(EditEndKey::Enter);
    } else if (IsTabKey(key)) {
        EndEdit(EditEndKey::Tab);
    } else if (key == Qt::Key_Escape) {
        setText(m_startText);
        EndEdit(EditEndKey::Esc);
    } else if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        Erase(key == Qt::Key_Backspace);
    } else if (MoveCaret(event)) {
        return;
    } else if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(event);
    } else if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        for (const QChar character : event->text())
            TypeCharacter(character);
    }
}

// A single-line box has no lines or pages, so the vertical keys go along the line.
bool CCellEditor::MoveCaret(const QKeyEvent *event)
{
    const bool select = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        cursorBackward(select);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        cursorForward(select);
        return true;
    case Qt::Key_Home:
    case Qt::Key_PageUp:
        home(select);
        return true;
    case Qt::Key_End:
    case Qt::Key_PageDown:
        end(select);
        return true;
    default:
        return false;
    }
}

void CCellEditor::TypeCharacter(QChar character)
{
    const bool point = character == QLatin1Char('.');
    if (!point && (character < QLatin1Char('0') || character > QLatin1Char('9')))
        return;
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    QString candidate = text();
    candidate.replace(from, length, character);
    // The point counts against what stays of the text: over a selected "5.0" a point starts
    // a new value instead of being refused for the point it replaces.
    if (point && candidate.count(QLatin1Char('.')) > 1)
        return;
    if (candidate.size() > m_width)
        return;
    ApplyChange(candidate, from + 1);
}

void CCellEditor::Erase(bool backward)
{
    QString candidate = text();
    int from = cursorPosition();
    if (hasSelectedText()) {
        from = selectionStart();
        candidate.remove(from, selectedText().size());
    } else if (backward && from > 0) {
        candidate.remove(--from, 1);
    } else if (!backward && from < candidate.size()) {
        candidate.remove(from, 1);
    } else {
        return;
    }
    ApplyChange(candidate, from);
}

void CCellEditor::ApplyChange(const QString &candidate, int caret)
{
    if (IsEntryShapeValid(m_flags, m_width, candidate.toStdString())) {
        setText(candidate);
        setCursorPosition(caret);
    } else {
        end(false);
    }
}

// A menu, or another window coming to the front (the box an online write shows when it is
// done), leaves the edit open: the focus comes back to it with its window. Ending it there
// would commit a cell the user never finished, and online write it a second time.
void CCellEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        EndEdit(EditEndKey::None);
}

void CCellEditor::inputMethodEvent(QInputMethodEvent *event)
{
    event->accept();
}

void CCellEditor::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the X11 selection, which may hold anything.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CCellEditor::EndEdit(EditEndKey key)
{
    if (m_ended)
        return;
    m_ended = true;
    m_lastKey = key;
    const std::string typed = text().toStdString();
    // The keys let stand only texts in the value's form, an emptied cell or a lone point, and
    // the last two stand for 0. Any other text is the cell's own, untouched since the edit
    // began (a file's value wider than the field): it goes back as it was.
    std::optional<int> raw = ParseValueText(m_flags, m_width, typed);
    if (!raw && typed.find_first_not_of('.') == std::string::npos)
        raw = 0;
    if (raw)
        setText(QString::fromStdString(FormatValue(m_flags, *raw)));
    emit EditEnded(m_row, m_column, text(), key);
}
