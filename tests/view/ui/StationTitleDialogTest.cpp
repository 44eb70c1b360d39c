/*
 * Tests the dialog that edits station titles through a short window of rows over a longer list,
 * and the command that carries its result into a document. The StationTitles cases build the
 * dialog directly from seeded titles. The StationTitleCommand cases go through
 * RunStationTitleCommand instead, where the scripted shell hands the dialog to a lambda that plays
 * the user. Rows and title indexes count from 0 but the labels count stations from 1, so comparing
 * Labels with Numbers tells which stations are in the window.
 */
#include "view/ui/StationTitleDialog.h"
#include "view/ui/TitleCommands.h"

#include "params/Gbk.h"
#include "support/ScriptedShell.h"

#include "view/ui/PrintFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

QStringList Labels(const CStationTitleDialog &dialog)
{
    QStringList labels;
    for (int row = 0; row < CStationTitleDialog::kRows; ++row)
        labels << dialog.RowLabel(row)->text();
    return labels;
}

QStringList Numbers(int first)
{
    QStringList numbers;
    for (int station = first; station < first + CStationTitleDialog::kRows; ++station)
        numbers << QString::number(station);
    return numbers;
}

// The delta is in eighths of a degree, 120 to a notch, and positive means away from the user. The
// event is delivered synchronously, so the new position can be checked right after the call.
void Wheel(QWidget *over, int delta)
{
    const QPointF at(over->rect().center());
    QWheelEvent event(at, over->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &event);
}

class StationTitles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Index 2 is station 3, visible in row 2 at the start; index 199 is station 200, which
        // shows only after scrolling.
        titles[2] = "三号泵";
        titles[199] = "station 200";
        dialog = std::make_unique<CStationTitleDialog>(titles);
        dialog->show();
    }

    StationTitleTexts titles;
    std::unique_ptr<CStationTitleDialog> dialog;
};

TEST_F(StationTitles, TypedTextStaysWithItsStationWhileScrolling)
{
    EXPECT_EQ(Labels(*dialog), Numbers(1));
    EXPECT_FALSE(dialog->UpArrowEnabled());
    QLineEdit *third = dialog->RowEdit(2);
    third->setFocus();
    third->selectAll();
    TypeText(third, QStringLiteral("冷却水泵"));
    // A page is the whole window, so row 2 now stands for station 13, which has no title. The
    // typed text must leave the widget and still come back with station 3.
    QTest::keyClick(third, Qt::Key_PageDown);
    EXPECT_EQ(Labels(*dialog), Numbers(11));
    EXPECT_EQ(dialog->RowEdit(2)->text(), QString());
    // Here the OK button receives the key, so paging has to work outside the edits too.
    QTest::keyClick(dialog->OkButton(), Qt::Key_PageUp);
    EXPECT_EQ(Labels(*dialog), Numbers(1));
    EXPECT_EQ(dialog->RowEdit(2)->text(), QStringLiteral("冷却水泵"));
    EXPECT_EQ(dialog->Titles()[2], "冷却水泵");
}

TEST_F(StationTitles, ScrollBarEndsAtTheLastTenStations)
{
    QScrollBar *bar = dialog->ScrollBar();
    EXPECT_EQ(bar->minimum(), 0);
    // 254 stations less the 10 rows shown: the bar's value is the index of the first station, and
    // 244 shows stations 245 to 254.
    EXPECT_EQ(bar->maximum(), 244);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Labels(*dialog), Numbers(245));
    EXPECT_FALSE(dialog->DownArrowEnabled());
    EXPECT_TRUE(dialog->UpArrowEnabled());
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Labels(*dialog), Numbers(245));
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Labels(*dialog), Numbers(244));
    EXPECT_TRUE(dialog->DownArrowEnabled());
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Labels(*dialog), Numbers(245));
    EXPECT_EQ(dialog->RowEdit(0)->text(), QString());
    // Value 195 puts station 196 in row 0, hence station 200 in row 4.
    bar->setValue(195);
    EXPECT_EQ(dialog->RowEdit(4)->text(), QStringLiteral("station 200"));
}

