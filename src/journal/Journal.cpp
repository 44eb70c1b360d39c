#include "journal/Journal.h"

#include "journal/JournalErrorText.h"
#include "journal/JournalOutcome.h"
#include "journal/JournalPlace.h"
#include "journal/JournalSchema.h"
#include "journal/JournalStatement.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace {

// Long enough for another program's transaction of a whole line's rows, short enough that a
// user waiting for a write is told soon that the journal is held.
constexpr int kBusyWaitMs = 2000;

constexpr const char *kOpening = "无法打开";
constexpr const char *kWriting = "无法写入";
constexpr const char *kReading = "无法读取";

constexpr const char *kColumns
    = "id, time, user, program, port, station, model, code, before, after, outcome";

// The reason of a failed SQLite call, empty when it did not fail.
std::string Reason(int result)
{
    if (result == SQLITE_OK || result == SQLITE_DONE || result == SQLITE_ROW)
        return {};
    return JournalDatabaseErrorText(result);
}

// Every row the statement gives, in its order; the reason it stopped early, else empty.
std::string CollectRows(JournalStatement &select, std::vector<JournalRow> &rows)
{
    int result = SQLITE_ROW;
    while ((result = select.Step()) == SQLITE_ROW) {
        JournalRow row;
        row.id = select.Integer(0);
        row.time = select.Text(1);
        row.user = select.Text(2);
        row.program = select.Text(3);
        row.port = select.Text(4);
        row.station = static_cast<int>(select.Integer(5));
        row.model = static_cast<int>(select.Integer(6));
        row.code = select.Text(7);
        row.before = select.Text(8);
        row.after = select.Text(9);
        row.outcome = select.Text(10);
        rows.push_back(std::move(row));
    }
    return Reason(result);
}

std::string Select(const char *rest)
{
    return std::string("SELECT ") + kColumns + " FROM writes " + rest;
}

} // namespace

CJournal::CJournal() = default;

CJournal::~CJournal()
{
    Close();
}

void CJournal::Close()
{
    // Every statement is finalized when its call returns, so the close cannot be refused.
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool CJournal::Fail(const std::string &what, const std::string &reason)
{
    m_error = "修改记录 " + m_path + " " + what + ": " + reason;
    return false;
}

bool CJournal::FailDatabase(const std::string &what, int result)
{
    return Fail(what, JournalDatabaseErrorText(result));
}

bool CJournal::NotOpen()
{
    return Fail(kWriting, "修改记录没有打开。");
}

bool CJournal::TakeFirst(JournalStatement &select, std::optional<JournalRow> &row)
{
    std::vector<JournalRow> rows;
    if (const std::string reason = CollectRows(select, rows); !reason.empty())
        return Fail(kReading, reason);
    if (!rows.empty())
        row = std::move(rows.front());
    return true;
}

bool CJournal::Open(const std::string &path)
{
    Close();
    m_path = path;
    m_error.clear();
    if (path.empty())
        return Fail(kOpening, "没有给出文件名。");
    if (!MakeFolder())
        return false;
    sqlite3 *db = nullptr;
    const int result
        = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    m_db = db; // even a failed open gives a handle to close
    if (result != SQLITE_OK) {
        Close();
        return FailDatabase(kOpening, result);
    }
    if (Configure() && Migrate())
        return true;
    Close();
    return false;
}

bool CJournal::MakeFolder()
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file(m_path);
    // A folder where the file should be would only give SQLite's vaguer "cannot open".
    if (fs::is_directory(file, error))
        return Fail(kOpening, JournalFolderErrorText(EISDIR));
    const fs::path folder = file.parent_path();
    if (folder.empty() || fs::is_directory(folder, error))
        return true;
    fs::create_directories(folder, error);
    if (!error)
        return true;
    // A file in the way of a folder comes back as "exists" from one library and as "not a
    // folder" from another; the user is told the same.
    return Fail(kOpening, JournalFolderErrorText(error.value()));
}

