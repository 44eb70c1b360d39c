// The three compare dialogs: their controls, the rules of their lists, the file slots and what
// OK needs before it ends the dialog.
#include "compare/ui/FileWithDefDialog.h"
#include "compare/ui/FileWithFileDialog.h"
#include "compare/ui/SelStationDialog.h"

#include "compare/CompareFiles.h"
#include "support/ScriptedShell.h"

#include "document/FileMessage.h"
#include "params/TextTable.h"
#include "support/ScriptedPrompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Builds the compare dialogs directly, without a main window, and works them by clicking the
// controls found by id. ScriptedShell answers the file dialogs and ScriptedPrompts records the
// message boxes. A test usually fills slots through Choose, presses OK through PressOk, which
// tells whether the dialog accepted, and then reads the dialog's slots and choice. Get records a
// failure with the id when a control is absent or of another type.
template<typename T, typename Dialog>
T *Get(const Dialog &dialog, int id)
{
    auto *control = qobject_cast<T *>(dialog.Control(id));
    EXPECT_TRUE(control) << id;
    return control;
}

QStringList Items(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Finds group boxes at any depth, in the order they were added to their parents, so the expected
// lists depend on that order.
QStringList GroupTitles(const QDialog &dialog)
{
    QStringList titles;
    for (const QGroupBox *group : dialog.findChildren<QGroupBox *>())
        titles << group->title();
    return titles;
}

// The tests build their dialogs as locals, so each dialog is gone before the shell and prompts it
// was given.
class CompareDialogsTest : public ::testing::Test
{
protected:
    // Model and frequency are fixed, so two of these files differ only in the changes passed in.
    QString File(const std::string &name, const std::map<int, int> &changes = {})
    {
        return QString::fromStdString(files.WriteParameters(name, 0, true, changes));
    }

    // Presses the file button of slot `index` with the file dialog answering `path`.
    template<typename Dialog>
    void Choose(Dialog &dialog, int index, const std::optional<QString> &path)
    {
        // Has to come before the click, which asks for the file at once. An empty optional stands
        // for a cancelled file dialog.
        shell.AnswerFile(path);
        Get<QPushButton>(dialog, CCompareFilesDialog::FileButtonId(index))->click();
    }

    template<typename Dialog>
    QString PathShown(const Dialog &dialog, int index)
    {
        return Get<QLineEdit>(dialog, CCompareFilesDialog::PathId(index))->text();
    }

    // Tells whether OK ended the dialog. It is used on the station dialog too, which therefore has
    // to give its OK button the same id as the file dialogs.
    template<typename Dialog>
    bool PressOk(Dialog &dialog)
    {
        // Clears an Accepted left by an earlier press, so the result belongs to this click alone.
        dialog.setResult(QDialog::Rejected);
        Get<QPushButton>(dialog, CCompareFilesDialog::kOk)->click();
        return dialog.result() == QDialog::Accepted;
    }

    CompareFiles files;
    ScriptedShell shell;
    ScriptedPrompts prompts;
};

TEST_F(CompareDialogsTest, FileWithFileHasTwoSlots)
{
    CFileWithFileDialog dialog(shell, prompts);
    EXPECT_EQ(dialog.windowTitle(), "文件与文件比较");
    EXPECT_EQ(GroupTitles(dialog), QStringList{"选择文件"});
    for (int index : {0, 1}) {
        EXPECT_TRUE(Get<QLineEdit>(dialog, CCompareFilesDialog::PathId(index))->isReadOnly());
        // The ampersand marks the digit as the shortcut key; the button itself shows the text
        // without it.
        EXPECT_EQ(Get<QPushButton>(dialog, CCompareFilesDialog::FileButtonId(index))->text(),
                  QStringLiteral("文件&%1...").arg(index + 1));
    }
    // An id the dialog does not use gives null; this is how the absence of a third slot shows.
    EXPECT_EQ(dialog.Control(CCompareFilesDialog::kPath3), nullptr);
    EXPECT_EQ(Get<QPushButton>(dialog, CCompareFilesDialog::kOk)->text(), "确定");
    // Being the default button, OK is also pressed by the Enter key.
    EXPECT_TRUE(Get<QPushButton>(dialog, CCompareFilesDialog::kOk)->isDefault());
    EXPECT_EQ(Get<QPushButton>(dialog, CCompareFilesDialog::kCancel)->text(), "取消");
}

TEST_F(CompareDialogsTest, FileButtonAsksForAParameterFileAndShowsItsPath)
{
    CFileWithFileDialog dialog(shell, prompts);
    // The angle brackets must come through as plain characters and not be taken for markup.
    const QString path = File("泵<b>站.qx7", {{CompareFiles::kC05, 4}});
    Choose(dialog, 1, path);
    ASSERT_EQ(shell.fileRequests.size(), 1u);
    const FileDialogRequest &request = shell.fileRequests[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.filters, (QStringList{"参数文件 (*.qx7)", "所有文件 (*)"}));
    EXPECT_EQ(request.defaultSuffix, "qx7");
    EXPECT_EQ(PathShown(dialog, CCompareFilesDialog::kOk), path);
    // A pick for the second slot leaves the first one empty.
    EXPECT_TRUE(PathShown(dialog, 0).isEmpty());
    EXPECT_TRUE(dialog.Slots()[1].Loaded);
    EXPECT_EQ(dialog.Slots()[1].FileName, "泵<b>站.qx7");
    EXPECT_EQ(dialog.Slots()[1].Values[IndexOfId(CompareFiles::kC05)], 4);
    EXPECT_EQ(dialog.LoadCount(), 1);

    // Cancelling keeps the file chosen before and brings up no message.
    Choose(dialog, 1, std::nullopt); // the file dialog cancelled
    EXPECT_EQ(PathShown(dialog, CCompareFilesDialog::kOk), path);
    EXPECT_TRUE(prompts.Entries().empty());
}

TEST_F(CompareDialogsTest, AFileThatCannotBeUsedIsReportedAndChangesNoSlot)
{
    const struct
    {
        const char *what;
        QString path;
        int message;
    } cases[] = {
        {"compare file", QString::fromStdString(files.WriteCompare("result.mqx")),
         TextId::WrongFileFormat},
        {"missing", QString::fromStdString(files.Path("gone.qx7")), TextId::CannotOpenFile},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.Clear();
        // A new dialog for each case, so LoadCount starts at zero and the slot holds no file from
        // the case before.
        CFileWithFileDialog dialog(shell, prompts);
        const QString first = File("first.qx7", {{CompareFiles::kF07, 4000}});
        Choose(dialog, 0, first);
        const CompareSlot before = dialog.Slots()[0];
        Choose(dialog, 0, c.path);
        ASSERT_EQ(prompts.Entries().size(), 1u);
        const ScriptedPrompts::Entry &box = prompts.Entries()[0];
        EXPECT_EQ(box.kind, ScriptedPrompts::Kind::MessageBox);
        EXPECT_EQ(box.text, Text(c.message));
        // The line break at the end belongs to the expected caption.
        EXPECT_EQ(box.caption, "打开\n");
        EXPECT_EQ(box.icon, PromptIcon::Error);
        EXPECT_EQ(box.buttons, PromptButtons::Ok);
        EXPECT_EQ(PathShown(dialog, 0), first);
        EXPECT_EQ(dialog.Slots()[0].Path, before.Path);
        EXPECT_EQ(dialog.Slots()[0].Values, before.Values);
        // The refused file is not counted: one good load and one refusal give 1.
        EXPECT_EQ(dialog.LoadCount(), 1);
    }
}

TEST_F(CompareDialogsTest, FileWithFileOkNeedsAFileInEachSlot)
{
    CFileWithFileDialog dialog(shell, prompts);
    EXPECT_FALSE(PressOk(dialog));
    Choose(dialog, 0, File("a.qx7", {{CompareFiles::kC05, 3}}));
    EXPECT_FALSE(PressOk(dialog));
    Choose(dialog, 0, File("a.qx7", {{CompareFiles::kC05, 3}})); // two loads, still one file
    // The count goes up with every successful load, also into the same slot. It says nothing about
    // how many slots are filled, so OK cannot go by it.
    EXPECT_EQ(dialog.LoadCount(), 2);
    EXPECT_FALSE(PressOk(dialog));
    Choose(dialog, 1, File("b.qx7", {{CompareFiles::kC05, 8}}));
    ASSERT_TRUE(PressOk(dialog));
    // Starts with all flags at zero. Only C05 is set, because 3 in one file meets 8 in the other
    // and the rest are equal defaults.
    RowFlagArray expected{};
    expected[IndexOfId(CompareFiles::kC05)] = 1;
    EXPECT_EQ(dialog.Differs(), expected);
}

TEST_F(CompareDialogsTest, FileWithDefaultsHasThreeSlotsAndTheDefaultsGroup)
{
    CFileWithDefDialog dialog({}, shell, prompts);
    EXPECT_EQ(dialog.windowTitle(), "多文件与默认值比较");
    EXPECT_EQ(GroupTitles(dialog), (QStringList{"选择文件", "默认"}));
    for (int id :
         {CCompareFilesDialog::kPath1, CCompareFilesDialog::kPath2, CCompareFilesDialog::kPath3})
        EXPECT_TRUE(Get<QLineEdit>(dialog, id)->isReadOnly());
    EXPECT_EQ(Get<QPushButton>(dialog, CCompareFilesDialog::kFile3)->text(), "文件&3...");
    QStringList models;
    // Eleven texts with consecutive ids, listed in that order, so the list index is the model
    // number: 0 to 10.
    for (int text = 2400; text <= 2410; ++text)
        models << QString::fromStdString(Text(text));
    EXPECT_EQ(Items(Get<QComboBox>(dialog, CFileWithDefDialog::kModelList)), models);
    EXPECT_EQ(Items(Get<QComboBox>(dialog, CFileWithDefDialog::kFrequencyList)),
              (QStringList{"50 Hz", "60 Hz"}));
}

TEST_F(CompareDialogsTest, FileWithDefaultsListsFollowTheirRules)
{
    // A model outside 0 to 10 opens the list on its first entry: both 11 and -1 give index 0. The
    // frequency is still taken from the preset.
    const struct
    {
        DefaultsChoice preset;
        int modelIndex, frequencyIndex;
    } presets[] = {
        {{5, true}, 5, 0},   {{10, false}, 10, 1}, {{0, true}, 0, 0},
        {{11, false}, 0, 1}, {{-1, true}, 0, 0},
    };
    for (const auto &c : presets) {
        SCOPED_TRACE(c.preset.Model);
        CFileWithDefDialog dialog(c.preset, shell, prompts);
        EXPECT_EQ(Get<QComboBox>(dialog, CFileWithDefDialog::kModelList)->currentIndex(),
                  c.modelIndex);
        EXPECT_EQ(Get<QComboBox>(dialog, CFileWithDefDialog::kFrequencyList)->currentIndex(),
                  c.frequencyIndex);
    }

    // Index -1 clears the selection, and OK then gives model 0. Frequency index 0 means 50 Hz and
    // 1 means 60 Hz.
    const struct
    {
        int modelIndex, frequencyIndex;
        DefaultsChoice chosen;
    } choices[] = {{7, 0, {7, true}}, {1, 1, {1, false}}, {-1, 1, {0, false}}};
    for (const auto &c : choices) {
        SCOPED_TRACE(c.modelIndex);
        // Preset to model 3, which no case chooses, so the result has to come from the list and
        // not from the preset.
        CFileWithDefDialog dialog({3, true}, shell, prompts);
        // OK needs a file before it gives a choice; here the third slot alone is enough.
        Choose(dialog, 2, File("c.qx7"));
        Get<QComboBox>(dialog, CFileWithDefDialog::kModelList)->setCurrentIndex(c.modelIndex);
        Get<QComboBox>(dialog, CFileWithDefDialog::kFrequencyList)
            ->setCurrentIndex(c.frequencyIndex);
        ASSERT_TRUE(PressOk(dialog));
        EXPECT_EQ(dialog.Choice().Model, c.chosen.Model);
        EXPECT_EQ(dialog.Choice().Freq50Hz, c.chosen.Freq50Hz);
    }
}

TEST_F(CompareDialogsTest, FileWithDefaultsOkNeedsOneFile)
{
    CFileWithDefDialog dialog({2, false}, shell, prompts);
    EXPECT_FALSE(PressOk(dialog));
    // A refused file does not fill the slot, so OK still finds nothing to compare.
    Choose(dialog, 1, QString::fromStdString(files.WriteCompare("result.mqx")));
    EXPECT_FALSE(PressOk(dialog));
    Choose(dialog, 1, File("b.qx7"));
    ASSERT_TRUE(PressOk(dialog));
    EXPECT_FALSE(dialog.Slots()[0].Loaded);
    EXPECT_TRUE(dialog.Slots()[1].Loaded);
    EXPECT_FALSE(dialog.Slots()[2].Loaded);
    // With the lists untouched, the choice is the preset.
    EXPECT_EQ(dialog.Choice().Model, 2);
    EXPECT_FALSE(dialog.Choice().Freq50Hz);
}

TEST_F(CompareDialogsTest, SelStationOffersEveryStationAndBothFrequencies)
{
    CSelStationDialog dialog({});
    EXPECT_EQ(dialog.windowTitle(), "变频器与默认值比较");
    EXPECT_EQ(GroupTitles(dialog), QStringList{"默认值"});
    const QStringList stations = Items(Get<QComboBox>(dialog, CSelStationDialog::kStationList));
    // Stops the test on a wrong count, because front and back need a list that is not empty.
    ASSERT_EQ(stations.size(), 254);
    EXPECT_EQ(stations.front(), "1");
    EXPECT_EQ(stations.back(), "254");
    EXPECT_EQ(Items(Get<QComboBox>(dialog, CSelStationDialog::kFrequencyList)),
              (QStringList{"50 Hz", "60 Hz"}));
    EXPECT_EQ(Get<QPushButton>(dialog, CSelStationDialog::kOk)->text(), "确定");
    EXPECT_EQ(Get<QPushButton>(dialog, CSelStationDialog::kCancel)->text(), "取消");
}

TEST_F(CompareDialogsTest, SelStationOpensOnThePresetAndGivesTheChoice)
{
    // A station outside the range opens on the nearest end: 0 gives index 0, and 300 gives index
    // 253, station 254. The model list differs here, as it goes back to its first entry from
    // either side.
    const struct
    {
        DriveCompareChoice preset;
        int stationIndex, frequencyIndex;
    } presets[]
        = {{{12, true}, 11, 0}, {{254, false}, 253, 1}, {{0, true}, 0, 0}, {{300, false}, 253, 1}};
    for (const auto &c : presets) {
        SCOPED_TRACE(c.preset.Station);
        CSelStationDialog dialog(c.preset);
        EXPECT_EQ(Get<QComboBox>(dialog, CSelStationDialog::kStationList)->currentIndex(),
                  c.stationIndex);
        EXPECT_EQ(Get<QComboBox>(dialog, CSelStationDialog::kFrequencyList)->currentIndex(),
                  c.frequencyIndex);
    }

    CSelStationDialog dialog({12, true});
    // Index 199 is station 200, one more than the index.
    Get<QComboBox>(dialog, CSelStationDialog::kStationList)->setCurrentIndex(199);
    Get<QComboBox>(dialog, CSelStationDialog::kFrequencyList)->setCurrentIndex(1);
    ASSERT_TRUE(PressOk(dialog));
    EXPECT_EQ(dialog.Choice().Station, 200);
    EXPECT_FALSE(dialog.Choice().Freq50Hz);
}

} // namespace
