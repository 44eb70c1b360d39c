/*
 * Loads a line folder completely or reports failure: the manifest supplies the file names, each
 * file is read in turn and kept under its station number, and the first problem ends the work with
 * a message that begins with the path concerned.
 */
#include "line/LineFolder.h"

#include "document/FileMessage.h"
#include "document/RegularFile.h"

bool ReadWholeFile(const std::string &path, std::string &text, std::string *why)
{
    const FileReadStatus status = ReadRegularFile(path, kLargestReadFile, text);
    if (why)
        *why = ReadProblemText(status);
    return status == FileReadStatus::Read;
}

bool ReadLineFolder(const std::string &path, LineFolder &folder, std::string *error)
{
    // Clears what an earlier read left, so no station of another folder survives in `files`.
    folder = {};
    folder.path = path;
    std::string text;
    const std::string manifestPath = path + "/" + kManifestName;
    std::string why;
    if (!ReadWholeFile(manifestPath, text, &why)) {
        *error = manifestPath + ": 不能读取（" + why + "）";
        return false;
    }
    std::optional<LineManifest> manifest = ParseManifest(text, error);
    if (!manifest) {
        *error = manifestPath + ": " + *error;
        return false;
    }
    folder.manifest = std::move(*manifest);
    for (const ManifestStation &station : folder.manifest.stations) {
        // ParseManifest has already required the exact station file name, so this path stays
        // inside the folder.
        const std::string file = path + "/" + station.file;
        const DocumentFileRead read = ReadDocumentFile(file);
        if (!read.Message.Ok()) {
            *error = file + ": " + read.Message.FullText();
            return false;
        }
        // A document can be read without error and still be refused here: only compare mode 0
        // counts as a parameter file.
        if (read.Data.CompareMode != 0) {
            *error = file + ": 不是参数文件";
            return false;
        }
        folder.files[station.station] = read.Data;
    }
    return true;
}
