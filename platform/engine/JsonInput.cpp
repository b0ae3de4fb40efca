/*
 * Measures bracket nesting in one pass over the raw text, without recursion, and logs refusals.
 */
#include "platform/engine/JsonInput.h"

#include "platform/engine/Log.h"

namespace engine::JsonInput {

bool WithinDepth(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // An escape covers just the next character, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > limit) return false;
                break;
            case ']':
            case '}':
                // Stray closers must not take depth below zero, or they would buy extra levels:
                // with limit 1, "]][[" is refused at the last bracket.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

void ReportTooDeep(std::string_view what) {
    Log::Warningf("[Json] {} is nested deeper than {} levels; it is refused", what, kMaxDepth);
}

}  // namespace engine::JsonInput
