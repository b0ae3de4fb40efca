#pragma once
// Small builders for menus laid out at the 1080 x 1920 reference: canvases, panels, pictures,
// localized labels and buttons. Positions are anchored positions from the parent's centre
// unless a builder says otherwise.
#include <string>

#include "core/localization/WordIDs.h"
#include "platform/engine/Math.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace content::ui {

constexpr engine::Vector2 kReference{1080, 1920};

namespace colors {
inline constexpr engine::Color kText{1, 1, 1, 1};
inline constexpr engine::Color kDarkText{0.16f, 0.19f, 0.29f, 1};
inline constexpr engine::Color kDim{0.02f, 0.03f, 0.08f, 0.72f};
inline constexpr engine::Color kPanel{0.98f, 0.97f, 0.94f, 1};
inline constexpr engine::Color kTitle{1.0f, 0.82f, 0.25f, 1};
}  // namespace colors

// The scene's camera, tagged "MainCamera", with the dark background colour.
engine::Camera* MainCamera();
// A screen-space canvas scaled from the reference resolution (matching height).
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder);

// An empty rectangle; Fill stretches it over its parent.
engine::RectTransform* Node(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                            engine::Vector2 pos = {});
engine::RectTransform* Fill(engine::Transform* parent, const std::string& name);

// A sprite picture (sliced when the sprite has a border).
engine::Image* Picture(engine::Transform* parent, const std::string& name, const std::string& sprite,
                       engine::Vector2 size, engine::Vector2 pos = {}, engine::Color color = engine::Color::white());
engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                     engine::Vector2 pos = {}, const std::string& sprite = "ui/panel",
                     engine::Color color = colors::kPanel);
// A full-screen tinted blocker: taps under a popup stop here.
engine::Image* Dim(engine::Transform* parent);

// A label showing the current language's text of word (a TextPro on a Text).
engine::Text* Label(engine::Transform* parent, const std::string& name, WordIDs word, engine::Vector2 size,
                    engine::Vector2 pos, int fontSize, engine::Color color = colors::kText);
// A label with text that is not translated (numbers, names).
engine::Text* PlainLabel(engine::Transform* parent, const std::string& name, const std::string& text,
                         engine::Vector2 size, engine::Vector2 pos, int fontSize, engine::Color color = colors::kText);
// A sprite button with a localized label in its middle.
engine::Button* TextButton(engine::Transform* parent, const std::string& name, WordIDs word, engine::Vector2 size,
                           engine::Vector2 pos, const std::string& sprite = "ui/button_green", int fontSize = 64);
// A picture that is a button (icons).
engine::Button* IconButton(engine::Transform* parent, const std::string& name, const std::string& sprite,
                           engine::Vector2 size, engine::Vector2 pos);

// Anchors a rectangle to a corner or edge of its parent: anchor and pivot both = where.
void Pin(engine::RectTransform* rect, engine::Vector2 where, engine::Vector2 offset);

}  // namespace content::ui
