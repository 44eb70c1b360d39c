#pragma once

// What the tests of the custom parameter dialog share: a parameter document with its view, the
// dialog over it shown on the offscreen screen, and clicks and keys sent into the dialog's grid.

#include "view/ui/ViewFixture.h"

#include "support/ScriptedShell.h"

#include "view/ui/AddRemoveDialog.h"
#include "view/ui/DefParaDialog.h"

#include <QComboBox>
#include <QPushButton>

#include <functional>
#include <memory>
#include <vector>

const DefiniteParam kF00{1, 0};
const DefiniteParam kF07{1, 7};
const DefiniteParam kF52{1, 52};
const DefiniteParam kC12{2, 12};
const DefiniteParam kC50{2, 50};

// One setting the dialog passed on.
struct PassedOn
{
    int id = 0;
    int station = 0;
    EditedGrid grid;
};

class DefParaFixture : public ViewFixture
{
protected:
    CDefParaDialog &OpenDialog(const std::vector<DefiniteParam> &list)
    {
        if (!doc)
            MakeParameterDocument();
        app.Settings.DefiniteParamList = list;
        dialog = std::make_unique<CDefParaDialog>(*doc, app, prompts, shell);
        QObject::connect(dialog.get(), &CDefParaDialog::ValueCommitted,
                         [this](int id, int station, const EditedGrid &grid) {
                             passedOn.push_back({id, station, grid});
                         });
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }

    CGridCtrl &DialogGrid() { return *dialog->Grid(); }

    int DialogRowOf(const std::string &code)
    {
        for (int row = 1; row < DialogGrid().RowCount(); ++row) {
            if (DialogGrid().CellText(row, 1) == code)
                return row;
        }
        return -1;
    }

    std::vector<std::string> DialogCodes()
    {
        std::vector<std::string> codes;
        for (int row = 1; row < DialogGrid().RowCount(); ++row)
            codes.push_back(DialogGrid().CellText(row, 1));
        return codes;
    }

    void ClickDialogRow(const std::string &code)
    {
        const int row = DialogRowOf(code);
        ASSERT_GT(row, 0) << code;
        const QRect cell = DialogGrid().visualRect(DialogGrid().model()->index(row - 1, 0));
        QTest::mouseClick(DialogGrid().viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Clicks the row, types the text into its setting and ends with the given key.
    void TypeIntoDialog(const std::string &code, const QString &text, Qt::Key end = Qt::Key_Return)
    {
        ClickDialogRow(code);
        Keys(text);
        Key(end);
    }

    // Runs the add/remove dialog with `steps` done in it in place of the user.
    void OnAddRemove(const std::function<void(CAddRemoveDialog &)> &steps)
    {
        shell.driveDialog = [steps](QDialog &shown) {
            auto &addRemove = dynamic_cast<CAddRemoveDialog &>(shown);
            addRemove.show();
            steps(addRemove);
            return addRemove.result();
        };
        QTest::mouseClick(dialog->AddRemoveButton(), Qt::LeftButton);
    }

    ScriptedShell shell;
    std::unique_ptr<CDefParaDialog> dialog;
    std::vector<PassedOn> passedOn;
};
