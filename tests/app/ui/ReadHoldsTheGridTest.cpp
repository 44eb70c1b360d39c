// A read into the open document: its grid takes no edit while the line reads, so nothing typed
// meanwhile is replaced by the values without a word; it takes edits again once the read ended,
// read or not.
#include "app/ui/AppFixture.h"

#include "app/ui/ChildFrame.h"
#include "sim/SimulatedLine.h"
#include "view/ui/KestrinView.h"

#include <QDialog>
#include <QTimer>

namespace {

class ReadHoldsTheGridTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartAsCom1(line);
        CKestrinApp &started = StartApp();
        ASSERT_TRUE(started.Drive().ConnectTo("COM1", {1}));
        shell.driveDialog = [](QDialog &dialog) {
            dialog.accept();
            return static_cast<int>(QDialog::Accepted);
        };
        started.NewDocument();
        ASSERT_TRUE(started.DocumentWindow());
    }

    // Station 1 answers the link and a first read, then falls silent.
    SimulatedLine line{SimLineConfig{
        {SimDriveConfig{1, 0, true, {{FaultKind::SilentAfter, 3 + 40}}}}, {}, true, 0}};
};

TEST_F(ReadHoldsTheGridTest, WhileTheLineReadsAndAfterwardsAgain)
{
    CGridCtrl *grid = app->DocumentWindow()->View()->Grid();
    for (const char *read : {"answered", "timed out"}) {
        SCOPED_TRACE(read);
        // Looked at every few milliseconds while the read runs.
        bool heldDuringTheRead = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout,
                         [&] { heldDuringTheRead = heldDuringTheRead || !grid->IsEditable(); });
        look.start(5);
        app->Drive().OnRead();
        look.stop();
        EXPECT_TRUE(heldDuringTheRead);
        ASSERT_TRUE(app->DocumentWindow());
        EXPECT_TRUE(app->DocumentWindow()->View()->Grid()->IsEditable());
        grid = app->DocumentWindow()->View()->Grid();
        app->Document()->SetModifiedFlag(false); // the next read asks nothing about saving
    }
}

} // namespace
