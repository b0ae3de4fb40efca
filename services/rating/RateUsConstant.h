/*
 * Gives the rating popup its words by plain lookup, with the same star value indexing both arrays.
 */
#pragma once
// The words of the rating prompt by star value 0 to 4 (one to five stars).
#include <array>

#include "core/localization/WordIDs.h"

struct RateUsConstant {
    static constexpr int kStarCount = 5;
    static constexpr std::array<WordIDs, kStarCount> Title{WordIDs::RateUsTitle1ID, WordIDs::RateUsTitle2ID,
                                                           WordIDs::RateUsTitle3ID, WordIDs::RateUsTitle4ID,
                                                           WordIDs::RateUsTitle5ID};
    // Values 0 to 2 share one text, so value 1 gives RateUsDis1ID, while 3 and 4 have their own.
    static constexpr std::array<WordIDs, kStarCount> Description{WordIDs::RateUsDis1ID, WordIDs::RateUsDis1ID,
                                                                 WordIDs::RateUsDis1ID, WordIDs::RateUsDis2ID,
                                                                 WordIDs::RateUsDis3ID};
};
