#pragma once

#include "document/AppSettings.h"
#include "document/DefiniteParamList.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

// Composes the custom parameter list: the parameters not in it on the left, in catalogue
// order, the list itself on the right, in the user's order. It works on its own copy; the
// caller takes List() when the dialog is accepted, and Cancel leaves the caller's list alone.
class CAddRemoveDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CAddRemoveDialog(const std::vector<DefiniteParam> &list, QWidget *parent = nullptr);

    std::vector<DefiniteParam> List() const { return m_list.Custom(); }

    QListWidget *AvailableBox() const { return m_availableBox; }
    QListWidget *CustomBox() const { return m_customBox; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *RemoveButton() const { return m_remove; }
    QPushButton *AddAllButton() const { return m_addAll; }
    QPushButton *RemoveAllButton() const { return m_removeAll; }
    QPushButton *UpButton() const { return m_up; }
    QPushButton *DownButton() const { return m_down; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

private slots:
    void OnAdd();
    void OnRemove();
    void OnAddAll();
    void OnRemoveAll();
    void OnUp();
    void OnDown();
    void OnAvailableSelectionChanged();
    void OnCustomSelectionChanged();

private:
    QLayout *MakeButtonColumn();
    void Connect();
    // Shows the list as it now stands in both boxes, with their selections and the buttons.
    void ShowList();
    void ShowButtons();

    DefiniteParamList m_list;
    QListWidget *m_availableBox = nullptr;
    QListWidget *m_customBox = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_addAll = nullptr;
    QPushButton *m_removeAll = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
