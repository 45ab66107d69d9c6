/*
 * Checks Sha256Hex two ways: against fixed digests of known texts, and against OpenSSL's
 * EVP_Digest for growing runs of generated bytes. Both compare whole strings, so the result must
 * be lowercase hex with no separators.
 */
#include "engine/platform/digest.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

std::string Hex(const std::string& text) {
    return Sha256Hex({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

TEST(Digest, Sha256MatchesTheStandardTestVectors) {
    struct Case {
        std::string text;
        const char* digest;
    };
    for (const Case& c : {
             Case{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
             Case{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
             Case{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                  "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
             Case{"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopq"
                  "rstnopqrstu",
                  "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
             Case{std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
         }) {
        // The size marks the failing case, since one of the texts is a million characters long.
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(Hex(c.text), c.digest);
    }
}

// Every length around the block and padding edges, against OpenSSL's.
TEST(Digest, Sha256AgreesWithOpenSslForEveryLengthUpToFourBlocks) {
    // The seed is fixed, so a length that fails does so again with the same bytes.
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes;
    for (std::size_t length = 0; length <= 256; ++length) {
        // The buffer grows before the span is made: push_back may move the bytes, and at length 0
        // the data pointer is still a real one.
        bytes.push_back(std::uint8_t(random()));
        std::span<const std::uint8_t> input(bytes.data(), length);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        ASSERT_EQ(EVP_Digest(input.data(), input.size(), digest, &size, EVP_sha256(), nullptr), 1);
        std::string expected;
        for (unsigned int i = 0; i < size; ++i) {
            // High four bits first: 0xba gives 'b', then 'a'.
            expected += "0123456789abcdef"[digest[i] >> 4];
            expected += "0123456789abcdef"[digest[i] & 0xf];
        }
        EXPECT_EQ(Sha256Hex(input), expected) << length << " bytes";
    }
}

}  // namespace
}  // namespace engine
