/*
 * Loads a picture or video from a cached file or a download and puts it on one target. The setters
 * fill a request and return it for chaining; start checks it, shows the placeholder, and then
 * joins a running download, reads the cached file or begins a download. Requests for the same file
 * share one entry in UnderProcessGlides, keyed by file path, and DownloadEnded answers them
 * together. PictureStep applies the file, Update completes fades and video preparation, and both
 * success and failure lead to Finish, which destroys the object.
 */
#include "CrossPromotion/Glide.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/VideoPlayer.h"
#include "platform/engine/ui/Image.h"
#include "platform/services/net/HttpClient.h"
#include "platform/services/net/Md5.h"
#include "platform/services/net/Reachability.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoUrl = "Url has not been set. Use 'load' function to set image url.";
constexpr const char* kBadUrl = "Url is not correct.";
constexpr const char* kNoTarget = "Target has not been set. Use 'into' function to set target component.";
constexpr const char* kLoadFailed = "Loading image file has been failed.";
constexpr const char* kDownloadFailed = "Error while downloading the image : ";
constexpr const char* kRemoveFailed = "[Glide] Error while removing cached file: ";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Describe(const engine::Object* object) { return object ? object->name() : "none"; }

// A file that does not exist counts as removed, since fs::remove reports no error for it. The path
// is tested against the data folder before the deletion, and that refusal is logged even when log
// is false.
bool RemoveFile(const fs::path& path, bool log) {
    if (!engine::Files::IsInside(engine::DataFolder::Path(), path)) {
        engine::Log::Warningf("{}{} is outside the data folder", kRemoveFailed, path.string());
        return false;
    }
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) {
        if (log) engine::Log::Warningf("{}{}", kRemoveFailed, ec.message());
        return false;
    }
    return true;
}

}  // namespace

// Each request gets a game object of its own, which Finish destroys, so a Glide serves one start.
Glide* Glide::Get() { return engine::GameObject::Create(kObjectName)->AddComponent<Glide>(); }

// The error action logs directly, so a failed load is reported even when the request's own log is
// off.
Glide* Glide::ForDisplay(const std::string& url, const std::string& folder, const std::string& file,
                        std::shared_ptr<engine::Texture> placeholder) {
    return Get()
        ->Load(url)
        ->SetFilePathAndFilename(folder, file)
        ->SetLoadingPlaceholder(std::move(placeholder))
        ->WithErrorAction([](const std::string&) { engine::Log::Info(kDisplayFailedLog); });
}

void Glide::Logf(const std::string& text) const {
    if (_enableLog) engine::Log::Info(text);
}

Glide* Glide::Load(std::string url) {
    _url = std::move(url);
    Logf("[Glide] Url set : " + _url);
    return this;
}

Glide* Glide::SetFilePathAndFilename(std::string folder, std::string filename) {
    _folder = std::move(folder);
    _filename = std::move(filename);
    Logf("[Glide] Target filepath : " + _folder + " / Target filename : " + _filename);
    return this;
}

Glide* Glide::SetFilePathAndFilename(std::string folder) { return SetFilePathAndFilename(std::move(folder), ""); }

Glide* Glide::SetFadeTime(float fadeTime) {
    _fadeTime = fadeTime;
    Logf("[Glide] Fading time set : " + std::to_string(fadeTime));
    return this;
}

// Sets the typed slot, the owning object and the type together: later steps use _targetObj to see
// whether the target still exists and _rendererType to choose the slot. A null component leaves
// _targetObj empty, which start answers with kNoTarget.
template <typename T>
Glide* Glide::SetTarget(T* component, engine::Ref<T>& slot, RendererType type, const char* kind) {
    slot = engine::Ref<T>(component);
    _targetObj = engine::Ref<engine::GameObject>(component ? component->gameObject() : nullptr);
    _rendererType = type;
    Logf(std::string("[Glide] Target as ") + kind + " set : " + Describe(component ? component->gameObject() : nullptr));
    return this;
}

