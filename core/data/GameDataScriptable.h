#pragma once
#include <string>

// The app identity asset; the store id is used for the store page outside Android.
struct GameDataScriptable {
    std::string isoId;
};
