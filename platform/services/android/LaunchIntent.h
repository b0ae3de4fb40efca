#pragma once
// The intent the app was opened with: its string extras. A tapped notification opens the
// app with an extra named after the notification's intent; the desktop build takes it from
// --intent NAME (extra NAME = NAME) or --intent NAME=VALUE. Names are letters, digits, '_'
// and '.' (at most 64); values at most 4096 bytes without control characters. Anything
// else is refused with a log line.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::services {

class LaunchIntent {
public:
    static constexpr size_t kMaxNameLength = 64;
    static constexpr size_t kMaxValueLength = 4096;

    static LaunchIntent& Instance();

    bool HasExtras() const { return !extras_.empty(); }
    bool HasExtra(std::string_view name) const { return extras_.find(name) != extras_.end(); }
    std::optional<std::string> GetStringExtra(std::string_view name) const;
    const std::map<std::string, std::string, std::less<>>& Extras() const { return extras_; }

    // From the command line; false (nothing changes) when the text is refused.
    bool SetFromArgument(std::string_view argument);
    bool PutExtra(std::string_view name, std::string_view value);
    void Clear() { extras_.clear(); }

    static bool IsValidName(std::string_view name);
    static bool IsValidValue(std::string_view value);

private:
    std::map<std::string, std::string, std::less<>> extras_;
};

}  // namespace engine::services
