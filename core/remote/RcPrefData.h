#pragma once
#include <string>
#include <string_view>

// The last ad data received from remote configuration, as JSON text, read and written
// straight through the stored settings.
class RcPrefData {
public:
    static std::string RcAdData();
    static void set_RcAdData(std::string_view value);
};