TEST_F(StationTitles, WheelScrollsThreeRowsANotch)
{
    dialog->ScrollBar()->setValue(20);
    Wheel(dialog->RowEdit(5), 120); // away from the user
    EXPECT_EQ(dialog->FirstShown(), 17);
    // Two notches towards the user are six rows, 17 to 23, and the bar must move at the same pace
    // as the edits.
    Wheel(dialog->ScrollBar(), -240);
    EXPECT_EQ(dialog->FirstShown(), 23);
    Wheel(dialog->RowEdit(0), 40); // a third of a notch is one row
    EXPECT_EQ(dialog->FirstShown(), 22);
    dialog->ScrollBar()->setValue(1);
    // Three rows up from 1 would pass the start, so the position stops at 0.
    Wheel(dialog->RowEdit(0), 120);
    EXPECT_EQ(dialog->FirstShown(), 0);
}

TEST_F(StationTitles, EditsHoldSixtyFourBytes)
{
    QLineEdit *edit = dialog->RowEdit(0);
    edit->setFocus();
    // 40 characters of two GBK bytes make 80 bytes; only the first 32 fit into 64.
    TypeText(edit, QString(40, QChar(0x6CF5))); // 泵
    EXPECT_EQ(edit->text(), QString(32, QChar(0x6CF5)));
    EXPECT_EQ(GbkLength(dialog->Titles()[0]), 64u);
}

class StationTitleCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = NewParameterDocument(app);
        doc->StationTitles[2] = "三号泵";
        doc->StationTitles[199] = "station 200";
    }

    // The callback must close the dialog with OK or Cancel, because the dialog's result is what
    // the shell hands back to the command. The operation flag is sampled before the callback acts.
    bool Run(const std::function<void(CStationTitleDialog &)> &user)
    {
        shell.driveDialog = [&](QDialog &dialog) {
            operationActiveInDialog = app.OperationActive;
            auto &stations = static_cast<CStationTitleDialog &>(dialog);
            stations.show();
            user(stations);
            return dialog.result();
        };
        return RunStationTitleCommand(*doc, app, shell, nullptr, [this] { ++refreshes; });
    }

    ScriptedShell shell;
    AppState app;
    std::unique_ptr<CKestrinDoc> doc;
    int refreshes = 0;
    bool operationActiveInDialog = false;
};

TEST_F(StationTitleCommand, ClearThenCancelKeepsTheTitles)
{
    const auto before = doc->StationTitles;
    EXPECT_FALSE(Run([](CStationTitleDialog &dialog) {
        dialog.ClearButton()->click();
        EXPECT_EQ(dialog.RowEdit(2)->text(), QString());
        dialog.CancelButton()->click();
    }));
    EXPECT_TRUE(operationActiveInDialog);
    EXPECT_FALSE(app.OperationActive);
    EXPECT_EQ(doc->StationTitles, before);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(refreshes, 0);
}

TEST_F(StationTitleCommand, ClearThenOkEmptiesAll254)
{
    EXPECT_TRUE(Run([](CStationTitleDialog &dialog) {
        dialog.ClearButton()->click();
        dialog.OkButton()->click();
    }));
    for (const std::string &title : doc->StationTitles)
        EXPECT_EQ(title, "");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(refreshes, 1);
}

TEST_F(StationTitleCommand, OkWithoutChangeLeavesTheModifiedFlag)
{
    EXPECT_TRUE(Run([](CStationTitleDialog &dialog) {
        // Scrolling refills the rows with other stations' titles, which must not count as an edit.
        // OK still refreshes once.
        dialog.ScrollBar()->setValue(100);
        dialog.OkButton()->click();
    }));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(doc->StationTitles[199], "station 200");
}

} // namespace
