#include "game/flow/currencies.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/data/design_data.h"

namespace Halcyon::Currency {

engine::Ref<CurrenciesManager> CurrenciesManager::instance;

const CurrencyData* CurrenciesDatabase::GetCurrency(std::string_view id) const {
    for (const CurrencyData& c : currencies)
        if (c.id == id) return &c;
    return nullptr;
}

void CurrenciesDatabase::Load() { engine::LoadDesignData("currencies.json", *this); }

void CurrenciesManager::Init() {
    if (instance && instance.get() != this) {
        engine::Object::Destroy(this);
        return;
    }
    instance = this;
    engine::GameObject& root = transform().root().gameObject();
    engine::SceneManager::instance().DontDestroyOnLoad(root);
}

std::string CurrenciesManager::GetIcon(std::string_view currencyId) const {
    const CurrencyData* c = database ? database->GetCurrency(currencyId) : nullptr;
    return c ? c->icon : std::string();
}

std::string CurrenciesManager::GetName(std::string_view currencyId) const {
    const CurrencyData* c = database ? database->GetCurrency(currencyId) : nullptr;
    return c ? c->name : std::string();
}

}  // namespace Halcyon::Currency
