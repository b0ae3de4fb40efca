/*
 * Holds a JSON tree that scripts how service calls answer, and hands out one CallScript per call.
 * Load or Parse builds the tree, Next and NextFor look up the entry for a service, optionally for
 * one unit, and Take turns it into a CallScript. Where an entry is a list, cursors_ remembers how
 * far it has been played, so lookups of calls change state while Value and ValueFor do not. Set,
 * SetFor and Merge edit the tree at run time and forget the positions they affect. Missing entries
 * give a default CallScript.
 */
#include "platform/services/ServiceScript.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Files.h"
#include "platform/engine/JsonInput.h"
#include "platform/engine/Log.h"

namespace engine::services {
namespace {

using nlohmann::json;

// Upper limit in seconds for a scripted delay.
constexpr double kMaxDelay = 3600.0;

std::optional<Outcome> ParseOutcome(std::string_view text) {
    if (text == "succeed") return Outcome::Succeed;
    if (text == "fail") return Outcome::Fail;
    if (text == "late") return Outcome::Late;
    if (text == "never") return Outcome::Never;
    return std::nullopt;
}

// An entry is an object, or a bare outcome word as shorthand.
CallScript FromEntry(const json& entry) {
    CallScript call;
    if (entry.is_string()) {
        if (auto o = ParseOutcome(entry.get<std::string>())) call.outcome = *o;
        else Log::Warningf("[Services] unknown outcome \"{}\"; the call succeeds", entry.get<std::string>());
        return call;
    }
    if (!entry.is_object()) return call;
    // The whole entry is kept, so extra keys travel with the call and ToEntry can write them back.
    call.fields = entry;
    if (auto it = entry.find("outcome"); it != entry.end()) {
        const auto o = it->is_string() ? ParseOutcome(it->get<std::string>()) : std::nullopt;
        if (o) call.outcome = *o;
        else Log::Warningf("[Services] unknown outcome {}; the call succeeds", it->dump());
    }
    if (auto it = entry.find("code"); it != entry.end() && it->is_number_integer()) {
        // Clamped before narrowing, so 3000000000 becomes 2147483647 instead of wrapping to a
        // negative code.
        call.code = static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), INT32_MIN, INT32_MAX));
    }
    if (auto it = entry.find("delay"); it != entry.end() && it->is_number()) {
        const double d = it->get<double>();
        // A delay of -2 becomes 0 and 7200 becomes 3600. A value that is not finite leaves the
        // delay unset, so the caller's usual one applies.
        if (std::isfinite(d)) call.delay = std::clamp(d, 0.0, kMaxDelay);
    }
    return call;
}

json ToEntry(const CallScript& call) {
    // Starts from the extra fields and then overwrites the known keys, so the typed members win
    // over stale copies in fields. An unset delay is erased for the same reason.
    json entry = call.fields.is_object() ? call.fields : json::object();
    entry["outcome"] = OutcomeName(call.outcome);
    entry["code"] = call.code;
    if (call.delay) entry["delay"] = *call.delay;
    else entry.erase("delay");
    return entry;
}

}  // namespace

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Succeed: return "succeed";
        case Outcome::Fail: return "fail";
        case Outcome::Late: return "late";
        case Outcome::Never: return "never";
    }
    return "succeed";
}

CallScript CallScript::Succeed(std::optional<double> delay) {
    CallScript c;
    c.delay = delay;
    return c;
}

CallScript CallScript::Fail(int code, std::optional<double> delay) {
    CallScript c;
    c.outcome = Outcome::Fail;
    c.code = code;
    c.delay = delay;
    return c;
}

CallScript CallScript::Late(double delay) {
    CallScript c;
    c.outcome = Outcome::Late;
    c.delay = delay;
    return c;
}

CallScript CallScript::Never() {
    CallScript c;
    c.outcome = Outcome::Never;
    return c;
}

double CallScript::DelayOr(double usualDelay) const {
    // An explicit delay wins for any outcome, zero included. The late delay applies only when the
    // script names no time of its own.
    if (delay) return *delay;
    return outcome == Outcome::Late ? kLateDelay : usualDelay;
}

CallScript CallScript::With(std::string_view key, nlohmann::json value) const {
    // Works on a copy, so one base script can be extended in several ways.
    CallScript copy = *this;
    if (!copy.fields.is_object()) copy.fields = json::object();
    copy.fields[std::string(key)] = std::move(value);
    return copy;
}

// Anything but an object is replaced by an empty one, which the keyed access in Set and SetValue
// relies on.
ServiceScript::ServiceScript(json root) : root_(root.is_object() ? std::move(root) : json::object()) {}

