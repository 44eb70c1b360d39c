#pragma once

#include "comm/job/ParameterWrite.h"

#include <functional>

class CDriveProtocol;
class CKestrinDoc;
class Prompts;
struct AppState;
struct EditedGrid;

// What happens after a setting was committed in a grid (the value is already in the document
// and the document marked modified). With online editing on and a drive connected the value is
// written to the drive at once, and a failed write, or a No to the factory-reset question of
// F52, puts the edit back in the grid and the document. Otherwise the value stays in the
// document and the view's cell shows it.
class COnlineEdit
{
public:
    // Told of every setting the drive took: the station, the parameter and the value sent.
    std::function<void(int station, int id, int value)> Written;

    // The column of the view's grid that shows the settings; a parameter's row is its
    // ParamIndex + 1.
    static constexpr int kSettingColumn = 4;

    COnlineEdit(CDriveProtocol &protocol, Prompts &prompts, AppState &state);

    // A commit in the view's own grid; writes to CurrentStation.
    void OnGridValueCommitted(CKestrinDoc &doc, int id, const EditedGrid &viewGrid);
    // Offline, or before a commit reaches the line: the view's cell shows what the document now
    // holds; no drive is asked. Nothing for a compare document.
    static void ShowOffline(const CKestrinDoc &doc, int id, const EditedGrid &viewGrid);
    // A commit in the custom parameter dialog's grid; writes to the dialog's station.
    // `dialogGrid` is null when the dialog's grid window is gone.
    void OnCustomValueCommitted(CKestrinDoc &doc, int id, int station, const EditedGrid &viewGrid,
                                const EditedGrid *dialogGrid);

private:
    bool Online() const;
    // False when the user declines; values other than the two resets are not asked about.
    bool ConfirmFactoryReset(int id, int value);
    // The write itself; on success a factory reset shows 0 afterwards. Returns the success.
    bool Write(CKestrinDoc &doc, int id, int station);
    static void ShowSetting(const CKestrinDoc &doc, int id, const EditedGrid &viewGrid);

    Prompts &m_prompts;
    AppState &m_state;
    CParameterWrite m_write;
};
