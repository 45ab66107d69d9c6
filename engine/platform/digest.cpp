/*
 * Hashes the whole span in one OpenSSL call and spells the digest as hex, throwing if the hash
 * fails.
 */
#include "engine/platform/digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine {

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High four bits first, so the byte 0xaf becomes "af" and 0x05 keeps its leading zero.
        text.push_back(kHex[digest[i] >> 4]);
        text.push_back(kHex[digest[i] & 0xf]);
    }
    return text;
}

}  // namespace engine
