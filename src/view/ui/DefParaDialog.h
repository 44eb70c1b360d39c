#pragma once

#include "comm/job/EditedGrid.h"
#include "document/AppSettings.h"

#include <QDialog>

#include <vector>

struct AppState;
class CGridCtrl;
class CKestrinDoc;
class Prompts;
class QComboBox;
class QPushButton;
class ShellServices;

// The custom parameter dialog: the parameters of the user's own list in a grid like the view's,
// edited in the document of the view that opened it and, online, written to the station chosen
// here rather than the current one. Its add/remove button composes the list, which is the
// application's setting from then on.
//
// The dialog only stores an edit and passes it on; what becomes of it (a write, an undo, the
// view's cell) is up to whoever takes ValueCommitted.
class CDefParaDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kStationCount = 254;

    // The list shown is the application's, less what the list dialogs could not have put there.
    // The add/remove dialog runs through `shell`.
    CDefParaDialog(CKestrinDoc &doc, AppState &app, Prompts &prompts, ShellServices &shell,
                   QWidget *parent = nullptr);

    int Station = 1;
    std::vector<DefiniteParam> List;

    CGridCtrl *Grid() const { return m_grid; }
    QComboBox *StationList() const { return m_station; }
    QPushButton *AddRemoveButton() const { return m_addRemove; }
    QPushButton *CloseButton() const { return m_close; }

    // The grid's undo fields and cells as the online edit works with them. The cells are only
    // touched while the grid exists and the row still lists the parameter edited.
    EditedGrid EditedGridOf(int id);

    void done(int result) override;

public slots:
    void OnGridValueCommitted(int id);
    void OnAddRemove();
    void OnStationChanged(int position);

signals:
    // A setting committed in the grid, with the station it is for and the grid as the edit left
    // it. Sent after the editor has closed, also for a value that did not change.
    void ValueCommitted(int id, int station, const EditedGrid &grid);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLayout *MakeTopRow();
    void PrepareGrid();
    void BuildGrid();
    // A value still being typed is committed and passed on, before the list changes or the
    // dialog closes.
    void PassOnPendingEdit();
    bool KeepsEnterAndEsc(const QWidget *widget) const;

    CKestrinDoc &m_doc;
    AppState &m_app;
    ShellServices &m_shell;
    CGridCtrl *m_grid = nullptr;
    QComboBox *m_station = nullptr;
    QPushButton *m_addRemove = nullptr;
    QPushButton *m_close = nullptr;
};
