/*
 * Tests CRecentFileList against an ini file in a temporary folder: the order of its entries, the
 * limit of four, and what a second list built on the same store reads back.
 */
#include "app/ui/RecentFileList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class RecentFileListTest : public ::testing::Test
{
protected:
    QString File(const QString &name)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // A canonical path is free of links and dots, as the list is expected to return it. It is
        // empty for a missing file, so the file is created first.
        return QFileInfo(path).canonicalFilePath();
    }

    QString Store() const { return folder.filePath("recent.ini"); }

    QTemporaryDir folder;
};

TEST_F(RecentFileListTest, KeepsTheFourNewestFirstAcrossRuns)
{
    const QString a = File("a.qx7"), b = File("b.qx7"), c = File("c.qx7"), d = File("d.qx7"),
                  e = File("e.mqx");
    {
        CRecentFileList list(Store());
        for (const QString &path : {a, b, c, d, e})
            list.Add(path);
        EXPECT_EQ(list.Paths(), QStringList({e, d, c, b}));
        list.Add(c);
        EXPECT_EQ(list.Paths(), QStringList({c, e, d, b}));
    }
    CRecentFileList again(Store());
    EXPECT_EQ(again.Paths(), QStringList({c, e, d, b}));
    // Positions count from zero, so this drops e from c, e, d, b. The new list below finds the
    // change already in the store.
    again.Remove(1);
    EXPECT_EQ(CRecentFileList(Store()).Paths(), QStringList({c, d, b}));
}

TEST_F(RecentFileListTest, OneEntryPerFileHoweverItIsSpelled)
{
    const QString a = File("a.qx7");
    // The folder must exist, or the path through sub/.. would not resolve to a.qx7.
    QDir().mkpath(folder.filePath("sub"));
    CRecentFileList list(Store());
    list.Add(a);
    list.Add(folder.filePath("sub/../a.qx7"));
    EXPECT_EQ(list.Paths(), QStringList{a});
}

} // namespace
