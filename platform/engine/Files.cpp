/*
 * Picks and creates the per-user data folder and reads, replaces, appends to and tests files by
 * path. A chosen folder, guarded by one mutex, overrides a default worked out from the environment
 * on every call. Writing goes through raw descriptors so that flags, modes and flushing are under
 * control, and failures there are logged and returned as false. The path test compares whole
 * components, first as text and then with links resolved.
 */
#include "platform/engine/Files.h"

#include "platform/engine/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;
namespace {

std::mutex& FolderMutex() {
    static std::mutex m;
    return m;
}

fs::path& ChosenFolder() {
    static fs::path chosen;
    return chosen;
}

struct Default {
    fs::path folder;
    bool shared;  // under the temporary folder, which other users can write to
};

// Unset, empty or relative XDG_DATA_HOME values fall through to HOME, and an unset or empty HOME
// to the temporary folder, where the user id keeps users' folders apart. Only that last case is
// marked shared, which is what makes Problem inspect it.
Default DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) return {fs::path(xdg) / "torvane", false};
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return {fs::path(home) / ".local" / "share" / "torvane", false};
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    return {temp / ("torvane-" + std::to_string(::geteuid())), true};
}

// Creates the parents as usual and the folder itself for this user alone.
void MakeFolder(const fs::path& folder, std::error_code& ec) {
    ec.clear();
    if (fs::is_directory(folder, ec)) return;
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
    if (ec) return;
    // EEXIST is accepted because another process may create the folder between the check and this
    // call. An existing folder keeps its owner and mode.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) ec = std::error_code(errno, std::generic_category());
}

// One write may take only part of the text, so this loops until nothing is left and retries when a
// signal interrupts. Empty text succeeds without a write.
bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

fs::path TempNameFor(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    fs::path temp = path;
    // The suffix goes on the full path, so the temporary file shares the target's folder and can
    // be renamed over it. The process id separates processes and the counter separates calls:
    // a.txt becomes a.txt.tmp-4242-0, then a.txt.tmp-4242-1.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    return temp;
}

// Lexically normal, absolute, without a trailing separator.
fs::path Normal(const fs::path& p) {
    std::error_code ec;
    fs::path n = fs::absolute(p, ec).lexically_normal();
    // "/a/b/" normalises with an empty last component, so its parent "/a/b" is taken; the root
    // stays as it is.
    if (!n.has_filename() && n != n.root_path()) n = n.parent_path();
    return n;
}

// Against /data, /data/a gives "a" and passes, /data gives "." and fails, and /database gives
// "../database" and fails, though a plain prefix test would accept it.
bool StrictlyBelow(const fs::path& folder, const fs::path& path) {
    const fs::path rel = path.lexically_relative(folder);
    if (rel.empty() || rel == ".") return false;
    return *rel.begin() != "..";
}

}  // namespace

fs::path DataFolder::Path() {
    fs::path folder;
    {
        std::lock_guard lock(FolderMutex());
        folder = ChosenFolder().empty() ? DefaultFolder().folder : ChosenFolder();
    }
    std::error_code ec;
    MakeFolder(folder, ec);
    if (ec) Log::Errorf("[Files] cannot create the data folder {}: {}", folder.string(), ec.message());
    return folder;
}

std::string DataFolder::Problem() {
    if (IsChosen()) return {};
    const Default d = DefaultFolder();
    if (!d.shared) return {};
    std::error_code ec;
    MakeFolder(d.folder, ec);
    struct stat st {};
    // lstat looks at the entry itself, so a symbolic link to a folder fails the next test.
    if (::lstat(d.folder.c_str(), &st) != 0) return "cannot create " + d.folder.string();
    if (!S_ISDIR(st.st_mode)) return d.folder.string() + " is not a folder";
    if (st.st_uid != ::geteuid()) return d.folder.string() + " belongs to another user";
    // Any group or other bit refuses the folder: 0750 leaves 050, while 0700 leaves 0.
    if ((st.st_mode & 077) != 0) return d.folder.string() + " is open to other users";
    return {};
}

void DataFolder::SetPath(const fs::path& path) {
    std::lock_guard lock(FolderMutex());
    ChosenFolder() = path;
}

bool DataFolder::IsChosen() {
    std::lock_guard lock(FolderMutex());
    return !ChosenFolder().empty();
}

bool Files::WriteAllTextAtomic(const fs::path& path, std::string_view text) {
    const fs::path temp = TempNameFor(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Errorf("[Files] cannot write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = written && closed ? errno : savedErrno;
        ::unlink(temp.c_str());
        Log::Errorf("[Files] cannot write {}: {}", path.string(), std::strerror(err));
        return false;
    }
    // Flushes the folder entry so the rename itself survives a crash; a failure here does not
    // change the result.
    SyncFolder(path.parent_path());
    return true;
}

bool Files::AppendText(const fs::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Errorf("[Files] cannot append to {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    const bool ok = WriteAll(fd, text);
    // Saved before close, which may overwrite errno. Text written before a failure stays in the
    // file.
    const int err = errno;
    ::close(fd);
    if (!ok) Log::Errorf("[Files] cannot append to {}: {}", path.string(), std::strerror(err));
    return ok;
}

bool Files::ReadAllText(const fs::path& path, std::string& out) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Only bad() is tested, so an empty file reads as an empty string and succeeds. On failure,
    // out is left untouched.
    if (in.bad()) return false;
    out = std::move(buffer).str();
    return true;
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsInside(const fs::path& folder, const fs::path& path) {
    std::error_code ec;
    const fs::path lexFolder = Normal(folder);
    const fs::path lexPath = Normal(path);
    if (!StrictlyBelow(lexFolder, lexPath)) return false;
    // Resolves links in the part that exists, so a file not yet created can be tested too. With
    // /data/link pointing to /etc, /data/link/x passes the text test but resolves to /etc/x and is
    // refused.
    const fs::path realFolder = fs::weakly_canonical(lexFolder, ec);
    if (ec) return false;
    const fs::path realPath = fs::weakly_canonical(lexPath, ec);
    if (ec) return false;
    return StrictlyBelow(realFolder, realPath);
}

}  // namespace engine
