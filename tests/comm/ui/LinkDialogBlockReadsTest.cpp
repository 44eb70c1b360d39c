#include "comm/ui/LinkDialog.h"
#include "document/AppSettings.h"

#include <gtest/gtest.h>

#include <QCheckBox>

// The link dialog's "成块读写" switch: on by default, its state goes into the choice, and it
// cannot change while a drive is connected.

namespace {

TEST(LinkDialogBlockReads, TheSwitchGoesIntoTheChoice)
{
    LinkChoice initial;
    EXPECT_TRUE(initial.BlockReads);
    CLinkDialog dialog(initial, false);
    QCheckBox *box = dialog.BlockReadsBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "成块读写");
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->isEnabled());
    box->click();
    EXPECT_FALSE(dialog.Choice().BlockReads);

    initial.BlockReads = false;
    CLinkDialog off(initial, false);
    EXPECT_FALSE(off.BlockReadsBox()->isChecked());

    CLinkDialog connected(LinkChoice{}, true);
    EXPECT_FALSE(connected.BlockReadsBox()->isEnabled());
}

TEST(LinkDialogBlockReads, TheChoiceIsKeptInTheSettings)
{
    LinkChoice choice;
    choice.BlockReads = false;
    AppSettings settings;
    choice.StoreInto(settings);
    EXPECT_FALSE(settings.BlockReads);
}

} // namespace
