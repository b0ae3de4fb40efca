/*
 * Creates the UI objects that scenes and overlays are put together from, and the main camera. Node
 * and Fill make the bare rectangles, fixed or stretched, and the picture, text and button helpers
 * add their components on top of these. Sizes and positions are in units of the reference
 * resolution that MakeCanvas sets, so they scale with the screen. A null parent gives an object
 * without a parent, which the overlay templates use for their roots.
 */
#include "content/ui/UiKit.h"

#include "core/localization/TextPro.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace content::ui {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

engine::Camera* MainCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    // Orthographic size is half the visible height, so the camera shows 19.2 world units from
    // bottom to top.
    camera->set_orthographicSize(9.6f);
    camera->set_backgroundColor(engine::Color(0.07f, 0.08f, 0.16f, 1));
    return camera;
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::CreateUI(name);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->set_sortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->set_uiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution(kReference);
    // A match of 1 scales by height alone: the canvas keeps the reference height and its width
    // varies with the aspect ratio.
    scaler->set_matchWidthOrHeight(1);
    return go;
}

RectTransform* Node(Transform* parent, const std::string& name, Vector2 size, Vector2 pos) {
    RectTransform* rect = GameObject::CreateUI(name, parent)->rectTransform();
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(pos);
    return rect;
}

RectTransform* Fill(Transform* parent, const std::string& name) {
    RectTransform* rect = GameObject::CreateUI(name, parent)->rectTransform();
    rect->Stretch();
    return rect;
}

engine::Image* Picture(Transform* parent, const std::string& name, const std::string& sprite, Vector2 size, Vector2 pos,
                       engine::Color color) {
    RectTransform* rect = Node(parent, name, size, pos);
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->set_sprite(sprite);
    image->set_color(color);
    // Sprites with a border are drawn sliced, so their corners keep their shape when a panel is
    // stretched. The sprite must be set first, and without one the image keeps its default type.
    if (image->sprite() && !image->sprite()->border.IsZero()) image->set_type(engine::Image::Type::Sliced);
    return image;
}

engine::Image* Panel(Transform* parent, const std::string& name, Vector2 size, Vector2 pos, const std::string& sprite,
                     engine::Color color) {
    return Picture(parent, name, sprite, size, pos, color);
}

engine::Image* Dim(Transform* parent) {
    RectTransform* rect = Fill(parent, "Dim");
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->set_sprite("ui/white");
    image->set_color(colors::kDim);
    return image;
}

namespace {

engine::Text* MakeText(Transform* parent, const std::string& name, Vector2 size, Vector2 pos, int fontSize,
                       engine::Color color) {
    RectTransform* rect = Node(parent, name, size, pos);
    auto* text = rect->gameObject()->AddComponent<engine::Text>();
    text->set_fontSize(fontSize);
    text->set_resizeTextForBestFit(true);
    // Best fit may shrink text to half its size but not to zero: 46 gives 23, while 1 gives 0,
    // which is raised to 1.
    text->set_resizeTextMinSize(fontSize / 2 > 0 ? fontSize / 2 : 1);
    text->set_resizeTextMaxSize(fontSize);
    text->set_alignment(engine::TextAnchor::MiddleCenter);
    text->set_fontStyle(engine::FontStyle::Bold);
    text->set_color(color);
    // Keeps labels from catching taps meant for the button beneath them.
    text->set_raycastTarget(false);
    return text;
}

}  // namespace

engine::Text* Label(Transform* parent, const std::string& name, WordIDs word, Vector2 size, Vector2 pos, int fontSize,
                    engine::Color color) {
    engine::Text* text = MakeText(parent, name, size, pos, fontSize, color);
    // No text is set here; the word is left to TextPro, whereas PlainLabel sets its value
    // directly.
    text->gameObject()->AddComponent<TextPro>()->wordID = word;
    return text;
}

engine::Text* PlainLabel(Transform* parent, const std::string& name, const std::string& value, Vector2 size,
                         Vector2 pos, int fontSize, engine::Color color) {
    engine::Text* text = MakeText(parent, name, size, pos, fontSize, color);
    text->set_text(value);
    return text;
}

// The label box is 40 units narrower and 30 units less high than the button: 400 by 120 leaves 360
// by 90.
engine::Button* TextButton(Transform* parent, const std::string& name, WordIDs word, Vector2 size, Vector2 pos,
                           const std::string& sprite, int fontSize) {
    engine::Image* image = Picture(parent, name, sprite, size, pos);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->set_targetGraphic(image);
    button->pressedScale = 0.95f;
    // The label sits a little above the button's lower lip.
    Label(image->transform(), "Label", word, {size.x - 40, size.y - 30}, {0, 6}, fontSize);
    return button;
}

engine::Button* IconButton(Transform* parent, const std::string& name, const std::string& sprite, Vector2 size,
                           Vector2 pos) {
    engine::Image* image = Picture(parent, name, sprite, size, pos);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->set_targetGraphic(image);
    button->pressedScale = 0.92f;
    return button;
}

// One point serves as anchor and pivot, so a corner of the rectangle is placed relative to the
// same corner of its parent: {0, 1} with {24, -24} lands 24 units right of and below the top left.
// The offset is set last because it is measured between those two.
void Pin(RectTransform* rect, Vector2 where, Vector2 offset) {
    rect->SetAnchors(where, where);
    rect->set_pivot(where);
    rect->set_anchoredPosition(offset);
}

}  // namespace content::ui
