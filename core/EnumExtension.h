/*
 * Converts an enum to its int value, rejecting at compile time enums whose underlying type is not
 * exactly int.
 */
#pragma once
#include <cstdint>
#include <type_traits>

class EnumExtension {
public:
    template <typename E>
    static constexpr int ToInt(E value) {
        static_assert(std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, int>,
                      "Underlying type of enum value isn't int.");
        return static_cast<int>(value);
    }
};
