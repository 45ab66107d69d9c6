/*
 * Turns text into Base64 of AES-256-CBC ciphertext and back, with key and IV both derived from the
 * password and salt. Encrypting goes from UTF-8 to UTF-16 bytes, through the cipher, then to
 * Base64; decrypting runs the same steps in reverse. Every failure detected along the way throws
 * CipherError.
 */
#include "engine/platform/text_cipher.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "engine/serialization/utf16.h"

namespace engine {
namespace {

// These values are part of the format: changing the iteration count or the sizes makes texts
// encrypted earlier undecryptable.
constexpr int kIterations = 1000;
constexpr int kKeyBytes = 32;
constexpr int kIvBytes = 16;

using Bytes = std::vector<unsigned char>;

struct KeyAndIv {
    unsigned char bytes[kKeyBytes + kIvBytes];
    const unsigned char* key() const { return bytes; }
    const unsigned char* iv() const { return bytes + kKeyBytes; }
};

// PBKDF2 output is one stream, so taking 32 then 16 bytes is taking 48 at once.
KeyAndIv Derive(std::string_view password, const CipherSalt& salt) {
    KeyAndIv out;
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                               static_cast<int>(salt.size()), kIterations, sizeof out.bytes, out.bytes) != 1) {
        throw CipherError("key derivation failed");
    }
    return out;
}

Bytes Run(const Bytes& input, const KeyAndIv& keys, bool encrypt) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes when encrypting, so one spare block is enough: an empty input
    // yields 16 bytes, and 32 bytes yield 48.
    Bytes output(input.size() + kIvBytes);
    int written = 0, last = 0;
    bool ok = context && EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keys.key(), keys.iv(), encrypt ? 1 : 0) == 1 &&
              EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) == 1 &&
              EVP_CipherFinal_ex(context.get(), output.data() + written, &last) == 1;
    // The padding is checked in the final call, which is where a wrong password usually shows.
    if (!ok) throw CipherError(encrypt ? "encryption failed" : "the text does not decrypt under this key");
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

std::string ToBase64(const Bytes& bytes) {
    // Four characters for every three bytes, rounded up: 16 bytes give 24 characters.
    // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

Bytes FromBase64(std::string_view text) {
    std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> context(EVP_ENCODE_CTX_new(), EVP_ENCODE_CTX_free);
    if (!context) throw CipherError("out of memory");
    // An upper bound, trimmed below: 24 characters reserve 21 bytes, though padding may leave only
    // 16.
    Bytes bytes(text.size() / 4 * 3 + 3);
    int written = 0, last = 0;
    EVP_DecodeInit(context.get());
    // Zero is a success here too: it means the end of the Base64 data was reached. Only a negative
    // result is an error.
    bool ok = EVP_DecodeUpdate(context.get(), bytes.data(), &written, reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int>(text.size())) >= 0 &&
              EVP_DecodeFinal(context.get(), bytes.data() + written, &last) == 1;
    if (!ok) throw CipherError("the text is not Base64");
    bytes.resize(static_cast<std::size_t>(written + last));
    return bytes;
}

}  // namespace

std::string EncryptText(std::string_view clearText, std::string_view password, const CipherSalt& salt) {
    Bytes plain;
    ForEachUtf16Unit(clearText, [&plain](char16_t unit) {
        // Low byte first, whatever the machine's byte order: 'A' becomes 41 00 in hex. DecryptText
        // joins the pairs the same way.
        plain.push_back(static_cast<unsigned char>(unit & 0xff));
        plain.push_back(static_cast<unsigned char>(unit >> 8));
    });
    return ToBase64(Run(plain, Derive(password, salt), true));
}

std::string DecryptText(std::string_view cipherText, std::string_view password, const CipherSalt& salt) {
    std::string base64(cipherText);
    for (char& c : base64) {
        // Form decoding turns '+' into a space, and the Base64 decoder skips spaces, so without
        // this a character would go missing.
        if (c == ' ') c = '+';
    }
    Bytes plain = Run(FromBase64(base64), Derive(password, salt), false);
    // A UTF-16 unit is two bytes, so an odd count cannot have come from EncryptText.
    if (plain.size() % 2) throw CipherError("the decrypted text is not UTF-16");
    std::u16string units(plain.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(plain[2 * i] | (plain[2 * i + 1] << 8));
    }
    return ToUtf8(units);
}

}  // namespace engine
