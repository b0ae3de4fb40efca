/*
 * Prepares a share picture, passes it with the texts to the share plug-in and brings the outcome
 * back to the caller. ShareAppLink and ShareAppWithScore store the callback in current_ and start
 * Share, which falls back to text alone when no picture can be written. An outcome can arrive
 * through the listener made for the call or through OnActivityResult; both end in Deliver, where
 * the answered flag lets only the first pass. Start has to run on Android first, since both
 * plug-in calls return early while pluginReady_ is false.
 */
#include "services/share/ShareManager.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "platform/engine/Device.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"
#include "platform/services/plugins/SharePlugin.h"
#include "services/ServiceSettings.h"

using engine::services::SharePlugin;

namespace {

constexpr engine::Rgba8 kBackground{18, 22, 42, 255};

// Reads a whole number with spaces allowed around it. The parse must use up all the text and fit
// an int, so " -1" gives -1 while "12a" and an empty string fail.
bool ParseInt(std::string_view text, int& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The range matches the values of ShareResult; a number outside it, such as 7, becomes Unknown
// instead of an enum value with no name.
ShareResult ResultFromNumber(int result) {
    return result >= 0 && result <= 3 ? static_cast<ShareResult>(result) : ShareResult::Unknown;
}

}  // namespace

void ShareManager::Awake() {
    instance_ = engine::Ref<ShareManager>(this);
    _url = ServiceSettings::Get().shareUrl;
}

void ShareManager::Start() {
    if (!engine::Device::IsAndroid()) return;
    engine::Ref<ShareManager> self(this);
    SharePlugin::Instance().SetActivityResultReceiver([self](const std::string& text) {
        if (self) self->OnActivityResult(text);
    });
    pluginReady_ = true;
}

void ShareManager::OnDestroy() {
    if (pluginReady_) SharePlugin::Instance().SetActivityResultReceiver({});
    // A later Awake may have put another component in instance_, so it is cleared only when it
    // still points here.
    if (instance_.get() == this) instance_.reset();
}

void ShareManager::ShareAppLink(Callback callback) {
    if (engine::Device::IsEditor()) return;
    // Each share gets a new Pending rather than a reset one, so a late answer to an earlier share
    // finds its own record and cannot reach this callback.
    current_ = std::make_shared<Pending>(Pending{std::move(callback)});
    StartCoroutine(Share(_body));
}

void ShareManager::ShareAppWithScore(const std::string& text, Callback callback) {
    current_ = std::make_shared<Pending>(Pending{std::move(callback)});
    StartCoroutine(Share(text));
}

void ShareManager::ShareOnlyText(const std::string& body) { ShareText(_subject, body, _url); }

// The body is taken by value because the coroutine resumes after the caller has returned, when a
// reference could point to a dead string.
engine::Routine ShareManager::Share(std::string body) {
    co_await engine::EndOfFrame();
    const std::string path = WriteShareImage();
    if (path.empty()) {
        ShareText(_subject, body, _url);
        co_return;
    }
    engine::Log::Info("path -- " + path);
    ShareImageAndText(path, _subject, body, _url);
}

std::string ShareManager::WriteShareImage() const {
    if (!shareImage || !shareImage->texture) {
        engine::Log::Warning("[Share] No share picture is set; the text is shared alone.");
        return {};
    }
    // The rect is the sprite's area inside its texture, so reads are shifted by its corner while
    // writes start at 0, 0.
    const engine::Rect r = shareImage->rect;
    const int width = static_cast<int>(r.width);
    const int height = static_cast<int>(r.height);
    engine::Texture picture(width, height);
    const auto x0 = static_cast<int>(r.x);
    const auto y0 = static_cast<int>(r.y);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // An RGB picture: see-through parts show the game's dark background.
            const engine::Rgba8 p = shareImage->texture->GetPixel(x0 + x, y0 + y);
            // Weighted mean by alpha, computed in int so the products fit. Value 200 at alpha 128
            // over background 18 gives (25600 + 2286) / 255 = 109; alpha 255 keeps the value and
            // alpha 0 gives the background.
            auto over = [&p](uint8_t value, uint8_t background) {
                return static_cast<uint8_t>((value * p.a + background * (255 - p.a)) / 255);
            };
            picture.SetPixel(x, y, {over(p.r, kBackground.r), over(p.g, kBackground.g), over(p.b, kBackground.b), 255});
        }
    const std::filesystem::path folder = engine::DataFolder::File(kImageFolder);
    std::error_code error;
    // The overload with an error code reports failure without throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / kImageFile;
    if (error || !engine::SavePng(picture, file.string())) {
        engine::Log::Warning("[Share] The share picture could not be written; the text is shared alone.");
        return {};
    }
    return file.string();
}

void ShareManager::Deliver(const std::shared_ptr<Pending>& pending, ShareResult result, const std::string& target) {
    if (!pending || pending->answered) return;
    // The flag is set before the call, so an answer arriving from inside the callback is dropped.
    // The callback is moved to a local because it may start a new share, which replaces current_
    // and can free this record; pending is not used after the call for the same reason.
    pending->answered = true;
    auto callback = std::move(pending->callback);
    pending->callback = {};
    if (callback) callback(result, target);
}

std::function<void(int, const std::string&)> ShareManager::Listener(std::shared_ptr<Pending> pending) {
    // Each listener keeps the share it was made for.
    return [pending = std::move(pending)](int result, const std::string& target) {
        if (pending && pending->answered) {
            engine::Log::Info("[Share] A second answer for the same share is dropped.");
            return;
        }
        // This covers a sheet opened with no share waiting, as ShareOnlyText can do, and a share
        // started with an empty callback.
        if (!pending || !pending->callback) {
            engine::Log::Warning("ShareResultCallback is null!");
            return;
        }
        engine::Log::Infof("Share result - {}  target {}", result, target);
        Deliver(pending, ResultFromNumber(result), target);
    };
}

void ShareManager::ShareImageAndText(const std::string& path, const std::string& subject, const std::string& body,
                                     const std::string& url) {
    if (!pluginReady_) return;
    SharePlugin::Instance().ShareImageAndText(Listener(current_),
        path, subject, body, url, _requestCode);
}

void ShareManager::ShareText(const std::string& subject, const std::string& body, const std::string& url) {
    if (!pluginReady_) return;
    SharePlugin::Instance().ShareText(Listener(current_),
        subject, body, url, _requestCode);
}

void ShareManager::OnActivityResult(const std::string& requestAndResultCode) {
    if (requestAndResultCode.empty()) return;
    const std::string_view text(requestAndResultCode);
    const size_t comma = text.find(',');
    int request = 0, result = 0;
    if (comma == std::string_view::npos || !ParseInt(text.substr(0, comma), request) ||
        !ParseInt(text.substr(comma + 1), result)) {
        engine::Log::Warning("[Share] An activity result that is not two numbers is ignored.");
        return;
    }
    // With the default codes "109,-1" is a finished share, while "110,-1" belongs to some other
    // request and is ignored.
    if (request != _requestCode) return;
    // Any other code is only logged and leaves the share unanswered, so the listener can still
    // deliver its result.
    if (result != _resultOk) {
        engine::Log::Info("Share result - ShareResult.NotShared");
        return;
    }
    Deliver(current_, ShareResult::Shared, "");
    engine::Log::Info("Share result - ShareResult.Shared");
}
