#pragma once
// Text layout: breaks a label into lines and places its glyph runs and inline icons, in pixels,
// with y running down from the top of the block (the layout of the texture the runs are drawn
// into).
//
// Markup knows one tag, an inline sprite: <sprite name=coin>, <sprite name="coin"> (a sprite by
// its registered name) or <sprite=N> (the label's N-th inline sprite). Everything else, other
// tags included, shows as written. Lines break at "\n", "\r\n" and "\r", and, with a maximum
// width, at spaces; a word wider than the line stays whole. An icon is as tall as the font's
// ascent, keeps its sprite's aspect and sits on the baseline; a sprite that cannot be found takes
// no room and is reported.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vector_math.h"
#include "engine/render/sprite.h"

namespace engine::ui {

class FontMetrics {
public:
    virtual float ascent() const = 0;
    virtual float lineHeight() const = 0;
    virtual float Measure(std::string_view utf8) const = 0;

protected:
    ~FontMetrics() = default;
};

enum class HorizontalAlignment { Left, Center, Right };

struct TextLayoutOptions {
    float maxWidth = 0;  // = 0  no wrapping
    HorizontalAlignment alignment = HorizontalAlignment::Left;  // of the lines within the block
    std::span<const Sprite> indexedSprites = {};  // = none  what <sprite=N> refers to
};

// A stretch of glyphs, or one icon, on one line.
struct TextRun {
    std::string text;  // empty for an icon
    Sprite icon;
    Rect box;  // x from the block's left, y down from its top
    int line = 0;
    bool isIcon() const { return text.empty(); }
};

struct TextLayout {
    std::vector<TextRun> runs;
    float width = 0;   // the widest line
    float height = 0;  // lines x line height
    int lineCount = 0;
    std::vector<std::string> missingSprites;  // tags whose sprite was not found, as written
};

TextLayout LayOutText(std::string_view text, const FontMetrics& font, const TextLayoutOptions& options);

}  // namespace engine::ui
