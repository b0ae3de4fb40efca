#pragma once
// Shows the time left of the unlimited-lives period on the label of its own object, as
// minutes and seconds ("09:59", hours in front when there are any); empty while no period
// runs.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

class UpdateTimer : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    static std::string Format(engine::TimeSpan left);

private:
    void Show(engine::TimeSpan left);

    engine::Ref<engine::Text> _timeTxt;
    int _timerRemainingHours = -1;
    int _timerRemainingMinutes = -1;
    int _timerRemainingSeconds = -1;
};
