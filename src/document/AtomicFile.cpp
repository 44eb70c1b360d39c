/*
 * Writes whole files through CFileSave and creates folder chains, parents first by recursion.
 */
#include "document/AtomicFile.h"

#include <cerrno>
#include <sys/stat.h>

bool WriteFileAtomically(const std::string &path, std::string_view bytes, std::string *error)
{
    CFileSave save;
    if (save.Begin(path, bytes.size()) && save.Write(bytes) && save.Commit())
        return true;
    if (error)
        *error = save.Error();
    return false;
}

bool MakeDirectories(const std::string &path)
{
    struct stat st
    {};
    if (path.empty() || ::stat(path.c_str(), &st) == 0)
        return !path.empty() && S_ISDIR(st.st_mode);
    const std::string parent = FolderOf(path);
    if (parent != path && !MakeDirectories(parent))
        return false;
    // EEXIST counts as success, since another process may create the folder between the stat and
    // the mkdir.
    return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}
