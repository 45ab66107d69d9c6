/*
 * Checks that texels with straight alpha end up premultiplied in the texture store whichever way
 * they arrive: copied by Create, premultiplied in place and then adopted, or replaced by Update.
 * The expected bytes are computed here on their own, so the engine's rounding is not compared with
 * itself. Adoption must also keep the caller's buffer and refuse one whose byte count does not
 * match the size.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Texel {
    const char* what;
    uint8_t r, g, b, a;
};

// Premultiplied as filtering needs it: each colour scaled by alpha, rounded to the nearest.
std::vector<uint8_t> Expected(const std::vector<Texel>& texels) {
    std::vector<uint8_t> out;
    for (const Texel& t : texels) {
        // The "half" texel shows the rounding: 101 * 128 / 255 is about 50.7 and becomes 51, where
        // truncation would give 50.
        for (uint8_t c : {t.r, t.g, t.b}) out.push_back(uint8_t(std::lround(c * t.a / 255.0)));
        out.push_back(t.a);
    }
    return out;
}

std::vector<uint8_t> Straight(const std::vector<Texel>& texels) {
    std::vector<uint8_t> out;
    for (const Texel& t : texels) out.insert(out.end(), {t.r, t.g, t.b, t.a});
    return out;
}

const std::vector<Texel> kTexels = {
    {"clear with a colour", 200, 100, 50, 0}, {"opaque", 200, 100, 50, 255}, {"half", 200, 101, 1, 128},
    {"faint", 255, 255, 255, 1},              {"nearly opaque", 7, 128, 254, 254},
};

TEST(TexturesTest, PremultipliedTexelsAreTheSameWhetherCreatedOrAdopted) {
    const std::vector<uint8_t> straight = Straight(kTexels), expected = Expected(kTexels);
    std::vector<uint8_t> inPlace = straight;
    PremultiplyAlpha(inPlace);
    for (size_t i = 0; i < kTexels.size(); ++i)
        EXPECT_EQ(std::vector<uint8_t>(inPlace.begin() + long(i * 4), inPlace.begin() + long(i * 4 + 4)),
                  std::vector<uint8_t>(expected.begin() + long(i * 4), expected.begin() + long(i * 4 + 4)))
            << kTexels[i].what;

    TextureHandle created = Textures::Create(int(kTexels.size()), 1, straight.data());
    ASSERT_TRUE(created);
    EXPECT_EQ(Textures::Get(created)->pixels, expected);

    // Taken before the move, which hands over the buffer itself: the same address afterwards
    // proves that nothing was copied. From then on inPlace no longer holds the texels, so the
    // update below reads from straight.
    const uint8_t* texels = inPlace.data();
    TextureHandle adopted = Textures::Adopt(int(kTexels.size()), 1, std::move(inPlace), TextureFilter::Nearest);
    ASSERT_TRUE(adopted);
    EXPECT_EQ(Textures::Get(adopted)->pixels, expected);
    EXPECT_EQ(Textures::Get(adopted)->pixels.data(), texels) << "adopted without a copy";
    EXPECT_EQ(Textures::Get(adopted)->filter, TextureFilter::Nearest);

    ASSERT_TRUE(Textures::Update(adopted, int(kTexels.size()), 1, straight.data()));
    EXPECT_EQ(Textures::Get(adopted)->pixels, expected) << "an update premultiplies as a creation does";
    Textures::Destroy(created);
    Textures::Destroy(adopted);
}

TEST(TexturesTest, AdoptingTexelsThatDoNotFillTheSizeIsRefused) {
    struct Case {
        const char* what;
        int width, height;
        size_t bytes;
    };
    // A 2x2 texture needs 2 * 2 * 4 = 16 bytes, so 15 and 17 miss by one. For width 0 an empty
    // buffer does match the product, so the size itself has to be refused.
    for (const Case& c : {Case{"too few", 2, 2, 15}, Case{"too many", 2, 2, 17}, Case{"none", 2, 2, 0},
                          Case{"no size", 0, 2, 0}}) {
        LogCapture log;
        EXPECT_FALSE(Textures::Adopt(c.width, c.height, std::vector<uint8_t>(c.bytes, 255))) << c.what;
        EXPECT_TRUE(log.Contains("Textures::Adopt: ", LogLevel::Error)) << c.what;
    }
}

}  // namespace
}  // namespace engine
