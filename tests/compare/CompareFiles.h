#pragma once

// Parameter and compare files for the compare tests, written by the document code itself into a
// folder of their own.

#include "document/DocumentFile.h"
#include "document/KestrinDoc.h"
#include "params/DriveModels.h"
#include "params/ParamCatalogue.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

class CompareFiles
{
public:
    static constexpr int kF07 = 7;
    static constexpr int kC05 = 105;
    static constexpr int kC15 = 115;

    CompareFiles() = default;
    CompareFiles(const CompareFiles &) = delete;
    CompareFiles &operator=(const CompareFiles &) = delete;

    std::string Path(const std::string &name) const { return m_folder.File(name); }

    // The file the New command makes for a model and frequency, with some settings changed
    // (by ParamId).
    static DocumentFileData Parameters(int model, bool freq50, const std::map<int, int> &changes)
    {
        AppState state;
        state.CurrentModel = model;
        state.Settings.Freq50HzFlag = freq50;
        CKestrinDoc doc(state);
        doc.OnNewDocument();
        for (auto [id, value] : changes)
            doc.Values[IndexOfId(id)] = value;
        return doc.FileData();
    }

    std::string Write(const std::string &name, const DocumentFileData &data) const
    {
        const std::optional<std::string> bytes = FormatDocumentFile(data);
        EXPECT_TRUE(bytes.has_value());
        return WriteBytes(name, bytes.value_or(std::string()));
    }

    std::string WriteBytes(const std::string &name, const std::string &bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

    std::string WriteParameters(const std::string &name, int model, bool freq50,
                                const std::map<int, int> &changes = {}) const
    {
        return Write(name, Parameters(model, freq50, changes));
    }

    // A compare file as a compare command saves it.
    std::string WriteCompare(const std::string &name) const
    {
        DocumentFileData data = Parameters(0, true, {});
        data.CompareMode = 3;
        data.ColumnShown = {1, 0, 0};
        data.ColumnTitle = {"a.qx7", "------", "------"};
        return Write(name, data);
    }

    // The codes of the rows a compare document lists; a row beyond the catalogue shows as "#row".
    static std::vector<std::string> Listed(const CKestrinDoc &doc)
    {
        std::vector<std::string> codes;
        for (int row = 0; row < kParamSlots; ++row) {
            if (doc.RowFlags[row])
                codes.push_back(row < kParamRows ? CodeText(IdOfIndex(row))
                                                 : "#" + std::to_string(row));
        }
        return codes;
    }

    // The rows whose factory default differs between 50 Hz and 60 Hz, from the model tables.
    static std::vector<std::string> FrequencyRows(int model)
    {
        std::vector<std::string> codes;
        for (int row = 0; row < kParamRows; ++row) {
            const int id = IdOfIndex(row);
            if (DefaultValue(id, model, true) != DefaultValue(id, model, false))
                codes.push_back(CodeText(id));
        }
        return codes;
    }

private:
    TempFolder m_folder{"qx725-compare"};
};
