/*
 * Reads and checks the currency list, then answers lookups of icon and name by currency id through
 * one shared manager. Load checks the entries against each other, while sprite names are checked
 * separately by CheckReferences, which needs the list of known sprites. The manager only borrows
 * the database, and its lookups work without one by returning empty text.
 */
#include "game/flow/currencies.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/data/design_checks.h"
#include "engine/data/design_data.h"

namespace Halcyon::Currency {

engine::Ref<CurrenciesManager> CurrenciesManager::instance;

const CurrencyData* CurrenciesDatabase::GetCurrency(std::string_view id) const {
    for (const CurrencyData& c : currencies)
        if (c.id == id) return &c;
    return nullptr;
}

namespace {
constexpr const char* kFile = "data/currencies.json";
std::string EntryPath(size_t i) { return "currencies[" + std::to_string(i) + "]"; }
}  // namespace

void CurrenciesDatabase::Load() {
    engine::LoadDesignData("currencies.json", *this);
    Validate(kFile);
}

void CurrenciesDatabase::Validate(const std::string& file) const {
    engine::DesignChecks check(file);
    for (size_t i = 0; i < currencies.size(); ++i) check.Unique(currencies[i].id, EntryPath(i) + ".id");
}

void CurrenciesDatabase::CheckReferences(const engine::NameReference& sprites) const {
    engine::DesignChecks check(kFile);
    for (size_t i = 0; i < currencies.size(); ++i) check.Refers(sprites, currencies[i].icon, EntryPath(i) + ".icon");
}

void CurrenciesManager::Init() {
    // Calling Init again on the registered manager passes this test and is harmless. A second
    // manager must return here, or it would replace the first and keep its own root across scenes.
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
