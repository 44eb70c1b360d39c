// qx725ctl publish: the drives of one line on the plant's MQTT broker, until stopped: what
// each drive is, its parameters, a monitor message a period, and with --allow-set the writes
// a broker's client asks for, on record in the journal.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"

#include "line/LineBackup.h"
#include "publish/BrokerClient.h"
#include "publish/LinePublisher.h"
#include "publish/PasswordFile.h"
#include "publish/PublishConfig.h"

#include <cmath>
#include <iostream>
#include <set>

namespace {

// Both limits are in seconds and inclusive; the shortest one becomes 100 ms in the settings.
constexpr double kShortestPeriod = 0.1;
constexpr double kLongestPeriod = 3600;

// Option names that stand without a value, written without the leading dashes, for the reader of
// the --config file. A new option of that kind has to be added here as well as to the code that
// parses it.
const std::set<std::string> kFlags = {"allow-set", "one-by-one", "quiet"};

struct PublishOptions
{
    LineOptions line;
    std::string broker;
    BrokerAddress address;
    std::string prefix;
    std::string lineName;
    // Zero means not given. It cannot clash with a real period, because ReadEvery refuses anything
    // under 0.1.
    double every = 0;
    bool allowSet = false;
    std::string clientId;
    std::string username;
    std::string passwordFile;
    std::string caFile;
    std::string certFile;
    std::string keyFile;
    std::string titles;
};

int Usage()
{
    std::cerr
        << "usage: qx725ctl publish --broker mqtt[s]://HOST[:PORT] --topic PREFIX --line NAME\n"
        << "        --every SECONDS --stations LIST [--allow-set] [--client-id ID]\n"
        << "        [--username U --password-file F] [--cafile F [--cert F --key F]]\n"
        << "        [--titles LINE-FOLDER] [--config FILE] " << LineOptionsUsage() << "\n"
        << "  publishes PREFIX/NAME/status and, for each station SSS, SSS/info, SSS/monitor\n"
        << "  (every SECONDS) and SSS/parameters; --allow-set takes writes on SSS/set;\n"
        << "  --config reads KEY=VALUE lines of these options; SIGTERM publishes offline\n";
    return kExitUsage;
}

// Checks the shape before converting: at most eight characters, digits with no more than one dot,
// and no dot at either end. So std::stod meets no sign, exponent or word and has no reason to
// throw. "0.25" passes, ".5" and "1.2.3" fail on shape, "0.05" fails on range. In that last case
// every has already been overwritten, so a caller must not use it after false.
bool ReadEvery(const std::string &text, double &every)
{
    if (text.empty() || text.size() > 8
        || text.find_first_not_of("0123456789.") != std::string::npos
        || text.find('.') != text.rfind('.') || text.front() == '.' || text.back() == '.')
        return false;
    every = std::stod(text);
    return every >= kShortestPeriod && every <= kLongestPeriod;
}

// The options of a --config file stand where --config stood.
bool ExpandConfig(const CliArgs &args, CliArgs &expanded)
{
    // Keeping the place matters because a later value overwrites an earlier one: --every 5 after
    // --config beats the file's period, and before it loses. --allow-set is different, as nothing
    // turns it off again. The loop walks only the original words, so a --config that came out of a
    // file would not be expanded.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--config") {
            expanded.push_back(args[i]);
            continue;
        }
        std::string path;
        if (!OptionValue(args, i, path) || path.empty())
            return ArgumentError("--config", "needs the file of KEY=VALUE lines");
        std::string error;
        if (!ReadPublishConfig(path, kFlags, expanded, error)) {
            std::cerr << error << "\n";
            return false;
        }
    }
    return true;
}

bool ReadValue(const CliArgs &args, std::size_t &i, const char *takes, std::string &value)
{
    // Bound before OptionValue moves i, so the message names the option and not its value. An
    // empty value counts as a missing one, which lets ParseOptions use an empty string for "not
    // given".
    const std::string &name = args[i];
    if (!OptionValue(args, i, value) || value.empty())
        return ArgumentError(name, std::string("needs a value: it takes ") + takes);
    return true;
}

// Gets only the options that ReadLineOption does not claim. On false the reason has already been
// reported, and options may be partly filled.
bool ReadOption(const CliArgs &args, std::size_t &i, PublishOptions &options)
{
    const std::string &name = args[i];
    std::string value;
    std::string what;
    if (name == "--allow-set") {
        options.allowSet = true;
        return true;
    }
    if (name == "--broker") {
        if (!ReadValue(args, i, "mqtt://HOST[:PORT] or mqtts://HOST[:PORT]", options.broker))
            return false;
        // The text is kept beside the parsed address: ParseOptions tests the text to see whether
        // --broker was given, and reads tls from the address.
        const auto address = ParseBrokerAddress(options.broker, what);
        if (!address)
            return ArgumentError(name + " " + options.broker, what);
        options.address = *address;
        return true;
    }
    if (name == "--topic" || name == "--line") {
        std::string &part = name == "--topic" ? options.prefix : options.lineName;
        if (!ReadValue(args, i, "a part of a topic", part))
            return false;
        // A prefix may span several levels, but a line name is exactly one. An empty reason after
        // a failure means that IsTopicPart had no objection and the slash was the trouble, so
        // "--line hall/3" gets the message about one level.
        if (!PublishTopics::IsTopicPart(part, what)
            || (name == "--line" && part.find('/') != part.npos))
            return ArgumentError(name + " " + part, name == "--line" && what.empty()
                                                        ? "is one level of a topic: no /"
                                                        : what);
        return true;
    }
    if (name == "--every") {
        if (!ReadValue(args, i, "seconds", value))
            return false;
        if (!ReadEvery(value, options.every))
            return ArgumentError(name + " " + value, "takes seconds, 0.1..3600");
        return true;
    }
    // Options that are stored as plain text share one path; a null pointer marks an unknown name.
    // Rules between them, such as a key needing its certificate, wait for ParseOptions, since the
    // options may come in any order.
    std::string *const text = name == "--client-id"       ? &options.clientId
                              : name == "--username"      ? &options.username
                              : name == "--password-file" ? &options.passwordFile
                              : name == "--cafile"        ? &options.caFile
                              : name == "--cert"          ? &options.certFile
                              : name == "--key"           ? &options.keyFile
                              : name == "--titles"        ? &options.titles
                                                          : nullptr;
    if (!text)
        return ArgumentError(name, "is not an option of publish");
    return ReadValue(args, i, "a value", *text);
}

