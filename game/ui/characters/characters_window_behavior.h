#pragma once
// The characters window: a row per character of the catalogue with its look, name, base health
// and damage. A character is unlocked by progress (character N once the stage progress reaches
// stage N; until then a cover with "Win Stage N to Unlock" blocks its row), bought once with
// bank gold, and selected for the next runs; buying selects at once. Rows follow the bank and
// the "Characters" record, so every row redraws when either changes. Its layout is built by
// BuildCharactersWindow, below.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Halcyon {
class CharacterData;
class CharactersDatabase;
class CharactersSave;
class StageSave;
namespace Currency {
class CurrencySave;
}
namespace UI {

class ScalingLabelBehavior;

class CharacterItemBehavior : public engine::Behaviour {
public:
    // Info
    engine::Ref<engine::ui::Image> iconImage;
    engine::Ref<engine::ui::Text> titleLabel;
    // Button
    engine::Ref<engine::ui::Button> upgradeButton;
    engine::Sprite enabledButtonSprite, disabledButtonSprite, selectedButtonSprite;
    // Stats
    engine::Ref<engine::ui::Text> hpText, damageText;
    // Cover
    engine::Ref<engine::GameObject> cover;
    engine::Ref<engine::ui::Text> coverText;
    engine::Ref<ScalingLabelBehavior> costLabel;
    engine::Ref<engine::ui::Text> buttonText;

    Currency::CurrencySave& GoldCurrency() const { return *gold_; }
    const CharacterData& Data() const { return *data_; }
    int CharacterId() const { return characterId_; }

    void Start() override;
    void Init(int id, const CharacterData& data);
    // Buys the character when it is not bought yet, then selects it.
    void Select();

private:
    void Redraw();
    void RedrawButton();
    void SetCover();

    const CharacterData* data_ = nullptr;
    int characterId_ = 0;
    std::shared_ptr<Currency::CurrencySave> gold_;
    std::shared_ptr<CharactersSave> charactersSave_;
    std::shared_ptr<StageSave> stageSave_;
    std::vector<engine::Subscription> subscriptions_;
};

class CharactersWindowBehavior : public engine::Behaviour {
public:
    // Authored.
    const CharactersDatabase* database = nullptr;
    engine::Ref<engine::ui::RectTransform> window;  // what opens and closes
    engine::Ref<engine::ui::RectTransform> itemsParent;
    engine::Ref<engine::ui::Button> backButton;

    void Init(std::function<void()> onBackButtonClicked);
    void Open();
    void Close();
    bool isOpen() const;

    const std::vector<engine::Ref<CharacterItemBehavior>>& items() const { return items_; }  // once opened

private:
    // At the first Open: a menu that never shows the rows does not wait for them at its start.
    void BuildRows();

    std::shared_ptr<CharactersSave> charactersSave_;
    std::vector<engine::Ref<CharacterItemBehavior>> items_;
    std::vector<engine::Subscription> subscriptions_;
};

// The window over the whole canvas, closed.
CharactersWindowBehavior& BuildCharactersWindow(engine::ui::RectTransform& canvas, const CharactersDatabase& database);

}  // namespace UI
}  // namespace Halcyon
