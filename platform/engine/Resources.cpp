/*
 * Turns a resource name into a path below the assets folder and reads the file there. The loaders
 * differ only in subfolder and extension and share Load, which gets its path from Resolve, where
 * the name is checked first. RemotePath stops after Resolve, so a returned path does not mean that
 * the file exists. Failures are logged and come back as nullopt.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

#include <cstdlib>
#include <mutex>

#ifndef TORVANE_SOURCE_DIR
// Without a build-time definition, the default is relative to the working directory.
#define TORVANE_SOURCE_DIR "."
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {

std::mutex& PathMutex() {
    static std::mutex m;
    return m;
}

fs::path& ChosenPath() {
    static fs::path chosen;
    return chosen;
}

std::optional<fs::path> Resolve(std::string_view folder, std::string_view name, std::string_view extension) {
    if (!Resources::IsSafeName(name)) {
        Log::Errorf("[Resources] refused resource name \"{}\"", name);
        return std::nullopt;
    }
    // The folder is looked up on every call, so SetAssetsPath takes effect from the next load.
    return Resources::AssetsPath() / folder / (std::string(name) + std::string(extension));
}

std::optional<std::string> Load(std::string_view folder, std::string_view name, std::string_view extension) {
    const std::optional<fs::path> path = Resolve(folder, name, extension);
    if (!path) return std::nullopt;
    std::string text;
    if (!Files::ReadAllText(*path, text)) {
        Log::Warningf("[Resources] {} not found", path->string());
        return std::nullopt;
    }
    return text;
}

}  // namespace

bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name == ".") return false;
    // Refuses two dots anywhere, so "a..b" is turned down as well.
    if (name.find("..") != std::string_view::npos) return false;
    // The length 3 is spelled out because the set contains a NUL, where a plain C string would
    // end.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::string> Resources::LoadText(std::string_view name) { return Load("Resources", name, ".json"); }
std::optional<std::string> Resources::LoadData(std::string_view name) { return Load("data", name, ".json"); }
std::optional<std::string> Resources::LoadRemote(std::string_view name) { return Load("remote", name, ""); }
std::optional<fs::path> Resources::RemotePath(std::string_view name) { return Resolve("remote", name, ""); }

fs::path Resources::AssetsPath() {
    {
        // A path set by SetAssetsPath wins over the environment variable, which wins over the
        // built-in default. The path is copied out while the lock is held.
        std::lock_guard lock(PathMutex());
        if (!ChosenPath().empty()) return ChosenPath();
    }
    const char* env = std::getenv("TORVANE_ASSETS");
    if (env != nullptr && *env != '\0') return fs::path(env);
    return fs::path(TORVANE_SOURCE_DIR) / "assets";
}

void Resources::SetAssetsPath(const fs::path& path) {
    std::lock_guard lock(PathMutex());
    // Setting an empty path drops the choice and brings back the fallbacks in AssetsPath.
    ChosenPath() = path;
}

}  // namespace engine
