#pragma once

#include <QList>
#include <QString>

// The two menu bars of the main window: one while no document is open, one while a document
// is open. An item is a command id, 0 for a separator, or kCompareMenu for the compare
// sub-menu. The recent files stand at CommandId::RecentFirst.
namespace MenuLayout {

inline constexpr int kSeparator = 0;
inline constexpr int kCompareMenu = -1;

struct Popup
{
    QString title;
    QList<int> items;
};

QList<Popup> MenuBar(bool documentOpen);

QString CompareMenuTitle();
QList<int> CompareMenu();

} // namespace MenuLayout
