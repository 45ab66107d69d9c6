#pragma once
// The save keys the game uses, each with the record type stored under it (the type belongs to
// the part of the game that owns the record). A record is fetched only through its key here:
//
//   auto stage = SaveManager::instance->GetSave(Keys::Stage);  // std::shared_ptr<StageSave>
//
// A new record type adds its key here; the keys whose records are not built yet are listed by
// name only, so tools can still name their cells in a save file.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/foundation/save/save_key.h"

namespace Halcyon {
class CharactersSave;
class StageSave;
namespace UI {
class CoinShopSave;
class PurchasesSave;
}  // namespace UI
namespace Currency {
class CurrencySave;
}
namespace Audio {
class AudioSave;
}
namespace Vibration {
class VibrationSave;
}
namespace Abilities {
class AbilitiesSave;
}
namespace Settings {
class GameSettingsSave;
}
namespace Upgrades {
class UpgradesSave;
}
}  // namespace Halcyon

namespace Halcyon::Save::Keys {

inline constexpr SaveKey<Currency::CurrencySave> Gold{"gold"};
inline constexpr SaveKey<Currency::CurrencySave> TempGold{"temp_gold"};
inline constexpr SaveKey<StageSave> Stage{"Stage"};
inline constexpr SaveKey<CharactersSave> Characters{"Characters"};
inline constexpr SaveKey<Audio::AudioSave> Audio{"Audio"};
inline constexpr SaveKey<Vibration::VibrationSave> Vibration{"Vibration"};
inline constexpr SaveKey<Abilities::AbilitiesSave> AbilitiesSave{"Abilities Save"};
inline constexpr SaveKey<Upgrades::UpgradesSave> Upgrades{"Upgrades Save"};
inline constexpr SaveKey<UI::CoinShopSave> CoinShop{"CoinShop"};
// The store orders already credited; a record of ours beside the designed ones.
inline constexpr SaveKey<UI::PurchasesSave> Purchases{"Purchases"};
// Fullscreen, pause on focus loss, damage numbers and reduced flashes; also a record of ours.
inline constexpr SaveKey<Settings::GameSettingsSave> GameSettings{"Game Settings"};

// The key of an authored currency id ("gold" or "temp_gold"), if it is one.
constexpr std::optional<SaveKey<Currency::CurrencySave>> CurrencyKey(std::string_view currencyId) {
    for (const auto& key : {Gold, TempGold}) {
        if (key.name() == currencyId) return key;
    }
    return std::nullopt;
}

}  // namespace Halcyon::Save::Keys

namespace Halcyon::Save {

inline constexpr std::array<std::string_view, 11> kSaveKeys = {
    Keys::Gold.name(),     Keys::TempGold.name(), Keys::Stage.name(), Keys::Characters.name(), Keys::AbilitiesSave.name(),
    Keys::Upgrades.name(), Keys::CoinShop.name(), Keys::Audio.name(), Keys::Vibration.name(),  Keys::Purchases.name(),
    Keys::GameSettings.name(),
};

// Two keys with one hash would share a cell.
static_assert([] {
    for (std::size_t i = 0; i < kSaveKeys.size(); ++i)
        for (std::size_t j = i + 1; j < kSaveKeys.size(); ++j)
            if (StringHash(kSaveKeys[i]) == StringHash(kSaveKeys[j])) return false;
    return true;
}());

// The key whose hash this is, if it is one of the game's.
constexpr std::optional<std::string_view> SaveKeyName(std::int32_t hash) {
    for (std::string_view key : kSaveKeys) {
        if (StringHash(key) == hash) return key;
    }
    return std::nullopt;
}

}  // namespace Halcyon::Save
