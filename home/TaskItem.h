#pragma once
// One row of the daily-task screen: the task's title, its progress (a bar and "3/10", or the
// play time left), its reward and one button that reads Go while the task runs, Claim once
// it is complete and Claimed once paid. The row reads its state from the stored progress, so
// it shows the truth after every tick; the paying is the screen's.
#include <array>
#include <memory>

#include "home/DailyTaskData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine
class DailyTaskMenu;
class TextPro;

class TaskItem : public engine::Behaviour {
public:
    enum class State { Go, Claim, Claimed };

    // A localized title gets its TextPro when the row is set up; a fallback title has none.
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> count;
    engine::Ref<engine::Text> reward;
    engine::Ref<TextPro> btnTxt;
    engine::Ref<engine::Button> itemBtn;
    engine::Ref<engine::GameObject> appleImage;
    engine::Ref<engine::GameObject> knifeImage;
    engine::Ref<engine::GameObject> yellowBtn;
    engine::Ref<engine::Image> greenBtn;
    engine::Ref<engine::Image> progressBar;
    // [0] claimable, [1] claimed.
    std::array<std::shared_ptr<engine::Sprite>, 2> sprite;
    std::array<engine::Color, 2> colors{engine::Color::white(), engine::Color::white()};

    DailyTaskItem dailyTaskItem;
    // Where the row slides to when the screen shows it.
    engine::Vector2 restPosition;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetUp(const DailyTaskItem& item);
    // isGoBtn: the yellow Go button shows, else the green Claim / Claimed one.
    void UpdateBtn(bool isGoBtn);
    void OnClick();
    // The row's state from the stored progress and claim.
    void Refresh();
    void Tick();

    State state() const;

private:
    int Progress() const;
    void ShowCount(int progress, State state);

    engine::Ref<DailyTaskMenu> _menu;
    bool _isSetUp = false;
};
