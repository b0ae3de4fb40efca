/*
 * Turns untrusted JSON text into checked structures, or into nullopt. Parse walks slots, groups
 * and details through the helpers List and Text, and whatever they throw ends in its catch block
 * as the reason. The scheduler indexes the result without further checks, so the minimum lengths
 * enforced here are what keeps its accesses in range.
 */
#include "services/notification/NotificationConfig.h"

#include <charconv>
#include <exception>
#include <stdexcept>

#include "core/JsonRead.h"
#include "services/notification/NotificationType.h"

namespace {

using Json = JsonRead::Json;

// Fetches a list whose length lies between minimum and kMaxListLength. It relies on JsonRead::Fail
// not returning, since each check uses what the one before it established.
const Json& List(const Json& j, const char* key, size_t minimum) {
    if (!j.is_object()) JsonRead::Fail(key, "an object around it");
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) JsonRead::Fail(key, "a list");
    if (it->size() < minimum) JsonRead::Fail(key, "at least " + std::to_string(minimum) + " entries");
    if (it->size() > NotificationConfig::kMaxListLength) JsonRead::Fail(key, "a shorter list");
    return *it;
}

// An absent or null field reads as an empty string, so optional texts need no handling by the
// caller.
std::string Text(const Json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    return JsonRead::String(*it, key);
}

bool DigitsToInt(std::string_view text, int& out) {
    // One or two characters are enough for an hour or a minute and keep the number far from
    // overflow.
    if (text.empty() || text.size() > 2) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed: "5x" stops at the x and is refused.
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool NotificationConfig::ParseTime(std::string_view text, int& hour, int& minute) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    int h = 0, m = 0;
    if (!DigitsToInt(text.substr(0, colon), h) || !DigitsToInt(text.substr(colon + 1), m)) return false;
    // The lower bounds matter because from_chars accepts a minus sign, so "-5" gets this far. The
    // outputs are written only after this check and stay untouched on failure.
    if (h < 0 || h > 23 || m < 0 || m > 59) return false;
    hour = h;
    minute = m;
    return true;
}

std::optional<NotificationConfig> NotificationConfig::Parse(std::string_view text, std::string* problem) {
    auto refuse = [problem](std::string why) -> std::optional<NotificationConfig> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    // Checked before parsing, so an oversized text costs no parsing work; exactly 65536 bytes
    // still pass.
    if (text.size() > kMaxTextBytes) return refuse("the table is larger than " + std::to_string(kMaxTextBytes) + " bytes");
    try {
        const Json root = Json::parse(text, nullptr, true, false);
        if (!root.is_object()) return refuse("the table is not an object");
        NotificationConfig config;
        // A table without this field is valid but stays disabled.
        const auto enabled = root.find("isEnabled");
        if (enabled != root.end()) config.isEnabled = JsonRead::Bool(*enabled, "isEnabled");
        for (const Json& s : List(root, "timeSlot", kSlotCount)) {
            TimeSlot slot;
            slot.time = Text(s, "time");
            // Only the first 16 characters are quoted, which keeps the reason short. An absent
            // time is empty, has no colon and is refused here too.
            if (!ParseTime(slot.time, slot.hour, slot.minute)) return refuse("the time '" + slot.time.substr(0, 16) + "' is not H:MM");
            // Groups are looked up by NotificationType value, so each slot needs at least one per
            // type.
            for (const Json& g : List(s, "group", kNotificationTypeCount)) {
                Group group;
                if (g.is_object()) group.id = Text(g, "id");
                // At least one detail is required because the sender picks one at random.
                for (const Json& d : List(g, "details", 1)) {
                    if (!d.is_object()) return refuse("a detail is not an object");
                    group.details.push_back({Text(d, "title"), Text(d, "body")});
                }
                slot.group.push_back(std::move(group));
            }
            config.timeSlot.push_back(std::move(slot));
        }
        return config;
    } catch (const std::exception& e) {
        // Parser errors and failed field checks both arrive here, so callers see a reason and no
        // exception.
        return refuse(e.what());
    }
}

// Absent fields are accepted, but broken JSON or a field that cannot be read as a string rejects
// the whole record.
std::optional<NotificationData> NotificationData::Parse(std::string_view text) {
    try {
        const Json root = Json::parse(text, nullptr, true, false);
        if (!root.is_object()) return std::nullopt;
        return NotificationData{Text(root, "title"), Text(root, "message"), Text(root, "smallUrl"), Text(root, "bigUrl")};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
