/*
 * Checks the conversions between UTF-8 and UTF-16, including that malformed input yields U+FFFD
 * instead of an error.
 */
#include "engine/serialization/utf16.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf16, ConvertsEveryEncodedLength) {
    const std::string text = "a\u00e9\u20ac\U0001F409";  // 1, 2, 3 and 4 UTF-8 bytes
    // U+1F409 needs a surrogate pair: less 0x10000 it is 0xF409, whose upper bits 0x3D give 0xD83D
    // and lower ten bits 0x009 give 0xDC09.
    EXPECT_EQ(ToUtf16(text), (std::u16string{u'a', 0x00e9, 0x20ac, 0xd83d, 0xdc09}));
    EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string units;
    };
    // Each refused byte here yields its own replacement.
    const Case cases[] = {
        {"\xff", u"\xfffd"},
        {"a\xc3", u"a\xfffd"},                   // cut short
        {"\xc0\xaf", u"\xfffd\xfffd"},           // overlong '/'
        {"\xed\xa0\x80", u"\xfffd\xfffd\xfffd"}, // an encoded surrogate
        {"\xf4\x90\x80\x80", u"\xfffd\xfffd\xfffd\xfffd"},  // past U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(ToUtf16(c.utf8), c.units) << c.utf8;
    EXPECT_EQ(ToUtf8(std::u16string{0xd800, u'x'}), "\xef\xbf\xbdx") << "a lone surrogate";
}

}  // namespace
}  // namespace engine
