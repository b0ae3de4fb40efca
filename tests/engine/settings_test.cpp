/*
 * Tests the settings stores through their common interface, then SQLite's handling of files, then
 * the PlayerPrefs facade. The parameterized tests run the same expectations on the memory and
 * SQLite backends, so the two stay interchangeable. The SQLite tests reopen a file with a new
 * store object to see what really reached the disk, including after a killed process, a damaged
 * file or a failed open. The facade's backend is shared state, so its test begins and ends by
 * selecting the default.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "tests/engine/temp_dir.h"

using namespace engine;
using enginetest::TempDir;

namespace {

// ---- Behaviour shared by both backends ----

struct BackendCase {
    const char* name;
    // Receives the test's folder so that a file-backed store can live in it; the memory backend
    // ignores it.
    std::function<std::unique_ptr<SettingsBackend>(const TempDir&)> make;
};

class SettingsBackendTest : public ::testing::TestWithParam<BackendCase> {
protected:
    TempDir dir;
    // Must stay declared after dir: members are built in order and destroyed in reverse, so the
    // folder exists before the store opens and outlasts it.
    std::unique_ptr<SettingsBackend> store = GetParam().make(dir);
};

TEST_P(SettingsBackendTest, StoresEachTypeAndReportsKeys) {
    EXPECT_FALSE(store->HasKey("n"));
    EXPECT_EQ(store->GetInt("n", 3), 3);
    store->SetInt("n", -7);
    store->SetFloat("f", 0.1f);
    store->SetString("s", "héllo\nwörld");
    store->SetString("empty", "");
    EXPECT_EQ(store->GetInt("n", 3), -7);
    EXPECT_EQ(store->GetFloat("f", 0), 0.1f);
    EXPECT_EQ(store->GetString("s", "x"), "héllo\nwörld");
    EXPECT_TRUE(store->HasKey("empty"));
    // A stored empty string counts as a value, so the default "x" must not come back.
    EXPECT_EQ(store->GetString("empty", "x"), "");

    store->SetInt("n", 2147483647);
    EXPECT_EQ(store->GetInt("n", 0), 2147483647);
    store->DeleteKey("n");
    EXPECT_FALSE(store->HasKey("n"));
    // Deleting an absent key is harmless and leaves the other keys in place.
    store->DeleteKey("never-there");
    EXPECT_TRUE(store->HasKey("f"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("f"));
    EXPECT_FALSE(store->HasKey("s"));
    store->Save();
}

// Values are not converted between types: even the text "12" read as an int gives the default -1,
// not 12.
TEST_P(SettingsBackendTest, ReadingAnotherTypeGivesTheDefault) {
    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "12");
    EXPECT_EQ(store->GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
    // Writing another type replaces the value and its type.
    store->SetString("i", "now text");
    EXPECT_EQ(store->GetInt("i", 0), 0);
    EXPECT_EQ(store->GetString("i", ""), "now text");
}

TEST_P(SettingsBackendTest, KeysAndValuesFullOfQuotesRoundTrip) {
    const std::string key = "a'b\"c'); DROP TABLE settings; -- ?1 %s \\ '";
    const std::string value = "it's \"quoted\" ''; DELETE FROM settings; --";
    store->SetString(key, value);
    store->SetInt("other", 1);
    // Explicit lengths carry the embedded NULs: 3 + 1 + 3 = 7 bytes for the key and 3 + 1 + 5 = 9
    // for the value.
    store->SetString(std::string("nul\0key", 7), std::string("nul\0value", 9));
    EXPECT_EQ(store->GetString(key, ""), value);
    EXPECT_EQ(store->GetString(std::string("nul\0key", 7), ""), std::string("nul\0value", 9));
    // Would be true if the key had been cut at its NUL.
    EXPECT_FALSE(store->HasKey("nul"));
    EXPECT_EQ(store->GetInt("other", 0), 1);
    store->DeleteKey(key);
    EXPECT_FALSE(store->HasKey(key));
    EXPECT_TRUE(store->HasKey("other"));
}

TEST_P(SettingsBackendTest, FloatsKeepTheirSpecialValues) {
    store->SetFloat("nan", NAN);
    store->SetFloat("inf", INFINITY);
    // Below the smallest normal float, about 1.18e-38, so a store that flushed subnormals to zero
    // would fail.
    store->SetFloat("tiny", 1e-38f);
    // NaN differs from itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0)));
    EXPECT_EQ(store->GetFloat("inf", 0), INFINITY);
    EXPECT_EQ(store->GetFloat("tiny", 0), 1e-38f);
}

INSTANTIATE_TEST_SUITE_P(Backends, SettingsBackendTest,
                         ::testing::Values(BackendCase{"Memory", [](const TempDir&) { return std::make_unique<MemorySettings>(); }},
                                           BackendCase{"Sqlite",
                                                       [](const TempDir& d) {
                                                           return std::make_unique<SqliteSettings>(d / "settings.db");
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- SQLite persistence ----

TEST(SqliteSettings, ValuesSurviveReopening) {
    TempDir dir;
    {
        // The inner scope closes this store, so the values below come from a fresh open of the
        // file. The defaults there differ from what was stored, so a lost key shows up.
        SqliteSettings store(dir / "settings.db");
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("Current_Wave", 12);
        store.SetFloat("TotalRevenue", 0.25f);
        store.SetString("PlayDate", "2024-02-29");
    }
    SqliteSettings again(dir / "settings.db");
    EXPECT_EQ(again.GetInt("Current_Wave", 1), 12);
    EXPECT_EQ(again.GetFloat("TotalRevenue", 0), 0.25f);
    EXPECT_EQ(again.GetString("PlayDate", ""), "2024-02-29");
}

// The child writes keys and reports each one after the call returned; it dies by SIGKILL,
// by its own hand after `selfKillAfter` writes or from the parent once enough were reported.
int WriteUntilKilled(const std::filesystem::path& file, int selfKillAfter, int parentKillsAfter) {
    // Carries the index of each finished pair of writes from child to parent; what the parent has
    // read is its proof of which writes returned.
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Opened after the fork, because an SQLite connection must not be carried across one.
        SqliteSettings store(file);
        for (int i = 0; i < 200000; ++i) {
            store.SetInt("int" + std::to_string(i), i * 7);
            store.SetString("text" + std::to_string(i), "value " + std::to_string(i));
            // Reported after both setters returned, so a received i promises both keys. A failed
            // report exits with 3, which the parent does not accept as a kill.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
            // i counts from zero: with selfKillAfter 300 the child dies after reporting i = 299.
            // Zero never matches, which leaves the kill to the parent.
            if (i + 1 == selfKillAfter) kill(getpid(), SIGKILL);
        }
        // Reached if no kill arrived. _exit leaves without running the destructors and exit
        // handlers copied from the test process.
        _exit(2);
    }
    // The parent's copy of the write end must go, or the read loop would never see end of file
    // after the child dies.
    close(fds[1]);
    int last = -1, i = 0;
    // Keeps reading after the kill, so reports already in the pipe are counted too.
    while (read(fds[0], &i, sizeof i) == sizeof i) {
        last = i;
        if (parentKillsAfter > 0 && last + 1 == parentKillsAfter) kill(pid, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Any other ending gives -2, and a failed pipe gives -1; both fail the caller's check for at
    // least 300 writes.
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return -2;
    return last + 1;
}

TEST(SqliteSettings, EveryWriteThatReturnedSurvivesAKilledProcess) {
    struct Case {
        const char* how;
        int selfKillAfter, parentKillsAfter;
    };
    for (const Case c : {Case{"kills itself", 300, 0}, Case{"killed by the parent", 0, 300}}) {
        SCOPED_TRACE(c.how);
        TempDir dir;
        const int written = WriteUntilKilled(dir / "settings.db", c.selfKillAfter, c.parentKillsAfter);
        // The parent's kill races with the child, which may finish more writes before it dies, so
        // 300 is a lower bound. When the child kills itself the count is exact.
        ASSERT_GE(written, 300);
        if (c.selfKillAfter > 0) {
            EXPECT_EQ(written, 300);
        }
        SqliteSettings store(dir / "settings.db");
        for (int i = 0; i < written; ++i) {
            // The stored numbers are i * 7 and so never negative, which makes the default -1 an
            // unmistakable sign of a lost key.
            ASSERT_EQ(store.GetInt("int" + std::to_string(i), -1), i * 7) << i;
            ASSERT_EQ(store.GetString("text" + std::to_string(i), ""), "value " + std::to_string(i)) << i;
        }
    }
}

// ---- A bad file ----

std::string ReadFile(const std::filesystem::path& p) {
    std::string text;
    Files::ReadAllText(p, text);
    return text;
}

// A real store whose pages after the first were overwritten.
void DamagePages(const std::filesystem::path& file) {
    {
        // The scope closes the store before its bytes are read and overwritten.
        SqliteSettings store(file);
        // 500 values of 100 characters are 50,000 bytes of text, well past the 8192 checked below.
        for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 8192u);
    // The first 4096 bytes survive, header included, so the file still starts like a database and
    // the damage lies deeper in.
    std::fill(bytes.begin() + 4096, bytes.end(), '\xa5');
    Files::WriteAllTextAtomic(file, bytes);
}

TEST(SqliteSettings, ABadFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> spoil;
    };
    const Case cases[] = {
        {"garbage bytes", [](const auto& f) { Files::WriteAllTextAtomic(f, std::string(3000, '\x5a') + "not a database"); }},
        {"damaged pages", DamagePages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir / "settings.db";
        c.spoil(file);
        // Taken before the store opens, to compare later with the file that was moved aside.
        const std::string bad = ReadFile(file);
        Log::StartCapture();
        Log::ClearCaptured();
        SqliteSettings store(file);
        Log::StopCapture();

        std::vector<LogLine> settingsLines;
        for (const LogLine& line : Log::Captured()) {
            // rfind with position 0 can match at the start only, so this is a prefix test.
            if (line.text.rfind("[Settings]", 0) == 0) settingsLines.push_back(line);
        }
        // One line must tell the whole event, naming both the original file and its new place.
        ASSERT_EQ(settingsLines.size(), 1u);
        EXPECT_NE(settingsLines[0].text.find(file.string()), std::string::npos) << settingsLines[0].text;
        EXPECT_NE(settingsLines[0].text.find("settings.db.corrupt-1"), std::string::npos) << settingsLines[0].text;

        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("key0"));
        store.SetInt("Current_Wave", 4);
        EXPECT_EQ(ReadFile(dir / "settings.db.corrupt-1"), bad);
        // A second store reads the file while the first is still open and Save was not called, so
        // SetInt itself must have committed the value.
        EXPECT_EQ(SqliteSettings(file).GetInt("Current_Wave", 1), 4);
    }
}

TEST(SqliteSettings, RepeatedCorruptionKeepsEveryBadFile) {
    TempDir dir;
    const auto file = dir / "settings.db";
    // Each round spoils the file the previous round had replaced. The first bad file takes the
    // suffix 1 and the second takes 2, so neither overwrites the other.
    for (int n = 1; n <= 2; ++n) {
        Files::WriteAllTextAtomic(file, "junk " + std::to_string(n) + std::string(2000, '#'));
        Log::SetQuiet(true);
        SqliteSettings store(file);
        Log::SetQuiet(false);
        EXPECT_TRUE(store.IsPersistent());
    }
    EXPECT_EQ(ReadFile(dir / "settings.db.corrupt-1").substr(0, 6), "junk 1");
    EXPECT_EQ(ReadFile(dir / "settings.db.corrupt-2").substr(0, 6), "junk 2");
}

TEST(SqliteSettings, AnUnusableLocationFallsBackToMemory) {
    TempDir dir;
    Files::WriteAllTextAtomic(dir / "file", "x");
    Log::StartCapture();
    Log::ClearCaptured();
    SqliteSettings store(dir / "file" / "settings.db");  // a path below a plain file
    Log::StopCapture();
    EXPECT_TRUE(Log::Contains("[Settings] cannot open"));
    EXPECT_FALSE(store.IsPersistent());
    // The fallback still works as a store for the session, though nothing reaches the disk.
    store.SetInt("k", 2);
    EXPECT_EQ(store.GetInt("k", 0), 2);
}

// A good store that cannot be opened right now is kept as it is: the session runs in memory.
TEST(SqliteSettings, APassingOpenFailureLeavesTheStoreAlone) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& file, const std::function<void()>& open)> during;
    };
    const Case cases[] = {
        {"no file handles left",
         [](const auto& file, const auto& open) {
             // The sanitizers need a file handle to check a type the first time they meet it,
             // so the failing path runs once before the handles run out.
             Files::WriteAllTextAtomic(file.parent_path() / "plain", "");
             SqliteSettings warm(file.parent_path() / "plain" / "settings.db");
             rlimit saved{};
             getrlimit(RLIMIT_NOFILE, &saved);
             rlimit low = saved;
             // A low soft limit keeps the number of handles needed to run out small.
             low.rlim_cur = 64;
             setrlimit(RLIMIT_NOFILE, &low);
             std::vector<int> held;
             // Takes handles until open fails, so the store under test cannot get one.
             for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) held.push_back(fd);
             open();
             // Handles and limit are given back here, because the checks that follow need to open
             // files again.
             for (int fd : held) ::close(fd);
             setrlimit(RLIMIT_NOFILE, &saved);
         }},
        {"a link in place of the file",
         [](const auto& file, const auto& open) {
             // The link leads to a perfectly good database, so what is tested is the refusal of
             // the link, not of its contents.
             const auto real = file.parent_path() / "elsewhere.db";
             std::filesystem::rename(file, real);
             std::filesystem::create_symlink(real, file);
             open();
             // Removes the link itself, not its target, and frees the name for the real file to
             // return to.
             std::filesystem::remove(file);
             std::filesystem::rename(real, file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir / "settings.db";
        { SqliteSettings(file).SetString("PlayerName", "Ada"); }
        // Starts as true so that the check below fails if the callback is never run.
        bool persistent = true;
        Log::StartCapture();
        Log::ClearCaptured();
        c.during(file, [&] {
            SqliteSettings store(file);
            persistent = store.IsPersistent();
            // Goes to memory; finding "Ada" in the file afterwards proves that the write did not
            // leak into it.
            store.SetString("PlayerName", "Someone else");
        });
        Log::StopCapture();
        EXPECT_FALSE(persistent);
        EXPECT_TRUE(Log::Contains("kept in memory"));
        // A store that merely could not be opened must not be treated as corrupt and moved aside.
        EXPECT_FALSE(Files::Exists(dir / "settings.db.corrupt-1"));
        EXPECT_EQ(SqliteSettings(file).GetString("PlayerName", ""), "Ada");
    }
}

TEST(SqliteSettings, ANewStoreIsReadableByItsOwnerOnly) {
    TempDir dir;
    // With this mask an ordinary file comes out as 0644, readable by everyone, so the owner-only
    // result must come from the store. The mask belongs to the whole process and is restored
    // afterwards.
    const mode_t saved = ::umask(022);
    { SqliteSettings(dir / "settings.db").SetInt("k", 1); }
    ::umask(saved);
    EXPECT_EQ(std::filesystem::status(dir / "settings.db").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// ---- Facade ----

TEST(PlayerPrefs, ForwardsToTheChosenBackendAndDefaultsToMemory) {
    PlayerPrefs::Use(nullptr);
    // Selecting null installs a memory backend, so the calls that follow have a store to work on.
    EXPECT_NE(dynamic_cast<MemorySettings*>(&PlayerPrefs::Backend()), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("SAVE_LIFE_KEY", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "");
    EXPECT_EQ(PlayerPrefs::GetFloat("TotalRevenue"), 0.0f);

    // The test keeps its own reference, so it can look into the backend directly and see what the
    // facade forwarded.
    auto memory = std::make_shared<MemorySettings>();
    PlayerPrefs::Use(memory);
    PlayerPrefs::SetInt("SAVE_LIFE_KEY", 1);
    PlayerPrefs::SetString("PlayerName", "Ada");
    EXPECT_EQ(memory->GetInt("SAVE_LIFE_KEY", 3), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("PlayerName"));
    PlayerPrefs::DeleteKey("PlayerName");
    EXPECT_FALSE(memory->HasKey("PlayerName"));
    PlayerPrefs::Use(nullptr);
    // The key set through the earlier backend is gone: going back to the default does not carry
    // values over.
    EXPECT_FALSE(PlayerPrefs::HasKey("SAVE_LIFE_KEY"));
}

}  // namespace
