#pragma once
// The spin wheel's pictures: the slice disc, its rim with bulbs, the hub and the pointer.
namespace content {

inline constexpr int kSpinSlots = 8;

void RegisterSpinArt();

}  // namespace content
