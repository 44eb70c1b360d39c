#include "params/TextIds.h"
#include "params/TextTable.h"

#include "RunProgram.h"
#include "view/ui/PrintFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

int PdfPageCount(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return -1;
    std::stringstream content;
    content << file.rdbuf();
    const std::string text = content.str();
    const std::regex page(R"(/Type\s*/Page\b)");
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), page), {}));
}

class PdfCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        AppState app;
        app.CurrentModel = 3;
        ASSERT_TRUE(NewParameterDocument(app)->SaveTo(Path("p.qx7")).Ok);
        ASSERT_TRUE(NewCompareDocument(app, 1, 7)->SaveTo(Path("c.mqx")).Ok);
    }

    std::string Path(const char *name) const { return dir.filePath(name).toStdString(); }

    ProgramResult Pdf(const std::string &arguments)
    {
        return RunProgram(std::string(QX_CTL_PROGRAM) + " pdf " + arguments + " 2>&1");
    }

    QTemporaryDir dir;
};

TEST_F(PdfCommand, PagesFollowTheOptions)
{
    struct Case
    {
        std::string input;
        std::string options;
        int pages;
    } cases[] = {
        {"p.qx7", "", 3},
        {"p.qx7", "--no-title", 3},
        {"p.qx7", "--groups F", 2},
        {"p.qx7", "--groups C --no-title", 2},
        {"p.qx7", "--landscape", 5},
        {"p.qx7", "--landscape --no-title --groups F,C", 4},
        {"c.mqx", "--groups C", 1},
    };
    for (const Case &c : cases) {
        const std::string out = Path("out.pdf");
        std::remove(out.c_str());
        const ProgramResult result = Pdf(Path(c.input.c_str()) + " " + out + " " + c.options);
        EXPECT_EQ(result.exitCode, 0) << c.options << result.output;
        EXPECT_EQ(PdfPageCount(out), c.pages) << c.input << " " << c.options;
    }
}

TEST_F(PdfCommand, SaysNothingOfQtsOwnNotes)
{
    // Without XDG_RUNTIME_DIR Qt would warn about it on stderr.
    const ProgramResult result
        = RunProgram("env -u XDG_RUNTIME_DIR " + std::string(QX_CTL_PROGRAM) + " pdf "
                     + Path("p.qx7") + " " + Path("out.pdf") + " 2>&1");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(PdfPageCount(Path("out.pdf")), 3);
}

TEST_F(PdfCommand, RefusesWhatItCannotReadOrWrite)
{
    const ProgramResult missing = Pdf(Path("none.qx7") + " " + Path("out.pdf"));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find(Text(TextId::CannotOpenFile).substr(0, 6)), std::string::npos)
        << missing.output;

    EXPECT_EQ(Pdf(Path("p.qx7") + " /nonexistent-folder/out.pdf").exitCode, 2);
    EXPECT_EQ(Pdf(Path("p.qx7")).exitCode, 2);
    EXPECT_EQ(Pdf(Path("p.qx7") + " " + Path("out.pdf") + " --groups X").exitCode, 2);
    EXPECT_EQ(PdfPageCount(Path("out.pdf")), -1);
}

} // namespace
