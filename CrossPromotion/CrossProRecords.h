#pragma once
// The JSON records of the promoted apps ("CrossProAdData") and the look records shared with
// the more-games cards. Colours are hex texts without "#". Keys are the field names; a
// missing field keeps its default, a field of the wrong kind makes the whole text invalid.
#include <string>
#include <vector>

#include "core/JsonRead.h"

struct BgGradient {
    std::vector<std::string> color;  // first and second colour
    float angle = 0;
    float offset = 0;

    BgGradient() = default;
    BgGradient(std::vector<std::string> color, float angle, float offset)
        : color(std::move(color)), angle(angle), offset(offset) {}
    // The colour at index, or empty when the list is shorter.
    std::string At(size_t index) const { return index < color.size() ? color[index] : std::string(); }
};

struct ItemText {
    std::string title;
    float textSize = 0;
    std::string textColor;

    ItemText() = default;
    ItemText(std::string title, float textSize, std::string textColor)
        : title(std::move(title)), textSize(textSize), textColor(std::move(textColor)) {}
};

struct ItemLogo {
    std::string logoName;
    std::string logoUrl;

    ItemLogo() = default;
    ItemLogo(std::string logoName, std::string logoUrl) : logoName(std::move(logoName)), logoUrl(std::move(logoUrl)) {}
};

struct ItemButton {
    std::string btnText;
    float btnTextSize = 0;
    std::string btnTextColor;
    BgGradient btnBgColor;

    ItemButton() = default;
    ItemButton(std::string btnText, float btnTextSize, std::string btnTextColor, BgGradient btnBgColor)
        : btnText(std::move(btnText)),
          btnTextSize(btnTextSize),
          btnTextColor(std::move(btnTextColor)),
          btnBgColor(std::move(btnBgColor)) {}
};

struct AdViewData {
    std::string videoName;
    std::string videoUrl;
    BgGradient bgColor;
    BgGradient cardBgColor;
    ItemLogo itemLogo;
    int nameTextSize = 0;
    std::string nameTextColor;
    ItemButton installBtn;
};

struct AdItem {
    std::string name;
    std::string packageName;
    AdViewData bigAdItems;
    AdViewData smallAdItems;
};

struct AdData {
    std::vector<AdItem> adItems;
};

namespace JsonRead {

// The longest list a record may hold; longer lists are refused as a whole.
inline constexpr size_t kMaxRecords = 512;

template <typename T>
std::vector<T> RecordList(const Json& j, std::string_view what) {
    if (!j.is_array()) Fail(what, "a list");
    if (j.size() > kMaxRecords) Fail(what, "at most 512 entries");
    std::vector<T> out;
    out.reserve(j.size());
    for (const auto& e : j) out.push_back(e.get<T>());
    return out;
}

// A nested record, for Field.
template <typename T>
T Record(const Json& j, std::string_view) {
    return j.get<T>();
}

inline std::vector<std::string> StringList(const Json& j, std::string_view what) {
    if (!j.is_array()) Fail(what, "a list of texts");
    if (j.size() > kMaxRecords) Fail(what, "at most 512 entries");
    std::vector<std::string> out;
    for (const auto& e : j) out.push_back(String(e, what));
    return out;
}

}  // namespace JsonRead

void from_json(const JsonRead::Json& j, BgGradient& v);
void from_json(const JsonRead::Json& j, ItemText& v);
void from_json(const JsonRead::Json& j, ItemLogo& v);
void from_json(const JsonRead::Json& j, ItemButton& v);
void from_json(const JsonRead::Json& j, AdViewData& v);
void from_json(const JsonRead::Json& j, AdItem& v);
void from_json(const JsonRead::Json& j, AdData& v);
