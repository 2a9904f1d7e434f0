/*
 * Checks the CP1252 conversions: all 256 bytes decode to 256 UTF-16 units and encode back
 * unchanged, known bytes map to fixed code points in both directions, and anything outside the
 * code page encodes as '?'.
 */
#include <gtest/gtest.h>

#include "platform/text/cp1252.h"

namespace {

TEST(Cp1252, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    std::u16string decoded = platform::DecodeCp1252(all);
    // One UTF-16 unit for each byte, including the bytes the code page leaves undefined.
    ASSERT_EQ(decoded.size(), 256u);
    EXPECT_EQ(platform::EncodeCp1252(decoded), all);
}

TEST(Cp1252, KnownCharacters)
{
    struct Case {
        const char* name;
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {
        {"euro", 0x80, 0x20AC},     {"ellipsis", 0x85, 0x2026}, {"undefined 0x81", 0x81, 0x0081},
        {"umlaut a", 0xE4, 0x00E4}, {"sharp s", 0xDF, 0x00DF},  {"y diaeresis", 0x9F, 0x0178},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::Cp1252ToUnicode(c.byte), c.unicode);
        // Compared as unsigned char, so bytes above 0x7F match whether plain char is signed or
        // not.
        EXPECT_EQ(static_cast<unsigned char>(platform::UnicodeToCp1252(c.unicode)), c.byte);
    }
}

TEST(Cp1252, OutsideTheCodePageBecomesQuestionMark)
{
    std::u16string text = u"a\u4E2Db";
    text += char16_t(0xD83D); // one character as a surrogate pair
    text += char16_t(0xDE00);
    // The CJK character and the whole surrogate pair each become a single '?', giving four
    // characters in all.
    EXPECT_EQ(platform::EncodeCp1252(text), "a?b?");
}

} // namespace
