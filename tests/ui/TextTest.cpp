/*
 * Measures and draws text through the UI layer and checks the line counts, sizes, truncation and
 * pixels that come back. Where lines have to break at a known place, the bounds are multiples of a
 * glyph width or line height measured at run time, so the expected counts follow from the font in
 * use. Attributed strings are checked for their runs first and then for their measured size. The
 * last test draws into an image context and reads the ink back pixel by pixel.
 */
#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/PangoSupport.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <future>

static std::string repeated(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// A zero size sets no limit here, so the result is the glyph's natural width, with nothing wrapped
// or cut.
static CGFloat glyphWidth(const std::string& glyph, const UIFont& font)
{
    return boundingRectWithSize_options_attributes(glyph, CGSizeZero, 0, { .font = font }).size.width;
}

TEST(TextLayout, ChineseTextWrapsByCharacterWidth)
{
    UIFont font = UIFont::systemFontOfSize(15);
    CGFloat advance = glyphWidth("游", font);
    // The bounds below are multiples of this width, so a missing or empty glyph has to stop the
    // test here.
    ASSERT_GT(advance, 10);
    // Room for ten and a half characters: ten per line.
    CGFloat width = advance * 10.5;
    NSParagraphStyle style;
    // 24 pieces of 4 make 96 characters: nine full lines of ten and a tenth line of six. The
    // height of 0 leaves the line count unlimited.
    TextLayout::Metrics metrics = TextLayout::measure(repeated("游戏攻略", 24), font, { width, 0 }, style);
    EXPECT_EQ(metrics.lineCount, 10);
    // The width reported is that of the widest line, ten advances, and not the ten and a half on
    // offer.
    EXPECT_NEAR(metrics.size.width, advance * 10, 0.01);
    EXPECT_FALSE(metrics.truncated);

    // Three lines hold about thirty of the 96 characters, so the rest must be reported as
    // truncated.
    style.numberOfLines = 3;
    style.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
    TextLayout::Metrics limited = TextLayout::measure(repeated("游戏攻略", 24), font, { width, 0 }, style);
    EXPECT_EQ(limited.lineCount, 3);
    EXPECT_TRUE(limited.truncated);
    EXPECT_NEAR(limited.size.height, font.lineHeight() * 3, 1);
}

// A thread of its own has not laid out text yet, as a launching program's
// main thread has not.
template <typename Work>
auto onFreshThread(Work work)
{
    // get() waits for the thread to finish, so work may capture the caller's locals by reference.
    return std::async(std::launch::async, work).get();
}

TEST(TextLayout, AContextPreparedAheadMeasuresAsOneMadeWhenAsked)
{
    UIFont font = UIFont::systemFontOfSize(14);
    auto measured = [font] { return TextLayout::measure("新手礼包开抢啦 Gift 2026", font, { 100, 0 }, NSParagraphStyle()); };
    TextLayout::Metrics whenAsked = onFreshThread(measured);
    TextLayout::Metrics prepared = onFreshThread([&] {
        PangoSupport::prepareContext({ font });
        TextLayout::Metrics metrics = measured();
        // The prepared font map is the thread's default, for what else
        // draws text on it; once the context is made, preparing is a no-op.
        PangoFontMap* fontMap = pango_context_get_font_map(PangoSupport::context());
        // Pango keeps its default cairo font map per thread, so this comparison has to run inside
        // the same lambda as the preparing.
        EXPECT_EQ(fontMap, pango_cairo_font_map_get_default());
        PangoSupport::prepareContext({ font });
        EXPECT_EQ(pango_context_get_font_map(PangoSupport::context()), fontMap);
        return metrics;
    });
    // Without this, two measurements that both came out empty would count as equal.
    EXPECT_GT(whenAsked.size.width, 0);
    EXPECT_EQ(prepared.lineCount, whenAsked.lineCount);
    EXPECT_DOUBLE_EQ(prepared.size.width, whenAsked.size.width);
    EXPECT_DOUBLE_EQ(prepared.size.height, whenAsked.size.height);
}

TEST(TextLayout, HeightLimitsTheLinesShown)
{
    UIFont font = UIFont::systemFontOfSize(12);
    CGFloat advance = glyphWidth("字", font);
    NSParagraphStyle style;
    style.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
    // Forty glyphs at five a line would need eight lines; a height of two and a half lines has
    // room for two whole ones.
    CGSize bounds { advance * 5.5, font.lineHeight() * 2.5 };
    TextLayout::Metrics metrics = TextLayout::measure(repeated("字", 40), font, bounds, style);
    EXPECT_EQ(metrics.lineCount, 2);
    EXPECT_TRUE(metrics.truncated);
    EXPECT_LE(metrics.size.width, bounds.width);
}

TEST(TextLayout, SingleLineModes)
{
    UIFont font = UIFont::systemFontOfSize(14);
    std::string text = repeated("word ", 20);
    CGFloat natural = sizeWithFont(text, font).width;
    for (NSLineBreakMode mode : { NSLineBreakMode::ByTruncatingHead, NSLineBreakMode::ByTruncatingMiddle,
             NSLineBreakMode::ByTruncatingTail, NSLineBreakMode::ByClipping }) {
        SCOPED_TRACE(static_cast<long>(mode));
        CGSize size = sizeWithFont_forWidth_lineBreakMode(text, font, 100, mode);
        EXPECT_LE(size.width, 100);
        EXPECT_GT(size.width, 60);
        EXPECT_NEAR(size.height, std::ceil(font.lineHeight()), 1);
    }
    // The unlimited text is over three times the 100 points allowed above, so each mode really had
    // to shorten it.
    EXPECT_GT(natural, 300);
    EXPECT_EQ(sizeWithFont("", font), CGSizeZero);
}

TEST(TextLayout, AttributedRunsAndParagraphs)
{
    NSAttributedString text("价格 ", { .font = UIFont::systemFontOfSize(14) });
    text.appendString("128元", { .font = UIFont::boldSystemFontOfSize(20), .strikethroughStyle = NSUnderlineStyle::Single });
    ASSERT_EQ(text.runs().size(), 2u);
    // Three characters plus four: the length counts characters, not UTF-8 bytes.
    EXPECT_EQ(text.length(), 7u);
    // Location 3 and length 4 cover exactly the second run, so the colour joins its attributes
    // without splitting it.
    text.addAttributes_range({ .foregroundColor = UIColor::redColor() }, 3, 4);
    EXPECT_EQ(text.runs().size(), 2u);
    EXPECT_EQ(text.attributesAtIndex(5).foregroundColor, UIColor::redColor());
    EXPECT_FALSE(text.attributesAtIndex(0).foregroundColor);
    EXPECT_EQ(text.attributedSubstringFromRange(3, 3).string(), "128");

    CGRect bigger = boundingRectWithSize_options(text, CGSizeZero, NSStringDrawingUsesLineFragmentOrigin);
    CGRect plain = boundingRectWithSize_options_attributes(text.string(), CGSizeZero, 0, { .font = UIFont::systemFontOfSize(14) });
    EXPECT_GT(bigger.size.width, plain.size.width);
    EXPECT_GT(bigger.size.height, plain.size.height);

    CGFloat oneLine = sizeWithFont("第一行", UIFont::systemFontOfSize(14)).height;
    NSParagraphStyle spaced;
    spaced.lineSpacing = 10;
    CGSize twoLines = TextLayout::measure("第一行\n第二行", UIFont::systemFontOfSize(14), CGSizeZero, spaced).size;
    // The spacing is added once, between the two lines, and not after the last one.
    EXPECT_NEAR(twoLines.height, 2 * UIFont::systemFontOfSize(14).lineHeight() + 10, 1);
    EXPECT_LT(oneLine, twoLines.height / 2);
}

TEST(TextLayout, DrawsInsideItsRectInTheFillColour)
{
    // Not opaque, so untouched pixels keep alpha 0; at scale 1 a pixel is a point.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(100, 40), false, 1);
    UIColor::blueColor().setFill();
    drawInRect_withFont("游戏", CGRectMake(10, 10, 80, 30), UIFont::boldSystemFontOfSize(16));
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    ASSERT_TRUE(image);
    const CGImage& pixels = *image->CGImage();
    int inked = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            CGPixel pixel = pixels.pixelAt(x, y);
            if (pixel.alpha == 0)
                continue;
            EXPECT_TRUE(x >= 10 && y >= 10) << x << "," << y;
            // Partly covered edge pixels must read full blue too, so the colour is expected
            // unscaled by alpha.
            EXPECT_EQ(pixel.blue, 255);
            ++inked;
        }
    }
    // The loop checks only inked pixels, so a blank image would pass it.
    EXPECT_GT(inked, 50);
}