Glide* Glide::Into(engine::Image* image) { return SetTarget(image, _image, RendererType::UIImage, "UIImage"); }
Glide* Glide::Into(engine::SpriteRenderer* renderer) {
    return SetTarget(renderer, _renderer, RendererType::Renderer, "Renderer");
}
Glide* Glide::Into(engine::VideoPlayer* player) { return SetTarget(player, _video, RendererType::Video, "Video"); }

Glide* Glide::WithStartAction(std::function<void()> action) {
    _onStartAction = std::move(action);
    Logf("[Glide] On start action set : ");
    return this;
}
Glide* Glide::WithDownloadedAction(std::function<void()> action) {
    _onDownloadedAction = std::move(action);
    Logf("[Glide] On downloaded action set : ");
    return this;
}
Glide* Glide::WithDownloadProgressChangedAction(std::function<void(int)> action) {
    _onDownloadProgressChange = std::move(action);
    Logf("[Glide] On download progress changed action set : ");
    return this;
}
Glide* Glide::WithLoadedAction(std::function<void()> action) {
    _onLoadedAction = std::move(action);
    Logf("[Glide] On loaded action set : ");
    return this;
}
Glide* Glide::WithErrorAction(std::function<void(const std::string&)> action) {
    _onErrorAction = std::move(action);
    Logf("[Glide] On error action set : ");
    return this;
}
Glide* Glide::WithEndAction(std::function<void()> action) {
    _onEndAction = std::move(action);
    Logf("[Glide] On end action set : ");
    return this;
}

Glide* Glide::SetEnableLog(bool enableLog) {
    _enableLog = enableLog;
    Logf("[Glide] Logging enabled : " + std::string(enableLog ? "True" : "False"));
    return this;
}

Glide* Glide::SetLoadingPlaceholder(std::shared_ptr<engine::Texture> texture) {
    _loadingPlaceholder = std::move(texture);
    Logf("[Glide] Loading placeholder has been set.");
    return this;
}

Glide* Glide::SetErrorPlaceholder(std::shared_ptr<engine::Texture> texture) {
    _errorPlaceholder = std::move(texture);
    Logf("[Glide] Error placeholder has been set.");
    return this;
}

Glide* Glide::SetCached(bool cached) {
    _cached = cached;
    Logf("[Glide] Cache enabled : " + std::string(cached ? "True" : "False"));
    return this;
}

// The checks run before the placeholder and the start action, so a refused request touches its
// target only through an error placeholder. A second call is ignored.
void Glide::start() {
    if (started_) return;
    started_ = true;
    if (_url.empty()) return Error(kNoUrl);
    const std::string normalized = NormalizeUrl(_url);
    if (normalized.empty()) return Error(std::string(kBadUrl) + " Only http and https addresses are loaded: " + _url);
    // From here on the normalized form serves both the download and the hashed file name, so
    // spellings that differ only in host case or default port share one file.
    _url = normalized;
    if (_rendererType == RendererType::None || !_targetObj) return Error(kNoTarget);
    if (!IsSafeName(_folder) || (!_filename.empty() && !IsSafeName(_filename)))
        return Error("Cache folder or file name refused: \"" + _folder + "\" / \"" + _filename + "\"");

    Logf("[Glide] Start Working.");
    ShowPlaceholder();
    if (_onStartAction) _onStartAction();

    std::error_code ec;
    fs::create_directories(CacheFolder(_folder), ec);
    if (_filename.empty()) _filename = Md5Name(_url);

    const std::string key = FilePath().string();
    // Looked up before the file on disk, so a request joins a running download instead of reading
    // its target path early.
    auto pending = UnderProcessGlides.find(key);
    if (pending != UnderProcessGlides.end()) {
        pending->second.emplace_back(this);
        return;
    }
    if (fs::exists(FilePath())) {
        if (_onDownloadedAction) _onDownloadedAction();
        Logf("Load form file");
        return LoadFile();
    }
    // Tested only after the cache, so cached files still load without a connection.
    if (!CheckInternet()) return Error("No internet connection and no cached file.");
    // Entered before the download starts, so the callbacks find the list however soon they come.
    UnderProcessGlides[key] = {engine::Ref<Glide>(this)};
    StartDownload(key);
}

