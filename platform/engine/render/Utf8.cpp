/*
 * Converts between UTF-8 bytes and code points. Next does the decoding and validation, and Decode
 * and Length loop over it, so both count malformed input alike; Append does the encoding for
 * Encode. Next moves i forward by at least one whenever input remains, which is what ends those
 * loops.
 */
#include "platform/engine/render/Utf8.h"

namespace engine::utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

char32_t Next(std::string_view s, size_t& i) {
    // An encoded NUL also returns 0, so callers must test i for the end.
    if (i >= s.size()) return 0;
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    // Covers a stray continuation byte, an invalid lead and a sequence cut off by the end of the
    // text. One byte is skipped.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return kReplacement;
    }
    // Keeps the payload bits of the lead byte. E2 82 AC starts with 2, becomes 0x82 and ends as
    // 0x20AC.
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char bk = byte(i + k);
        if ((bk & 0xC0) != 0x80) {
            i += k;  // resynchronise at the offending byte
            return kReplacement;
        }
        cp = (cp << 6) | (bk & 0x3F);
    }
    i += extra + 1;
    // Smallest value allowed per length, which rejects overlong forms: C0 80 decodes to 0, below
    // 0x80.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

void Append(std::string& out, char32_t cp) {
    // Surrogates and out-of-range values are replaced, so the output stays valid UTF-8.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

std::string Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) Append(out, cp);
    return out;
}

size_t Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) Next(text, i);
    return n;
}

}  // namespace engine::utf8
