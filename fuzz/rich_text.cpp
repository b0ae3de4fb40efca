// Rich-text markup of shown texts (translations, remote texts): every span keeps text of the
// input, and plain mode gives the text back as it is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/engine/render/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    size_t shown = 0;
    for (const engine::StyledSpan& span : engine::ParseRichText(text, 40, false, true)) shown += span.text.size();
    if (shown > text.size()) __builtin_trap();
    std::string plain;
    for (const engine::StyledSpan& span : engine::ParseRichText(text, 40, false, false)) plain += span.text;
    if (plain != text) __builtin_trap();
    engine::Color color;
    engine::ParseRichColor(text, color);
    engine::Log::Info(text);  // the console strips the same markup
    return 0;
}
