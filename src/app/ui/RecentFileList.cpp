/*
 * Keeps a short list of file paths in memory and mirrors it in one QSettings group, a numbered key
 * per entry. The constructor picks the store and loads the list; after that Add and Remove change
 * the list first and then have Save rewrite the group.
 */
#include "app/ui/RecentFileList.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const char *const kSection = "Recent File List";

QString Key(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

// One spelling per file, so that opening it by another relative path does not list it twice.
QString Canonical(const QString &path)
{
    const QFileInfo info(path);
    // Empty for a file that does not exist, so such a path is kept in its absolute form.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

CRecentFileList::CRecentFileList(const QString &storePath)
    : m_store(storePath.isEmpty() ? std::make_unique<QSettings>(QStringLiteral("Velkor"),
                                                                QStringLiteral("QX725 Varotune"))
                                  : std::make_unique<QSettings>(storePath, QSettings::IniFormat))
{
    Load();
}

CRecentFileList::~CRecentFileList() = default;

void CRecentFileList::Load()
{
    m_store->beginGroup(QLatin1String(kSection));
    for (int i = 0; i < kSize; ++i) {
        const QString path = m_store->value(Key(i)).toString();
        // Gaps and repeats in the store are skipped, and the entries after them move up.
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths.append(path);
    }
    m_store->endGroup();
}

void CRecentFileList::Save()
{
    m_store->beginGroup(QLatin1String(kSection));
    for (int i = 0; i < kSize; ++i) {
        // With two paths, File1 and File2 are written and File3 and File4 removed, so that dropped
        // entries do not come back at the next Load.
        if (i < m_paths.size())
            m_store->setValue(Key(i), m_paths[i]);
        else
            m_store->remove(Key(i));
    }
    m_store->endGroup();
    m_store->sync();
}

void CRecentFileList::Add(const QString &path)
{
    const QString entry = Canonical(path);
    m_paths.removeAll(entry);
    m_paths.prepend(entry);
    while (m_paths.size() > kSize)
        m_paths.removeLast();
    Save();
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= m_paths.size())
        return;
    m_paths.removeAt(index);
    Save();
}
