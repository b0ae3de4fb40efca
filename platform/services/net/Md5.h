#pragma once
// MD5 digests for cache file names (not for security).
#include <string>
#include <string_view>

namespace engine::services {

// The digest of the bytes as 32 upper-case hex digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace engine::services
