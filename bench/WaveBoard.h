#pragma once
// Wave scenes for the frame and rasterizer benches: a turning board holding sixteen knives
// with a knife waiting below it, and the boss stage.
#include <memory>

#include "tests/support/Harness.h"

std::unique_ptr<harness::Harness> SixteenKnifeBoard(bool render);
// The wave scene at its boss stage: past the cut-in (or, with atCutIn, in the middle of it),
// the boss board turning with its name over it and a knife waiting.
std::unique_ptr<harness::Harness> BossStage(bool render, bool atCutIn = false);