// Cuts the request off from its callbacks and targets. A running download goes on, as other
// requests may wait for it; when it ends, this request finds no target and finishes. A fade or
// video wait has nothing left to do and finishes here.
void Glide::Abandon() {
    _onStartAction = _onDownloadedAction = _onLoadedAction = _onEndAction = {};
    _onDownloadProgressChange = {};
    _onErrorAction = {};
    _image = {};
    _renderer = {};
    _video = {};
    _targetObj = {};
    if (step_ == Step::Fading || step_ == Step::WaitingForVideo) Finish();
}

void Glide::ShowPlaceholder() {
    if (!_loadingPlaceholder) return;
    auto sprite = engine::Sprite::Create(_loadingPlaceholder, "GlidePlaceholder");
    switch (_rendererType) {
        case RendererType::UIImage:
            if (_image) _image->set_sprite(sprite);
            break;
        case RendererType::Renderer:
            if (_renderer) _renderer->SetTextureOverride(sprite);
            break;
        case RendererType::Video:
            if (_video) {
                // The video's texture is put aside and detached while the placeholder shows
                // through the Image on the same object; PictureStep gives it back.
                _videoTexture = _video->targetTexture();
                _video->set_targetTexture(nullptr);
            }
            if (auto* image = _targetObj->GetComponent<engine::Image>()) {
                image->set_enabled(true);
                image->set_sprite(sprite);
            }
            break;
        case RendererType::None:
            break;
    }
}

void Glide::StartDownload(const std::string& key) {
    Logf("[Glide] Download started.");
    engine::services::HttpRequest request;
    request.url = _url;
    request.target = FilePath();
    // Captures the key, not this: the request that began the download may be gone while joined
    // ones still wait.
    request.onProgress = [key](int64_t received, int64_t total) {
        auto it = UnderProcessGlides.find(key);
        if (it == UnderProcessGlides.end() || total <= 0) return;
        // Multiplying before the integer division keeps the percentage: 512 of 2048 gives 25. The
        // clamp covers a count above the total.
        const int percent = static_cast<int>(std::clamp<int64_t>(received * 100 / total, 0, 100));
        for (auto& ref : it->second) {
            if (!ref) continue;
            ref->_progress = percent;
            if (ref->_onDownloadProgressChange) ref->_onDownloadProgressChange(percent);
            ref->Logf("[Glide] Downloading progress : " + std::to_string(percent) + "%");
        }
    };
    engine::services::HttpClient::Instance().Download(
        std::move(request), [key](const engine::services::HttpResult& result) {
            DownloadEnded(key, result.Ok(), result.message.empty() ? HttpErrorName(result.error) : result.message);
        });
}

// Every request that waited on the download is told, the joined ones included, so none
// is left waiting after a failure.
void Glide::DownloadEnded(const std::string& key, bool ok, const std::string& message) {
    auto it = UnderProcessGlides.find(key);
    if (it == UnderProcessGlides.end()) return;
    // Taken out and erased before the callbacks run, since a callback may start a new Glide for
    // the same file and change the map.
    std::vector<engine::Ref<Glide>> waiting = std::move(it->second);
    UnderProcessGlides.erase(it);
    for (auto& ref : waiting) {
        if (!ref) continue;
        if (ok)
            ref->Downloaded();
        else
            ref->Error(kDownloadFailed + message);
    }
}

void Glide::Downloaded() {
    if (_onDownloadedAction) _onDownloadedAction();
    LoadFile();
}

// Shared by the cached and the downloaded path, so progress reaches 100 even when nothing was
// downloaded.
void Glide::LoadFile() {
    _progress = 100;
    if (_onDownloadProgressChange) _onDownloadProgressChange(100);
    Logf("[Glide] Downloading progress : 100%");
    if (!fs::exists(FilePath())) return Error(kLoadFailed);
    step_ = Step::Idle;
    PictureStep(nullptr);
}

