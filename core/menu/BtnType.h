#pragma once

// The tabs of the home screen's bottom bar.
enum class BtnType : int {
    Home = 0,
    DailyTask = 1,
    Rank = 2,
    Shop = 3,
    Challenge = 4,
};
