/*
 * Creates the application controller and its managers on one object, points them at the catalogues
 * and at each other, and adds the remote configuration and the ads on objects of their own. An
 * activation batch spans the whole build, so the components wake only after the wiring is
 * complete.
 */
#include "game/content/services.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "game/content/catalogues.h"
#include "game/content/templates.h"
#include "game/flow/currencies.h"
#include "game/flow/game_controller.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/save/save_manager.h"
#include "game/foundation/vibration/vibration_manager.h"
#include "game/upgrades/upgrades_manager.h"
#include "game/services/ads/admob_manager.h"
#include "game/services/remote/fire_base_manager.h"

namespace Halcyon {

// The batch ends when the function returns, so the caller receives an object whose fields are
// filled. Keep the batch declared before the first AddComponent; a component added earlier would
// wake with empty fields.
engine::GameObject& BuildServices(const ServicesSettings& settings) {
    // Fields are set before any component wakes, as an authored scene would have them.
    engine::ActivationBatch batch;
    // The managers keep addresses inside the catalogues, which therefore have to outlive them.
    Catalogues& data = Catalogues::Get();
    engine::GameObject& object = engine::GameObject::Create(kServicesObjectName);

    auto& controller = object.AddComponent<GameController>();
    auto& save = object.AddComponent<Save::SaveManager>();
    save.clearSave = settings.clearSave;
    save.autoSaveEnabled = settings.autoSaveEnabled;
    save.autoSaveDelay = settings.autoSaveDelay;
    auto& currencies = object.AddComponent<Currency::CurrenciesManager>();
    currencies.database = &data.currencies;
    auto& audio = object.AddComponent<Audio::AudioManager>();
    audio.database = &data.audio;
    // Looked up by name, so the templates must be registered before the services are built.
    audio.audioSource = data.templates.Get(kAudioSourceTemplate);
    auto& vibration = object.AddComponent<Vibration::VibrationManager>();
    object.AddComponent<Upgrades::UpgradesManager>().database = &data.upgrades;

    controller.currenciesManager = &currencies;
    controller.saveManager = &save;
    controller.audioManager = &audio;
    controller.audioDatabase = &data.audio;
    controller.vibrationManager = &vibration;

    // The ad front reads the remote configuration when it wakes, so that one comes first.
    engine::GameObject::Create(kRemoteConfigObjectName).AddComponent<FireBaseManager>();
    engine::GameObject::Create(kAdsObjectName).AddComponent<AdmobManager>();
    return object;
}

}  // namespace Halcyon
