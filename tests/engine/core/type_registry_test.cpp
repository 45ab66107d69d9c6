/*
 * Maps keys to factory functions and checks that creating by key calls the matching factory with
 * the caller's arguments. Enum and string keys are both tried, as are factories returning an owned
 * object and a plain number. Duplicate and unknown keys raise a logic_error whose message uses the
 * description given to the constructor.
 */
#include "engine/core/type_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

// The shape the game's behaviour registries take: a design type, a base class, one class per type.
enum class BossKind : int { Crab = 3, Bell = 5 };

struct Boss {
    // Needed because the bosses are owned and deleted through pointers to this base class.
    virtual ~Boss() = default;
    virtual std::string Roar() const = 0;
};
struct Crab : Boss {
    explicit Crab(int startLevel) : level(startLevel) {}
    std::string Roar() const override { return "clack " + std::to_string(level); }
    int level;
};
struct Bell : Boss {
    std::string Roar() const override { return "dong"; }
};

using Bosses = TypeRegistry<BossKind, std::unique_ptr<Boss>(int level)>;

Bosses MakeBosses() {
    Bosses bosses("boss type");
    bosses.Register(BossKind::Crab, [](int level) { return std::make_unique<Crab>(level); });
    // Ignores the level but still has to accept it, since the factories of one registry share a
    // signature.
    bosses.Register(BossKind::Bell, [](int) { return std::make_unique<Bell>(); });
    return bosses;
}

TEST(TypeRegistryTest, EachTypeMakesItsOwnClassWithTheCallersArguments) {
    Bosses bosses = MakeBosses();
    EXPECT_EQ(bosses.Create(BossKind::Crab, 2)->Roar(), "clack 2");
    EXPECT_EQ(bosses.Create(BossKind::Bell, 2)->Roar(), "dong");
    EXPECT_EQ(bosses.Keys(), (std::vector<BossKind>{BossKind::Crab, BossKind::Bell}));
}

TEST(TypeRegistryTest, RegisteringATypeTwiceIsRefusedAndKeepsTheFirstClass) {
    Bosses bosses = MakeBosses();
    try {
        bosses.Register(BossKind::Crab, [](int) { return std::make_unique<Bell>(); });
        FAIL() << "a second class for one type was accepted";
    } catch (const std::logic_error& e) {
        // The enum key appears as its number, here 3 for Crab, after the registry's description.
        EXPECT_STREQ(e.what(), "the boss type 3 is registered twice");
    }
    // The refused factory would have made a Bell and answered "dong".
    EXPECT_EQ(bosses.Create(BossKind::Crab, 1)->Roar(), "clack 1");
}

TEST(TypeRegistryTest, AnUnregisteredTypeIsNamedInsteadOfMakingNothing) {
    TypeRegistry<std::string, int()> tracks("track type");
    tracks.Register("WaveTrack", [] { return 1; });
    EXPECT_TRUE(tracks.Contains("WaveTrack"));
    // String keys are compared exactly, so a difference in case makes a different key.
    EXPECT_FALSE(tracks.Contains("wavetrack"));
    try {
        tracks.Create("BossTrack");
        FAIL();
    } catch (const std::logic_error& e) {
        // String keys are put in quotes in the message, unlike the bare number of an enum key.
        EXPECT_STREQ(e.what(), "no class is registered for the track type \"BossTrack\"");
    }
}

}  // namespace
}  // namespace engine
