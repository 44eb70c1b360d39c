/*
 * Opens the link dialog with each of the two echo modes and checks that the list shows it and that
 * the choice follows.
 */
#include "comm/ui/LinkDialog.h"
#include "document/AppSettings.h"

#include <gtest/gtest.h>

#include <QComboBox>

// The adapter's local echo is chosen in the link dialog beside its device.

namespace {

TEST(LinkDialogEcho, ShowsTheKeptSettingAndHandsBackTheChoice)
{
    for (const int kept : {LocalEchoMode::Off, LocalEchoMode::Automatic}) {
        LinkChoice initial;
        initial.LocalEcho = kept;
        CLinkDialog dialog(initial, false);
        QComboBox *echo = dialog.EchoList();
        EXPECT_EQ(echo->currentText(), kept == LocalEchoMode::Off ? "关闭" : "自动");
        // 1 - index picks the list's other entry, and 1 - kept the other mode, so both must be
        // numbered 0 and 1.
        echo->setCurrentIndex(1 - echo->currentIndex());
        EXPECT_EQ(dialog.Choice().LocalEcho, 1 - kept);
    }
}

TEST(LinkDialogEcho, CannotBeChangedWhileConnected)
{
    CLinkDialog dialog(LinkChoice{}, true);
    EXPECT_FALSE(dialog.EchoList()->isEnabled());
}

} // namespace
