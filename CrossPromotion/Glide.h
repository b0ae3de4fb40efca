#pragma once
// Remote images and videos, downloaded once into the data folder and served from there.
// Each request is a fresh object "Glide" built with the chained setters and run by start();
// it shows the file on its target (a UI image, a sprite renderer or a video player), fades
// pictures in, and destroys itself 0.5 s after it finished. Requests for one cache file
// while it downloads share that download.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class SpriteRenderer;
class VideoPlayer;
class Texture;
}  // namespace engine

class Glide : public engine::Behaviour {
public:
    enum class RendererType : int { None = 0, UIImage = 1, Renderer = 2, Video = 3 };

    static constexpr float kDestroyDelay = 0.5f;
    static constexpr const char* kObjectName = "Glide";
    // What the screens log when a logo or video cannot be shown.
    static constexpr const char* kDisplayFailedLog = " Failed To Downloaded & Display";

    // Every request waiting on one download, by cache file path; the first one started it.
    static inline std::map<std::string, std::vector<engine::Ref<Glide>>> UnderProcessGlides;

    static Glide* Get();
    // A request for a screen's logo or video: cached under folder and file (empty: the MD5
    // name), the placeholder while it loads, and the failure logged.
    static Glide* ForDisplay(const std::string& url, const std::string& folder, const std::string& file,
                             std::shared_ptr<engine::Texture> placeholder);

    Glide* Load(std::string url);
    // A folder of the data folder and a file name in it; neither may hold "/", "\" or "..".
    Glide* SetFilePathAndFilename(std::string folder, std::string filename);
    // The file is named after the MD5 of the address.
    Glide* SetFilePathAndFilename(std::string folder);
    Glide* SetFadeTime(float fadeTime);
    Glide* Into(engine::Image* image);
    Glide* Into(engine::SpriteRenderer* renderer);
    Glide* Into(engine::VideoPlayer* player);
    Glide* WithStartAction(std::function<void()> action);
    Glide* WithDownloadedAction(std::function<void()> action);
    Glide* WithDownloadProgressChangedAction(std::function<void(int)> action);
    Glide* WithLoadedAction(std::function<void()> action);
    Glide* WithErrorAction(std::function<void(const std::string&)> action);
    Glide* WithEndAction(std::function<void()> action);
    Glide* SetEnableLog(bool enableLog);
    Glide* SetLoadingPlaceholder(std::shared_ptr<engine::Texture> texture);
    Glide* SetErrorPlaceholder(std::shared_ptr<engine::Texture> texture);
    Glide* SetCached(bool cached);
    void start();
    // The target's owner moved on (a reused list tile): nothing more is drawn or called back.
    void Abandon();

    // Both refuse a path outside the data folder.
    static bool ClearCache(const std::string& folder, const std::string& filename);
    static bool ClearAllCachedFiles(const std::string& folder);
    static bool CheckInternet();
    // 32 upper-case hex digits of the MD5 of the address.
    static std::string Md5Name(const std::string& url);
    // The absolute form of an http or https address (scheme and host in lower case, "/" for
    // an empty path); empty for anything else.
    static std::string NormalizeUrl(const std::string& url);
    // A folder or file name without separators or "..".
    static bool IsSafeName(const std::string& name);
    static std::filesystem::path CacheFolder(const std::string& folder);

    RendererType rendererType() const { return _rendererType; }
    int progress() const { return _progress; }
    const std::string& url() const { return _url; }
    const std::string& filename() const { return _filename; }
    bool finished() const { return finished_; }

    void Update() override;

private:
    template <typename T>
    Glide* SetTarget(T* component, engine::Ref<T>& slot, RendererType type, const char* kind);
    void Logf(const std::string& text) const;
    void Error(const std::string& message);
    void ShowPlaceholder();
    void StartDownload(const std::string& key);
    static void DownloadEnded(const std::string& key, bool ok, const std::string& message);
    void Downloaded();
    void LoadFile();
    void PictureStep(std::shared_ptr<engine::Texture> texture);
    void BeginFade();
    void Loaded();
    void Finish();
    std::filesystem::path FilePath() const { return CacheFolder(_folder) / _filename; }

    bool _enableLog = false;
    float _fadeTime = 1;
    bool _cached = true;
    RendererType _rendererType = RendererType::None;
    engine::Ref<engine::GameObject> _targetObj;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<engine::VideoPlayer> _video;
    std::string _url;
    std::shared_ptr<engine::Texture> _loadingPlaceholder;
    std::shared_ptr<engine::Texture> _errorPlaceholder;
    std::function<void()> _onStartAction, _onDownloadedAction, _onLoadedAction, _onEndAction;
    std::function<void(int)> _onDownloadProgressChange;
    std::function<void(const std::string&)> _onErrorAction;
    std::string _filename;
    std::string _folder;
    int _progress = 0;
    std::shared_ptr<engine::Texture> _videoTexture;

    enum class Step { Idle, Fading, WaitingForVideo, Done };
    Step step_ = Step::Idle;
    float fadeStart_ = 0;
    float targetAlpha_ = 1;
    bool started_ = false;
    bool finished_ = false;
};
