#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// The most recently opened or saved files, newest first, kept per user under the profile key
// "Velkor" with the program's name. Every change is written at once, so a crash does not lose
// the list.
class CRecentFileList
{
public:
    static constexpr int kSize = 4;

    // `storePath` names an ini file to keep the list in (tests); empty: the user's profile.
    explicit CRecentFileList(const QString &storePath = {});
    ~CRecentFileList();

    const QStringList &Paths() const { return m_paths; }
    // Moves the path to the front, dropping the oldest entry when the list is full.
    void Add(const QString &path);
    void Remove(int index);

private:
    void Load();
    void Save();

    std::unique_ptr<QSettings> m_store;
    QStringList m_paths;
};
