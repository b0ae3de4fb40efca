#pragma once
// Draws the stand-in ads: a full-screen, clearly labelled test ad above every canvas while
// one is showing (it takes every tap; the close button and the back key close it), the
// banner strip at the bottom, and the consent form while the consent SDK shows it (the back
// key dismisses it unanswered). Kept across scenes; created once by the app host.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace engine::services {

class AdOverlay : public Behaviour {
public:
    // Builds the overlay's canvas as a persistent root object.
    static AdOverlay* Create();
    void Update() override;

private:
    void Build();
    void BuildConsentForm();
    void ShowAd(bool on);

    Ref<GameObject> adRoot_;
    Ref<Text> label_;
    Ref<Text> countdown_;
    Ref<GameObject> closeButton_;
    Ref<GameObject> bannerRoot_;
    Ref<Text> bannerLabel_;
    Ref<GameObject> consentRoot_;
};

}  // namespace engine::services
