/*
 * Turns text into password-encrypted Base64 and back, resolving OpenSSL's functions at run time.
 * Encryption runs from UTF-16 bytes through Derive, Run and ToBase64; decryption goes through
 * FromBase64, Derive and Run, then rebuilds the units. Derive, Run and the Base64 helpers reach
 * OpenSSL through Library(), whose table of function pointers is the only state that outlives a
 * call. Any failing step throws CipherError, so no partial result is returned.
 */
#include "engine/platform/text_cipher.h"

#include <dlfcn.h>
#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include <memory>
#include <vector>

#include "engine/serialization/utf16.h"

namespace engine {
namespace {

// OpenSSL's libcrypto, opened on the first use of the cipher: nothing at start-up encrypts, and
// loading the library with the executable cost every start a millisecond.
struct Crypto {
    // decltype takes only the type from OpenSSL's header and never refers to the function itself,
    // so these fields create no link-time dependency on libcrypto.
    decltype(&PKCS5_PBKDF2_HMAC_SHA1) pbkdf2;
    decltype(&EVP_aes_256_cbc) aes256Cbc;
    decltype(&EVP_CIPHER_CTX_new) cipherNew;
    decltype(&EVP_CIPHER_CTX_free) cipherFree;
    decltype(&EVP_CipherInit_ex) cipherInit;
    decltype(&EVP_CipherUpdate) cipherUpdate;
    decltype(&EVP_CipherFinal_ex) cipherFinal;
    decltype(&EVP_EncodeBlock) encodeBlock;
    decltype(&EVP_ENCODE_CTX_new) encodeNew;
    decltype(&EVP_ENCODE_CTX_free) encodeFree;
    decltype(&EVP_DecodeInit) decodeInit;
    decltype(&EVP_DecodeUpdate) decodeUpdate;
    decltype(&EVP_DecodeFinal) decodeFinal;
};

// The pointer type is deduced from the field passed in, so a name must be paired with the field
// declared from the same function; the cast would hide a mismatch.
template <class Function>
void Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (!function) throw CipherError(std::string("the cryptography library has no ") + name);
}

Crypto Open() {
    // The major version comes from the headers compiled against, so the loaded library matches the
    // declared signatures: major 3 gives "libcrypto.so.3".
    const std::string name = "libcrypto.so." + std::to_string(OPENSSL_VERSION_MAJOR);
    void* library = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);  // kept for the process
    if (!library) throw CipherError("the cryptography library cannot be loaded: " + std::string(::dlerror()));
    Crypto c{};
    Bind(library, "PKCS5_PBKDF2_HMAC_SHA1", c.pbkdf2);
    Bind(library, "EVP_aes_256_cbc", c.aes256Cbc);
    Bind(library, "EVP_CIPHER_CTX_new", c.cipherNew);
    Bind(library, "EVP_CIPHER_CTX_free", c.cipherFree);
    Bind(library, "EVP_CipherInit_ex", c.cipherInit);
    Bind(library, "EVP_CipherUpdate", c.cipherUpdate);
    Bind(library, "EVP_CipherFinal_ex", c.cipherFinal);
    Bind(library, "EVP_EncodeBlock", c.encodeBlock);
    Bind(library, "EVP_ENCODE_CTX_new", c.encodeNew);
    Bind(library, "EVP_ENCODE_CTX_free", c.encodeFree);
    Bind(library, "EVP_DecodeInit", c.decodeInit);
    Bind(library, "EVP_DecodeUpdate", c.decodeUpdate);
    Bind(library, "EVP_DecodeFinal", c.decodeFinal);
    return c;
}

const Crypto& Library() {
    static const Crypto crypto = Open();  // a failure throws, and the next use tries again
    return crypto;
}

constexpr int kIterations = 1000;
constexpr int kKeyBytes = 32;
constexpr int kIvBytes = 16;

using Bytes = std::vector<unsigned char>;

// Key and IV lie back to back in the order the stream delivers them: bytes 0 to 31 are the key, 32
// to 47 the IV.
struct KeyAndIv {
    unsigned char bytes[kKeyBytes + kIvBytes];
    const unsigned char* key() const { return bytes; }
    const unsigned char* iv() const { return bytes + kKeyBytes; }
};

