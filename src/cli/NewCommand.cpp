// qx725ctl new: the parameter file the New command makes, factory defaults of one model.
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/OutputFile.h"

#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "params/DriveModels.h"

#include <cstdlib>
#include <iostream>

namespace {

struct NewOptions
{
    int model = 0;
    bool freq50 = true;
    std::string output;
};

bool ParseModel(const std::string &value, int &model)
{
    char *end = nullptr;
    const long code = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end || code < 0 || code > kMaxModelCode)
        return false;
    model = static_cast<int>(code);
    return true;
}

bool ParseOptions(const CliArgs &args, NewOptions &options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "--model" && OptionValue(args, i, value)) {
            if (!ParseModel(value, options.model))
                return false;
        } else if (args[i] == "--freq" && OptionValue(args, i, value)) {
            if (value != "50" && value != "60")
                return false;
            options.freq50 = value == "50";
        } else if (args[i] == "-o" && OptionValue(args, i, value) && !value.empty()) {
            options.output = value;
        } else {
            return false;
        }
    }
    return !options.output.empty();
}

} // namespace

int RunNew(const CliArgs &args)
{
    NewOptions options;
    if (!ParseOptions(args, options)) {
        std::cerr << "usage: qx725ctl new [--model 0..10] [--freq 50|60] -o FILE.qx7|-\n";
        return 2;
    }
    // Built the way the New command builds it: model and frequency chosen, nothing read from a
    // drive, offline.
    AppState app;
    app.CurrentModel = options.model;
    app.Settings.Freq50HzFlag = options.freq50;
    CKestrinDoc doc(app);
    doc.OnNewDocument();
    return SaveDocumentOutput(doc, options.output) ? 0 : 2;
}
