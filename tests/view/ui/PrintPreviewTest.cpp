#include "view/ui/PrintCommandsFixture.h"
#include "view/ui/PrintPreviewWindow.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

namespace {

class PrintPreviewTest : public PrintCommandsFixture
{
protected:
    // The print settings dialog answered with OK, and the PDF file's name with `pdf`.
    void AnswerPrintWithOk()
    {
        AnswerSetDialog([](CPrintSetDialog &dialog) { dialog.accept(); });
        shell.AnswerFile(pdf);
    }
};

struct PreviewKey
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int page; // after the key
    int zoomStep;
};

// Pressed one after the other on a preview of three pages that starts at page 1, whole page.
const PreviewKey kPreviewKeys[] = {
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier, 2, 0},
    {"AltN", Qt::Key_N, Qt::AltModifier, 3, 0},
    {"PageDownOnTheLastPage", Qt::Key_PageDown, Qt::NoModifier, 3, 0},
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier, 2, 0},
    {"AltV", Qt::Key_V, Qt::AltModifier, 1, 0},
    {"CtrlPlus", Qt::Key_Plus, Qt::ControlModifier, 1, 1},
    {"AltI", Qt::Key_I, Qt::AltModifier, 1, 2},
    {"CtrlEqualAtTheLargest", Qt::Key_Equal, Qt::ControlModifier, 1, 2},
    {"CtrlMinus", Qt::Key_Minus, Qt::ControlModifier, 1, 1},
    {"AltO", Qt::Key_O, Qt::AltModifier, 1, 0},
};

TEST_F(PrintPreviewTest, PageAndZoomKeysDoWhatTheirButtonsSay)
{
    CPrintPreviewWindow *preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->PageCount(), 3);
    for (const PreviewKey &key : kPreviewKeys) {
        SCOPED_TRACE(key.name);
        QTest::keyClick(preview, key.key, key.modifiers);
        // Alt with a letter presses the button, which lets go of it a moment later.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return preview->CurrentPage() == key.page && preview->ZoomStep() == key.zoomStep;
        }));
        EXPECT_EQ(preview->CurrentPage(), key.page);
        EXPECT_EQ(preview->ZoomStep(), key.zoomStep);
    }
}

TEST_F(PrintPreviewTest, EveryButtonShowsItsOwnLetterAndItsKeyInTheTip)
{
    CPrintPreviewWindow *preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    QStringList letters;
    QStringList tips;
    for (QToolButton *button : preview->findChildren<QToolButton *>()) {
        if (!button->defaultAction() || button->defaultAction()->data().toInt() == 0)
            continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        EXPECT_FALSE(mnemonic.isEmpty()) << button->text().toStdString();
        EXPECT_FALSE(letters.contains(mnemonic.toString())) << mnemonic.toString().toStdString();
        letters << mnemonic.toString();
        tips << button->toolTip();
    }
    EXPECT_EQ(letters.size(), 6);
    EXPECT_EQ(tips, (QStringList{"打印 (Ctrl+P)", "下一页 (PgDown)", "上一页 (PgUp)",
                                 "放大 (Ctrl++)", "缩小 (Ctrl+-)", "关闭 (Esc)"}));
}

struct CloseKey
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool prints; // the print command runs after the preview closed
};

TEST_F(PrintPreviewTest, PrintAndCloseKeysEndThePreview)
{
    const CloseKey keys[] = {
        {"CtrlP", Qt::Key_P, Qt::ControlModifier, true},
        {"AltP", Qt::Key_P, Qt::AltModifier, true},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
        {"AltC", Qt::Key_C, Qt::AltModifier, false},
    };
    for (const CloseKey &key : keys) {
        SCOPED_TRACE(key.name);
        setDialogRuns = 0;
        AnswerSetDialog([](CPrintSetDialog &dialog) { dialog.reject(); });
        CPrintPreviewWindow *preview = OpenPreview();
        ASSERT_NE(preview, nullptr);
        QTest::keyClick(preview, key.key, key.modifiers);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !commands->Previewing() && commands->PreviewWindow() == nullptr; }));
        EXPECT_EQ(setDialogRuns, key.prints ? 1 : 0);
    }
}

// The box around the ink in the lower half of a rendered page, where the list is alone (the
// headline's rule above runs to the printable edge whatever the table does).
QRect InkOfTheList(const QImage &page)
{
    QRect ink;
    for (int y = page.height() / 2; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The first page of a PDF file as the reader shows it, at 100 dots an inch.
QImage RenderFirstPage(const QString &pdf, const QString &folder)
{
    const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                  QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), pdf,
                  prefix});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png"));
}

// Printed from the preview on A4 portrait, the parameter list and a compare of three files (as
// wide as any layout, with the title block, the tallest) keep their right rule inside the
// printable width of the sheet and their last line above its printable bottom, whether the
// printer's margins leave the room the layout was made for or less.
TEST_F(PrintPreviewTest, PrintedTableStaysInsideThePrintableArea)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        << "pdftoppm (poppler-utils) renders the printed page";
    for (const int mode : {0, 3}) {
        for (const qreal margin : {0.25, 0.5, 0.75}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", margins " << margin);
            UseDocument(mode == 0 ? NewParameterDocument(app) : NewCompareDocument(app, 3, 60));
            printing.marginsInch = QMarginsF(margin, margin, margin, margin);
            QFile::remove(pdf);
            CPrintPreviewWindow *preview = OpenPreview();
            ASSERT_NE(preview, nullptr);
            AnswerPrintWithOk();
            QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
            ASSERT_GE(PdfPageCount(pdf), 2); // the first page is full

            const QImage page = RenderFirstPage(pdf, dir.path());
            ASSERT_FALSE(page.isNull());
            ASSERT_EQ(page.width(), 827); // A4 at 100 dots an inch
            const int printableRight = qRound(page.width() - margin * 100);
            const int printableBottom = qRound(page.height() - margin * 100);
            const QRect ink = InkOfTheList(page);
            EXPECT_LE(ink.right(), printableRight);
            EXPECT_LE(ink.bottom(), printableBottom);
            // The table was made smaller, not cut: its rule still stands near the edge.
            EXPECT_GE(ink.right(), printableRight - 10);
        }
    }
}

} // namespace
