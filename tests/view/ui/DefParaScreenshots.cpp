// Pictures of the custom parameter dialogs for the documentation, made only on request: with
// QX725_SCREENSHOT_DIR set, both dialogs are drawn offscreen into PNG files there.
#include "view/ui/DefParaFixture.h"

#include <QDir>
#include <QListWidget>
#include <QPixmap>

namespace {

class DefParaScreenshots : public DefParaFixture
{
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("QX725_SCREENSHOT_DIR");
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set QX725_SCREENSHOT_DIR to make the pictures";
    }

    void Save(QWidget &window, const QString &name)
    {
        // Item views lay out and show their scroll bars a few events late.
        QTest::qWait(50);
        const QString path = QDir(m_folder).filePath(name);
        EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
    }

    QString m_folder;
};

TEST_F(DefParaScreenshots, CustomList)
{
    app.Connected = true;
    MakeParameterDocument();
    doc->Values[IndexOfCode("F07")] = 5500;
    doc->Values[IndexOfCode("C12")] = 150;
    OpenDialog({kF07, {1, 1}, {1, 2}, kC12, {2, 13}, {1, 15}, kF52});
    dialog->StationList()->setCurrentIndex(4);
    ClickDialogRow("C12");
    Save(*dialog, "screenshot-custom-list.png");
}

TEST_F(DefParaScreenshots, AddRemove)
{
    CAddRemoveDialog addRemove({kF07, {1, 1}, {1, 2}, kC12, {2, 13}});
    addRemove.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&addRemove));
    addRemove.AvailableBox()->setCurrentRow(4);
    addRemove.CustomBox()->setCurrentRow(3);
    Save(addRemove, "screenshot-add-remove.png");
}

} // namespace
