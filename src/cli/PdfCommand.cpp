// qx725ctl pdf: the printed parameter list of a parameter or compare file, as a PDF file drawn
// by the same code as the desktop program's print command.
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"

#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "view/PrintPlan.h"
#include "view/ui/ParamPrinter.h"
#include "view/ui/PrintPageSetup.h"

#include <QGuiApplication>
#include <QPdfWriter>

#include <iostream>
#include <string>

namespace {

struct PdfOptions
{
    std::string input;
    std::string output;
    PrintChoice choice;
    bool landscape = false;
};

bool ParseGroups(const std::string &value, PrintChoice &choice)
{
    choice.fxx = value == "F" || value == "F,C" || value == "C,F";
    choice.cxx = value == "C" || value == "F,C" || value == "C,F";
    return choice.AnyGroup();
}

bool ParseOptions(const CliArgs &args, PdfOptions &options)
{
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--no-title") {
            options.choice.title = false;
        } else if (args[i] == "--landscape") {
            options.landscape = true;
        } else if (args[i] == "--groups") {
            if (++i == args.size() || !ParseGroups(args[i], options.choice))
                return false;
        } else if (args[i].starts_with("--")) {
            return false;
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2)
        return false;
    options.input = files[0];
    options.output = files[1];
    return true;
}

// Fonts need a GUI application; without a display it draws on the offscreen platform.
int WritePdf(const PrintPlan &plan, const PdfOptions &options)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "qx725ctl";
    char *argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);

    QPdfWriter writer(QString::fromStdString(options.output));
    writer.setCreator(QStringLiteral("qx725ctl"));
    writer.setPageLayout(
        PdfPageLayout(options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait));
    if (!CParamPrinter(plan).PrintPages(writer, 1, plan.pageCount)) {
        std::cerr << options.output << ": cannot be written\n";
        return 2;
    }
    return 0;
}

} // namespace

int RunPdf(const CliArgs &args)
{
    PdfOptions options;
    if (!ParseOptions(args, options)) {
        std::cerr << "usage: qx725ctl pdf FILE.qx7|FILE.mqx OUT.pdf [--no-title] [--groups F,C]"
                     " [--landscape]\n";
        return 2;
    }
    AppState app;
    CKestrinDoc doc(app);
    const FileMessage message = doc.OnOpenDocument(options.input);
    if (!message.Ok()) {
        std::cerr << options.input << ": " << OneLine(message.MessageText()) << "\n";
        return 2;
    }
    return WritePdf(MakePrintPlan(doc, options.choice, options.landscape), options);
}
