#pragma once
// The local store's own dialog, drawn over every screen: the product and its price with BUY
// (storeConfirmButton) and CANCEL (storeCancelButton), then "Processing..." until the store
// answers. Enter confirms, Escape cancels; a gamepad's South and East do the same.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace Purchasing {

class LocalStore;

class StoreDialogBehavior : public engine::Behaviour {
public:
    static constexpr const char* kConfirmButtonName = "storeConfirmButton";
    static constexpr const char* kCancelButtonName = "storeCancelButton";

    engine::Ref<engine::GameObject> buttons;  // hidden while processing
    engine::Ref<engine::ui::Text> statusLabel;

    void ShowProcessing();
    void Close();
    void Update() override;
};

StoreDialogBehavior& BuildStoreDialog(const std::string& title, const std::string& price, const std::string& image);

}  // namespace Purchasing
