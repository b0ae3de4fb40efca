#pragma once
// The private data folder and whole-file helpers.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // $XDG_DATA_HOME/torvane, else ~/.local/share/torvane, else <temp>/torvane-<uid>, unless
    // SetPath chose another folder. Created when missing, for this user only (a failure is
    // logged; the path is returned anyway).
    static std::filesystem::path Path();
    // Why the default folder must not be used, empty when it may: the fallback under the
    // shared temporary folder has to be a real folder of this user that no one else can open.
    static std::string Problem();
    // From --data-dir and tests; an empty path returns to the default.
    static void SetPath(const std::filesystem::path& path);
    // Whether SetPath chose a folder (false while the default is in use).
    static bool IsChosen();
    static std::filesystem::path File(std::string_view name) { return Path() / name; }
};

class Files {
public:
    // Writes into a temporary file next to path, flushes it to disk and renames it over
    // path, so readers (and a crash) see either the old content or the new one.
    static bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text);
    // Files are created for this user only, and neither writer follows a symbolic link at path.
    // Appends and flushes; for logs that grow line by line.
    static bool AppendText(const std::filesystem::path& path, std::string_view text);
    static bool ReadAllText(const std::filesystem::path& path, std::string& out);
    static bool Exists(const std::filesystem::path& path);
    // True when path lies strictly below folder, both lexically and once symbolic links are
    // resolved. Relative paths are taken from the working directory.
    static bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& path);
};

}  // namespace engine
