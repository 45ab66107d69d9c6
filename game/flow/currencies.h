#pragma once
// The currency catalogue and its process-wide front. Each currency id is also the save key of
// its balance ("gold", "temp_gold").

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/serialization/record_text.h"

namespace engine {
struct NameReference;
}

namespace Halcyon::Currency {

struct CurrencyData {
    const std::string& ID() const { return id; }
    const std::string& Name() const { return name; }
    const std::string& Icon() const { return icon; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("id", id);
        f.Field("name", name);
        f.Field("icon", icon);
    }

    std::string id;
    std::string name;
    std::string icon;  // sprite name
};

struct CurrenciesDatabase {
    // The first entry whose id is exactly this, or null.
    const CurrencyData* GetCurrency(std::string_view id) const;
    // Reads data/currencies.json; throws engine::DesignDataError, also for an id used twice.
    void Load();
    void Validate(const std::string& file) const;
    // Every icon is a sprite that exists.
    void CheckReferences(const engine::NameReference& sprites) const;

    void Fields(engine::FieldVisitor& f) { f.Field("currencies", currencies); }

    std::vector<CurrencyData> currencies;
};

class CurrenciesManager : public engine::Behaviour {
public:
    static engine::Ref<CurrenciesManager> instance;

    const CurrenciesDatabase* database = nullptr;  // authored

    // Called by the application controller at its creation. A second manager removes itself.
    void Init();

    // Empty when the id is unknown.
    std::string GetIcon(std::string_view currencyId) const;
    std::string GetName(std::string_view currencyId) const;
};

}  // namespace Halcyon::Currency
