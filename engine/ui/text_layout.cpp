/*
 * Turns a string with inline sprite tags into positioned runs of text and icons. Tokenize splits
 * it into glyphs, spaces, icons and breaks, BreakLines gathers these into lines no wider than the
 * limit where words allow, and LayOutText measures the lines, aligns them and joins neighbouring
 * text into runs. Lines only point at tokens, so the token vector must stay alive and unchanged
 * until the runs are built. Positions count from the top left, y downwards.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <charconv>

namespace engine::ui {
namespace {

struct Token {
    enum Kind { Glyphs, Space, Icon, Break } kind;
    std::string text;  // glyphs and spaces
    Sprite icon;
    float width = 0;  // icons
};

using Line = std::vector<const Token*>;

// Reads an inline sprite tag at the start of s; returns its length, 0 when s does not start with one.
size_t ParseSpriteTag(std::string_view s, std::string& name, int& index) {
    constexpr std::string_view kOpen = "<sprite";
    if (!s.starts_with(kOpen)) return 0;
    size_t end = s.find('>');
    if (end == std::string_view::npos) return 0;
    std::string_view body = s.substr(kOpen.size(), end - kOpen.size());
    if (body.starts_with('=')) {
        body.remove_prefix(1);
        auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), index);
        // The number must fill the whole body: "<sprite=2>" gives index 2 and length 10, while
        // "<sprite=2a>" gives 0 and stays ordinary text.
        return ec == std::errc{} && ptr == body.data() + body.size() && index >= 0 ? end + 1 : 0;
    }
    size_t start = body.find_first_not_of(' ');
    // At least one space must separate "<sprite" from "name=".
    if (start == 0 || start == std::string_view::npos) return 0;
    body.remove_prefix(start);
    constexpr std::string_view kName = "name=";
    if (!body.starts_with(kName)) return 0;
    body.remove_prefix(kName.size());
    if (body.size() >= 2 && body.front() == '"' && body.back() == '"') body = body.substr(1, body.size() - 2);
    if (body.empty() || body.find_first_of("\" ") != std::string_view::npos) return 0;
    name = body;
    // A negative index tells Tokenize to look the sprite up by name.
    index = -1;
    return end + 1;
}

std::vector<Token> Tokenize(std::string_view text, const FontMetrics& font, const TextLayoutOptions& options,
                            std::vector<std::string>& missing) {
    std::vector<Token> tokens;
    // Grows the last token while the kind stays the same. Working byte by byte keeps UTF-8
    // characters whole, since bytes of a multibyte character never equal the ASCII characters
    // tested here.
    auto append = [&tokens](Token::Kind kind, char c) {
        if (tokens.empty() || tokens.back().kind != kind) tokens.push_back({kind, {}, {}, 0});
        tokens.back().text += c;
    };
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            tokens.push_back({Token::Break, {}, {}, 0});
            // "\r\n" counts as one break, while "\n\n" gives two and so an empty line between.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        std::string name;
        int index = -1;
        if (size_t length = ParseSpriteTag(text.substr(i), name, index)) {
            Sprite sprite = index >= 0 ? (size_t(index) < options.indexedSprites.size() ? options.indexedSprites[index]
                                                                                        : Sprite{})
                                       : Sprite::Find(name);
            if (sprite && sprite.rect().height > 0) {
                float height = font.ascent();
                // As high as the ascent, with the sprite's proportions kept: at ascent 30, a 64 x
                // 32 sprite is 60 wide.
                tokens.push_back({Token::Icon, {}, sprite, height * sprite.rect().width / sprite.rect().height});
            } else {
                // The tag is reported and left out of the text, taking no width.
                missing.emplace_back(text.substr(i, length));
            }
            i += length;
            continue;
        }
        append(c == ' ' || c == '\t' ? Token::Space : Token::Glyphs, c == '\t' ? ' ' : c);
        ++i;
    }
    return tokens;
}

// Text between icons is measured as one string, just as LayOutText measures its runs, so both
// arrive at the same width.
float LineWidth(const Line& line, const FontMetrics& font) {
    float width = 0;
    std::string glyphs;
    for (const Token* t : line) {
        if (t->kind == Token::Icon) {
            width += font.Measure(glyphs) + t->width;
            glyphs.clear();
        } else {
            glyphs += t->text;
        }
    }
    return width + font.Measure(glyphs);
}

std::vector<Line> BreakLines(const std::vector<Token>& tokens, const FontMetrics& font, float maxWidth) {
    std::vector<Line> lines(1);
    Line spaces;  // held until a word follows them on the same line
    auto endLine = [&] {
        lines.emplace_back();
        // Drops spaces before a break, so they do not widen the line or shift its alignment.
        // Spaces that start a line of the source text are kept with its first word.
        spaces.clear();
    };
    for (size_t i = 0; i < tokens.size();) {
        const Token& t = tokens[i];
        if (t.kind == Token::Break) {
            endLine();
            ++i;
        } else if (t.kind == Token::Space) {
            spaces.push_back(&t);
            ++i;
        } else {
            // A word is any stretch of glyphs and icons without a space, so an icon touching text
            // never wraps away from it.
            Line word;
            for (; i < tokens.size() && (tokens[i].kind == Token::Glyphs || tokens[i].kind == Token::Icon); ++i)
                word.push_back(&tokens[i]);
            Line candidate = lines.back();
            candidate.insert(candidate.end(), spaces.begin(), spaces.end());
            candidate.insert(candidate.end(), word.begin(), word.end());
            // With a limit of 100, a line of 60, a space of 10 and a word of 50 make 120, so the
            // word moves down. On an empty line a word stays even if too wide, so a line can
            // exceed maxWidth.
            if (maxWidth > 0 && !lines.back().empty() && LineWidth(candidate, font) > maxWidth) {
                endLine();
                lines.back() = std::move(word);
            } else {
                lines.back() = std::move(candidate);
            }
            spaces.clear();
        }
    }
    return lines;
}

float AlignmentFactor(HorizontalAlignment alignment) {
    switch (alignment) {
        case HorizontalAlignment::Left: return 0;
        case HorizontalAlignment::Center: return 0.5f;
        case HorizontalAlignment::Right: return 1;
    }
    return 0;
}

}  // namespace

TextLayout LayOutText(std::string_view text, const FontMetrics& font, const TextLayoutOptions& options) {
    TextLayout layout;
    if (text.empty()) return layout;
    std::vector<Token> tokens = Tokenize(text, font, options, layout.missingSprites);
    std::vector<Line> lines = BreakLines(tokens, font, options.maxWidth);

    std::vector<float> widths;
    for (const Line& line : lines) widths.push_back(LineWidth(line, font));
    layout.width = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    layout.lineCount = int(lines.size());
    float lineHeight = font.lineHeight();
    layout.height = float(lines.size()) * lineHeight;

    float factor = AlignmentFactor(options.alignment);
    for (size_t li = 0; li < lines.size(); ++li) {
        float top = float(li) * lineHeight;
        // Aligned within the widest line, not within maxWidth: centred under a line of 100, a line
        // of 60 starts at 20. The caller places the block as a whole.
        float x = (layout.width - widths[li]) * factor;
        std::string glyphs;
        // Ends the pending text as one run and moves x past it; needed before each icon and at the
        // line's end.
        auto flush = [&] {
            if (glyphs.empty()) return;
            float width = font.Measure(glyphs);
            layout.runs.push_back({std::move(glyphs), {}, {x, top, width, lineHeight}, int(li)});
            glyphs.clear();
            x += width;
        };
        for (const Token* t : lines[li]) {
            if (t->kind != Token::Icon) {
                glyphs += t->text;
                continue;
            }
            flush();
            float height = font.ascent();
            layout.runs.push_back({{}, t->icon, {x, top + font.ascent() - height, t->width, height}, int(li)});
            x += t->width;
        }
        flush();
    }
    return layout;
}

}  // namespace engine::ui
