/*
 * Produces finished label text from a text id and a list of number strings. The text comes from
 * LocalizationManager; its number tokens are first rewritten as indexed placeholders, then filled
 * by a strict formatter that walks the template and hands each brace item to a helper. If that
 * formatter rejects the template, plain search and replace takes over, so a malformed translation
 * still shows something. Nothing is kept here between calls: the current language and its texts
 * live in the manager.
 */
#include "core/localization/Language.h"

#include <cctype>
#include <optional>

#include "core/localization/LocalizationManager.h"

namespace {

// The word must already be lower case, since only the text side is lowered. `at` must not exceed
// the text's size, or the unsigned subtraction would wrap.
bool StartsWithNoCase(std::string_view text, size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        // UTF-8 bytes above 127 can be negative as plain char, which tolower does not accept,
        // hence the cast.
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    }
    return true;
}

// Length of the number token at `at` ("{n}", "{num}", "{number}", "%d"), 0 when none.
size_t NumberTokenAt(std::string_view text, size_t at) {
    if (StartsWithNoCase(text, at, "%d")) return 2;
    for (std::string_view word : {"{number}", "{num}", "{n}"}) {
        if (StartsWithNoCase(text, at, word)) return word.size();
    }
    return 0;
}

// Counts the UTF-8 bytes that are not continuation bytes (10xxxxxx), so "é" is two bytes but
// counts as one.
size_t CodePoints(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// One "{index[,alignment][:format]}" item starting after the '{' at `pos`; advances pos past
// the closing brace. None when the item is malformed or its index has no number.
std::optional<std::string> FormatItem(std::string_view f, size_t& pos, const std::vector<std::string>& args) {
    size_t i = pos;
    if (i >= f.size() || !std::isdigit(static_cast<unsigned char>(f[i]))) return std::nullopt;
    size_t index = 0;
    while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) {
        index = index * 10 + static_cast<size_t>(f[i] - '0');
        // Checked after each digit so that a long index cannot overflow. An index equal to the
        // size gets through here and is refused at the closing brace.
        if (index > args.size()) return std::nullopt;
        ++i;
    }
    while (i < f.size() && f[i] == ' ') ++i;
    int alignment = 0;
    if (i < f.size() && f[i] == ',') {
        ++i;
        while (i < f.size() && f[i] == ' ') ++i;
        const bool left = i < f.size() && f[i] == '-';
        if (left) ++i;
        if (i >= f.size() || !std::isdigit(static_cast<unsigned char>(f[i]))) return std::nullopt;
        while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) {
            alignment = alignment * 10 + (f[i] - '0');
            // Stops a long digit run before it overflows int and bounds the padding: 1000 is
            // accepted, 1001 is not.
            if (alignment > 1000) return std::nullopt;
            ++i;
        }
        while (i < f.size() && f[i] == ' ') ++i;
        if (left) alignment = -alignment;
    }
    if (i < f.size() && f[i] == ':') {
        // A format for a text argument changes nothing; skip it (braces in it must be doubled).
        ++i;
        while (i < f.size() && f[i] != '}') {
            if (f[i] == '{') {
                if (i + 1 < f.size() && f[i + 1] == '{') {
                    i += 2;
                    continue;
                }
                return std::nullopt;
            }
            ++i;
        }
    }
    if (i >= f.size() || f[i] != '}' || index >= args.size()) return std::nullopt;
    // pos moves only on success; a refused item leaves it just after the opening brace.
    pos = i + 1;
    const std::string& value = args[index];
    const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    const size_t length = CodePoints(value);
    // A value wider than the field is returned whole, and returning here keeps the subtraction
    // below from wrapping. With "42", "{0,5}" gives three spaces and then 42, while "{0,-5}" puts
    // the spaces after it.
    if (length >= width) return value;
    const std::string pad(width - length, ' ');
    return alignment < 0 ? value + pad : pad + value;
}

std::optional<std::string> CompositeFormat(std::string_view f, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(f.size() + 16);
    size_t pos = 0;
    while (pos < f.size()) {
        const char c = f[pos];
        if (c == '}') {
            if (pos + 1 < f.size() && f[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            ++pos;
            continue;
        }
        if (pos + 1 < f.size() && f[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }
        ++pos;
        std::optional<std::string> item = FormatItem(f, pos, args);
        // One bad item discards all output built so far, so the fallback starts again from the
        // untouched template.
        if (!item) return std::nullopt;
        out += *item;
    }
    return out;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted value, so a value that contains the pattern is not
    // expanded again and the loop ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

// Numbers the tokens in reading order: "Wave {n} of %d" becomes "Wave {0} of {1}". Other
// characters, including braces that form no token, are copied as they are.
std::string Language::NumberTokensToPlaceholders(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    int next = 0;
    for (size_t i = 0; i < text.size();) {
        if (size_t length = NumberTokenAt(text, i)) {
            out += '{' + std::to_string(next++) + '}';
            i += length;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string Language::SafeFormatWithNumbers(std::string_view format, const std::vector<std::string>& numbers) {
    if (format.empty() || numbers.empty()) return std::string(format);
    if (std::optional<std::string> formatted = CompositeFormat(format, numbers)) return *formatted;
    std::string text(format);
    // Reached when strict formatting fails: "} {0}" with "7" is refused for its lone brace and
    // becomes "} 7" here.
    for (size_t i = 0; i < numbers.size(); ++i) ReplaceAll(text, '{' + std::to_string(i) + '}', numbers[i]);
    return text;
}

std::string Language::GetText(WordIDs wordID) {
    LocalizationManager* manager = LocalizationManager::Instance();
    return manager ? manager->GetText(wordID) : std::string();
}

std::string Language::GetText(WordIDs wordID, const std::vector<std::string>& numbers) {
    std::string text = GetText(wordID);
    if (numbers.empty()) return text;
    return SafeFormatWithNumbers(NumberTokensToPlaceholders(text), numbers);
}

void Language::SetCurrentLanguage(SupportedLanguages language) {
    if (LocalizationManager* manager = LocalizationManager::Instance()) manager->SetCurrentLanguage(language);
}

SupportedLanguages Language::CurrentLanguage() {
    LocalizationManager* manager = LocalizationManager::FindInstance();
    // Without a manager the result is the zero value, which equals no supported language.
    return manager ? manager->CurrentLanguage() : SupportedLanguages{};
}
