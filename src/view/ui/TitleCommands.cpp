/*
 * Turns an accepted title dialog into a change of the document. Each Run function fills its dialog
 * from the document's current texts, shows it through the shell and hands the edited texts to the
 * matching Apply function. Both Apply functions end in one helper that compares before it stores.
 */
#include "view/ui/TitleCommands.h"

#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "document/OperationScope.h"
#include "ui/ShellServices.h"
#include "view/ui/PrintTitleDialog.h"
#include "view/ui/StationTitleDialog.h"

#include <utility>

namespace {

template<typename Texts>
void Replace(CKestrinDoc &doc, Texts &current, const Texts &edited)
{
    // Compared before the assignment, because afterwards the two are equal and no change could be
    // seen.
    if (current != edited)
        doc.SetModifiedFlag();
    current = edited;
}

} // namespace

void ApplyPrintTitle(CKestrinDoc &doc, AppSettings &settings,
                     const std::array<std::string, kPrintTitleCount> &texts,
                     const PrintChoice &choice)
{
    // Goes to the application's settings, so a changed choice alone does not mark the document
    // modified here.
    choice.StoreIn(settings);
    Replace(doc, doc.PrintTitleTexts, texts);
}

void ApplyStationTitles(CKestrinDoc &doc, const std::array<std::string, kStationTitleCount> &titles)
{
    Replace(doc, doc.StationTitles, titles);
}

bool RunPrintTitleCommand(CKestrinDoc &doc, AppState &app, Prompts &prompts, ShellServices &shell,
                          QWidget *parent)
{
    const OperationScope operation(app);
    CPrintTitleDialog dialog(doc.PrintTitleTexts, PrintChoice::Of(app.Settings), prompts, parent);
    if (shell.RunDialog(dialog) != QDialog::Accepted)
        return false;
    ApplyPrintTitle(doc, app.Settings, dialog.Texts(), dialog.Choice());
    return true;
}

bool RunStationTitleCommand(CKestrinDoc &doc, AppState &app, ShellServices &shell, QWidget *parent,
                            const std::function<void()> &refreshTitles)
{
    const OperationScope operation(app);
    CStationTitleDialog dialog(doc.StationTitles, parent);
    if (shell.RunDialog(dialog) != QDialog::Accepted)
        return false;
    ApplyStationTitles(doc, dialog.Titles());
    // Calling an empty std::function throws, so a caller with nothing to refresh may pass one.
    if (refreshTitles)
        refreshTitles();
    return true;
}
