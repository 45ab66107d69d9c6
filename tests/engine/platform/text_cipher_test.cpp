/*
 * Checks text encryption against fixed results in both directions, then the tolerance for blanks,
 * the effect of the salt and the refusals. The comparison with fixed cipher text works because the
 * same text, password and salt give the same output each time.
 */
#include "engine/platform/text_cipher.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr CipherSalt kSalt = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

// Computed with Python's `cryptography` package (PBKDF2HMAC over SHA-1, AES-CBC, PKCS7), an
// implementation independent of ours, from the same recipe.
TEST(TextCipher, MatchesAnIndependentImplementation) {
    struct Case {
        const char* clear;
        const char* password;
        const char* cipher;
    };
    const Case cases[] = {
        {R"({"amount":150})", "key", "lcK9B50+n9ML9S7rmyOlyFUpwomrDFw+2usi8ny1ToA="},
        {"Zoë 🐉", "pässwörd", "2L/tFPQaJ8pvUZbGvpX/ZF=="},  // a surrogate pair and a UTF-8 password
        {"", "key", "b++pl3X2hxeWOVBfGd+26Q=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncryptText(c.clear, c.password, kSalt), c.cipher) << c.clear;
        EXPECT_EQ(DecryptText(c.cipher, c.password, kSalt), c.clear) << c.clear;
    }
}

TEST(TextCipher, BlanksInTheCipherTextStandForPlus) {
    // The first case's cipher text with both plus signs turned into blanks, as happens when a plus
    // is decoded from a URL form.
    EXPECT_EQ(DecryptText("lcK9B50 n9ML9S7rmyOlyFUpwomrDFw 2usi8ny1ToA=", "key", kSalt), R"({"amount":150})");
}

TEST(TextCipher, TheSaltIsPartOfTheKey) {
    CipherSalt other = kSalt;
    // Changes just the last listed value, from 13 to 0, so a salt that was cut short before it
    // would go unnoticed nowhere else here.
    other[12] = 0;
    EXPECT_NE(EncryptText("text", "key", other), EncryptText("text", "key", kSalt));
}

TEST(TextCipher, RefusesWhatItCannotDecrypt) {
    // This text decrypts with "key" above, so the refusal here is due to the password alone.
    EXPECT_THROW(DecryptText("lcK9B50+n9ML9S7rmyOlyFUpwomrDFw+2usi8ny1ToA=", "wrong key", kSalt), CipherError);
    EXPECT_THROW(DecryptText("not base64 at all!", "key", kSalt), CipherError);
    EXPECT_THROW(DecryptText("AAAA", "key", kSalt), CipherError) << "three bytes are no AES block";
}

}  // namespace
}  // namespace engine