std::optional<ServiceScript> ServiceScript::Parse(std::string_view text, std::string* error) {
    // Depth is checked on the raw text, before the parser builds a tree from it.
    if (!JsonInput::WithinDepth(text)) {
        if (error) *error = "nested deeper than " + std::to_string(JsonInput::kMaxDepth) + " levels";
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad input comes back as a discarded value.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        if (error) *error = "the top level is not an object";
        return std::nullopt;
    }
    return ServiceScript(std::move(root));
}

ServiceScript ServiceScript::Load(const std::optional<std::filesystem::path>& file) {
    const bool given = file.has_value() && !file->empty();
    const std::filesystem::path path = given ? *file : DataFolder::File("services.json");
    std::string text;
    if (!Files::ReadAllText(path, text)) {
        // Only a file that was asked for by name earns a warning; the default services.json may
        // simply be absent.
        if (given) Log::Warningf("[Services] cannot read {}; using the default answers", path.string());
        return ServiceScript();
    }
    std::string error;
    auto script = Parse(text, &error);
    if (!script) {
        Log::Warningf("[Services] {} is {}; using the default answers", path.string(), error);
        return ServiceScript();
    }
    Log::Infof("[Services] script loaded from {}", path.string());
    return std::move(*script);
}

// Returns a pointer into root_, or null as soon as a key is missing or a step is not an object.
// Use it before the tree is changed again.
const json* ServiceScript::Find(std::initializer_list<std::string_view> path) const {
    const json* node = &root_;
    for (std::string_view key : path) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

CallScript ServiceScript::Take(const json* entry, const std::string& cursorKey) {
    if (entry == nullptr) return CallScript();
    if (!entry->is_array()) return FromEntry(*entry);
    if (entry->empty()) return CallScript();
    size_t& cursor = cursors_[cursorKey];
    // A list is played in order and its last element then repeats. For [fail, succeed] the cursor
    // goes 0, 1, 2 and the index 0, 1, 1, so later calls keep succeeding.
    const size_t index = std::min(cursor, entry->size() - 1);
    if (cursor < entry->size()) ++cursor;
    return FromEntry((*entry)[index]);
}

CallScript ServiceScript::Next(std::string_view service, std::string_view call) {
    return Take(Find({service, call}), std::string(service) + "/" + std::string(call));
}

CallScript ServiceScript::NextFor(std::string_view service, std::string_view unit, std::string_view call) {
    // A unit's own entry has its own cursor. Units without one share the service-wide list: if two
    // of them call a list of [fail, succeed], the first caller fails and the second succeeds.
    if (const json* entry = Find({service, "units", unit, call})) {
        return Take(entry, std::string(service) + "/" + std::string(unit) + "/" + std::string(call));
    }
    return Next(service, call);
}

json ServiceScript::Value(std::string_view service, std::string_view key, json fallback) const {
    const json* v = Find({service, key});
    return v == nullptr || v->is_null() ? fallback : *v;
}

json ServiceScript::ValueFor(std::string_view service, std::string_view unit, std::string_view key,
                             json fallback) const {
    // A null counts as missing here, so the lookup moves on to the service-wide value and then to
    // the fallback.
    if (const json* v = Find({service, "units", unit, key}); v != nullptr && !v->is_null()) return *v;
    return Value(service, key, std::move(fallback));
}

void ServiceScript::Set(std::string_view service, std::string_view call, const CallScript& script) {
    root_[std::string(service)][std::string(call)] = ToEntry(script);
    // Drops the position in the replaced list, so a list put here later starts from its first
    // element.
    cursors_.erase(std::string(service) + "/" + std::string(call));
}

void ServiceScript::SetFor(std::string_view service, std::string_view unit, std::string_view call,
                           const CallScript& script) {
    root_[std::string(service)]["units"][std::string(unit)][std::string(call)] = ToEntry(script);
    cursors_.erase(std::string(service) + "/" + std::string(unit) + "/" + std::string(call));
}

void ServiceScript::SetValue(std::string_view service, std::string_view key, json value) {
    root_[std::string(service)][std::string(key)] = std::move(value);
}

void ServiceScript::Merge(const json& patch) {
    // Merge patch rules apply: a null in the patch removes the key, and arrays are replaced whole
    // rather than joined. A patch that is not an object replaces the entire root, hence the check
    // below.
    root_.merge_patch(patch);
    if (!root_.is_object()) root_ = json::object();
    // Lists may have changed anywhere in the tree, so they all start over.
    cursors_.clear();
}

}  // namespace engine::services
