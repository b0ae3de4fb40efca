/*
 * Stores settings in an SQLite table with one row per key, holding a type tag and the value. The
 * constructor tries the file, then a fresh file if the content is bad, then memory. After that,
 * reads go through Lookup and writes through Execute, both using statements prepared once in Open.
 * One mutex covers each use of a statement from binding to reset, because the bindings and the
 * current row belong to the statement and not to the caller.
 */
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <limits>
#include <optional>

namespace engine {
namespace fs = std::filesystem;
namespace {

// These numbers are written to the type column, so changing one would make existing rows read as
// another type or as missing.
enum class ValueType { Int = 1, Float = 2, String = 3 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value)";

// Resets a prepared statement when the call that used it ends.
struct Reset {
    sqlite3_stmt* stmt;
    explicit Reset(sqlite3_stmt* s) : stmt(s) {}
    ~Reset() {
        // Resetting ends the statement's hold on the database, which an unfinished read would
        // otherwise keep. It does not drop the bindings, so they are cleared separately.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// Only SQLite's own verdict on the content says the file is no settings store. Every other
// failure (no file handles left, no permission, a link, a busy or failing disk) may pass, and
// moving the file aside then would throw away good progress.
bool IsBadFile(int code) {
    // Extended codes keep the primary code in the low byte: 267 is 11 + 256, so it reduces to 11,
    // SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite would create the file with the usual permissions; the store is the player's alone.
void CreatePrivately(const fs::path& file) {
    // O_EXCL makes this do nothing when the file already exists, so its content and permissions
    // stay. A failure is not reported here; the open that follows finds out whether the file can
    // be used.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

// Holds the code and text by value, because the connection they came from is closed by the time
// the caller reads them.
struct OpenFailure {
    int code;
    std::string message;
};

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    // The key is parameter 1 in each statement that takes one. It is passed with its length since
    // a string_view need not end in a zero, and SQLITE_TRANSIENT makes SQLite take its own copy.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

fs::path FreeCorruptName(const fs::path& file) {
    // Takes the first free number: if settings.db.corrupt-1 exists, the result is
    // settings.db.corrupt-2.
    for (int n = 1;; ++n) {
        fs::path candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
        if (!Files::Exists(candidate)) return candidate;
    }
}

// Moves the file and its journal companions aside; never deletes anything.
std::optional<fs::path> MoveAside(const fs::path& file) {
    const fs::path target = FreeCorruptName(file);
    std::error_code ec;
    // The main file goes first; if that fails, nothing has moved and the caller falls back to
    // memory.
    fs::rename(file, target, ec);
    if (ec) return std::nullopt;
    // SQLite finds the journal by the database's name, so the companions get the new name too and
    // stay paired with their file.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = file, to = target;
        from += suffix;
        to += suffix;
        if (Files::Exists(from)) fs::rename(from, to, ec);
    }
    return target;
}

}  // namespace

// Owns the connection and its prepared statements. They are either all ready after a successful
// Open or all null after a failed one, which is why Lookup and Execute test only the statement
// they use.
struct SqliteSettings::Impl {
    std::mutex mutex;
    sqlite3* db = nullptr;
    // Set by the constructor only once a file has opened; Save uses it to skip the memory store.
    bool persistent = false;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;

    ~Impl() { Close(); }

    void Close() {
        // Statements are finalized before the connection, because sqlite3_close refuses to close
        // one that still has them. Null pointers are accepted by both calls, so Close can run on a
        // partly opened store and again from the destructor.
        for (sqlite3_stmt** s : {&get, &set, &has, &del, &delAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        sqlite3_close(db);
        db = nullptr;
    }

    std::optional<OpenFailure> Fail() {
        // The error is copied before Close, since the message belongs to the connection. db is
        // null when SQLite could not even allocate the connection.
        OpenFailure failure{sqlite3_extended_errcode(db), db ? sqlite3_errmsg(db) : "out of memory"};
        Close();
        return failure;
    }

    // Opens and checks the store; on failure everything is closed again.
    std::optional<OpenFailure> Open(const std::string& path) {
        // NOFOLLOW refuses a path that is a symbolic link. FULLMUTEX serialises single SQLite
        // calls, while the mutex above keeps a whole bind, step and read together.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) return Fail();
        sqlite3_extended_result_codes(db, 1);
        // A lock held by another connection is waited for up to 2000 ms before a call gives up as
        // busy.
        sqlite3_busy_timeout(db, 2000);
        if (sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) return Fail();
        // In WAL mode a commit survives the death of the process without waiting for the disk.
        if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) return Fail();
        // The integrity check comes before the schema, so a table is not added to a database
        // already found damaged.
        if (auto failure = QuickCheck()) return failure;
        if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return Fail();
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&get, "SELECT type, value FROM settings WHERE key = ?1"},
            {&set,
             "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)"
             " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&has, "SELECT 1 FROM settings WHERE key = ?1"},
            {&del, "DELETE FROM settings WHERE key = ?1"},
            {&delAll, "DELETE FROM settings"},
        };
        for (const auto& [statement, sql] : statements) {
            // PERSISTENT tells SQLite that the statement will be kept and reused for a long time.
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) return Fail();
        }
        return std::nullopt;
    }

    std::optional<OpenFailure> QuickCheck() {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) return Fail();
        const int rc = sqlite3_step(stmt);
        std::string verdict;
        // The text belongs to the statement, so it is copied before finalizing.
        if (rc == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Finalized before either failure path, since both close the connection and an open
        // statement would prevent that.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW) return Fail();
        if (verdict == "ok") return std::nullopt;
        Close();
        // The check itself ran without an SQLite error, so the code is set by hand; IsBadFile then
        // treats the file like one SQLite rejected.
        return OpenFailure{SQLITE_CORRUPT, "it failed its integrity check"};
    }

    void OpenInMemory() {
        persistent = false;
        const std::optional<OpenFailure> failure = Open(":memory:");
        // The statements are null in this case: reads return their defaults and writes do nothing.
        if (failure) Log::Errorf("[Settings] cannot start an in-memory store either ({}); settings are lost", failure->message);
    }

    // Calls read only when the key holds a value of the wanted type.
    template <typename T, typename Read>
    T Lookup(std::string_view key, ValueType type, T fallback, Read read) {
        std::lock_guard lock(mutex);
        if (get == nullptr) return fallback;
        // Declared after the lock and so destroyed before it: the statement is reset while the
        // mutex is still held.
        Reset reset(get);
        BindKey(get, key);
        // A missing key and a value of another type both give the fallback. A float saved under a
        // key is therefore not converted when read as an int.
        if (sqlite3_step(get) != SQLITE_ROW || sqlite3_column_int(get, 0) != static_cast<int>(type)) return fallback;
        return read(get, fallback);
    }

    // Runs a statement that returns no rows, after bind has set its parameters beyond the key.
    template <typename Bind>
    void Execute(sqlite3_stmt* stmt, std::string_view key, std::string_view what, Bind bind) {
        std::lock_guard lock(mutex);
        if (stmt == nullptr) return;
        Reset reset(stmt);
        // The statement that deletes all rows has no parameters, so its key is used only in the
        // log message.
        if (sqlite3_bind_parameter_count(stmt) > 0) BindKey(stmt, key);
        bind(stmt);
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) Log::Errorf("[Settings] {} \"{}\" failed: {}", what, key, sqlite3_errmsg(db));
    }

