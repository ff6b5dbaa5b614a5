/*
 * Turns text into Pango layouts, measures them and draws them. Measuring, drawing and placing the
 * caret go through the thread's LayoutCache, which makes a key from the input and either finds a
 * layout or has buildLayout() make one. Building lays the text out in full, counts the lines that
 * may be shown and, if some must go, either lays it out again with an ellipsis or notes that
 * drawing has to clip. The metrics are kept beside the layout, so measuring and drawing agree.
 * Lengths are in Pango units inside and are divided by PANGO_SCALE to become points.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/PangoSupport.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <list>
#include <memory>
#include <unordered_map>

namespace {

// Owns one reference to the layout and drops it in the destructor. It must not be copied, since
// each copy would drop that same reference. Empty text has no layout, so check for null before
// passing it to Pango.
struct BuiltLayout {
    PangoLayout* layout { nullptr };
    TextLayout::Metrics metrics;
    // Lines beyond the shown ones, or a clipped single line, are cut off
    // when drawing.
    bool clipVertically { false };
    bool clipHorizontally { false };

    ~BuiltLayout()
    {
        if (layout)
            g_object_unref(layout);
    }
};

// The upper limit also keeps toPango() in range for bounds: below 1,000,000 points, times 1024,
// stays within an int.
bool isBounded(CGFloat length)
{
    return length > 0 && length < TextLayout::kUnbounded;
}

bool isTruncating(NSLineBreakMode mode)
{
    return mode == NSLineBreakMode::ByTruncatingHead || mode == NSLineBreakMode::ByTruncatingMiddle
        || mode == NSLineBreakMode::ByTruncatingTail;
}

// Rounds up so that a bound never shrinks: 10.0004 points are 10240.4 units and become 10241.
// Rounded down, text could wrap in a box that is just wide enough for it.
int toPango(CGFloat points)
{
    return static_cast<int>(std::ceil(points * PANGO_SCALE));
}

// Appends the value's raw bytes, so use it only for types without padding; stray padding would
// give equal values different keys.
template<typename T>
void appendBytes(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

void appendColor(std::string& key, const std::optional<UIColor>& color)
{
    if (!color) {
        key += 'n';
        return;
    }
    appendBytes(key, color->red());
    appendBytes(key, color->green());
    appendBytes(key, color->blue());
    appendBytes(key, color->alpha());
}

// Whatever changes the built layout must be part of this key, or a cached layout would be returned
// for different input. The default text colour is left out because drawBuilt() sets it when
// drawing, which lets one layout serve several colours. A run's paragraph style is left out
// because attributeList() does not use it.
std::string layoutKey(const std::string& text, const NSAttributedString* attributed, const UIFont& font, CGSize bounds,
    const NSParagraphStyle& style)
{
    std::string key;
    key.reserve(text.size() + 96);
    appendBytes(key, font.pangoDescription());
    appendBytes(key, bounds.width);
    appendBytes(key, bounds.height);
    appendBytes(key, style.alignment);
    appendBytes(key, style.lineBreakMode);
    appendBytes(key, style.lineSpacing);
    appendBytes(key, style.numberOfLines);
    if (attributed) {
        for (const NSAttributedString::Run& run : attributed->runs()) {
            const TextAttributes& a = run.attributes;
            appendBytes(key, run.start);
            appendBytes(key, run.end);
            appendBytes(key, a.font ? a.font->pangoDescription() : nullptr);
            appendColor(key, a.foregroundColor);
            appendColor(key, a.backgroundColor);
            appendBytes(key, a.underlineStyle);
            appendBytes(key, a.strikethroughStyle);
            appendBytes(key, a.kern);
        }
    }
    key += attributed ? 'A' : 'P';
    key += text;
    return key;
}

// Maps 0 to 1 onto Pango's 16 bit channels, with values outside cut off first: 0.5 becomes 32768
// and 1.2 becomes 65535.
guint16 colorChannel(CGFloat value)
{
    return static_cast<guint16>(std::lround(std::clamp(value, 0.0, 1.0) * 65535));
}

// The list takes ownership of the attribute, so the caller must not free it. Pango reads the two
// indices as byte offsets into the layout's text.
void insertAttribute(PangoAttrList* list, PangoAttribute* attribute, const NSAttributedString::Run& run)
{
    attribute->start_index = static_cast<guint>(run.start);
    attribute->end_index = static_cast<guint>(run.end);
    pango_attr_list_insert(list, attribute);
}

PangoUnderline pangoUnderline(NSUnderlineStyle style)
{
    switch (style) {
    case NSUnderlineStyle::None: return PANGO_UNDERLINE_NONE;
    case NSUnderlineStyle::Double: return PANGO_UNDERLINE_DOUBLE;
    // A thick underline is drawn as a single one.
    case NSUnderlineStyle::Single:
    case NSUnderlineStyle::Thick: return PANGO_UNDERLINE_SINGLE;
    }
    return PANGO_UNDERLINE_NONE;
}

// The caller owns the returned list and has to unref it. What a run leaves unset gets no
// attribute, so the layout's font and the colour set in drawBuilt() show through.
PangoAttrList* attributeList(const NSAttributedString& text)
{
    PangoAttrList* list = pango_attr_list_new();
    for (const NSAttributedString::Run& run : text.runs()) {
        const TextAttributes& a = run.attributes;
        if (a.font)
            insertAttribute(list, pango_attr_font_desc_new(a.font->pangoDescription()), run);
        if (a.foregroundColor) {
            const UIColor& c = *a.foregroundColor;
            insertAttribute(list, pango_attr_foreground_new(colorChannel(c.red()), colorChannel(c.green()), colorChannel(c.blue())), run);
            // Pango treats an alpha of 0 as unset, so a clear colour keeps the smallest alpha.
            insertAttribute(list, pango_attr_foreground_alpha_new(std::max<guint16>(1, colorChannel(c.alpha()))), run);
        }
        if (a.backgroundColor) {
            const UIColor& c = *a.backgroundColor;
            insertAttribute(list, pango_attr_background_new(colorChannel(c.red()), colorChannel(c.green()), colorChannel(c.blue())), run);
            insertAttribute(list, pango_attr_background_alpha_new(std::max<guint16>(1, colorChannel(c.alpha()))), run);
        }
        if (a.underlineStyle != NSUnderlineStyle::None)
            insertAttribute(list, pango_attr_underline_new(pangoUnderline(a.underlineStyle)), run);
        if (a.strikethroughStyle != NSUnderlineStyle::None)
            insertAttribute(list, pango_attr_strikethrough_new(TRUE), run);
        if (a.kern != 0)
            insertAttribute(list, pango_attr_letter_spacing_new(toPango(a.kern)), run);
    }
    return list;
}

struct LineBox {
    int width { 0 };
    int bottom { 0 };
};

std::vector<LineBox> lineBoxes(PangoLayout* layout)
{
    std::vector<LineBox> boxes;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    // A new iterator already stands on the first line, and a layout has at least one, so the test
    // comes after the body. The result is therefore never empty.
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        boxes.push_back({ logical.width, logical.y + logical.height });
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return boxes;
}

void applyParagraphStyle(PangoLayout* layout, const NSParagraphStyle& style)
{
    switch (style.alignment) {
    case NSTextAlignment::Center:
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        break;
    case NSTextAlignment::Right:
        pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
        break;
    case NSTextAlignment::Justified:
        // The alignment still places the lines that justifying does not stretch, such as the last
        // one of a paragraph.
        pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
        pango_layout_set_justify(layout, TRUE);
        break;
    case NSTextAlignment::Left:
    case NSTextAlignment::Natural:
        pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
        break;
    }
    // Only matters once a width is set. The truncating and clipping modes wrap by words too, as
    // their line count comes from the wrapped text.
    pango_layout_set_wrap(layout, style.lineBreakMode == NSLineBreakMode::ByCharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    if (style.lineSpacing > 0)
        pango_layout_set_spacing(layout, toPango(style.lineSpacing));
}

PangoEllipsizeMode ellipsizeMode(NSLineBreakMode mode, size_t shownLines)
{
    // With several lines shown, the ellipsis goes to the end even in the head and middle modes.
    if (shownLines > 1)
        return PANGO_ELLIPSIZE_END;
    if (mode == NSLineBreakMode::ByTruncatingHead)
        return PANGO_ELLIPSIZE_START;
    if (mode == NSLineBreakMode::ByTruncatingMiddle)
        return PANGO_ELLIPSIZE_MIDDLE;
    return PANGO_ELLIPSIZE_END;
}

// Counts from 1, so the first line is shown even when it is too tall. With line bottoms at 20, 40
// and 60 points and a height of 45, two lines fit; numberOfLines 1 lowers that to one, and 0
// leaves it at two. For a list of boxes that is not empty the result is at least 1.
size_t linesThatFit(const std::vector<LineBox>& boxes, CGSize bounds, const NSParagraphStyle& style)
{
    size_t limit = style.numberOfLines > 0 ? static_cast<size_t>(style.numberOfLines) : SIZE_MAX;
    if (isBounded(bounds.height)) {
        int height = toPango(bounds.height);
        size_t fitting = 1;
        while (fitting < boxes.size() && boxes[fitting].bottom <= height)
            ++fitting;
        limit = std::min(limit, fitting);
    }
    return std::min(limit, boxes.size());
}

std::unique_ptr<BuiltLayout> buildLayout(const std::string& text, const NSAttributedString* attributed, const UIFont& font,
    CGSize bounds, const NSParagraphStyle& style)
{
    auto built = std::make_unique<BuiltLayout>();
    if (text.empty())
        return built;
    PangoLayout* layout = pango_layout_new(PangoSupport::context());
    // Stored at once, so that the destructor of BuiltLayout releases it.
    built->layout = layout;
    pango_layout_set_font_description(layout, font.pangoDescription());
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    if (attributed) {
        PangoAttrList* list = attributeList(*attributed);
        pango_layout_set_attributes(layout, list);
        // The layout holds its own reference to the list, so the one from attributeList() is given
        // up here.
        pango_attr_list_unref(list);
    }
    applyParagraphStyle(layout, style);

    bool singleClippedLine = style.numberOfLines == 1 && style.lineBreakMode == NSLineBreakMode::ByClipping;
    bool wraps = isBounded(bounds.width) && !singleClippedLine;
    if (wraps)
        pango_layout_set_width(layout, toPango(bounds.width));

    // This first pass has no ellipsis, since the full set of lines is needed to tell whether any
    // are left out. Font, attributes, style and width must be set before it, as they decide where
    // lines break.
    std::vector<LineBox> boxes = lineBoxes(layout);
    size_t shown = linesThatFit(boxes, bounds, style);
    if (shown < boxes.size()) {
        // Pango puts in an ellipsis only when a width is set. Without one, lines too many are
        // clipped even in a truncating mode.
        if (wraps && isTruncating(style.lineBreakMode)) {
            pango_layout_set_ellipsize(layout, ellipsizeMode(style.lineBreakMode, shown));
            // A positive height makes Pango stop at the lines that fit in it, so the bottom of the
            // last line to show is the limit. The widths change with the ellipsis, hence the
            // second measuring.
            pango_layout_set_height(layout, boxes[shown - 1].bottom);
            boxes = lineBoxes(layout);
            // The second pass may give fewer lines, and the indexing below must stay inside the
            // new boxes.
            shown = std::min(shown, boxes.size());
            built->metrics.truncated = true;
        } else {
            built->clipVertically = true;
        }
    }

    int width = 0;
    for (size_t i = 0; i < shown; ++i)
        width = std::max(width, boxes[i].width);
    CGFloat shownWidth = static_cast<CGFloat>(width) / PANGO_SCALE;
    if (singleClippedLine && isBounded(bounds.width) && shownWidth > bounds.width) {
        shownWidth = bounds.width;
        built->clipHorizontally = true;
    }
    built->metrics.size = { shownWidth, static_cast<CGFloat>(boxes[shown - 1].bottom) / PANGO_SCALE };
    built->metrics.lineCount = static_cast<long>(shown);
    return built;
}

// Least recently used layouts of this thread.
class LayoutCache {
public:
    static constexpr size_t kCapacity = 512;

    // The front of the list is the layout used last. The reference holds until the entry is
    // evicted by later calls, so use it before asking for another layout.
    const BuiltLayout& get(const std::string& text, const NSAttributedString* attributed, const UIFont& font, CGSize bounds,
        const NSParagraphStyle& style)
    {
        std::string key = layoutKey(text, attributed, font, bounds, style);
        if (auto found = m_index.find(key); found != m_index.end()) {
            // Splicing moves the node without copying it, so the iterator kept in the index stays
            // valid.
            m_entries.splice(m_entries.begin(), m_entries, found->second);
            return *found->second->second;
        }
        m_entries.emplace_front(key, buildLayout(text, attributed, font, bounds, style));
        m_index.emplace(std::move(key), m_entries.begin());
        if (m_entries.size() > kCapacity) {
            // The index goes first because its key is read from the entry that pop_back()
            // destroys. The entry just added is at the front and cannot be the one dropped.
            m_index.erase(m_entries.back().first);
            m_entries.pop_back();
        }
        return *m_entries.front().second;
    }

private:
    using Entry = std::pair<std::string, std::unique_ptr<BuiltLayout>>;
    std::list<Entry> m_entries;
    std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
};

LayoutCache& layoutCache()
{
    // One cache for each thread, so lookups need no lock and layouts are not shared between
    // threads.
    thread_local LayoutCache cache;
    return cache;
}

void drawBuilt(CGContext& context, const BuiltLayout& built, const UIColor& color, const CGRect& rect)
{
    if (!built.layout)
        return;
    cairo_t* cairo = context.cairo();
    cairo_save(cairo);
    if (built.clipVertically || built.clipHorizontally) {
        CGFloat width = built.clipHorizontally ? rect.size.width : TextLayout::kUnbounded;
        // When only the height is clipped, the rectangle reaches half of kUnbounded to the left
        // and as far to the right, so glyphs that overhang the sides are not cut.
        CGFloat left = built.clipHorizontally ? rect.origin.x : rect.origin.x - TextLayout::kUnbounded / 2;
        // Drops any path left in the context, which would otherwise become part of the clip.
        cairo_new_path(cairo);
        cairo_rectangle(cairo, left, rect.origin.y, width, built.metrics.size.height);
        cairo_clip(cairo);
    }
    // Text and backgrounds are first drawn together and then faded once. Fading each by itself
    // would let a run's background show through its glyphs.
    bool group = context.alpha() < 1;
    if (group)
        cairo_push_group(cairo);
    cairo_set_source_rgba(cairo, color.red(), color.green(), color.blue(), color.alpha());
    cairo_move_to(cairo, rect.origin.x, rect.origin.y);
    pango_cairo_show_layout(cairo, built.layout);
    if (group) {
        cairo_pop_group_to_source(cairo);
        cairo_paint_with_alpha(cairo, context.alpha());
    }
    cairo_restore(cairo);
}

}

TextLayout::Metrics TextLayout::measure(const std::string& text, const UIFont& font, CGSize bounds, const NSParagraphStyle& style)
{
    return layoutCache().get(text, nullptr, font, bounds, style).metrics;
}

TextLayout::Metrics TextLayout::measure(const NSAttributedString& text, const UIFont& defaultFont, CGSize bounds, const NSParagraphStyle& style)
{
    return layoutCache().get(text.string(), &text, defaultFont, bounds, style).metrics;
}

void TextLayout::draw(CGContext& context, const std::string& text, const UIFont& font, const UIColor& color, const CGRect& rect,
    const NSParagraphStyle& style)
{
    drawBuilt(context, layoutCache().get(text, nullptr, font, rect.size, style), color, rect);
}

void TextLayout::draw(CGContext& context, const NSAttributedString& text, const UIFont& defaultFont, const UIColor& defaultColor,
    const CGRect& rect, const NSParagraphStyle& style)
{
    drawBuilt(context, layoutCache().get(text.string(), &text, defaultFont, rect.size, style), defaultColor, rect);
}

CGRect TextLayout::caretRect(const std::string& text, const UIFont& font, CGSize bounds, const NSParagraphStyle& style, size_t byteOffset)
{
    const BuiltLayout& built = layoutCache().get(text, nullptr, font, bounds, style);
    if (!built.layout)
        return CGRectMake(0, 0, 0, font.lineHeight());
    PangoRectangle caret;
    // The offset is limited to the text's size, as Pango accepts no index past the end.
    pango_layout_get_cursor_pos(built.layout, static_cast<int>(std::min(byteOffset, text.size())), &caret, nullptr);
    auto points = [](int value) { return static_cast<CGFloat>(value) / PANGO_SCALE; };
    return CGRectMake(points(caret.x), points(caret.y), 0, points(caret.height));
}

NSParagraphStyle TextLayout::effectiveStyle(const NSAttributedString& text, const NSParagraphStyle& fallback)
{
    if (text.runs().empty() || !text.runs().front().attributes.paragraphStyle)
        return fallback;
    NSParagraphStyle style = *text.runs().front().attributes.paragraphStyle;
    // The line limit belongs to whoever shows the text, so it replaces the one in the attribute.
    style.numberOfLines = fallback.numberOfLines;
    return style;
}
