/*
 * Sets a graphic's alpha by reading its colour and writing back a copy with the new alpha.
 */
#include "game/foundation/extensions/color_extensions.h"

#include "engine/ui/graphic.h"

namespace Halcyon::Extensions::ColorExtensions {

engine::ui::Graphic& SetAlpha(engine::ui::Graphic& graphic, float a) {
    graphic.SetColor(SetAlpha(graphic.color(), a));
    return graphic;
}

}  // namespace Halcyon::Extensions::ColorExtensions
