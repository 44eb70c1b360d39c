#include "line/LineFolder.h"

#include "document/FileMessage.h"

#include <fstream>
#include <sstream>

bool ReadWholeFile(const std::string &path, std::string &text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return !file.bad();
}

bool ReadLineFolder(const std::string &path, LineFolder &folder, std::string *error)
{
    folder = {};
    folder.path = path;
    std::string text;
    const std::string manifestPath = path + "/" + kManifestName;
    if (!ReadWholeFile(manifestPath, text)) {
        *error = manifestPath + ": 不能读取";
        return false;
    }
    std::optional<LineManifest> manifest = ParseManifest(text, error);
    if (!manifest) {
        *error = manifestPath + ": " + *error;
        return false;
    }
    folder.manifest = std::move(*manifest);
    for (const ManifestStation &station : folder.manifest.stations) {
        const std::string file = path + "/" + station.file;
        const DocumentFileRead read = ReadDocumentFile(file);
        if (!read.Message.Ok()) {
            *error = file + ": " + read.Message.MessageText();
            return false;
        }
        if (read.Data.CompareMode != 0) {
            *error = file + ": 不是参数文件";
            return false;
        }
        folder.files[station.station] = read.Data;
    }
    return true;
}
