#pragma once
// The rich-text subset: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <b>, <size=N> and
// their closing tags. A tag that is not understood, or a closing tag with nothing open, is
// kept as text. Tags left open run to the end.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct StyledSpan {
    std::string text;
    int size = 0;
    bool bold = false;
    bool hasColor = false;
    Color color;
};

// With rich off the whole text is one span in the base style.
std::vector<StyledSpan> ParseRichText(std::string_view text, int baseSize, bool baseBold, bool rich);
// "#RGB", "#RRGGBB", "#RRGGBBAA" or a few common names.
bool ParseRichColor(std::string_view value, Color& out);

}  // namespace engine
