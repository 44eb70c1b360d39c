#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

// The modeless find and go-to dialog of the parameter view. It only collects the request: find
// next and go to are sent to the view as Request(1) and Request(2), and the view reads the
// members below when it handles them. The members outlive hiding, so the dialog opens again as
// the user left it.
class CFindGotoDialog : public QDialog
{
    Q_OBJECT

public:
    enum Page { FindPage = 0, GotoPage = 1 };
    enum RequestKind { FindNextRequest = 1, GotoRequest = 2 };

    explicit CFindGotoDialog(QWidget *owner);

    void ShowPage(int page);

    int Mode = FindPage;
    std::string FindText;
    bool SearchDown = true;
    int GotoGroup = 0;  // 0 Fxx, 1 Cxx
    int GotoNumber = 0; // -1 when the typed number matches no entry

signals:
    void Request(int kind);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildControls();
    void LayOutControls();
    void ConnectControls();
    void FillNumbers();
    void OnFirstRadio();
    void OnSecondRadio();
    void OnNumberTyped(const QString &typed);
    void OnFindNext();
    void OnGo();

    QTabBar *m_tabs = nullptr;
    QGroupBox *m_group = nullptr;
    QRadioButton *m_first = nullptr;
    QRadioButton *m_second = nullptr;
    QLabel *m_findLabel = nullptr;
    QLineEdit *m_findEdit = nullptr;
    QLabel *m_gotoLabel = nullptr;
    QComboBox *m_number = nullptr;
    QPushButton *m_findNext = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_go = nullptr;
    QPushButton *m_close = nullptr;
};
