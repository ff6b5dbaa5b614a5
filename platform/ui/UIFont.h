#pragma once

#include "platform/ui/CGGeometry.h"

#include <memory>
#include <string>

typedef struct _PangoFontDescription PangoFontDescription;

// Weights on the platform's scale (-1 thin ... 0 regular ... 1 black).
using UIFontWeight = CGFloat;
constexpr UIFontWeight UIFontWeightUltraLight = -0.8;
constexpr UIFontWeight UIFontWeightThin = -0.6;
constexpr UIFontWeight UIFontWeightLight = -0.4;
constexpr UIFontWeight UIFontWeightRegular = 0;
constexpr UIFontWeight UIFontWeightMedium = 0.23;
constexpr UIFontWeight UIFontWeightSemibold = 0.3;
constexpr UIFontWeight UIFontWeightBold = 0.4;
constexpr UIFontWeight UIFontWeightHeavy = 0.56;
constexpr UIFontWeight UIFontWeightBlack = 0.62;

// A font: a Pango font description at an absolute size in points, so one
// point of font size is one point of layout whatever the screen scale. Every
// font name maps to the CJK-capable system family (the platform's own names,
// such as "Helvetica-Bold", only choose weight and slant), so Chinese text
// always has glyphs and measurements do not depend on which Latin fonts the
// machine has. Fonts are cheap values sharing one cached description.
class UIFont {
public:
    // The system font of 17 points, the platform's default for labels.
    UIFont();

    static UIFont systemFontOfSize(CGFloat size);
    static UIFont boldSystemFontOfSize(CGFloat size);
    static UIFont italicSystemFontOfSize(CGFloat size);
    static UIFont systemFontOfSize_weight(CGFloat size, UIFontWeight weight);
    static UIFont fontWithName_size(const std::string& fontName, CGFloat size);
    static CGFloat systemFontSize() { return 14; }
    static CGFloat labelFontSize() { return 17; }
    static CGFloat buttonFontSize() { return 18; }

    UIFont fontWithSize(CGFloat size) const;

    const std::string& fontName() const;
    std::string familyName() const;
    CGFloat pointSize() const;
    UIFontWeight weight() const;
    bool isBold() const;
    bool isItalic() const;

    // Measured from the font's metrics: ascender above the baseline,
    // descender below it (negative, as on the platform), lineHeight the
    // distance between baselines of single-spaced lines.
    CGFloat ascender() const;
    CGFloat descender() const;
    CGFloat lineHeight() const;
    CGFloat leading() const { return 0; }
    CGFloat capHeight() const;
    CGFloat xHeight() const;

    const PangoFontDescription* pangoDescription() const;

    bool operator==(const UIFont& other) const { return m_font == other.m_font; }

    struct Data;

private:
    explicit UIFont(std::shared_ptr<const Data> font);
    static UIFont cachedFont(const std::string& name, CGFloat size, UIFontWeight weight, bool italic);

    std::shared_ptr<const Data> m_font;
};
