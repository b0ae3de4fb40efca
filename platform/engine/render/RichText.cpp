/*
 * Splits marked-up text into spans of one style each. ParseRichText looks for an opening angle
 * bracket, gives the text up to the next closing one to ParseTag, and keeps one stack per tag
 * kind. The stack tops, or the base style where a stack is empty, style the text that follows.
 * Since the stacks are separate, tags of different kinds may close in any order.
 */
#include "platform/engine/render/RichText.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace engine {

namespace {

enum class TagKind { Bold, Color, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    int size = 0;
};

std::string_view Unquote(std::string_view v) {
    // Only a matching pair is removed. The length test keeps a lone quote from matching itself.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// Takes the text between the brackets. Names must match exactly, in lower case and without spaces,
// and nullopt makes the caller keep the tag as plain text.
std::optional<Tag> ParseTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        if (body == "b") tag.kind = TagKind::Bold;
        else if (body == "color") tag.kind = TagKind::Color;
        else if (body == "size") tag.kind = TagKind::Size;
        else return std::nullopt;
        return tag;
    }
    if (body == "b") {
        tag.kind = TagKind::Bold;
        return tag;
    }
    size_t eq = body.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view name = body.substr(0, eq), value = Unquote(body.substr(eq + 1));
    if (name == "color") {
        tag.kind = TagKind::Color;
        if (!ParseRichColor(value, tag.color)) return std::nullopt;
        return tag;
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        int n = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The number must fill the whole value, so 20px is rejected, as are zero, negative and
        // overflowing numbers.
        if (ec != std::errc() || ptr != value.data() + value.size() || n <= 0) return std::nullopt;
        // Larger sizes are capped, not refused: 600 becomes 512.
        tag.size = std::min(n, 512);
        return tag;
    }
    return std::nullopt;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Leaves out untouched when it returns false. Colour names are matched in lower case only.
bool ParseRichColor(std::string_view v, Color& out) {
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        // At most eight hex digits get through, so the value built below fits in 32 bits.
        if (v.size() != 3 && v.size() != 6 && v.size() != 8) return false;
        unsigned value = 0;
        for (char c : v) {
            int d = HexDigit(c);
            if (d < 0) return false;
            value = value * 16 + static_cast<unsigned>(d);
        }
        if (v.size() == 3) {
            // Multiplying by 17 doubles a hex digit, 15 to 255 and 8 to 136, so f80 becomes
            // ff8800.
            unsigned r = (value >> 8) & 15, g = (value >> 4) & 15, b = value & 15;
            out = Color::Hex((r * 17) << 16 | (g * 17) << 8 | (b * 17));
        } else {
            out = Color::Hex(value, v.size() == 8);
        }
        return true;
    }
    struct Named {
        std::string_view name;
        unsigned rgb;
    };
    static constexpr Named kNames[] = {{"white", 0xFFFFFF}, {"black", 0x000000}, {"red", 0xFF0000},
                                       {"green", 0x008000}, {"lime", 0x00FF00},  {"blue", 0x0000FF},
                                       {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"grey", 0x808080},
                                       {"gray", 0x808080},  {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF}};
    for (const Named& n : kNames) {
        if (n.name == v) {
            out = Color::Hex(n.rgb);
            return true;
        }
    }
    return false;
}

std::vector<StyledSpan> ParseRichText(std::string_view text, int baseSize, bool baseBold, bool rich) {
    std::vector<StyledSpan> spans;
    StyledSpan current{{}, baseSize, baseBold, false, {}};
    // Plain mode yields one span even for empty text, while rich mode yields none.
    if (!rich) {
        current.text = std::string(text);
        spans.push_back(std::move(current));
        return spans;
    }
    std::vector<int> boldStack, sizeStack;
    std::vector<std::optional<Color>> colorStack;
    // Must run before a stack changes, so that pending text keeps the style it was written in.
    // Empty runs add no span.
    auto flush = [&] {
        if (!current.text.empty()) spans.push_back(current);
        current.text.clear();
    };
    // Closing an inner tag brings back the outer value: after size 20 inside size 40 the size is
    // 40 again. When no colour is open, color keeps its old value, so readers must check hasColor.
    auto apply = [&] {
        current.bold = baseBold || !boldStack.empty();
        current.size = sizeStack.empty() ? baseSize : sizeStack.back();
        current.hasColor = !colorStack.empty();
        if (current.hasColor) current.color = *colorStack.back();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            std::optional<Tag> tag;
            if (close != std::string_view::npos) tag = ParseTag(text.substr(i + 1, close - i - 1));
            bool handled = false;
            if (tag && !tag->closing) {
                flush();
                if (tag->kind == TagKind::Bold) boldStack.push_back(1);
                if (tag->kind == TagKind::Size) sizeStack.push_back(tag->size);
                if (tag->kind == TagKind::Color) colorStack.push_back(tag->color);
                handled = true;
            } else if (tag && tag->closing) {
                auto pop = [&](auto& stack) {
                    if (stack.empty()) return false;
                    stack.pop_back();
                    return true;
                };
                // Checked before flushing, because an unmatched closing tag stays in the text and
                // must not split the span.
                bool popped = tag->kind == TagKind::Bold   ? !boldStack.empty()
                              : tag->kind == TagKind::Size ? !sizeStack.empty()
                                                           : !colorStack.empty();
                if (popped) {
                    flush();
                    if (tag->kind == TagKind::Bold) pop(boldStack);
                    if (tag->kind == TagKind::Size) pop(sizeStack);
                    if (tag->kind == TagKind::Color) pop(colorStack);
                    handled = true;
                }
            }
            if (handled) {
                apply();
                i = close + 1;
                continue;
            }
        }
        // A bracket that starts no accepted tag is kept as one character and scanning resumes
        // right after it, so a real tag further on is still found.
        current.text.push_back(text[i]);
        ++i;
    }
    flush();
    return spans;
}

}  // namespace engine
