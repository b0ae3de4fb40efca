/*
 * Holds the launch extras as a checked map. Both ways in end at PutExtra, with SetFromArgument
 * splitting its text first, so a pair is stored only after its name and value pass.
 */
#include "platform/services/android/LaunchIntent.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace engine::services {

LaunchIntent& LaunchIntent::Instance() { return Services::Get().Ensure<LaunchIntent>(); }

bool LaunchIntent::IsValidName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNameLength && std::all_of(name.begin(), name.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '_' || c == '.';
           });
}

bool LaunchIntent::IsValidValue(std::string_view value) {
    // An empty value is valid and a tab is allowed; other control bytes are not.
    return value.size() <= kMaxValueLength &&
           std::none_of(value.begin(), value.end(), [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; });
}

std::optional<std::string> LaunchIntent::GetStringExtra(std::string_view name) const {
    // The map's std::less<> lets a string_view be looked up without building a string.
    if (auto it = extras_.find(name); it != extras_.end()) return it->second;
    return std::nullopt;
}

bool LaunchIntent::PutExtra(std::string_view name, std::string_view value) {
    if (!IsValidName(name) || !IsValidValue(value)) {
        Log::Warning("[Intent] refused a launch extra with an invalid name or value");
        return false;
    }
    extras_[std::string(name)] = std::string(value);
    Log::Infof("[Intent] launch extra {}", name);
    return true;
}

bool LaunchIntent::SetFromArgument(std::string_view argument) {
    const size_t eq = argument.find('=');
    // Without '=' the text serves as both name and value, so it must meet the stricter name rule.
    // Otherwise the first '=' splits: "a=b=c" stores "b=c" under "a".
    if (eq == std::string_view::npos) return PutExtra(argument, argument);
    return PutExtra(argument.substr(0, eq), argument.substr(eq + 1));
}

}  // namespace engine::services
