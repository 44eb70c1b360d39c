// qx725ctl pdf: the printed parameter list of a parameter or compare file, as a PDF file drawn
// by the same code as the desktop program's print command.
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/OutputFile.h"

#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "ui/PrintPageSetup.h"
#include "view/PrintPlan.h"
#include "view/ui/ParamPrinter.h"
#include "view/ui/PdfFile.h"

#include <QGuiApplication>

#include <iostream>
#include <string>

namespace {

// Dots per inch of the drawing, as a PDF writer's own default.
constexpr int kPdfResolution = 1200;

struct PdfOptions
{
    std::string input;
    std::string output;
    PrintChoice choice;
    bool landscape = false;
};

bool ParseOptions(const CliArgs &args, PdfOptions &options)
{
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--no-title") {
            options.choice.title = false;
        } else if (args[i] == "--landscape") {
            options.landscape = true;
        } else if (args[i] == "--groups") {
            if (!GroupsValue(args, i, options.choice.fxx, options.choice.cxx))
                return false;
        } else if (args[i].starts_with("-") && args[i] != "-") {
            return ArgumentError(args[i], "is not an option of pdf");
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2)
        return ArgumentError(std::to_string(files.size()) + " file(s)",
                             "pdf takes the file to print and the PDF to write");
    options.input = files[0];
    options.output = files[1];
    return true;
}

// The command line says only what it means to say: Qt's notes about the platform (no
// XDG_RUNTIME_DIR, the offscreen plugin) are no business of the user's.
void DropQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::cerr << message.toStdString() << "\n";
}

// Fonts need a GUI application; without a display it draws on the offscreen platform.
int WritePdf(const PrintPlan &plan, const PdfOptions &options)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(DropQtMessages);
    int argc = 1;
    char name[] = "qx725ctl";
    char *argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);

    const std::optional<std::string> bytes = PdfBytes(
        CParamPrinter(plan),
        PdfPageLayout(options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait),
        kPdfResolution, 1, plan.pageCount);
    if (!bytes) {
        std::cerr << options.output << ": the pages cannot be drawn\n";
        return 2;
    }
    return WriteOutputFile(options.output, *bytes) ? 0 : 2;
}

} // namespace

int RunPdf(const CliArgs &args)
{
    PdfOptions options;
    if (!ParseOptions(args, options)) {
        std::cerr << "usage: qx725ctl pdf FILE.qx7|FILE.mqx OUT.pdf|- [--no-title] [--groups F,C]"
                     " [--landscape]\n";
        return 2;
    }
    if (!CheckOutput(options.output, {options.input}))
        return 2;
    AppState app;
    CKestrinDoc doc(app);
    const FileMessage message = doc.OnOpenDocument(options.input);
    if (!message.Ok()) {
        std::cerr << TerminalText(options.input) << ": " << OneLine(message.FullText()) << "\n";
        return 2;
    }
    return WritePdf(MakePrintPlan(doc, options.choice, options.landscape), options);
}
