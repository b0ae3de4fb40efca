/*
 * Turns the text of the reward days into checked records. ReadRecord reads one object and throws
 * at the first value out of range, and Parse turns that exception into an empty result with its
 * message, so one bad record refuses the whole list. Load feeds Parse the built-in resource and
 * falls back to an empty list.
 */
#include "home/First3DayRewardData.h"

#include <stdexcept>

#include "core/JsonRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace first_days {

namespace {

using JsonRead::Json;

void Require(bool ok, const std::string& what) {
    if (!ok) throw std::invalid_argument(what);
}

void ReadText(const Json& j, const char* name, std::string& target) {
    JsonRead::Field(j, name, target);
    // The limit counts bytes, not letters: 40 letters of two bytes each make 80 and are refused.
    Require(target.size() <= kMaxTextBytes, std::string(name) + " is longer than " + std::to_string(kMaxTextBytes) + " bytes");
}

First3DayRewardData ReadRecord(const Json& j) {
    JsonRead::Object(j, "record");
    First3DayRewardData r;
    JsonRead::Field(j, "day", r.day);
    // A day still at its default 0 is refused here, while apples and lives may stay at 0.
    Require(r.day >= 1 && r.day <= kMaxDay, "day " + std::to_string(r.day) + " outside 1.." + std::to_string(kMaxDay));
    ReadText(j, "category", r.category);
    ReadText(j, "knifeName", r.knifeName);
    ReadText(j, "imageName", r.imageName);
    JsonRead::Field(j, "apple", r.apple);
    Require(r.apple >= 0 && r.apple <= kMaxApples, "apples out of 0.." + std::to_string(kMaxApples));
    JsonRead::Field(j, "life", r.life);
    Require(r.life >= 0 && r.life <= kMaxLives, "lives out of 0.." + std::to_string(kMaxLives));
    return r;
}

}  // namespace

std::optional<std::vector<First3DayRewardData>> Parse(std::string_view text, std::string* error) {
    try {
        const Json doc = JsonRead::Document(text);
        Require(doc.is_array() && !doc.empty(), "expected a list of records");
        Require(doc.size() <= kMaxRecords, "more than " + std::to_string(kMaxRecords) + " records");
        std::vector<First3DayRewardData> records;
        for (const Json& j : doc) {
            // The record is added before its day is compared, so back() is the new one: days 1, 3,
            // 3 fail at the third record.
            records.push_back(ReadRecord(j));
            // Each card looks at the next one's day, so the days rise and never repeat.
            Require(records.size() == 1 || records.back().day > records[records.size() - 2].day,
                    "day " + std::to_string(records.back().day) + " does not follow the day before it");
        }
        return records;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::vector<First3DayRewardData> Load() {
    const std::optional<std::string> text = engine::Resources::LoadText(kResource);
    // Stays "missing" when the resource gives no text; a refusal in Parse replaces it with the
    // reason.
    std::string error = "missing";
    if (text) {
        if (auto records = Parse(*text, &error)) return *records;
    }
    engine::Log::Warningf("[FirstDays] The reward days are unusable ({}); no card is shown.", error);
    return {};
}

}  // namespace first_days
