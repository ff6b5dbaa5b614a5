/*
 * Checks the conversions between hex text and UIColor both ways: whole texts parsed to a colour or
 * to nothing, single components cut out of a text, and colours written as text. Parsing runs from
 * one table of texts and expected colours.
 */
#include "foundation/Category/UIColor+Extension.h"

#include <gtest/gtest.h>

TEST(ColorCategory, HexTextsOfThreeFourSixAndEightDigits)
{
    struct Case {
        std::string text;
        std::optional<UIColor> color;
    };
    // After the leading "#" marks are dropped, the digit count decides: five, seven or nine digits
    // give no colour.
    const Case cases[] = {
        { "#FFF", UIColor(1, 1, 1, 1) },
        { "FFF", UIColor(1, 1, 1, 1) },
        { "FFFFFF", UIColor(1, 1, 1, 1) },
        { "ff0000", UIColor(1, 0, 0, 1) },
        { "#ff0000", UIColor(1, 0, 0, 1) },
        { "##f00", UIColor(1, 0, 0, 1) },
        // Alpha first in the 4- and 8-digit forms; one digit reads doubled.
        { "80FF0000", UIColor(1, 0, 0, 128 / 255.0) },
        { "8F00", UIColor(1, 0, 0, 0x88 / 255.0) },
        { "#48423c", UIColor(0x48 / 255.0, 0x42 / 255.0, 0x3c / 255.0, 1) },
        { "", std::nullopt },
        { "#12345", std::nullopt },
        { "1234567", std::nullopt },
        { "123456789", std::nullopt },
        // Only "#" is dropped: "0x" takes the alpha digits and reads as 0.
        { "0x123456", UIColor(0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 0) },
    };
    for (const auto& [text, color] : cases) {
        SCOPED_TRACE(text);
        auto parsed = colorWithHexString(text);
        // Must stop the test on a mismatch, as the lines below dereference the parsed colour.
        ASSERT_EQ(parsed.has_value(), color.has_value());
        if (!color)
            continue;
        EXPECT_NEAR(parsed->red(), color->red(), 1e-9);
        EXPECT_NEAR(parsed->green(), color->green(), 1e-9);
        EXPECT_NEAR(parsed->blue(), color->blue(), 1e-9);
        EXPECT_NEAR(parsed->alpha(), color->alpha(), 1e-9);
    }
}

TEST(ColorCategory, ComponentsAndTextsBack)
{
    EXPECT_NEAR(colorComponentFrom_start_length_Case("FF8000", 2, 2, 1), 128 / 255.0, 1e-9);
    // The single digit "8" is doubled to 0x88, which is 136.
    EXPECT_NEAR(colorComponentFrom_start_length_Case("F80", 1, 1, 1), 136 / 255.0, 1e-9);
    // With 4 or -1 as last argument the result is 0, although the digits cut out are "FF".
    EXPECT_EQ(colorComponentFrom_start_length_Case("FF8000", 0, 2, 4), 0);
    EXPECT_EQ(colorComponentFrom_start_length_Case("FF8000", 0, 2, -1), 0);

    EXPECT_EQ(stringWithColor(UIColor(1, 0, 0, 1)), "[255,0,0,1.000000]");
    // Channels are cut, not rounded: 0.5 * 255 = 127.5 gives 127.
    EXPECT_EQ(stringWithColor(UIColor(0.5, 0.25, 1, 0.5)), "[127,63,255,0.500000]");
    EXPECT_EQ(stringWithColor(std::nullopt), "");
}
