#pragma once
// Order-sensitive hash of layout inputs (settings, sizes), used to skip unchanged layouts.
#include <bit>
#include <cstddef>
#include <cstdint>

namespace engine {

class LayoutHash {
public:
    LayoutHash& Add(uint64_t v) {
        h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
        return *this;
    }
    LayoutHash& Add(int v) { return Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    LayoutHash& Add(bool v) { return Add(static_cast<uint64_t>(v ? 1 : 2)); }
    LayoutHash& Add(float v) { return Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
    size_t value() const { return static_cast<size_t>(h_); }

private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
