#pragma once

// Documents for the printing and title tests, built as the program builds them: a parameter
// document from the seed of New, compare documents from the seed a compare command leaves.

#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "params/DriveModels.h"
#include "params/ParamCatalogue.h"

#include <QTest>
#include <QWidget>

#include <memory>
#include <string>

inline std::unique_ptr<CKestrinDoc> NewDocumentFromSeed(AppState &app)
{
    auto doc = std::make_unique<CKestrinDoc>(app);
    doc->OnNewDocument();
    return doc;
}

inline std::unique_ptr<CKestrinDoc> NewParameterDocument(AppState &app)
{
    app.Seed = DocumentSeed{};
    return NewDocumentFromSeed(app);
}

// A compare document of the given mode whose first `differing` parameter rows differ from the
// factory defaults (mode 2: from the other file), with every compared column shown.
inline std::unique_ptr<CKestrinDoc> NewCompareDocument(AppState &app, int mode, int differing,
                                                       const std::string &title1 = "站号: 1",
                                                       const std::string &title2 = "b.qx7",
                                                       const std::string &title3 = "c.qx7")
{
    app.Seed = DocumentSeed{};
    app.Seed.CompareMode = mode;
    const int shown = mode == 1 ? 1 : mode == 2 ? 2 : 3;
    for (int column = 0; column < shown; ++column)
        app.Seed.ColumnShown[column] = 1;
    app.Seed.ColumnTitle = {title1, title2, title3};
    for (int index = 0; index < kParamRows; ++index) {
        const int factory
            = DefaultValue(IdOfIndex(index), app.CurrentModel, app.Settings.Freq50HzFlag);
        const int changed = index < differing ? 1 : 0;
        app.Seed.Columns[0][index] = factory + changed;
        app.Seed.Columns[1][index] = factory + (mode == 2 ? 0 : changed);
        app.Seed.Columns[2][index] = factory;
        app.Seed.Differs[index] = static_cast<std::uint8_t>(changed);
    }
    return NewDocumentFromSeed(app);
}

// Types a text into a widget key by key; characters without a key of their own arrive as an
// input method would deliver them.
inline void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar character : text) {
        if (character.unicode() < 0x80)
            QTest::keyClick(widget, character.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), {});
    }
}
