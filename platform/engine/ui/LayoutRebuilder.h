#pragma once
// Runs layout on a subtree: sizes are gathered bottom-up and applied top-down, widths first,
// then heights (which may depend on widths, as wrapped text does).
#include <cstddef>

#include "platform/engine/Transform.h"

namespace engine {

class LayoutRebuilder {
public:
    // Lays out `layoutRoot` and everything its groups and fitters control, now.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Lays out the layout root above `rect` at this frame's layout pass, changed or not.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // The rect whose layout covers `rect`: the topmost ancestor reached through parents that
    // hold an enabled layout group.
    static RectTransform* LayoutRootOf(RectTransform* rect);
    // Hash of everything the layout under `root` reads; equal hashes give equal layouts.
    static size_t InputSignature(RectTransform* root);
};

}  // namespace engine
