#pragma once
// Names the stored ad counter of an apple-shop row: the key is the member's name.
#include <string>

enum class AddAppleType : int { Item1 = 0, Item2 = 1, Item3 = 2, Item4 = 3, Item5 = 4, Item6 = 5 };

inline std::string AddAppleTypeName(AddAppleType type) { return "Item" + std::to_string(static_cast<int>(type) + 1); }
