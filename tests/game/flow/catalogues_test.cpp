// The shipped catalogues must read cleanly: a bad design file stops start-up, so it must never
// reach a release.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/type_registry.h"
#include "engine/data/design_checks.h"
#include "engine/data/design_data.h"
#include "engine/timeline/timeline_loader.h"
#include "game/content/catalogues.h"
#include "game/flow/currencies.h"
#include "game/flow/stage_data.h"
#include "game/world/i_field_behavior.h"

namespace Halcyon {
namespace {

// Points the asset path at the source tree before each test, because the Load calls below take no
// directory of their own. The StageCatalogueTest cases pass their JSON as text and do without this
// fixture.
class ShippedCatalogues : public ::testing::Test {
protected:
    void SetUp() override { engine::Application::SetAssetsPath(HALCYON_ASSETS_SOURCE_DIR); }
};

TEST_F(ShippedCatalogues, StagesReadWithTheirTimelines) {
    StagesDatabase stages;
    stages.Load(Catalogues::Timelines());
    ASSERT_GE(stages.StagesCount(), 5);
    for (int id = 0; id < stages.StagesCount(); ++id) {
        const StageData& s = stages.GetStage(id);
        EXPECT_FALSE(s.DisplayName().empty()) << id;
        EXPECT_NE(s.Timeline(), nullptr) << id;
        EXPECT_GE(s.EnemyHP(), 1.0f) << id;
    }
}

TEST_F(ShippedCatalogues, CurrenciesNameBothBalances) {
    Currency::CurrenciesDatabase currencies;
    currencies.Load();
    ASSERT_NE(currencies.GetCurrency("gold"), nullptr);
    ASSERT_NE(currencies.GetCurrency("temp_gold"), nullptr);
    EXPECT_EQ(currencies.GetCurrency("Gold"), nullptr) << "ids match exactly";
    EXPECT_EQ(currencies.GetCurrency("gold")->Icon(), "coin");
}

// "Spiral" is no stage type name, so the reading itself throws and no later check is needed. The
// path must carry the array index, stages[0], to lead a designer to the row.
TEST(StageCatalogueTest, AStageWithAnUnknownFieldKindIsRefusedWithItsPath) {
    StagesDatabase stages;
    try {
        engine::ReadDesignData(R"({"stages": [{"stagePreview": "p", "displayName": "d", "timeline": "t.json",
            "stageType": "Spiral", "stageFieldData": "fields/f.json", "spotlightColor": "#FFFFFF", "spotlightShadowColor": "#000000",
            "enemyDamage": 1, "enemyHP": 1}]})", "data/stages.json", stages);
        // FAIL records the failure and returns; it does not throw, so the catch below cannot
        // swallow it.
        FAIL();
    } catch (const engine::DesignDataError& e) {
        EXPECT_EQ(e.path(), "stages[0].stageType");
    }
}

// A stage type added to the design without a field kind would stop every stage of it at start-up.
TEST(StageCatalogueTest, EveryStageTypeHasAFieldKind) {
    for (const engine::EnumName& type : EnumNames(StageType{})) {
        auto kind = static_cast<StageType>(type.value);
        // Fatal on purpose: Create is not tried for a kind that the registry does not hold.
        ASSERT_TRUE(Catalogues::FieldKinds().Contains(kind)) << type.name;
        EXPECT_NE(Catalogues::FieldKinds().Create(kind), nullptr) << type.name;
        EXPECT_TRUE(Catalogues::FieldKindNames().exists(type.name)) << type.name;
    }
    EXPECT_FALSE(Catalogues::FieldKindNames().exists("Spiral"));
}

// Unlike "Spiral", "Rect" is a valid type name, so the reading passes and stands outside the try.
// The refusal has to come from CheckReferences.
TEST(StageCatalogueTest, AStageWhoseTypeHasNoFieldKindIsRefusedWithItsPath) {
    StagesDatabase stages;
    engine::ReadDesignData(R"({"stages": [{"stagePreview": "p", "displayName": "d", "timeline": "t.json",
        "stageType": "Rect", "stageFieldData": "fields/f.json", "spotlightColor": "#FFFFFF", "spotlightShadowColor": "#000000",
        "enemyDamage": 1, "enemyHP": 1}]})", "data/stages.json", stages);
    // Accepts any sprite name, which leaves the field kind as the one reference that can fail.
    engine::NameReference anySprite{"a sprite", [](std::string_view) { return true; }};
    engine::NameReference openFieldsOnly{"an open field", [](std::string_view name) { return name != "Rect"; }};
    try {
        stages.CheckReferences(anySprite, openFieldsOnly);
        FAIL() << "a closed stage passed";
    } catch (const engine::DesignDataError& e) {
        // CheckReferences is given no file name, so the database must have kept the one passed to
        // ReadDesignData.
        EXPECT_EQ(e.file(), "data/stages.json");
        EXPECT_EQ(e.path(), "stages[0].stageType");
        EXPECT_NE(std::string(e.what()).find("\"Rect\""), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace Halcyon
