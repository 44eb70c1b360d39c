/*
 * Keeps the fixed table of commands and gives access to it as a whole or by number. The table is
 * built at compile time and never changes, so both functions only hand out views of it and need no
 * set-up call. A row without its own text relies on its number to find the menu text elsewhere, so
 * the number is more than a key. The recent files take four consecutive numbers, RecentFirst to
 * RecentLast; the assertion guards that distance, not the rows themselves, so a wider range needs
 * new rows as well as a new assertion.
 */
#include "app/CommandCatalogue.h"

#include "app/CommandIds.h"

#include <algorithm>

namespace {

using namespace CommandId;

// Named because the two flags stand side by side as plain bools, and a swapped pair would compile
// unnoticed. ViewToolBar, for example, has kCheck and then false: it can be checked and needs no
// document.
constexpr bool kCheck = true;
// Stands in the last column. FileSave has it, while Read and Write do not, so the table does not
// tie those two to an open document. No row sets both flags.
constexpr bool kDocument = true;

// clang-format off
constexpr CommandRow kRows[] = {
    // id              text         keys                          icon        check  document
    {FileNew,           nullptr,     {"Ctrl+N"},                   "new",      false, false},
    {FileOpen,          nullptr,     {"Ctrl+O"},                   "open",     false, false},
    {FileClose,         nullptr,     {},                           nullptr,    false, kDocument},
    {FileSave,          nullptr,     {"Ctrl+S"},                   "save",     false, kDocument},
    {FileSaveAs,        nullptr,     {},                           nullptr,    false, kDocument},
    {FilePrint,         nullptr,     {"Ctrl+P"},                   "print",    false, kDocument},
    {FilePrintPreview,  nullptr,     {},                           "preview",  false, kDocument},
    {AppExit,           nullptr,     {},                           nullptr,    false, false},
    {CompareDrive,      nullptr,     {},                           nullptr,    false, false},
    {CompareFiles,      nullptr,     {},                           nullptr,    false, false},
    {CompareMulti,      nullptr,     {},                           nullptr,    false, false},
    {PrintTitle,        nullptr,     {},                           nullptr,    false, kDocument},
    {StationTitles,     nullptr,     {},                           nullptr,    false, kDocument},
    {Find,              nullptr,     {"Ctrl+F"},                   nullptr,    false, kDocument},
    {GoTo,              nullptr,     {"Ctrl+G"},                   nullptr,    false, kDocument},
    {CustomParams,      nullptr,     {},                           nullptr,    false, kDocument},
    {Connect,           nullptr,     {},                           "connect",  false, false},
    {Read,              nullptr,     {"Ctrl+R"},                   "read",     false, false},
    {Monitor,           nullptr,     {},                           "monitor",  false, false},
    {OnlineEdit,        nullptr,     {},                           nullptr,    kCheck, false},
    {Write,             nullptr,     {"Ctrl+W"},                   "write",    false, false},
    {ViewToolBar,       nullptr,     {},                           nullptr,    kCheck, false},
    {ViewStatusBar,     nullptr,     {},                           nullptr,    kCheck, false},
    {HelpTopics,        nullptr,     {"F1"},                       "help",     false, false},
    {About,             nullptr,     {},                           nullptr,    false, false},
    {NextPane,          nullptr,     {"F6"},                       nullptr,    false, false},
    {PrevPane,          nullptr,     {"Shift+F6"},                 nullptr,    false, false},
    {EditCopy,          nullptr,     {"Ctrl+C", "Ctrl+Ins"},       nullptr,    false, kDocument},
    {EditCut,           nullptr,     {"Ctrl+X", "Shift+Del"},      nullptr,    false, kDocument},
    {EditPaste,         nullptr,     {"Ctrl+V", "Shift+Ins"},      nullptr,    false, kDocument},
    {EditUndo,          nullptr,     {"Ctrl+Z", "Alt+Backspace"},  nullptr,    false, kDocument},
    // The communication log is a command of our own, without a number in the text table.
    {ViewCommLog,       "通讯记录(&C)",  {},                           nullptr,    kCheck, false},
    // The line window, ours too.
    {LineWork,          "整线(&N)...",   {},                           nullptr,    false, false},
    // The history of parameter writes, ours too.
    {History,           "修改记录(&H)...", {},                         nullptr,    false, false},
    // The connected line served to the control system beside the technician's work, ours too.
    {ShareLine,         "共享本线(&S)",   {},                           nullptr,    kCheck, false},
    // The recent files: the first is also the grayed placeholder; the list gives them texts.
    {RecentFirst,       nullptr,     {},                           nullptr,    false, false},
    {RecentFirst + 1,   nullptr,     {},                           nullptr,    false, false},
    {RecentFirst + 2,   nullptr,     {},                           nullptr,    false, false},
    {RecentLast,        nullptr,     {},                           nullptr,    false, false},
};
// clang-format on

static_assert(RecentLast - RecentFirst == 3, "one row for each recent file");

} // namespace

namespace CommandCatalogue {

// The span refers to the static array itself, so it and pointers into it stay valid for the whole
// run. Its length follows the array, and its order is the order of the rows above.
std::span<const CommandRow> Rows()
{
    return kRows;
}

// Searches from the top and returns the first match, so numbers must be unique: a second row with
// the same number would still appear in Rows but could not be found here. RecentFirst + 2, for
// example, gives the third recent file's row.
const CommandRow *Find(int id)
{
    const auto *row
        = std::find_if(std::begin(kRows), std::end(kRows),
                       [id](const CommandRow &candidate) { return candidate.id == id; });
    // The end of the array is not a row and must not be read, so a failed search becomes nullptr,
    // which callers have to test for.
    return row == std::end(kRows) ? nullptr : row;
}

} // namespace CommandCatalogue
