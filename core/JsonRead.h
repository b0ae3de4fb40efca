#pragma once
// Strict readers for the game's JSON records (remote configuration and data assets). A
// field that is missing or null keeps the record's value; a field of the wrong kind or out
// of range throws std::invalid_argument, so the caller keeps its previous good record.
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonInput.h"

namespace JsonRead {

using Json = nlohmann::ordered_json;

[[noreturn]] inline void Fail(std::string_view what, std::string_view expected) {
    throw std::invalid_argument(std::string(what) + ": expected " + std::string(expected));
}

inline int Int32(const Json& j, std::string_view what) {
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) Fail(what, "a 32-bit integer");
        if (v < INT32_MIN || v > INT32_MAX) Fail(what, "a 32-bit integer");
        return static_cast<int>(v);
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX) return static_cast<int>(d);
    }
    Fail(what, "a 32-bit integer");
}

inline float Float(const Json& j, std::string_view what) {
    if (!j.is_number()) Fail(what, "a number");
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Fail(what, "a finite 32-bit number");
    return static_cast<float>(d);
}

inline bool Bool(const Json& j, std::string_view what) {
    if (!j.is_boolean()) Fail(what, "true or false");
    return j.get<bool>();
}

inline std::string String(const Json& j, std::string_view what) {
    if (!j.is_string()) Fail(what, "a text");
    return j.get<std::string>();
}

inline std::vector<int> Int32List(const Json& j, std::string_view what) {
    if (!j.is_array()) Fail(what, "a list of whole numbers");
    std::vector<int> out;
    out.reserve(j.size());
    for (const auto& e : j) out.push_back(Int32(e, what));
    return out;
}

inline const Json& Object(const Json& j, std::string_view what) {
    if (!j.is_object()) Fail(what, "an object");
    return j;
}

// Reads field `name` of object j into target when present and not null.
template <typename T, typename Reader>
void Field(const Json& j, const char* name, T& target, Reader read) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    target = read(*it, name);
}
inline void Field(const Json& j, const char* name, int& target) { Field(j, name, target, Int32); }
inline void Field(const Json& j, const char* name, float& target) { Field(j, name, target, Float); }
inline void Field(const Json& j, const char* name, bool& target) { Field(j, name, target, Bool); }
inline void Field(const Json& j, const char* name, std::string& target) { Field(j, name, target, String); }
inline void Field(const Json& j, const char* name, std::vector<int>& target) { Field(j, name, target, Int32List); }

}  // namespace JsonRead

namespace JsonRead {

// Parses outside text; throws on malformed text or text nested too deep to walk safely.
inline Json Document(std::string_view text) {
    if (!engine::JsonInput::WithinDepth(text)) {
        throw std::invalid_argument("nested deeper than " + std::to_string(engine::JsonInput::kMaxDepth) + " levels");
    }
    return Json::parse(text.begin(), text.end());
}

// Parses a whole record from text; throws on malformed text or a field of the wrong kind.
template <typename T>
T Parse(std::string_view text) {
    return Document(text).template get<T>();
}

}  // namespace JsonRead
