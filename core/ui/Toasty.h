#pragma once
// The banner with a coloured background picture and a position: at the bottom, in the
// centre, or level with a given element. Moving happens at once, even while an earlier
// message still shows. The first Toasty created is Instance().
#include <memory>
#include <string>
#include <vector>

#include "core/ui/ToastQueue.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine

enum class ToastyImage : int { None = 0, Red = 1, Green = 2 };

struct AToasty {
    ToastyImage bg = ToastyImage::None;
    std::string msg;
    float time = 0;
};

class Toasty : public ToastQueue<AToasty> {
public:
    engine::Ref<engine::RectTransform> backgroundTransform;
    engine::Ref<engine::Text> messageTransform;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;  // by ToastyImage
    engine::Ref<engine::RectTransform> bottomPos;
    engine::Ref<engine::RectTransform> centerPos;

    static Toasty* Instance();

    void ShowMessage(std::string msg, float time, ToastyImage image);
    void ShowMessageCenter(std::string msg, float time, ToastyImage image);
    void ShowMessage(const engine::RectTransform* anchor, std::string msg, float time, ToastyImage image);
    void ShowTryLaterMessage(std::string msg, float time, ToastyImage image);

    void Awake() override;
    void OnDestroy() override;

protected:
    void Present(const AToasty& item) override;
    void Conceal() override;

private:
    // The background's image and the panel's rectangle, found once they exist.
    void FindParts();
    void MoveTo(const engine::RectTransform* marker);

    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::RectTransform> _rectTransform;
};
