#pragma once

// What the view tests share: a document built from a seed as the program builds it, its view
// shown on the offscreen screen, and keys and clicks sent where the user's would go.

#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "params/DriveModels.h"
#include "params/ParamCatalogue.h"
#include "support/ScriptedPrompts.h"
#include "view/ui/GridCtrl.h"
#include "view/ui/KestrinView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

// The scripted fake that also notes whether an operation was marked while each box was up.
class ObservedPrompts : public ScriptedPrompts
{
public:
    explicit ObservedPrompts(const AppState &app)
        : m_app(app)
    {}

    std::vector<bool> operationActiveDuringBox;

protected:
    void Watch(Kind kind) override
    {
        if (kind == Kind::MessageBox)
            operationActiveDuringBox.push_back(m_app.OperationActive);
    }

private:
    const AppState &m_app;
};

inline int IndexOfCode(const std::string &code)
{
    return IndexOfId(IdOfCodeText(code));
}

class ViewFixture : public ::testing::Test
{
protected:
    // A parameter document with the factory defaults of model 0, as New makes it.
    CKestrinDoc &MakeParameterDocument()
    {
        app.Seed = DocumentSeed{};
        return MakeDocument();
    }

    // A compare document of the drive with the defaults in which the given rows differ.
    CKestrinDoc &MakeDriveCompareDocument(const std::vector<std::string> &differing)
    {
        app.Seed = DocumentSeed{};
        app.Seed.CompareMode = 1;
        app.Seed.ColumnShown = {1, 0, 0};
        app.Seed.ColumnTitle = {"站号: 1", "", ""};
        for (int index = 0; index < kParamRows; ++index)
            app.Seed.Columns[0][index] = DefaultValue(IdOfIndex(index), 0, false);
        for (const std::string &code : differing)
            app.Seed.Columns[0][IndexOfCode(code)] += 1;
        return MakeDocument();
    }

    CKestrinDoc &MakeDocument()
    {
        doc = std::make_unique<CKestrinDoc>(app);
        doc->OnNewDocument();
        return *doc;
    }

    CKestrinView &ShowView(QSize size = {900, 600})
    {
        view = std::make_unique<CKestrinView>(*doc, app, prompts);
        view->resize(size);
        view->show();
        view->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
        Grid().setFocus();
        QCoreApplication::processEvents();
        return *view;
    }

    CGridCtrl &Grid() { return *view->Grid(); }

    int RowOf(const std::string &code)
    {
        for (int row = 1; row < Grid().RowCount(); ++row) {
            if (Grid().CellText(row, 1) == code)
                return row;
        }
        ADD_FAILURE() << code << " is not listed";
        return -1;
    }

    QPoint CellCentre(int row, int column)
    {
        return Grid().visualRect(Grid().model()->index(row - 1, column)).center();
    }

    void Click(int row, int column)
    {
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(row, column));
    }

    void DoubleClick(int row, int column)
    {
        QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(row, column));
    }

    // Puts the focus on the setting of a parameter as the user would: by clicking its row.
    void FocusSetting(const std::string &code)
    {
        const int row = RowOf(code);
        Grid().scrollTo(Grid().model()->index(row - 1, 0));
        Click(row, 0);
    }

    // Keys go to whatever has the keyboard focus, as the user's keys do; the first key typed
    // on the grid opens an editor, which takes the keys after it.
    static void Keys(const QString &text)
    {
        for (const QChar character : text)
            QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Runs what was posted: the grid's commit notice and the find dialog's requests.
    static void RunPosted() { QCoreApplication::processEvents(); }

    int SettingValue(const std::string &code) { return doc->Values[IndexOfCode(code)]; }
    std::string SettingText(const std::string &code) { return Grid().CellText(RowOf(code), 4); }

    int ColumnWidthSum()
    {
        int sum = 0;
        for (int column = 0; column < Grid().ColumnCount(); ++column)
            sum += Grid().columnWidth(column);
        return sum;
    }

    AppState app;
    ObservedPrompts prompts{app};
    std::unique_ptr<CKestrinDoc> doc;
    std::unique_ptr<CKestrinView> view;
};
