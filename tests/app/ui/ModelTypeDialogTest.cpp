/*
 * Checks the dialog that picks a model and a frequency without showing it: the tests set its lists
 * from code, accept, and read the choice back. Row 0 is 50 Hz and row 1 is 60 Hz, so a constructor
 * flag of true opens on row 0.
 */
#include "app/ui/ModelTypeDialog.h"
#include "params/DriveModels.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

namespace {

TEST(ModelTypeDialog, ListsTheElevenModelsAndTheTwoFrequencies)
{
    CModelTypeDialog dialog(3, true);
    EXPECT_EQ(dialog.windowTitle(), "选择机型");
    ASSERT_EQ(dialog.ModelList()->count(), 11);
    EXPECT_EQ(dialog.ModelList()->itemText(0), "QX7-M01");
    EXPECT_EQ(dialog.ModelList()->itemText(10), "QX7-M11");
    EXPECT_EQ(dialog.ModelList()->currentIndex(), 3);
    ASSERT_EQ(dialog.FrequencyList()->count(), 2);
    EXPECT_EQ(dialog.FrequencyList()->itemText(0), "50 Hz");
    EXPECT_EQ(dialog.FrequencyList()->itemText(1), "60 Hz");
    EXPECT_EQ(dialog.FrequencyList()->currentIndex(), 0);
    EXPECT_EQ(dialog.Information()->textFormat(), Qt::PlainText);
}

// Eleven models have the indexes 0 to 10, so -1 and 11 lie just outside at either end. An accept
// without a touch must then give model 0, not the preset.
TEST(ModelTypeDialog, PresetOutsideTheModelsOpensOnTheFirst)
{
    for (int preset : {-1, 11, 12}) {
        CModelTypeDialog dialog(preset, false);
        EXPECT_EQ(dialog.ModelList()->currentIndex(), 0) << preset;
        EXPECT_EQ(dialog.FrequencyList()->currentIndex(), 1);
        EXPECT_EQ(dialog.Information()->text().toStdString(), ModelInfoText(0));
        dialog.accept();
        EXPECT_EQ(dialog.Model(), 0);
    }
}

TEST(ModelTypeDialog, InformationFollowsTheSelectedModel)
{
    CModelTypeDialog dialog(0, true);
    dialog.ModelList()->setCurrentIndex(8);
    // Nothing is accepted here: the text has to follow the change of the list itself.
    EXPECT_EQ(dialog.Information()->text().toStdString(), ModelInfoText(8));
}

TEST(ModelTypeDialog, OkReturnsTheChoice)
{
    CModelTypeDialog dialog(2, true);
    dialog.ModelList()->setCurrentIndex(9);
    dialog.FrequencyList()->setCurrentIndex(1);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Model(), 9);
    EXPECT_FALSE(dialog.Freq50Hz());

    // The opposite way round, from false to 50 Hz, so a dialog that returned a fixed answer would
    // fail one of the two.
    CModelTypeDialog fifty(2, false);
    fifty.FrequencyList()->setCurrentIndex(0);
    fifty.accept();
    EXPECT_TRUE(fifty.Freq50Hz());
}

} // namespace