// A null texture means the file at FilePath is to be applied; Error passes its placeholder
// instead. A decode failure calls Error, which can come back here with that placeholder, but a
// placeholder needs no decoding, so the two cannot loop.
void Glide::PictureStep(std::shared_ptr<engine::Texture> texture) {
    Logf("[Glide] Start loading image.");
    if (!_targetObj) return Finish();  // the target went away meanwhile
    const bool fromFile = texture == nullptr;
    if (_rendererType == RendererType::Video) {
        auto* image = _targetObj->GetComponent<engine::Image>();
        if (!fromFile) {
            if (image) image->set_sprite(engine::Sprite::Create(texture, "GlideError"));
            return Finish();
        }
        if (image) image->set_enabled(false);
        if (!_video) return Finish();
        if (_videoTexture) _video->set_targetTexture(_videoTexture);
        _video->set_url(FilePath().string());
        _video->Prepare();
        // Preparation is not waited for here; Update polls isPrepared and starts playback.
        step_ = Step::WaitingForVideo;
        return;
    }
    if (fromFile) {
        std::optional<engine::Texture> decoded = engine::LoadPng(FilePath().string());
        if (!decoded) return Error(kLoadFailed);
        texture = std::make_shared<engine::Texture>(std::move(*decoded));
        texture->SetName(_filename);
    }
    auto sprite = engine::Sprite::Create(texture, _filename);
    if (_rendererType == RendererType::UIImage && _image) _image->set_sprite(sprite);
    if (_rendererType == RendererType::Renderer && _renderer) _renderer->SetTextureOverride(sprite);
    if (_fadeTime > 0) return BeginFade();
    if (fromFile) return Loaded();
    Finish();
}

// Remembers the alpha the target had and starts from 0, so a half-transparent picture fades to its
// own level and not to 1.
void Glide::BeginFade() {
    engine::Color colour = _image ? _image->color() : _renderer ? _renderer->color() : engine::Color::white();
    targetAlpha_ = colour.a;
    colour.a = 0;
    if (_image) _image->set_color(colour);
    if (_renderer) _renderer->set_color(colour);
    fadeStart_ = engine::Time::time();
    step_ = Step::Fading;
}

void Glide::Update() {
    if (step_ == Step::Fading) {
        if (!_image && !_renderer) return Finish();
        // BeginFade is reached only with _fadeTime above 0, which this division needs. With
        // _fadeTime 0.5 and targetAlpha_ 0.8, a frame 0.25 after the start gets t 0.5 and alpha
        // 0.4; the clamp makes a late frame land on the target alpha.
        const float t = std::clamp((engine::Time::time() - fadeStart_) / _fadeTime, 0.0f, 1.0f);
        engine::Color colour = _image ? _image->color() : _renderer->color();
        colour.a = targetAlpha_ * t;
        if (_image) _image->set_color(colour);
        if (_renderer) _renderer->set_color(colour);
        if (t < 1) return;
        step_ = Step::Done;
        return Loaded();
    }
    if (step_ == Step::WaitingForVideo) {
        if (!_video) return Finish();
        if (!_video->isPrepared()) return;
        _video->Play();
        step_ = Step::Done;
        Loaded();
    }
}

void Glide::Loaded() {
    if (_onLoadedAction) _onLoadedAction();
    Logf("[Glide] Image has been loaded.");
    Finish();
}

// The error action runs first; then the request finishes at once, or goes through PictureStep when
// there is an error placeholder and a target to show it on.
void Glide::Error(const std::string& message) {
    if (_enableLog) engine::Log::Warning("[Glide] Error : " + message);
    if (_onErrorAction) _onErrorAction(message);
    if (_errorPlaceholder && _targetObj) return PictureStep(_errorPlaceholder);
    Finish();
}