    // Adds the type tag as parameter 2; bindValue must fill parameter 3, the value itself.
    template <typename BindValue>
    void Store(std::string_view key, ValueType type, BindValue bindValue) {
        Execute(set, key, "storing", [&](sqlite3_stmt* stmt) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(type));
            bindValue(stmt);
        });
    }
};

SqliteSettings::SqliteSettings(fs::path file) : file_(std::move(file)), impl_(std::make_unique<Impl>()) {
    // The error is ignored because a folder that could not be made shows up as a failed open
    // below.
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    CreatePrivately(file_);
    const std::optional<OpenFailure> first = impl_->Open(file_.string());
    if (!first) {
        impl_->persistent = true;
        return;
    }
    // Only a file that exists and has bad content is moved. Any other failure leaves it in place,
    // so a later start can still read it.
    if (!Files::Exists(file_) || !IsBadFile(first->code)) {
        Log::Warningf("[Settings] cannot open {} ({}); settings are kept in memory for this session and the file is left as it is",
                      file_.string(), first->message);
        impl_->OpenInMemory();
        return;
    }
    const std::optional<fs::path> aside = MoveAside(file_);
    if (!aside) {
        Log::Errorf("[Settings] {} is unreadable ({}) and cannot be moved aside; settings are kept in memory for this session",
                    file_.string(), first->message);
        impl_->OpenInMemory();
        return;
    }
    // The old name is free again, so this creates the new file with its private permissions before
    // SQLite opens it.
    CreatePrivately(file_);
    const std::optional<OpenFailure> second = impl_->Open(file_.string());
    if (second) {
        Log::Errorf("[Settings] {} is unreadable ({}); moved it to {}, but a fresh store cannot be created ({}); "
                    "settings are kept in memory for this session",
                    file_.string(), first->message, aside->string(), second->message);
        impl_->OpenInMemory();
        return;
    }
    impl_->persistent = true;
    Log::Errorf("[Settings] {} is unreadable ({}); moved it to {} and started a fresh store", file_.string(),
                first->message, aside->string());
}

