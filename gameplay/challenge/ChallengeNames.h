#pragma once
// What names each challenge on the screens around the mode: its title word, its analytics
// event and its daily task. A number outside 1 to 4 has no title and takes challenge 1's
// event and task.
#include <optional>

#include "core/analytics/AnalyticsEvent.h"
#include "core/localization/WordIDs.h"
#include "home/DailyTaskData.h"

namespace challenge_names {

inline std::optional<WordIDs> NameWord(int challenge) {
    switch (challenge) {
        case 1: return WordIDs::DesertStormID;
        case 2: return WordIDs::FreezyWinterID;
        case 3: return WordIDs::DenseForestID;
        case 4: return WordIDs::SummerBeachID;
        default: return std::nullopt;
    }
}

inline AnalyticsEvent Event(int challenge) {
    switch (challenge) {
        case 2: return AnalyticsEvent::Ch_Freezy_Winter;
        case 3: return AnalyticsEvent::Ch_Dense_Forest;
        case 4: return AnalyticsEvent::Ch_Summer_Beach;
        default: return AnalyticsEvent::Ch_Desert_Storm;
    }
}

inline TaskIds Task(int challenge) {
    switch (challenge) {
        case 2: return TaskIds::FreezyWinterChallenge;
        case 3: return TaskIds::DenseForestChallenge;
        case 4: return TaskIds::SummerBeachChallenge;
        default: return TaskIds::DesertStormChallenge;
    }
}

}  // namespace challenge_names