// Several paths lead here, Abandon among them; finished_ lets only the first one run the end
// action and schedule the destruction.
void Glide::Finish() {
    if (finished_) return;
    finished_ = true;
    step_ = Step::Done;
    Logf("[Glide] Operation has been finished.");
    // A request without caching deletes its file at the end. The names are tested again because a
    // request that start refused for its names also ends here.
    if (!_cached && !_filename.empty() && IsSafeName(_folder) && IsSafeName(_filename)) {
        std::error_code ec;
        if (fs::exists(FilePath(), ec)) RemoveFile(FilePath(), _enableLog);
    }
    if (_onEndAction) _onEndAction();
    engine::Destroy(gameObject(), kDestroyDelay);
}

bool Glide::ClearCache(const std::string& folder, const std::string& filename) {
    if (!IsSafeName(folder) || !IsSafeName(filename)) {
        engine::Log::Warningf("{}refused name \"{}\" / \"{}\"", kRemoveFailed, folder, filename);
        return false;
    }
    if (!RemoveFile(CacheFolder(folder) / filename, true)) return false;
    engine::Log::Info("[Glide] Cached file has been cleared: " + filename);
    return true;
}

// Removes the folder itself with its contents; start creates it again when needed. The name test
// also refuses an empty text, which would resolve to the data folder itself.
bool Glide::ClearAllCachedFiles(const std::string& folder) {
    const fs::path path = CacheFolder(folder);
    if (!IsSafeName(folder) || !engine::Files::IsInside(engine::DataFolder::Path(), path)) {
        engine::Log::Warningf("{}refused folder \"{}\"", kRemoveFailed, folder);
        return false;
    }
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) {
        engine::Log::Warningf("{}{}", kRemoveFailed, ec.message());
        return false;
    }
    engine::Log::Info("[Glide] All Glide cached files has been cleared.");
    return true;
}

bool Glide::CheckInternet() { return engine::services::Reachability::IsReachable(); }

std::string Glide::Md5Name(const std::string& url) { return engine::services::Md5Hex(url); }

// A name must be a single path component: separators, control characters, "." and any ".." are
// refused, so "a..b" fails too. Spaces are allowed.
bool Glide::IsSafeName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    return std::none_of(name.begin(), name.end(), [](unsigned char c) { return c == '/' || c == '\\' || c < 0x20; });
}

fs::path Glide::CacheFolder(const std::string& folder) { return engine::DataFolder::Path() / folder; }

// Gives one spelling per address, or an empty text when the address is refused, for instance for
// its length, blanks, another scheme or a bad port. Scheme and host are lower-cased; path and
// query keep their case because servers may tell them apart.
std::string Glide::NormalizeUrl(const std::string& url) {
    if (url.empty() || url.size() > 8192) return {};
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; })) return {};
    const size_t sep = url.find("://");
    if (sep == std::string::npos) return {};
    const std::string scheme = Lower(url.substr(0, sep));
    if (scheme != "http" && scheme != "https") return {};
    const size_t hostStart = sep + 3;
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    if (authority.find('@') != std::string::npos) return {};  // no credentials in cache addresses
    authority = Lower(authority);
    const size_t colon = authority.rfind(':');
    // Brackets mark an IPv6 host, whose own colons must not be taken for a port.
    if (colon != std::string::npos && authority.find(']') == std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        // At most five digits reach stoi, so it cannot overflow before the range test.
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit)) return {};
        if (std::stoi(port) > 65535) return {};
        // A port that the scheme implies is dropped: with https, ":443" goes and ":8443" stays.
        const bool defaultPort = (scheme == "http" && port == "80") || (scheme == "https" && port == "443");
        if (defaultPort) authority.resize(colon);
    }
    // colon still holds the old position after the resize, so rfind searches the shortened text;
    // when it finds nothing, substr keeps the whole authority.
    const std::string host = colon != std::string::npos ? authority.substr(0, authority.rfind(':')) : authority;
    if (authority.empty() || host.empty()) return {};
    std::string rest = hostEnd == std::string::npos ? "" : url.substr(hostEnd);
    // A bare host gets "/", and "?a=1" becomes "/?a=1".
    if (rest.empty() || rest[0] != '/') rest = "/" + rest;
    return scheme + "://" + authority + rest;
}