// Defined here because the header only declares Impl, and unique_ptr needs the complete type to
// delete it.
SqliteSettings::~SqliteSettings() = default;

std::shared_ptr<SqliteSettings> SqliteSettings::OpenInDataFolder() {
    return std::make_shared<SqliteSettings>(DataFolder::File("settings.db"));
}

bool SqliteSettings::IsPersistent() const { return impl_->persistent; }

int SqliteSettings::GetInt(std::string_view key, int defaultValue) {
    return impl_->Lookup(key, ValueType::Int, defaultValue, [](sqlite3_stmt* stmt, int fallback) {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, 1);
        // SQLite integers have 64 bits, so a stored 3000000000 gives the fallback instead of a
        // wrapped number.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
        return static_cast<int>(value);
    });
}

float SqliteSettings::GetFloat(std::string_view key, float defaultValue) {
    return impl_->Lookup(key, ValueType::Float, defaultValue, [](sqlite3_stmt* stmt, float) {
        // SQLite keeps a NaN as NULL.
        if (sqlite3_column_type(stmt, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        // Each float fits a double exactly, so a value written by SetFloat comes back unchanged.
        return static_cast<float>(sqlite3_column_double(stmt, 1));
    });
}

std::string SqliteSettings::GetString(std::string_view key, std::string_view defaultValue) {
    return impl_->Lookup(key, ValueType::String, std::string(defaultValue), [](sqlite3_stmt* stmt, const std::string&) {
        // Reading bytes and length keeps zeros inside the text. SQLite gives a null pointer for
        // zero-length content, which becomes an empty string.
        const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 1));
        const int size = sqlite3_column_bytes(stmt, 1);
        return text ? std::string(text, static_cast<size_t>(size)) : std::string();
    });
}

void SqliteSettings::SetInt(std::string_view key, int value) {
    impl_->Store(key, ValueType::Int, [value](sqlite3_stmt* stmt) { sqlite3_bind_int(stmt, 3, value); });
}

void SqliteSettings::SetFloat(std::string_view key, float value) {
    impl_->Store(key, ValueType::Float, [value](sqlite3_stmt* stmt) { sqlite3_bind_double(stmt, 3, value); });
}

void SqliteSettings::SetString(std::string_view key, std::string_view value) {
    impl_->Store(key, ValueType::String, [value](sqlite3_stmt* stmt) {
        sqlite3_bind_text(stmt, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool SqliteSettings::HasKey(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* stmt = impl_->has;
    if (stmt == nullptr) return false;
    Reset reset(stmt);
    BindKey(stmt, key);
    return sqlite3_step(stmt) == SQLITE_ROW;
}

void SqliteSettings::DeleteKey(std::string_view key) {
    impl_->Execute(impl_->del, key, "deleting", [](sqlite3_stmt*) {});
}

void SqliteSettings::DeleteAll() {
    // The "*" is only the name shown in the log; the statement takes no key.
    impl_->Execute(impl_->delAll, "*", "deleting", [](sqlite3_stmt*) {});
}

void SqliteSettings::Save() {
    // Every write is already committed; this only folds the journal back into the file.
    std::lock_guard lock(impl_->mutex);
    // A passive checkpoint does not wait for readers or writers. It copies what it can and leaves
    // the rest in the journal, so nothing is lost if it stops short.
    if (impl_->db && impl_->persistent) sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace engine
