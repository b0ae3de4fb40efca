#pragma once
// Files shipped with the game, under the assets folder:
//   Resources/<name>.json   built-in text resources
//   data/<name>.json        data assets
//   remote/<name>           what the stand-in remote server publishes
// Names are plain file names: anything with "..", a separator or an absolute path is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    static std::optional<std::string> LoadText(std::string_view name);
    static std::optional<std::string> LoadData(std::string_view name);
    static std::optional<std::string> LoadRemote(std::string_view name);
    // The checked path of a remote file (which may not exist); nullopt for a refused name.
    static std::optional<std::filesystem::path> RemotePath(std::string_view name);

    // SetAssetsPath, else $TORVANE_ASSETS, else the assets folder of the source tree.
    static std::filesystem::path AssetsPath();
    static void SetAssetsPath(const std::filesystem::path& path);  // empty: back to the default
    static bool IsSafeName(std::string_view name);
};

}  // namespace engine
