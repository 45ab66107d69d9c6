#pragma once
// UTF-8 <-> UTF-16 conversion, for formats and algorithms defined over .NET's UTF-16 strings
// (string hashes, encrypted texts). Malformed input becomes U+FFFD, as
// .NET's decoders do (byte by byte); nothing here fails.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Calls emit(char16_t) for each UTF-16 code unit of the UTF-8 text, in order. constexpr, so that
// hashes of names can be computed at compile time.
template <class Emit>
constexpr void ForEachUtf16Unit(std::string_view utf8, Emit&& emit) {
    constexpr char16_t kReplacement = 0xfffd;
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<std::uint8_t>(utf8[i]);
        int extra = lead < 0x80 ? 0 : (lead & 0xe0) == 0xc0 ? 1 : (lead & 0xf0) == 0xe0 ? 2 : (lead & 0xf8) == 0xf0 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
            emit(kReplacement);
            ++i;
            continue;
        }
        char32_t code = extra == 0 ? lead : lead & (0x3f >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (!valid || code < kMinimum[extra] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) {
            emit(kReplacement);
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (code < 0x10000) {
            emit(static_cast<char16_t>(code));
        } else {
            code -= 0x10000;
            emit(static_cast<char16_t>(0xd800 + (code >> 10)));
            emit(static_cast<char16_t>(0xdc00 + (code & 0x3ff)));
        }
    }
}

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
// Appends one code point (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace engine