bool ParseOptions(const CliArgs &words, PublishOptions &options)
{
    CliArgs args;
    if (!ExpandConfig(words, args))
        return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionRead read = ReadLineOption(args, i, options.line);
        if (read == OptionRead::Bad)
            return false;
        if (read == OptionRead::NotMine && !ReadOption(args, i, options))
            return false;
    }
    // Names just the first gap in this order, whether the options came from the command line or
    // from a file.
    const char *missing = options.broker.empty()          ? "--broker"
                          : options.prefix.empty()        ? "--topic"
                          : options.lineName.empty()      ? "--line"
                          : options.every == 0            ? "--every"
                          : options.line.stations.empty() ? "--stations"
                                                          : nullptr;
    if (missing)
        return ArgumentError(missing, "is needed by publish");
    if (!options.passwordFile.empty() && options.username.empty())
        return ArgumentError("--password-file", "goes with --username");
    // The joined string is non-empty as soon as one of the three is given.
    if (!options.address.tls && !(options.caFile + options.certFile + options.keyFile).empty())
        return ArgumentError("--cafile, --cert, --key", "need an mqtts:// broker");
    // The first test leaves both or neither, so the second need look only at the certificate.
    // --cafile alone is accepted; --cert with --key but no --cafile is refused.
    if (options.certFile.empty() != options.keyFile.empty()
        || (!options.certFile.empty() && options.caFile.empty()))
        return ArgumentError("--cert, --key", "go together, and with --cafile");
    return true;
}

} // namespace

int RunPublish(const CliArgs &args)
{
    PublishOptions options;
    if (!ParseOptions(args, options))
        return Usage();
    BrokerOptions broker;
    broker.address = options.address;
    // Line "hall3" gives the id "qx725-hall3". An MQTT broker drops an existing connection when
    // another client arrives with the same id, so two publishers of one line name need different
    // --client-id values.
    broker.clientId = options.clientId.empty() ? "qx725-" + options.lineName : options.clientId;
    broker.username = options.username;
    broker.caFile = options.caFile;
    broker.certFile = options.certFile;
    broker.keyFile = options.keyFile;
    // The broker itself publishes the will when the connection breaks without a proper disconnect,
    // so the status topic turns to offline even if this process dies. The will travels in the
    // connect message and must therefore be set before the client starts.
    broker.willTopic = PublishTopics(options.prefix, options.lineName).Status();
    broker.willPayload = "offline";
    std::string error;
    if (!options.passwordFile.empty()
        && !ReadPasswordFile(options.passwordFile, broker.password, error)) {
        std::cerr << "qx725ctl publish: " << error << "\n";
        return kExitUsage;
    }

    PublishSettings settings;
    settings.prefix = options.prefix;
    settings.line = options.lineName;
    settings.port = options.line.port;
    settings.stations = StationsOf(options.line.stations);
    // Rounded rather than cut, because a decimal fraction times 1000 can land just below the whole
    // number. 0.25 gives 250 ms.
    settings.every = std::chrono::milliseconds(std::lround(options.every * 1000));
    settings.allowSet = options.allowSet;
    // Uses the broker's id, not the option, so the default id is filled in when none was given.
    settings.writer = {"qx725ctl publish", broker.clientId};
    if (!options.titles.empty())
        settings.titles = CLineBackup::TitlesOf(options.titles);

    // Set before the line is made from these options, and it overrides what the user gave.
    options.line.quiet = true;
    CliLine line(options.line);
    if (!line.Open())
        return kExitDriveOrLine;
    // A get or set of the technician's on the same PC goes through this line, between the
    // polls, instead of finding the port busy.
    line.HoldForOtherPrograms();
    BrokerClient client(broker);
    // A client that cannot start ends with the usage code, unlike a port that cannot be opened.
    if (!client.Start(error)) {
        std::cerr << "qx725ctl publish: " << error << "\n";
        return kExitUsage;
    }
    // The publisher is handed line.Run as the way to do its work on the line. The lambda holds a
    // reference, so line must outlive the publisher; being declared first, line is destroyed last,
    // after the publisher and the client.
    LinePublisher publisher(
        line.Protocol(), line.UserPrompts(), line.State(),
        [&line](const std::function<void()> &work) { line.Run(work); }, client, settings);
    return publisher.Run() ? kExitOk : kExitDriveOrLine;
}
