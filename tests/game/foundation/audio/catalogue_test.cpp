// The shipped sound catalogue must hold every sound the game plays, each resolved to a
// synthesised clip, and the music; clips are made when first asked for, not at load.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/sound_catalogue.h"
#include "engine/core/application.h"
#include "game/foundation/audio/audio_database.h"

namespace Halcyon::Audio {
namespace {

// Loads the catalogue from the source tree and checks it in an order that matters: first that no
// clip exists yet, then that asking for each one makes it, and last that the required names are
// present.
TEST(ShippedAudioCatalogue, HoldsEverySoundTheGamePlays) {
    engine::Application::SetAssetsPath(HALCYON_ASSETS_SOURCE_DIR);
    auto sounds = std::make_shared<engine::SoundCatalogue>(
        engine::SoundCatalogue::Load(std::string(HALCYON_ASSETS_SOURCE_DIR) + "/sounds"));
    AudioDatabase database;
    database.Load(sounds);
    // Reads the clip field directly, because calling AudioClip() would make the clip. For the same
    // reason this loop must run before the next one.
    for (const SoundContainer& s : database.Sounds())
        EXPECT_EQ(s.audioClip.clip, nullptr) << s.Name() << " was made before it was asked for";
    std::set<std::string> names;
    for (const SoundContainer& s : database.Sounds()) {
        names.insert(s.Name());
        EXPECT_NE(s.audioClip.AudioClip(), nullptr) << s.Name();
        EXPECT_LE(s.cooldown, 1.0f) << s.Name();
    }
    // The check goes one way: a missing name fails, while an extra catalogue entry passes. Names
    // are compared exactly, so a sound renamed in the catalogue must be renamed here too.
    for (const char* required :
         {"Button Click", "Hit", "Death", "Revive", "Receiving Damage", "Level Up", "Stage Complete",
          "Chest Window Popup", "Chest In Progress", "Chest Ability Popup", "Steel Sword Attack",
          "Septer Projectile Launch", "Wand Projectile Launch", "Fireball Launch", "Fireball Explosion",
          "Ice Shard Launch", "Mace Ball Launch", "Meteor Launch", "Meteor Impact", "Rolling Stone Launch",
          "Silver Stakes Launch", "Boomerang Throw", "Flying Dagger Launch", "Recoiler Launch", "Twin Daggers Launch",
          "Lightning Amulet", "Shooting Stars Launch", "Thunder Ring Strike", "Void Stars Launch",
          "Eclipse Ray Launch", "Guardian Eye", "Sacred Blade Attack", "Solar Magnifier Launch", "Time Gazer",
          "Magic Rune Setup", "Magic Rune Explosion", "Spiky Trap Set Up", "Spiky Trap Explosion"})
        EXPECT_TRUE(names.count(required)) << required;
    // Asserted and not merely expected, since the next line dereferences the clip.
    ASSERT_NE(database.Music().audioClip.AudioClip(), nullptr);
    EXPECT_GT(database.Music().audioClip.AudioClip()->length(), 10.0) << "music is a long loop";
}

}  // namespace
}  // namespace Halcyon::Audio
