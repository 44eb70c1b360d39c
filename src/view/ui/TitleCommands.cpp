#include "view/ui/TitleCommands.h"

#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "document/OperationScope.h"
#include "view/ui/PrintTitleDialog.h"
#include "view/ui/StationTitleDialog.h"

#include <utility>

namespace {

int Run(QDialog &dialog, const DialogRunner &run)
{
    return run ? run(dialog) : dialog.exec();
}

template<typename Texts>
void Replace(CKestrinDoc &doc, Texts &current, const Texts &edited)
{
    if (current != edited)
        doc.SetModifiedFlag();
    current = edited;
}

} // namespace

void ApplyPrintTitle(CKestrinDoc &doc, AppSettings &settings,
                     const std::array<std::string, kPrintTitleCount> &texts,
                     const PrintChoice &choice)
{
    choice.StoreIn(settings);
    Replace(doc, doc.PrintTitleTexts, texts);
}

void ApplyStationTitles(CKestrinDoc &doc, const std::array<std::string, kStationTitleCount> &titles)
{
    Replace(doc, doc.StationTitles, titles);
}

bool RunPrintTitleCommand(CKestrinDoc &doc, AppState &app, Prompts &prompts, QWidget *parent,
                          const DialogRunner &run)
{
    const OperationScope operation(app);
    CPrintTitleDialog dialog(doc.PrintTitleTexts, PrintChoice::Of(app.Settings), prompts, parent);
    if (Run(dialog, run) != QDialog::Accepted)
        return false;
    ApplyPrintTitle(doc, app.Settings, dialog.Texts(), dialog.Choice());
    return true;
}

bool RunStationTitleCommand(CKestrinDoc &doc, AppState &app, QWidget *parent,
                            const std::function<void()> &refreshTitles, const DialogRunner &run)
{
    const OperationScope operation(app);
    CStationTitleDialog dialog(doc.StationTitles, parent);
    if (Run(dialog, run) != QDialog::Accepted)
        return false;
    ApplyStationTitles(doc, dialog.Titles());
    if (refreshTitles)
        refreshTitles();
    return true;
}
