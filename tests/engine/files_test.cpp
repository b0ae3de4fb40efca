/*
 * Exercises whole-file writes, appends, reads and path checks on real temporary folders, then the
 * choice of the data folder from a set path, the environment or the temporary folder. Failures are
 * produced for real: a missing parent, a directory in the way, a writer killed part-way, a planted
 * link. The umask, the environment, quiet logging and the chosen data folder belong to the whole
 * process, so the tests put back what they change.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "tests/engine/temp_dir.h"

using namespace engine;
using enginetest::TempDir;
namespace fs = std::filesystem;

namespace {

// A failed read is recorded but does not stop the test; the caller then gets an empty text.
std::string Read(const fs::path& p) {
    std::string text;
    EXPECT_TRUE(Files::ReadAllText(p, text)) << p;
    return text;
}

size_t EntriesIn(const fs::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
    return n;
}

TEST(Files, AtomicWriteReplacesTheWholeFile) {
    TempDir dir;
    const fs::path file = dir / "state.json";
    EXPECT_FALSE(Files::Exists(file));
    // The first text is the longer one, so a write that did not cut the file would leave its tail
    // behind "second".
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, "first, longer content"));
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, "second"));
    EXPECT_EQ(Read(file), "second");
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, ""));
    EXPECT_EQ(Read(file), "");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);  // no temporary file left behind
}

TEST(Files, AFailedWriteIsReportedAndKeepsTheOldFile) {
    TempDir dir;
    Log::StartCapture();
    Log::ClearCaptured();
    // The parent folder does not exist, and the write is expected to fail rather than create it.
    EXPECT_FALSE(Files::WriteAllTextAtomic(dir / "missing" / "x.json", "data"));
    Log::StopCapture();
    EXPECT_TRUE(Log::Contains("[Files] cannot write"));

    // A directory in the way of the rename: the write fails and nothing is left over.
    fs::create_directory(dir / "taken");
    Files::WriteAllTextAtomic(dir / "taken" / "inner", "keep");
    Log::SetQuiet(true);
    EXPECT_FALSE(Files::WriteAllTextAtomic(dir / "taken", "data"));
    Log::SetQuiet(false);
    EXPECT_EQ(Read(dir / "taken" / "inner"), "keep");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

// A child process rewrites one file in a loop until the parent kills it at an arbitrary point. The
// two contents differ in length and letter, so a cut or mixed file equals neither.
TEST(Files, AKilledWriterLeavesTheOldOrTheNewContent) {
    TempDir dir;
    const fs::path file = dir / "big.json";
    const std::string a(256 * 1024, 'a'), b(128 * 1024, 'b');
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, a));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        for (int i = 0; i < 100000; ++i) {
            Files::WriteAllTextAtomic(file, i % 2 ? a : b);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        // _exit keeps the child from returning into the test runner and running the parent's
        // destructors. Codes 2 and 3 are ordinary exits, which the signal check below rejects.
        _exit(2);
    }
    // The parent's own copy of the write end must go, or read would not see the end of the pipe
    // once the child is dead.
    close(fds[1]);
    int i = 0, acks = 0;
    while (read(fds[0], &i, sizeof i) == sizeof i) {
        // A number in the pipe stands for one finished write, so the kill comes after at least 25
        // of them. Reading goes on because more may be buffered, and the equality test sends the
        // signal once.
        if (++acks == 25) kill(pid, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string content = Read(file);
    EXPECT_TRUE(content == a || content == b) << "size " << content.size();
}

TEST(Files, AppendAndRead) {
    TempDir dir;
    const fs::path file = dir / "events.jsonl";
    EXPECT_TRUE(Files::AppendText(file, "one\n"));
    EXPECT_TRUE(Files::AppendText(file, "two\n"));
    EXPECT_EQ(Read(file), "one\ntwo\n");
    std::string out = "unchanged";
    EXPECT_FALSE(Files::ReadAllText(dir / "absent", out));
    EXPECT_FALSE(Files::ReadAllText(dir.path(), out));  // a folder is no file
    EXPECT_EQ(out, "unchanged");
}

// A link planted in the data folder must not lead a write out of it; what is written is the
// player's own, whatever the umask.
TEST(Files, WritesNeitherFollowLinksNorOpenFilesToOthers) {
    TempDir dir, outside;
    const fs::path target = outside / "victim";
    Files::WriteAllTextAtomic(target, "kept");
    fs::create_symlink(target, dir / "crash.log");
    Log::SetQuiet(true);
    EXPECT_FALSE(Files::AppendText(dir / "crash.log", "line\n"));
    Log::SetQuiet(false);
    EXPECT_EQ(Read(target), "kept");

    // A umask of 022 would let the usual modes through as 0644 for files and 0755 for folders, so
    // owner-only results have to come from the code under test.
    const mode_t saved = ::umask(022);
    Files::AppendText(dir / "analytics.jsonl", "{}\n");
    Files::WriteAllTextAtomic(dir / "consent.json", "{}");
    DataFolder::SetPath(dir / "data");
    DataFolder::Path();
    DataFolder::SetPath({});
    ::umask(saved);
    const auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
    EXPECT_EQ(mode(dir / "analytics.jsonl"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(mode(dir / "consent.json"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(mode(dir / "data"), fs::perms::owner_all);
}

TEST(Files, IsInsideKeepsPathsBelowTheFolder) {
    TempDir dir;
    const fs::path root = dir / "data";
    fs::create_directories(root / "sub");
    fs::create_directories(dir / "outside");
    fs::create_directory_symlink(dir / "outside", root / "link");
    // What counts is where a path leads: ".." is worked out first, so sub/../c.json is inside and
    // sub/../../f.json is not. The file need not exist yet, and the folder is not inside itself.
    const std::pair<fs::path, bool> cases[] = {
        {root / "a.json", true},
        {root / "sub" / "b.json", true},
        {root / "sub" / ".." / "c.json", true},
        {root / "not-yet" / "d.json", true},
        {root, false},
        {root / ".", false},
        {root / ".." / "e.json", false},
        {root / "sub" / ".." / ".." / "f.json", false},
        {dir / "data-other" / "g.json", false},  // a sibling sharing the prefix
        {root / "link" / "h.json", false},       // a link that leads out
        {"/etc/passwd", false},
    };
    for (const auto& [path, inside] : cases) EXPECT_EQ(Files::IsInside(root, path), inside) << path;
    EXPECT_TRUE(Files::IsInside(root / "", root / "x"));
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // An unset variable is kept apart from an empty one, so that TearDown can unset it
            // again.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
        DataFolder::SetPath({});
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    TempDir dir;
};

TEST_F(DataFolderTest, DefaultsToTheXdgFolderAndCanBeChosen) {
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(DataFolder::Path(), dir / "torvane");
    EXPECT_TRUE(fs::is_directory(dir / "torvane"));

    DataFolder::SetPath(dir / "chosen" / "deeper");
    EXPECT_EQ(DataFolder::File("settings.db"), dir / "chosen" / "deeper" / "settings.db");
    EXPECT_TRUE(fs::is_directory(dir / "chosen" / "deeper"));

    DataFolder::SetPath({});
    // HOME points into the test's folder, so the fallback does not create anything in the real
    // home.
    setenv("HOME", (dir / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", "relative/ignored", 1);  // only an absolute XDG folder counts
    EXPECT_EQ(DataFolder::Path(), dir / "home" / ".local" / "share" / "torvane");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::Path(), dir / "home" / ".local" / "share" / "torvane");
    EXPECT_EQ(DataFolder::Problem(), "");
}

// Without a home the folder lies under the temporary folder, which every user can write to:
// it is this user's own, and one that someone else prepared there is refused.
TEST_F(DataFolderTest, WithoutAHomeTheFallbackIsThisUsersAlone) {
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    const char* tmp = std::getenv("TMPDIR");
    const std::optional<std::string> savedTmp = tmp ? std::optional<std::string>(tmp) : std::nullopt;
    setenv("TMPDIR", dir.path().c_str(), 1);
    const fs::path own = dir / ("torvane-" + std::to_string(::geteuid()));

    EXPECT_EQ(DataFolder::Path(), own);
    EXPECT_EQ(DataFolder::Problem(), "");
    EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_all);

    // The same folder had no problem a moment ago, so Problem has to look at it afresh on this
    // call.
    fs::permissions(own, fs::perms::others_all, fs::perm_options::add);
    EXPECT_NE(DataFolder::Problem().find("open to other users"), std::string::npos);
    fs::remove(own);
    fs::create_directory(dir / "planted");
    // The link leads to a real directory and is still refused: the entry itself is examined, not
    // its target.
    fs::create_directory_symlink(dir / "planted", own);
    EXPECT_NE(DataFolder::Problem().find("not a folder"), std::string::npos);
    // Giving a folder to another user takes root, so other users skip this part. The mode is made
    // owner-only first, which leaves the owner as the one thing wrong.
    if (::geteuid() == 0) {
        fs::remove(own);
        fs::create_directory(own);
        fs::permissions(own, fs::perms::owner_all, fs::perm_options::replace);
        ASSERT_EQ(::chown(own.c_str(), 4242, 4242), 0);
        EXPECT_NE(DataFolder::Problem().find("belongs to another user"), std::string::npos);
    }
    // The fixture saves just the two home variables, so TMPDIR is put back by hand.
    if (savedTmp) setenv("TMPDIR", savedTmp->c_str(), 1);
    else unsetenv("TMPDIR");
}

}  // namespace
