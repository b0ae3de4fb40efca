/*
 * Hashes a byte string with OpenSSL's one-shot digest call and writes each byte as two digits,
 * high nibble first, so a byte of 0x3F becomes "3F".
 */
#include "platform/services/net/Md5.h"

#include <openssl/evp.h>

namespace engine::services {

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0xF]);
    }
    return out;
}

}  // namespace engine::services
