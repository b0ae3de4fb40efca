#pragma once
// The wave scene with a turning board holding sixteen knives and a knife waiting below it,
// shared by the frame and rasterizer benches.
#include <memory>

#include "tests/support/Harness.h"

std::unique_ptr<harness::Harness> SixteenKnifeBoard(bool render);
