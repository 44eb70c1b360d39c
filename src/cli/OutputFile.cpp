/*
 * Delivers a command's result to a named file or, for the path "-", to standard output, and puts
 * the reason on stderr when that fails. Ready bytes and whole documents take the same fork.
 * CheckOutput judges a path beforehand and leaves the writing to the other functions.
 */
#include "cli/OutputFile.h"
#include "cli/OutputCheck.h"

#include "document/AtomicFile.h"
#include "document/DocumentFile.h"
#include "document/KestrinDoc.h"
#include "document/SaveTarget.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace {

bool WriteStandardOutput(std::string_view bytes)
{
    // Whatever the command printed before must come first.
    std::cout.flush();
    // One write may take only part of the bytes: if 4 of 10 go out, the next round offers the last
    // 6. A call interrupted by a signal is repeated with nothing dropped.
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so EIO supplies the message.
            std::cerr << "cannot write standard output: " << std::strerror(n < 0 ? errno : EIO)
                      << "\n";
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

bool IsStandardOutput(const std::string &path)
{
    return path == "-";
}

bool WriteOutputFile(const std::string &path, std::string_view bytes)
{
    if (IsStandardOutput(path))
        return WriteStandardOutput(bytes);
    std::string error;
    if (WriteFileAtomically(path, bytes, &error))
        return true;
    std::cerr << error << "\n";
    return false;
}

bool SaveDocumentOutput(CKestrinDoc &doc, const std::string &path)
{
    if (IsStandardOutput(path)) {
        std::string error;
        // The whole document is turned into bytes first, so a failure here sends none of it to
        // standard output.
        const std::optional<std::string> bytes = doc.FileBytes(&error);
        if (!bytes) {
            std::cerr << "cannot write standard output: " << error << "\n";
            return false;
        }
        return WriteStandardOutput(*bytes);
    }
    const SaveResult saved = doc.SaveTo(path);
    if (!saved.Ok)
        std::cerr << saved.Error << "\n";
    return saved.Ok;
}

bool CheckOutput(const std::string &output, const std::vector<std::string> &inputs)
{
    if (IsStandardOutput(output))
        return true;
    // Inputs are compared first, so an output that is also an input is refused even if it could be
    // written.
    for (const std::string &input : inputs) {
        if (IsSameFile(output, input)) {
            std::cerr << output << " is the input " << input
                      << ": nothing was written, the input is left as it is\n";
            return false;
        }
    }
    const std::string problem = OutputProblem(output);
    if (problem.empty())
        return true;
    std::cerr << problem << "\n";
    return false;
}
