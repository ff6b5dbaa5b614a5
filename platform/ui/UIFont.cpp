/*
 * Builds fonts as small handles on shared Data records. The factories work out a name, weight and
 * slant and end in cachedFont, which cleans the size and looks up or creates the record with its
 * Pango description. Equality of fonts compares the record pointers, so it relies on the cache
 * handing out one record per key on a thread. Line metrics are measured through Pango on first use
 * and kept, while cap height and x-height are measured anew on each call.
 */
#include "platform/ui/UIFont.h"

#include "platform/ui/PangoSupport.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <tuple>

static constexpr const char* kSystemFamily = "Noto Sans CJK SC";
static constexpr const char* kSystemFontName = ".SFUIText";

// Owns its Pango description and frees it with the last font that shares the record. Apart from
// the metrics, nothing changes once cachedFont has filled it in.
struct UIFont::Data {
    std::string name;
    CGFloat size { 0 };
    UIFontWeight weight { 0 };
    bool italic { false };
    PangoFontDescription* description { nullptr };

    // Asked of few fonts (empty text, text fields), and costly to take: a
    // launch makes dozens of fonts, so a font takes them when first asked.
    CGFloat ascender() const
    {
        // Whichever of ascender and descender is asked first measures both; the once flag covers
        // fonts shared between threads.
        std::call_once(m_metricsTaken, [this] { takeMetrics(); });
        return m_ascender;
    }
    CGFloat descender() const
    {
        std::call_once(m_metricsTaken, [this] { takeMetrics(); });
        return m_descender;
    }

    ~Data()
    {
        if (description)
            pango_font_description_free(description);
    }

private:
    void takeMetrics() const
    {
        // Pango reports both values as positive counts of 1/1024 point. An ascent of 18432 becomes
        // 18, and a descent of 5120 becomes -5 because the descender is kept negative.
        PangoFontMetrics* metrics = pango_context_get_metrics(PangoSupport::context(), description, nullptr);
        m_ascender = static_cast<CGFloat>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
        m_descender = -static_cast<CGFloat>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
        pango_font_metrics_unref(metrics);
    }

    mutable std::once_flag m_metricsTaken;
    mutable CGFloat m_ascender { 0 };
    mutable CGFloat m_descender { 0 };
};

// Picks the first step whose bound lies above the weight, so the bounds must ascend. Medium, 0.23,
// passes 0.1 and stops at 0.26. On the platform's scale UltraLight (-0.8) is lighter than Thin
// (-0.6), hence it gets Pango's lightest weight, THIN. From 0.6 upwards, as for Black at 0.62, the
// loop finds nothing and HEAVY is used.
static PangoWeight pangoWeightFor(UIFontWeight weight)
{
    struct Step {
        UIFontWeight upTo;
        PangoWeight pango;
    };
    static constexpr Step steps[] = {
        { -0.7, PANGO_WEIGHT_THIN },
        { -0.5, PANGO_WEIGHT_ULTRALIGHT },
        { -0.2, PANGO_WEIGHT_LIGHT },
        { 0.1, PANGO_WEIGHT_NORMAL },
        { 0.26, PANGO_WEIGHT_MEDIUM },
        { 0.35, PANGO_WEIGHT_SEMIBOLD },
        { 0.5, PANGO_WEIGHT_BOLD },
        { 0.6, PANGO_WEIGHT_ULTRABOLD },
    };
    for (const Step& step : steps) {
        if (weight < step.upTo)
            return step.pango;
    }
    return PANGO_WEIGHT_HEAVY;
}

// Weight and slant from a platform font name: the part after the last "-"
// ("Helvetica-Bold", "HelveticaNeue-LightItalic", "Arial-BoldMT").
static std::pair<UIFontWeight, bool> styleFromFontName(const std::string& fontName)
{
    size_t dash = fontName.rfind('-');
    if (dash == std::string::npos)
        return { UIFontWeightRegular, false };
    std::string style = fontName.substr(dash + 1);
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // bytes outside ASCII can be.
    std::transform(style.begin(), style.end(), style.begin(), [](unsigned char c) { return std::tolower(c); });
    bool italic = style.find("italic") != std::string::npos || style.find("oblique") != std::string::npos;
    struct Word {
        const char* text;
        UIFontWeight weight;
    };
    // The first word found wins, so longer words stand before those they contain: "ultralight"
    // before "light", "semibold" before "bold". "Arial-BoldMT" becomes "boldmt" and matches
    // "bold", 0.4.
    static constexpr Word words[] = {
        { "ultralight", UIFontWeightUltraLight }, { "extralight", UIFontWeightUltraLight },
        { "thin", UIFontWeightThin }, { "light", UIFontWeightLight }, { "semibold", UIFontWeightSemibold },
        { "demibold", UIFontWeightSemibold }, { "medium", UIFontWeightMedium }, { "heavy", UIFontWeightHeavy },
        { "black", UIFontWeightBlack }, { "bold", UIFontWeightBold },
    };
    for (const Word& word : words) {
        if (style.find(word.text) != std::string::npos)
            return { word.weight, italic };
    }
    return { UIFontWeightRegular, italic };
}

