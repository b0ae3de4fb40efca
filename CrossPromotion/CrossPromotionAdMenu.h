/*
 * Keeps the widgets of one popup layout together with the app and layout data it shows. The
 * widgets are references filled in from outside, and SetUpUI is the entry that replaces both
 * records and repaints; the private setters only read them.
 */
#pragma once
// One promotion popup layout: paints the chosen app (name, logo, video, colours) and opens
// its store page from the install button.
#include <memory>

#include "CrossPromotion/CrossProRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
class Texture;
class VideoPlayer;
}  // namespace engine

class CrossPromotionAdMenu : public engine::Behaviour {
public:
    // Logos and videos share this folder, and the name has to pass Glide::IsSafeName.
    static constexpr const char* kCacheFolder = "CrossPromotion";

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> itemBtn;
    engine::Ref<engine::Image> logoImage;
    engine::Ref<engine::Image> installBtnImage;
    engine::Ref<engine::Image> cardImage;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::Text> installBtnTxt;
    // Shown by Glide until the logo or video is ready; when null, no placeholder is shown.
    std::shared_ptr<engine::Texture> loading;
    engine::Ref<engine::VideoPlayer> videoPlayer;

    void Start() override;
    void SetUpUI(const AdItem& adItem, const AdViewData& adViewData);
    void Install();

    const AdItem& currentAdItem() const { return _currentAdItem; }

private:
    void Repaint();
    void SetInstallButton();
    void SetName();
    void SetLogo();
    void SetVideo();

    AdItem _currentAdItem;
    AdViewData _adViewData;
};
