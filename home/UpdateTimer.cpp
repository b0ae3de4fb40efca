/*
 * Polls InfiniteLife on every update and turns its remaining time into label text. Start fetches
 * the label first and then runs one Update, so the text is right at once. Show remembers the time
 * it last wrote and leaves the label alone while that time is unchanged.
 */
#include "home/UpdateTimer.h"

#include <fmt/format.h>

#include "home/InfiniteLife.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"

void UpdateTimer::Start() {
    _timeTxt = engine::Ref<engine::Text>(gameObject()->GetComponent<engine::Text>());
    Update();
}

void UpdateTimer::Update() {
    InfiniteLife* life = InfiniteLife::FindInstance();
    Show(life && life->isInfiniteLife ? life->TimeLeft() : engine::TimeSpan::Zero());
}

void UpdateTimer::Show(engine::TimeSpan left) {
    // Whole seconds, rounded up, so the label reads 00:00 only once the period is over.
    const int64_t seconds = (left.ticks + engine::TimeSpan::TicksPerSecond - 1) / engine::TimeSpan::TicksPerSecond;
    const auto whole = engine::TimeSpan::FromTicks(seconds * engine::TimeSpan::TicksPerSecond);
    const int hours = static_cast<int>(whole.TotalHours());
    // The fields start at -1, which no time of zero or more matches, so the first call gets past
    // this check and writes the label.
    if (hours == _timerRemainingHours && whole.Minutes() == _timerRemainingMinutes &&
        whole.Seconds() == _timerRemainingSeconds)
        return;
    _timerRemainingHours = hours;
    _timerRemainingMinutes = whole.Minutes();
    _timerRemainingSeconds = whole.Seconds();
    if (_timeTxt) _timeTxt->set_text(left.ticks > 0 ? Format(whole) : std::string());
}

std::string UpdateTimer::Format(engine::TimeSpan left) {
    const int hours = static_cast<int>(left.TotalHours());
    // Hours are the total and do not wrap at 24: 26 h 5 min 9 s reads 26:05:09.
    if (hours > 0) return fmt::format("{0}:{1:02}:{2:02}", hours, left.Minutes(), left.Seconds());
    return fmt::format("{0:02}:{1:02}", left.Minutes(), left.Seconds());
}