static CGFloat sanitisedSize(CGFloat size)
{
    // Written as a negation so that NaN also falls back to 17 points; a NaN in a map key would
    // break the ordering. Large sizes are cut, 5000 to 2000.
    if (!(size > 0))
        return UIFont::labelFontSize();
    return std::min(size, 2000.0);
}

UIFont::UIFont()
    : UIFont(systemFontOfSize(labelFontSize()))
{
}

UIFont::UIFont(std::shared_ptr<const Data> font)
    : m_font(std::move(font))
{
}

UIFont UIFont::cachedFont(const std::string& name, CGFloat size, UIFontWeight weight, bool italic)
{
    // Done before the key is made, so a request for size 0 and one for 17 share an entry.
    size = sanitisedSize(size);
    using Key = std::tuple<std::string, CGFloat, UIFontWeight, bool>;
    // One cache per thread, which needs no lock. Entries stay until the thread ends, and fonts
    // made on different threads have separate records.
    thread_local std::map<Key, std::shared_ptr<const Data>> cache;
    Key key { name, size, weight, italic };
    if (auto found = cache.find(key); found != cache.end())
        return UIFont(found->second);

    auto data = std::make_shared<Data>();
    data->name = name;
    data->size = size;
    data->weight = weight;
    data->italic = italic;
    // Stored in the record at once, so the destructor frees it if a later step throws.
    data->description = pango_font_description_new();
    pango_font_description_set_family(data->description, kSystemFamily);
    pango_font_description_set_weight(data->description, pangoWeightFor(weight));
    pango_font_description_set_style(data->description, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // An absolute size is not scaled by the context's resolution: 17 points are set as 17408 Pango
    // units.
    pango_font_description_set_absolute_size(data->description, size * PANGO_SCALE);
    cache.emplace(key, data);
    return UIFont(std::move(data));
}

UIFont UIFont::systemFontOfSize(CGFloat size)
{
    return cachedFont(kSystemFontName, size, UIFontWeightRegular, false);
}

UIFont UIFont::boldSystemFontOfSize(CGFloat size)
{
    // The suffix agrees with what styleFromFontName reads, so passing this font's name to
    // fontWithName_size gives the same weight and slant, and thus the same cached record.
    return cachedFont(std::string(kSystemFontName) + "-Bold", size, UIFontWeightBold, false);
}

UIFont UIFont::italicSystemFontOfSize(CGFloat size)
{
    return cachedFont(std::string(kSystemFontName) + "-Italic", size, UIFontWeightRegular, true);
}

UIFont UIFont::systemFontOfSize_weight(CGFloat size, UIFontWeight weight)
{
    if (weight == UIFontWeightRegular)
        return systemFontOfSize(size);
    // The name does not show the weight here; the weight in the cache key keeps such fonts apart.
    return cachedFont(kSystemFontName, size, weight, false);
}

UIFont UIFont::fontWithName_size(const std::string& fontName, CGFloat size)
{
    auto [weight, italic] = styleFromFontName(fontName);
    // The full name is part of the key, so "Arial-Bold" and "Helvetica-Bold" draw alike but do not
    // compare equal.
    return cachedFont(fontName, size, weight, italic);
}

UIFont UIFont::fontWithSize(CGFloat size) const
{
    // Takes the stored weight and slant instead of parsing the name again, which would lose a
    // weight given to systemFontOfSize_weight.
    return cachedFont(m_font->name, size, m_font->weight, m_font->italic);
}

const std::string& UIFont::fontName() const { return m_font->name; }

std::string UIFont::familyName() const
{
    size_t dash = m_font->name.rfind('-');
    return dash == std::string::npos ? m_font->name : m_font->name.substr(0, dash);
}

CGFloat UIFont::pointSize() const { return m_font->size; }
UIFontWeight UIFont::weight() const { return m_font->weight; }
// Semibold, 0.3, already counts as bold; Medium, 0.23, does not.
bool UIFont::isBold() const { return m_font->weight >= UIFontWeightSemibold; }
bool UIFont::isItalic() const { return m_font->italic; }
CGFloat UIFont::ascender() const { return m_font->ascender(); }
CGFloat UIFont::descender() const { return m_font->descender(); }
// The descender is negative, so subtracting adds it: 18 - (-5) = 23.
CGFloat UIFont::lineHeight() const { return m_font->ascender() - m_font->descender(); }
const PangoFontDescription* UIFont::pangoDescription() const { return m_font->description; }

// Lays out the sample and measures from the top of its ink down to the baseline. Both are counted
// from the top of the layout, so a baseline of 18432 and an ink top of 6144 give 12288 units, or
// 12 points.
static CGFloat inkHeightAboveBaseline(const PangoFontDescription* description, const char* sample)
{
    PangoLayout* layout = pango_layout_new(PangoSupport::context());
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, sample, -1);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    // Must be read before the layout is released on the next line.
    CGFloat baseline = static_cast<CGFloat>(pango_layout_get_baseline(layout));
    g_object_unref(layout);
    return (baseline - ink.y) / PANGO_SCALE;
}

CGFloat UIFont::capHeight() const { return inkHeightAboveBaseline(m_font->description, "H"); }
CGFloat UIFont::xHeight() const { return inkHeightAboveBaseline(m_font->description, "x"); }
