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
    // Without --model and --freq the file is made for model 0 at 50 Hz; only the output has no
    // default.
    bool freq50 = true;
    std::string output;
};

bool ParseOptions(const CliArgs &args, NewOptions &options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        const std::string &name = args[i];
        if (name == "--model") {
            if (!NumberValue(args, i, 0, kMaxModelCode, kModelTaken, options.model))
                return false;
        } else if (name == "--freq") {
            if (!ChoiceValue(args, i, {"50", "60"}, value))
                return false;
            // The choices offered are 50 and 60, so false stands for 60.
            options.freq50 = value == "50";
        } else if (name == "-o") {
            if (!OptionValue(args, i, value) || value.empty())
                return ArgumentError(name, "needs the file to write (FILE.qx7)");
            options.output = value;
        } else {
            return ArgumentError(name, "is not an option of new");
        }
    }
    // An empty value was already refused in the loop, so an empty output here means that -o was
    // not given at all.
    if (options.output.empty())
        return ArgumentError("-o FILE.qx7", "is missing: new needs the file to write");
    return true;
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
    // Both choices go into app before OnNewDocument runs: that call takes no arguments, so the
    // document can learn them only through the state it was constructed with.
    app.CurrentModel = options.model;
    app.Settings.Freq50HzFlag = options.freq50;
    CKestrinDoc doc(app);
    doc.OnNewDocument();
    // An output of "-" sends the document to standard output. A failed save ends with 2, the same
    // code as wrong arguments.
    return SaveDocumentOutput(doc, options.output) ? 0 : 2;
}
