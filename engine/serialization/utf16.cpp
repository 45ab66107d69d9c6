/*
 * Converts whole strings between UTF-8 and UTF-16. Decoding UTF-8 is left to ForEachUtf16Unit,
 * while the other direction joins surrogate pairs itself and encodes through AppendUtf8.
 */
#include "engine/serialization/utf16.h"

namespace engine {

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: a byte yields at most one unit, and a four-byte sequence only two.
    out.reserve(utf8.size());
    ForEachUtf16Unit(utf8, [&out](char16_t unit) { out.push_back(unit); });
    return out;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
    } else if (code < 0x10000) {
        // U+20AC, for example, becomes e2 82 ac.
        out.push_back(static_cast<char>(0xe0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
    }
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        bool high = unit >= 0xd800 && unit <= 0xdbff;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xdc00 && utf16[i + 1] <= 0xdfff) {
            // The pair d83d de00 gives 0x10000 + (0x3d << 10) + 0x200 = 0x1f600. The ++i consumes
            // the low half, which would otherwise be taken for a lone surrogate.
            AppendUtf8(out, 0x10000 + ((unit - 0xd800) << 10) + (utf16[++i] - 0xdc00));
        } else if (unit >= 0xd800 && unit <= 0xdfff) {
            AppendUtf8(out, 0xfffd);  // a lone surrogate
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace engine
