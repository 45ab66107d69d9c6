#pragma once
// Password encryption of texts, in the shape of the common .NET recipe so that texts can be
// exchanged with it: the text's UTF-16LE bytes are encrypted with AES-256 in CBC mode with PKCS#7
// padding, under a 32-byte key and a 16-byte IV taken in that order from one PBKDF2-HMAC-SHA1
// stream (1000 iterations) over the password's UTF-8 bytes and a 13-byte salt; the result is
// Base64. Decryption first turns blanks back into '+' (Base64 that went through a URL or form).
// OpenSSL does the cryptography, its library loaded on the first use (a CipherError says when it
// cannot be).

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

using CipherSalt = std::array<std::uint8_t, 13>;

class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string EncryptText(std::string_view clearText, std::string_view password, const CipherSalt& salt);
// Throws CipherError for text that is not Base64, or that does not decrypt under this password.
std::string DecryptText(std::string_view cipherText, std::string_view password, const CipherSalt& salt);

}  // namespace engine
