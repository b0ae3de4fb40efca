/*
 * Reads the challenge levels and bosses from two JSON assets into records, checking sizes and
 * ranges on the way. The small readers report bad data by exception, and the two list readers
 * catch it per entry, so one broken entry costs a warning and not the whole asset. Positions in
 * both lists carry meaning, which is why broken challenges and bosses keep their place. The
 * accessors at the end load each asset once, on first use.
 */
#include "gameplay/challenge/ChallengeData.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/JsonInput.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

// The shortest list decides: with 5 knife counts, 4 rotations and 6 layouts, only 4 stages have
// all three parts.
int Challenge::StageCount() const {
    return static_cast<int>(std::min({totalKnife.size(), rotation.size(), randomLevels.size()}));
}

namespace challenge_data {

using JsonRead::Json;

namespace {

constexpr const char* kLevelsAsset = "ChallengeLevels";
constexpr const char* kBossesAsset = "ChallengeBosses";

// Returns a reference into j, so j must outlive its use. Fail has to leave by exception, since the
// lines after it use the iterator and the size as valid.
const Json& List(const Json& j, const char* name, int atLeast, int atMost) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_array()) JsonRead::Fail(name, "a list");
    const int size = static_cast<int>(it->size());
    if (size < atLeast || size > atMost)
        JsonRead::Fail(name, std::to_string(atLeast) + " to " + std::to_string(atMost) + " entries");
    return *it;
}

// A missing or null list means no angles and is not an error; a value of another type or an
// overlong list is.
std::vector<float> Angles(const Json& j, const char* name) {
    std::vector<float> out;
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return out;
    if (!it->is_array() || it->size() > static_cast<size_t>(kMaxAngles)) JsonRead::Fail(name, "a short list of angles");
    for (const Json& a : *it) out.push_back(JsonRead::Float(a, name));
    return out;
}

RotationVariation Rotation(const Json& j) {
    JsonRead::Object(j, "rotation");
    RotationVariation r;
    JsonRead::Field(j, "time", r.time);
    JsonRead::Field(j, "z", r.z);
    if (r.time < 0) JsonRead::Fail("time", "a duration of 0 s or more");
    std::string curve;
    JsonRead::Field(j, "curve", curve);
    r.curve = Circle::CurveFromName(curve);
    return r;
}

LevelVariation Layout(const Json& j) {
    JsonRead::Object(j, "randomLevels");
    LevelVariation l;
    JsonRead::Field(j, "applePosibility", l.applePosibility);
    // An out-of-range chance is pulled to the nearest limit and does not reject the record, so 1.4
    // becomes 1.
    l.applePosibility = std::clamp(l.applePosibility, 0.0f, 1.0f);
    l.AppleAngles = Angles(j, "AppleAngles");
    l.KnifeAngles = Angles(j, "KnifeAngles");
    return l;
}

// Problems with the document as a whole end in a warning and an empty array, so the callers' loops
// simply run zero times. The list is returned as a copy, because doc ends with this function.
Json Parse(std::string_view text, const char* asset, const char* key) {
    Json doc = engine::JsonInput::Parse<Json>(text, std::string("The data asset ") + asset);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains(key) || !doc[key].is_array()) {
        engine::Log::Warningf("[ChallengeData] {} holds no list \"{}\".", asset, key);
        return Json::array();
    }
    return doc[key];
}

std::string Text(const Json& j, const char* name) {
    std::string value;
    JsonRead::Field(j, name, value);
    if (value.empty()) JsonRead::Fail(name, "a non-empty text");
    return value;
}

std::string Loaded(const char* asset) {
    const auto text = engine::Resources::LoadData(asset);
    if (!text) engine::Log::Warningf("[ChallengeData] The data asset {} is missing.", asset);
    return text ? *text : std::string();
}

}  // namespace

// Each list must hold at least the given number of stages, so a record that passes has a
// StageCount of no less than that. Longer lists are accepted up to kMaxEntries.
Challenge ReadRecord(const Json& j, int stages) {
    JsonRead::Object(j, "record");
    Challenge c;
    for (const Json& n : List(j, "totalKnife", stages, kMaxEntries)) {
        const int knives = JsonRead::Int32(n, "totalKnife");
        // The count must stay below kMaxKnives, so a board's full capacity is already refused.
        if (knives < 1 || knives >= Circle::kMaxKnives) JsonRead::Fail("totalKnife", "1 to 15 knives");
        c.totalKnife.push_back(knives);
    }
    for (const Json& r : List(j, "rotation", stages, kMaxEntries)) c.rotation.push_back(Rotation(r));
    for (const Json& l : List(j, "randomLevels", stages, kMaxEntries)) c.randomLevels.push_back(Layout(l));
    return c;
}

std::vector<BoardSet> ReadBoardSets(std::string_view text) {
    std::vector<BoardSet> sets;
    for (const Json& entry : Parse(text, kLevelsAsset, "challenges")) {
        BoardSet set;
        try {
            JsonRead::Object(entry, "challenge");
            set.name = Text(entry, "name");
            set.look = Text(entry, "look");
            for (const Json& r : List(entry, "records", 1, kMaxRecords)) {
                try {
                    // The record is appended only after it was read completely. A failure drops
                    // this record alone, and the later ones move up by one place.
                    set.records.push_back(ReadRecord(r, kOrdinaryStages));
                } catch (const std::exception& e) {
                    engine::Log::Warningf("[ChallengeData] A record of {} was left out: {}", set.name, e.what());
                }
            }
        } catch (const std::exception& e) {
            // Reached when the name, the look or the record list itself is bad. Fields read before
            // the failure stay set, but the entry has no records.
            engine::Log::Warningf("[ChallengeData] A challenge was left empty: {}", e.what());
        }
        // Challenges are picked by position: a broken one stays as an empty entry.
        sets.push_back(std::move(set));
        // Entries beyond the known number of challenges are not read.
        if (static_cast<int>(sets.size()) == kChallengeCount) break;
    }
    return sets;
}

std::vector<BossRecord> ReadBosses(std::string_view text) {
    std::vector<BossRecord> bosses;
    for (const Json& entry : Parse(text, kBossesAsset, "bosses")) {
        BossRecord boss;
        try {
            JsonRead::Object(entry, "boss");
            boss.bossId = Text(entry, "bossId");
            boss.bossName = Text(entry, "bossName");
            boss.look = Text(entry, "look");
            // A missing board is passed on as null, which ReadRecord rejects, so a boss without a
            // board counts as broken.
            boss.board = ReadRecord(entry.value("board", Json()), kBossStages);
        } catch (const std::exception& e) {
            engine::Log::Warningf("[ChallengeData] A challenge boss was left out: {}", e.what());
            // Clears what was read before the failure, so a boss is either complete or entirely
            // empty. The empty one is still added below, which keeps later bosses at their own
            // positions.
            boss = {};
        }
        bosses.push_back(std::move(boss));
        if (static_cast<int>(bosses.size()) == kChallengeCount) break;
    }
    return bosses;
}

// The static is filled on the first call and kept for the rest of the run, so the reference stays
// valid and a failed load is not tried again.
const std::vector<BoardSet>& BoardSets() {
    static const std::vector<BoardSet> sets = ReadBoardSets(Loaded(kLevelsAsset));
    return sets;
}

// Loaded once in the same way, independently of the board sets.
const std::vector<BossRecord>& Bosses() {
    static const std::vector<BossRecord> bosses = ReadBosses(Loaded(kBossesAsset));
    return bosses;
}

}  // namespace challenge_data
