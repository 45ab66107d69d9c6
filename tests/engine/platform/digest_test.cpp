/*
 * Checks that Sha256Hex turns bytes into the known digests, written in lower-case hex.
 */
#include "engine/platform/digest.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Digest, Sha256MatchesTheStandardTestVectors) {
    auto hex = [](const std::string& text) {
        // The size is passed explicitly, so the terminating zero is not hashed.
        return Sha256Hex({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    };
    EXPECT_EQ(hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace engine