bool CJournal::Configure()
{
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyWaitMs);
    // Two programs that open a new journal at the same moment both switch it to the log; SQLite
    // answers the one that finds the other at it with BUSY at once, without its busy wait, so
    // the switch is tried again for as long as a write would wait.
    std::string mode;
    int result = SQLITE_BUSY;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyWaitMs);
    while (true) {
        JournalStatement walMode(m_db, "PRAGMA journal_mode = WAL");
        result = walMode.Step();
        if (result == SQLITE_ROW)
            mode = walMode.Text(0);
        const int primary = result & 0xFF;
        if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED)
            || std::chrono::steady_clock::now() >= giveUp)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (result != SQLITE_ROW)
        return FailDatabase(kOpening, result);
    // Without the write-ahead log a reader would wait for every writer, and the desktop's
    // history window for every write of the command line.
    if (mode != "wal")
        return Fail(kOpening, "该文件夹上的数据库不能使用预写日志 (WAL)。请用 QX725_DATA_DIR "
                              "指定本机磁盘上的文件夹。");
    // In WAL mode FULL syncs the log at every commit: a row Begin returned is on the disk.
    JournalStatement synchronous(m_db, "PRAGMA synchronous = FULL");
    const std::string reason = Reason(synchronous.Step());
    return reason.empty() || Fail(kOpening, reason);
}

bool CJournal::Migrate()
{
    auto readVersion = [this](int &version) {
        JournalStatement userVersion(m_db, "PRAGMA user_version");
        const int result = userVersion.Step();
        version = static_cast<int>(userVersion.Integer(0));
        return result == SQLITE_ROW ? std::string() : Reason(result);
    };
    auto newer = [](int version) {
        return "由较新版本的程序建立 (格式版本 " + std::to_string(version) + ", 本程序只认识到版本 "
               + std::to_string(kJournalSchemaVersion) + ")。请使用较新版本的程序。";
    };
    int version = 0;
    if (const std::string reason = readVersion(version); !reason.empty())
        return Fail(kOpening, reason);
    if (version > kJournalSchemaVersion)
        return Fail(kOpening, newer(version));
    if (version == kJournalSchemaVersion)
        return true;
    // Another program may be bringing the same file up at this moment: the version is read
    // again once this one holds the write lock, and only the steps still missing are made.
    return InTransaction(kOpening, [&]() -> std::string {
        if (std::string reason = readVersion(version); !reason.empty())
            return reason;
        if (version > kJournalSchemaVersion)
            return newer(version);
        for (; version < kJournalSchemaVersion; ++version) {
            if (std::string reason = Reason(JournalMigrationStep(m_db, version)); !reason.empty())
                return reason;
        }
        return {};
    });
}

bool CJournal::InTransaction(const char *what, const std::function<std::string()> &work)
{
    // IMMEDIATE takes the write lock at once, waiting with the busy time-out: a transaction
    // that started as a reader could not wait for it later and would fail at its first write.
    int result = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        return FailDatabase(what, result);
    std::string reason = work();
    if (reason.empty()) {
        result = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        if (result == SQLITE_OK)
            return true;
        reason = JournalDatabaseErrorText(result);
    }
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return Fail(what, reason);
}

