#pragma once
// Minimal UTF-8 helpers. Malformed bytes decode to U+FFFD, so outside text never breaks layout.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Decodes the code point at text[i] and advances i past it.
char32_t Next(std::string_view text, size_t& i);
void Append(std::string& out, char32_t cp);
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
// Number of code points.
size_t Length(std::string_view text);

}  // namespace engine::utf8
