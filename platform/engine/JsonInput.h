#pragma once
// The one way outside JSON (files, remote values, scripts) is parsed. Text nested deeper than
// kMaxDepth is refused before the parser sees it: everything that later walks a document
// (dumping, comparing, converting) recurses, and a few hundred kilobytes of brackets would
// otherwise overflow the stack.
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::JsonInput {

inline constexpr int kMaxDepth = 64;

// True when no array or object in text lies deeper than limit. Brackets inside strings do not
// count; the text need not be valid JSON.
bool WithinDepth(std::string_view text, int limit = kMaxDepth);

// Logs the one line that says what was refused.
void ReportTooDeep(std::string_view what);

// The parsed document, or a discarded value when the text is not JSON or is nested too deep
// (the latter with one log line naming what). Never throws.
template <typename J = nlohmann::json>
J Parse(std::string_view text, std::string_view what) {
    if (!WithinDepth(text)) {
        ReportTooDeep(what);
        return J(J::value_t::discarded);
    }
    return J::parse(text.begin(), text.end(), nullptr, false);
}

}  // namespace engine::JsonInput