bool CJournal::Begin(const std::vector<JournalRow> &rows, std::vector<std::int64_t> &ids)
{
    ids.clear();
    if (!m_db)
        return NotOpen();
    const std::string now = JournalTimeNow();
    const std::string user = JournalUser();
    std::vector<std::int64_t> made;
    const bool written = InTransaction(kWriting, [&]() -> std::string {
        JournalStatement insert(m_db, "INSERT INTO writes (time, user, program, port, station, "
                                      "model, code, before, after, outcome) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
        for (const JournalRow &row : rows) {
            insert.Bind(1, row.time.empty() ? now : row.time);
            insert.Bind(2, row.user.empty() ? user : row.user);
            insert.Bind(3, row.program);
            insert.Bind(4, row.port);
            insert.Bind(5, std::int64_t{row.station});
            insert.Bind(6, std::int64_t{row.model});
            insert.Bind(7, row.code);
            insert.Bind(8, row.before);
            insert.Bind(9, row.after);
            insert.Bind(10, std::string(kOutcomePending));
            if (std::string reason = Reason(insert.Step()); !reason.empty())
                return reason;
            made.push_back(sqlite3_last_insert_rowid(m_db));
            insert.Reset();
        }
        return {};
    });
    if (written)
        ids = std::move(made);
    return written;
}

bool CJournal::Finish(std::int64_t id, const std::string &outcome)
{
    return Finish(std::vector<std::int64_t>{id}, std::vector<std::string>{outcome});
}

bool CJournal::Finish(const std::vector<std::int64_t> &ids,
                      const std::vector<std::string> &outcomes)
{
    if (!m_db)
        return NotOpen();
    if (ids.size() != outcomes.size())
        return Fail(kWriting, "结果的个数与记录的个数不同。");
    return InTransaction(kWriting, [&]() -> std::string {
        JournalStatement update(m_db,
                                "UPDATE writes SET outcome = ?1 WHERE id = ?2 AND outcome = ?3");
        for (std::size_t i = 0; i < ids.size(); ++i) {
            update.Bind(1, outcomes[i]);
            update.Bind(2, ids[i]);
            update.Bind(3, std::string(kOutcomePending));
            if (std::string reason = Reason(update.Step()); !reason.empty())
                return reason;
            if (sqlite3_changes(m_db) != 1)
                return "没有第 " + std::to_string(ids[i]) + " 条记录, 或它已有结果。";
            update.Reset();
        }
        return {};
    });
}

bool CJournal::Query(const JournalFilter &filter, std::vector<JournalRow> &rows)
{
    rows.clear();
    if (!m_db)
        return NotOpen();
    // The newest rows up to the limit, then turned round: oldest first.
    JournalStatement select(m_db, ("SELECT * FROM ("
                                   + Select("WHERE (?1 = '' OR port = ?1) "
                                            "AND (?2 IS NULL OR station = ?2) "
                                            "AND (?3 = '' OR code = ?3) "
                                            "AND (?4 = '' OR time >= ?4) "
                                            "ORDER BY id DESC LIMIT ?5")
                                   + ") ORDER BY id")
                                      .c_str());
    select.Bind(1, filter.port);
    if (filter.station)
        select.Bind(2, std::int64_t{*filter.station});
    else
        select.BindNull(2);
    select.Bind(3, filter.code);
    // "…:00Z" would sort after "…:00.000Z" and leave out the very second it names.
    std::string since = filter.since;
    if (!since.empty() && (since.back() == 'Z' || since.back() == 'z'))
        since.pop_back();
    select.Bind(4, since);
    select.Bind(5, filter.limit ? static_cast<std::int64_t>(filter.limit) : std::int64_t{-1});
    const std::string reason = CollectRows(select, rows);
    return reason.empty() || Fail(kReading, reason);
}

bool CJournal::Row(std::int64_t id, std::optional<JournalRow> &row)
{
    row.reset();
    if (!m_db)
        return NotOpen();
    JournalStatement select(m_db, Select("WHERE id = ?1").c_str());
    select.Bind(1, id);
    return TakeFirst(select, row);
}

bool CJournal::NewestWrite(const std::string &port, int station, const std::string &code,
                           std::optional<JournalRow> &row)
{
    row.reset();
    if (!m_db)
        return NotOpen();
    // The same rule as OutcomeIsSettled, with its words bound rather than written here twice.
    JournalStatement select(m_db,
                            Select("WHERE port = ?1 AND station = ?2 AND code = ?3 "
                                   "AND (outcome = ?4 OR substr(outcome, 1, length(?5)) = ?5) "
                                   "ORDER BY id DESC LIMIT 1")
                                .c_str());
    select.Bind(1, port);
    select.Bind(2, std::int64_t{station});
    select.Bind(3, code);
    select.Bind(4, std::string(kOutcomeConfirmed));
    select.Bind(5, std::string(kReadBackPrefix));
    return TakeFirst(select, row);
}
