#pragma once

#include "document/SaveTarget.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One save of a file, used by every writer of the program: documents, the settings file and
// every export. The bytes go to a temporary file beside the target, are flushed to disk and the
// temporary file is renamed over the target, so a save that fails or is killed leaves the old
// file whole. A symbolic link is written through to the file it names, the file keeps its mode
// (and its owner where the user may give it), and anything but a regular file is left alone.
//
// Two targets are written in place instead, as a plain write would: a file with more than one
// name (a rename would give only this name the new bytes and leave the others with the old
// ones), and a writable file in a folder that takes no new file. Before such a write the space
// for the bytes is reserved when their number is known, so a full disk is found before the old
// bytes are touched; a write that fails half way leaves the file incomplete, and says so.
class CFileSave
{
public:
    CFileSave() = default;
    // A save that was not committed is abandoned.
    ~CFileSave();
    CFileSave(const CFileSave &) = delete;
    CFileSave &operator=(const CFileSave &) = delete;

    // Finds and checks the target and opens what the bytes go to. A target that exists but may
    // not be written (a read-only file) is refused here, as a write in place would be. `size`
    // is the number of bytes the save will write, when known.
    bool Begin(const std::string &path, std::optional<std::uint64_t> size = std::nullopt);
    // Every byte, or false.
    bool Write(std::string_view bytes);
    // Flushes the bytes to disk and puts them in place of the old file.
    bool Commit();
    // Removes the temporary file; the old file stays as it was.
    void Abandon();

    // Whether a save to `path` could begin: everything Begin checks, leaving the target as it is.
    static bool Check(const std::string &path, std::string &error);

    // What failed, naming the path and the reason.
    const std::string &Error() const { return m_error; }
    bool InPlace() const { return m_inPlace; }

private:
    bool OpenExisting();
    bool CreateTemporary();
    void KeepOwnerAndMode();
    bool Reserve(std::uint64_t size);
    bool CommitTemporary();
    bool CommitInPlace();
    bool FlushAndClose();
    bool Fail(const char *step);
    void CloseFile();

    std::string m_asked;
    SaveTarget m_target;
    std::string m_temp;
    int m_fd = -1;       // what the bytes go to: the temporary file, or the target in place
    int m_existing = -1; // the existing target, opened for writing
    std::uint64_t m_written = 0;
    bool m_inPlace = false;
    std::string m_error;
};

// Tests make one step of a save fail with an errno to see that nothing of the old file is lost.
enum class AtomicWriteStep { None, Create, Write, Sync, Rename };
void InjectAtomicWriteFailure(AtomicWriteStep step, int error);
