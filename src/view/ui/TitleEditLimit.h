#pragma once

#include <QObject>
#include <QString>

#include <string>

class QLineEdit;

// Holds the text of a title edit within its length in GBK bytes (a Chinese character counts
// two) and refuses characters GBK cannot hold or a line break, which the document's file could
// not store. An edit that breaks the rule is taken back at once. A text that came in too long
// or damaged from a file may still be shortened, so the user is never stuck with it.
class CTitleEditLimit : public QObject
{
    Q_OBJECT

public:
    CTitleEditLimit(QLineEdit *edit, int maxBytes);

    // Shows a text from the document, cut to the limit on a character boundary.
    void SetText(const std::string &text);
    std::string Text() const;
    int MaxBytes() const { return m_maxBytes; }

    // Whether an edit from `before` to `after` may stand.
    static bool Allows(const QString &before, const QString &after, int maxBytes);

private:
    void OnEdited(const QString &text);

    QLineEdit *m_edit = nullptr;
    int m_maxBytes = 0;
    QString m_accepted;
};
