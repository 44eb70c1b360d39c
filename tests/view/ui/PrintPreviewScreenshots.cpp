// Pictures of the print preview and of a page printed from it, made only on request: with
// QX725_SCREENSHOT_DIR set, the preview of a compare of three files is drawn offscreen into a
// PNG file there, and its printout on A4 with wide margins is saved there as a PDF file.

#include "view/ui/PrintCommandsFixture.h"
#include "view/ui/PrintPreviewWindow.h"

#include <QDir>
#include <QPixmap>
#include <QTest>

namespace {

class PrintPreviewScreenshots : public PrintCommandsFixture
{
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("QX725_SCREENSHOT_DIR");
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set QX725_SCREENSHOT_DIR to make the pictures";
        PrintCommandsFixture::SetUp();
    }

    QString m_folder;
};

TEST_F(PrintPreviewScreenshots, PreviewAndItsPrintout)
{
    UseDocument(NewCompareDocument(app, 3, 60, "泵站1.qx7", "line-2.qx7", "传送带 3.qx7"));
    printing.marginsInch = QMarginsF(0.75, 0.75, 0.75, 0.75);
    view.resize(900, 700);
    CPrintPreviewWindow *preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    QTest::qWait(50);
    const QString picture = QDir(m_folder).filePath(QStringLiteral("screenshot-preview.png"));
    EXPECT_TRUE(preview->grab().save(picture)) << picture.toStdString();

    AnswerSetDialog([](CPrintSetDialog &dialog) { dialog.accept(); });
    shell.AnswerFile(QDir(m_folder).filePath(QStringLiteral("printout-a4-wide-margins.pdf")));
    QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(commands->Previewing());
}

} // namespace
