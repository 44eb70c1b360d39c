#pragma once

#include <QLineEdit>

#include <cstdint>

// The key that ended an edit; None when the editor lost the focus.
enum class EditEndKey { None, Tab, Enter, Esc };

// What opened the editor: the left mouse button, or a key with the text it types.
struct CellEditStart
{
    bool mouse = false;
    int key = 0;
    QString text;

    static CellEditStart MouseButton() { return {true, 0, {}}; }
    static CellEditStart Key(int key, const QString &text = {}) { return {false, key, text}; }
};

// The one-line editor the grid opens over a setting cell. It lets through only texts a
// parameter of this format and width can hold while it is being typed, so whatever it hands
// back parses to a value; it keeps every key to itself, so a dialog around the grid neither
// closes on Enter or Esc nor moves on Tab while a value is half typed.
class CCellEditor : public QLineEdit
{
    Q_OBJECT

public:
    CCellEditor(QWidget *parent, int row, int column, const QString &text, std::uint8_t flags,
                int width);

    // The first key decides whether the old text is selected, shortened or replaced.
    void Start(const CellEditStart &start);
    // Ends the edit as a click elsewhere would: what was typed is committed.
    void Finish() { EndEdit(EditEndKey::None); }

    int Row() const { return m_row; }
    int Column() const { return m_column; }
    const QString &StartText() const { return m_startText; }
    EditEndKey LastKey() const { return m_lastKey; }

signals:
    // The text is in the parameter's own format by then ('5' in a one-decimal cell is '5.0').
    void EditEnded(int row, int column, const QString &text, EditEndKey lastKey);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool MoveCaret(const QKeyEvent *event);
    void TypeCharacter(QChar character);
    void Erase(bool backward);
    void ApplyChange(const QString &candidate, int caret);
    void EndEdit(EditEndKey key);

    int m_row = 0;
    int m_column = 0;
    QString m_startText;
    std::uint8_t m_flags = 0;
    int m_width = 0;
    EditEndKey m_lastKey = EditEndKey::None;
    bool m_ended = false;
};
