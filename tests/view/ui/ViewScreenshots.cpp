// Pictures of the grid for the documentation, made only on request: with QX725_SCREENSHOT_DIR
// set, a parameter document and a compare document are drawn offscreen into PNG files there.

#include "view/ui/ViewFixture.h"

#include <QDir>
#include <QPixmap>

namespace {

class ViewScreenshots : public ViewFixture
{
protected:
    // Skipping in SetUp also keeps the test body from running, so Save is never reached with an
    // empty folder name.
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("QX725_SCREENSHOT_DIR");
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set QX725_SCREENSHOT_DIR to make the pictures";
    }

    // Posted events run first so that pending grid updates are in the picture. The folder must
    // already exist, as saving does not create it and the expectation would fail.
    void Save(const QString &name)
    {
        RunPosted();
        const QString path = QDir(m_folder).filePath(name);
        EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
    }

    QString m_folder;
};

TEST_F(ViewScreenshots, ParameterDocument)
{
    MakeParameterDocument();
    doc->Values[IndexOfCode("F01")] = 100;
    doc->Values[IndexOfCode("F07")] = 5500;
    ShowView({900, 560});
    FocusSetting("F07");
    Save("screenshot-grid.png");
}

TEST_F(ViewScreenshots, CompareDocument)
{
    app.Seed = DocumentSeed{};
    app.Seed.CompareMode = 3;
    app.Seed.ColumnShown = {1, 1, 1};
    app.Seed.ColumnTitle = {"泵站1.qx7", "line-2.qx7", "传送带 3.qx7"};
    for (int column = 0; column < 3; ++column) {
        // All three columns start from the same defaults, so the only differences are the cells
        // changed below, in rows F01, F07, F15 and C12.
        for (int index = 0; index < kParamRows; ++index)
            app.Seed.Columns[column][index] = DefaultValue(IdOfIndex(index), 0, false);
    }
    app.Seed.Columns[0][IndexOfCode("F01")] = 100;
    app.Seed.Columns[1][IndexOfCode("F07")] = 5500;
    app.Seed.Columns[2][IndexOfCode("F15")] = 3;
    app.Seed.Columns[0][IndexOfCode("C12")] = 150;
    app.Seed.Columns[2][IndexOfCode("C12")] = 200;
    // The document is built from the seed at this point, so the seed has to be complete before the
    // call.
    MakeDocument();
    ShowView({900, 300});
    Click(2, 0);
    Save("screenshot-compare.png");
}

} // namespace
