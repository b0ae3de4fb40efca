/*
 * Reads the board-level JSON into four difficulty lists and checks every level on the way.
 * ParseObject accepts the document, ReadList walks one named list, and ReadLevel throws on a bad
 * record, which ReadList catches and counts. Parse keeps whatever is usable and fills empty lists
 * from a fallback, while Validate uses the same readers but refuses a table on any dropped record.
 * LoadIntoGameManager joins these steps, with the built-in table as fallback.
 */
#include "gameplay/data/CircleData.h"

#include <array>
#include <exception>
#include <stdexcept>

#include "core/Contract.h"
#include "core/GameConstants.h"
#include "core/GameManager.h"
#include "core/JsonRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

using JsonRead::Json;

namespace {

// Parse uses one index for both this array and List(), so the names must stay in the order easy,
// medium, hard, very hard.
constexpr const auto& kListNames = kDifficultyNames;

// The limit itself is allowed: with kMaxStuckKnives at 24, a list of 24 angles passes and one of
// 25 throws, which drops the whole level.
void AtMost(size_t count, size_t limit, const char* what) {
    if (count > limit) JsonRead::Fail(what, "at most " + std::to_string(limit) + " entries");
}

std::vector<float> Angles(const Json& j, const char* what, size_t limit) {
    if (!j.is_array()) JsonRead::Fail(what, "a list of numbers");
    AtMost(j.size(), limit, what);
    std::vector<float> out;
    out.reserve(j.size());
    for (const Json& e : j) out.push_back(JsonRead::Float(e, what));
    return out;
}

CircleRotation ReadRotation(const Json& j) {
    JsonRead::Object(j, "rotations");
    CircleRotation r;
    JsonRead::Field(j, "time", r.time);
    JsonRead::Field(j, "z", r.z);
    JsonRead::Field(j, "curve", r.curve);
    return r;
}

// Throws std::invalid_argument naming the first field that does not read.
CircleLevel ReadLevel(const Json& j) {
    JsonRead::Object(j, "level");
    CircleLevel level;
    JsonRead::Field(j, "totalKnifeCount", level.totalKnifeCount);
    // 0 and 40 are both accepted; -1 and 41 throw.
    if (level.totalKnifeCount < 0 || level.totalKnifeCount > CircleData::kMaxKnivesToThrow) {
        JsonRead::Fail("totalKnifeCount", "0 to " + std::to_string(CircleData::kMaxKnivesToThrow));
    }
    // Missing or null rotations are valid and leave the level with no steps, but any other value
    // that is not a list throws.
    if (auto it = j.find("rotations"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) JsonRead::Fail("rotations", "a list");
        AtMost(it->size(), CircleData::kMaxRotationSteps, "rotations");
        for (const Json& r : *it) level.rotations.push_back(ReadRotation(r));
    }
    JsonRead::Field(j, "knives", level.knives,
                    [](const Json& v, const char* what) { return Angles(v, what, CircleData::kMaxStuckKnives); });
    JsonRead::Field(j, "apples", level.apples,
                    [](const Json& v, const char* what) { return Angles(v, what, CircleData::kMaxApples); });
    return level;
}

// The count matters to Validate only; Parse ignores it and works with the levels that are left.
struct ListResult {
    std::vector<CircleLevel> levels;
    int dropped = 0;
};

ListResult ReadList(const Json& table, const char* name) {
    ListResult out;
    auto it = table.find(name);
    // An absent list is not counted as dropped, so a table that holds only some of the four can
    // still pass Validate.
    if (it == table.end() || it->is_null()) return out;
    if (!it->is_array()) {
        engine::Log::Warningf("[CircleData] The list \"{}\" is not a list; it is left empty.", name);
        // Counted as one so that Validate refuses the table, although no single level was looked
        // at.
        out.dropped = 1;
        return out;
    }
    if (it->size() > CircleData::kMaxLevelsPerList) {
        engine::Log::Warningf("[CircleData] The list \"{}\" holds {} levels, more than {}; it is left empty.", name,
                              it->size(), CircleData::kMaxLevelsPerList);
        // Nothing is truncated: a list of 101 levels yields no levels and 101 dropped, not the
        // first 100.
        out.dropped = static_cast<int>(it->size());
        return out;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        // The try sits inside the loop so that one bad level does not end the list. Later levels
        // move up: if level 1 of 0, 1 and 2 is dropped, level 2 ends up at index 1.
        try {
            out.levels.push_back(ReadLevel((*it)[i]));
        } catch (const std::exception& e) {
            ++out.dropped;
            engine::Log::Warningf("[CircleData] Level {} of \"{}\" dropped: {}", i, name, e.what());
        }
    }
    return out;
}

std::optional<Json> ParseObject(std::string_view text) {
    Json doc = engine::JsonInput::Parse<Json>(text, "The board-level table");
    // Text that does not parse arrives as a discarded value, and a valid array or number is
    // refused here as well.
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

}  // namespace

const std::vector<CircleLevel>& CircleData::List(int difficulty) const {
    switch (difficulty) {
        case 1: return medium;
        case 2: return hard;
        case 3: return veryHard;
        default: return easy;
    }
}

std::vector<CircleLevel>& CircleData::List(int difficulty) {
    // The cast only takes off the const added on this same line, as the object is not const in
    // this overload. Both overloads thus share one switch.
    return const_cast<std::vector<CircleLevel>&>(static_cast<const CircleData&>(*this).List(difficulty));
}

std::optional<CircleData> CircleData::Parse(std::string_view text, const CircleData* fallback) {
    const std::optional<Json> doc = ParseObject(text);
    if (!doc) {
        engine::Log::Warning("[CircleData] The board levels are not a JSON object.");
        return std::nullopt;
    }
    CircleData data;
    for (int d = 0; d < kDifficultyCount; ++d) {
        ListResult list = ReadList(*doc, kListNames[d]);
        data.List(d) = std::move(list.levels);
        // Each list is decided on its own: a table with three good hard levels and no easy ones
        // keeps its hard list and takes the fallback's easy list. When the fallback has nothing
        // either, the list stays empty without a warning.
        if (!data.List(d).empty() || !fallback || fallback->List(d).empty()) continue;
        engine::Log::Warningf("[CircleData] No usable level in \"{}\"; the built-in ones are used.", kListNames[d]);
        data.List(d) = fallback->List(d);
    }
    return data;
}

bool CircleData::Validate(std::string_view text) {
    const std::optional<Json> doc = ParseObject(text);
    if (!doc) return false;
    size_t levels = 0;
    for (const char* name : kListNames) {
        ListResult list = ReadList(*doc, name);
        // One dropped record anywhere is enough to refuse, even where Parse would still have found
        // usable levels.
        if (list.dropped > 0) return false;
        levels += list.levels.size();
    }
    // An empty object drops nothing, so it has to be refused here for holding no level.
    return levels > 0;
}

std::shared_ptr<const CircleData> CircleData::BuiltIn() {
    static const std::shared_ptr<const CircleData> table = [] {
        const std::optional<std::string> text = engine::Resources::LoadText(kCircleLevelsResource);
        // Parsed without a fallback: the fallback would be this very table, whose static
        // initialisation is still running.
        std::optional<CircleData> parsed = text ? Parse(*text) : std::nullopt;
        if (!parsed) ContractBroken("[CircleData] The built-in board levels could not be read.");
        return std::make_shared<const CircleData>(parsed.value_or(CircleData{}));
    }();
    return table;
}

bool CircleData::LoadIntoGameManager(const std::string& text) {
    std::optional<CircleData> parsed = Parse(text, BuiltIn().get());
    // The manager is touched only after a successful parse, so a failed load leaves its current
    // table in place.
    if (!parsed) return false;
    GameManager* manager = GameManager::Instance();
    if (!manager) return false;
    manager->circleData = std::make_shared<CircleData>(std::move(*parsed));
    return true;
}
