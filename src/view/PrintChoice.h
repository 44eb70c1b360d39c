#pragma once

struct AppSettings;

// What to print: the title block and the parameter groups. Both print dialogs edit the same
// three settings and keep at least one group chosen, so a print job always has a list to show.
struct PrintChoice
{
    bool title = true;
    bool fxx = true;
    bool cxx = true;

    static PrintChoice Of(const AppSettings &settings);
    void StoreIn(AppSettings &settings) const;

    // Turning one group off turns the other on.
    void FlipFxx();
    void FlipCxx();

    // Only a settings file can bring both groups in off; the dialogs then refuse to close.
    bool AnyGroup() const { return fxx || cxx; }

    bool operator==(const PrintChoice &) const = default;
};