// PBKDF2 output is one stream, so taking 32 then 16 bytes is taking 48 at once.
KeyAndIv Derive(std::string_view password, const CipherSalt& salt) {
    KeyAndIv out;
    if (Library().pbkdf2(password.data(), static_cast<int>(password.size()), salt.data(),
                               static_cast<int>(salt.size()), kIterations, sizeof out.bytes, out.bytes) != 1) {
        throw CipherError("key derivation failed");
    }
    return out;
}

// Handles both directions, since the EVP_Cipher calls take the direction as a flag. When
// decrypting, the final call checks the padding, which is where a wrong password normally shows.
Bytes Run(const Bytes& input, const KeyAndIv& keys, bool encrypt) {
    const Crypto& c = Library();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(c.cipherFree)> context(c.cipherNew(), c.cipherFree);
    // Padding adds 1 to 16 bytes, so one extra block is always enough: 14 bytes encrypt to 16, and
    // 16 encrypt to 32. The resize below trims to what was written.
    Bytes output(input.size() + kIvBytes);
    int written = 0, last = 0;
    bool ok = context && c.cipherInit(context.get(), c.aes256Cbc(), nullptr, keys.key(), keys.iv(), encrypt ? 1 : 0) == 1 &&
              c.cipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) == 1 &&
              c.cipherFinal(context.get(), output.data() + written, &last) == 1;
    if (!ok) throw CipherError(encrypt ? "encryption failed" : "the text does not decrypt under this key");
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

std::string ToBase64(const Bytes& bytes) {
    // Every started group of 3 bytes becomes 4 characters: 16 bytes give 24. EncodeBlock also
    // writes a closing NUL, which lands on the string's own terminator and is not in the returned
    // length.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int length = Library().encodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

Bytes FromBase64(std::string_view text) {
    const Crypto& c = Library();
    std::unique_ptr<EVP_ENCODE_CTX, decltype(c.encodeFree)> context(c.encodeNew(), c.encodeFree);
    if (!context) throw CipherError("out of memory");
    // An upper bound, trimmed below: 24 characters reserve 21 bytes, of which 16 are used when the
    // text ends in two padding signs.
    Bytes bytes(text.size() / 4 * 3 + 3);
    int written = 0, last = 0;
    c.decodeInit(context.get());
    // DecodeUpdate returns 0 once it has met the end of the data, as with closing padding, and -1
    // on an error, so 0 must pass here. DecodeFinal then refuses an incomplete last group.
    bool ok = c.decodeUpdate(context.get(), bytes.data(), &written, reinterpret_cast<const unsigned char*>(text.data()),
                             static_cast<int>(text.size())) >= 0 &&
              c.decodeFinal(context.get(), bytes.data() + written, &last) == 1;
    if (!ok) throw CipherError("the text is not Base64");
    bytes.resize(static_cast<std::size_t>(written + last));
    return bytes;
}

}  // namespace

std::string EncryptText(std::string_view clearText, std::string_view password, const CipherSalt& salt) {
    Bytes plain;
    // Low byte first, whatever the machine's byte order: U+20AC becomes AC 20.
    ForEachUtf16Unit(clearText, [&plain](char16_t unit) {
        plain.push_back(static_cast<unsigned char>(unit & 0xff));
        plain.push_back(static_cast<unsigned char>(unit >> 8));
    });
    return ToBase64(Run(plain, Derive(password, salt), true));
}

std::string DecryptText(std::string_view cipherText, std::string_view password, const CipherSalt& salt) {
    std::string base64(cipherText);
    // Must come before decoding: OpenSSL's decoder skips blanks, so one left in place would drop a
    // character and shift all that follow.
    for (char& c : base64) {
        if (c == ' ') c = '+';
    }
    Bytes plain = Run(FromBase64(base64), Derive(password, salt), false);
    if (plain.size() % 2) throw CipherError("the decrypted text is not UTF-16");
    std::u16string units(plain.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Joins the pair low byte first, so AC 20 gives 0x20AC again; the even-length check above
        // keeps the second index in range.
        units[i] = static_cast<char16_t>(plain[2 * i] | (plain[2 * i + 1] << 8));
    }
    return ToUtf8(units);
}

}  // namespace engine
