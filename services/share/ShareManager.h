#pragma once
// Shares the game through the platform's share sheet: a picture (the sprite set on the
// component, written to <data>/Image/game.png), a subject, a body and the landing page.
// Each share gets exactly one outcome: the first of the plug-in's answer and the activity
// result reaches the caller, later ones are dropped. Off Android no sheet opens.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "services/share/ShareResult.h"

namespace engine {
struct Sprite;
}

class ShareManager : public engine::Behaviour {
public:
    using Callback = std::function<void(ShareResult, const std::string& shareTarget)>;

    static constexpr const char* FullClassName = "com.halden.nativeplugins.share.ShareManager";
    static constexpr const char* kImageFolder = "Image";
    static constexpr const char* kImageFile = "game.png";

    std::shared_ptr<engine::Sprite> shareImage;
    int _requestCode = 109;
    int _resultOk = -1;
    std::string _subject = "Torvane";
    std::string _body = "Loved this casual torvane game🤩, Did you try it? Install Now and play it for free📱🤝 \n";
    std::string _url;  // the landing page, from the service settings

    static ShareManager* Instance() { return instance_.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShareAppLink(Callback callback);
    void ShareAppWithScore(const std::string& text, Callback callback);
    void ShareOnlyText(const std::string& body);
    void ShareImageAndText(const std::string& path, const std::string& subject, const std::string& body,
                           const std::string& url);
    void ShareText(const std::string& subject, const std::string& body, const std::string& url);
    // "requestCode,resultCode" from the plug-in.
    void OnActivityResult(const std::string& requestAndResultCode);

    // Writes the share picture; the path, or "" when it could not be written.
    std::string WriteShareImage() const;
    bool pluginReady() const { return pluginReady_; }

private:
    struct Pending {
        Callback callback;
        bool answered = false;
    };
    engine::Routine Share(std::string body);
    static std::function<void(int, const std::string&)> Listener(std::shared_ptr<Pending> pending);
    static void Deliver(const std::shared_ptr<Pending>& pending, ShareResult result, const std::string& target);

    static inline engine::Ref<ShareManager> instance_;
    std::shared_ptr<Pending> current_;
    bool pluginReady_ = false;
};
