// The picture of the history window, made only on request: with QX725_SCREENSHOT_DIR set, a
// window with writes of each outcome is drawn offscreen.
#include "journal/ui/HistoryWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QTableView>

namespace {

TEST(HistoryWindow, Screenshot)
{
    // Unset and empty are treated alike and skip the test. The folder must already exist, as
    // nothing here creates it and save would then fail.
    const QString folder = qEnvironmentVariable("QX725_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set QX725_SCREENSHOT_DIR to make the picture";
    const std::vector<JournalRow> rows{
        {1, "2026-12-30T08:14:02.511Z", "wang", "qx725", "COM1", 1, 0, "F07", "45.50", "50.00",
         "confirmed"},
        {2, "2026-12-30T08:14:02.640Z", "wang", "qx725", "COM1", 1, 0, "F08", "10.0", "12.5",
         "read back 12.0"},
        {3, "2026-12-30T09:02:45.003Z", "li", "qx725ctl", "COM1", 4, 3, "C03", "0", "2",
         "failed: 变频器异常 03 (数据值不合法)"},
        {4, "2026-12-31T16:40:11.872Z", "wang", "qx725ctl", "tcp://192.168.1.50:4001", 12, 5, "F01",
         "1", "2", "pending"},
        {5, "2026-12-31T16:41:30.090Z", "wang", "qx725", "COM1", 1, 0, "F07", "50.00", "45.50",
         "confirmed"},
    };
    HistoryWindowHooks hooks;
    // Ignores the filter, so all five rows are listed whatever the controls say. The rows are held
    // by reference and so must outlive the window.
    hooks.query = [&rows](const JournalFilter &) {
        return std::vector<JournalRow>(rows);
    };
    hooks.undo = [](const std::vector<JournalRow> &) {
    };
    hooks.linePort = [] {
        return std::string("COM1");
    };
    CHistoryWindow window(hooks);
    window.show();
    // Makes the box agree with the list, which includes a write on a tcp port besides COM1.
    window.ThisLine()->setChecked(false);
    // The last row is confirmed and on COM1, the port linePort reports as open, so the picture
    // shows a selection that can be undone.
    window.Table()->selectRow(4);
    const QString path = QDir(folder).filePath("screenshot-history.png");
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
}

} // namespace
