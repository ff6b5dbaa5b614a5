/*
 * Gives each thread one Pango context, made on first use and kept until the thread ends.
 * prepareContext() may run before that: it starts a helper that builds a font map and warms it,
 * and keeps the future in thread-local state. The first context() on the same thread then waits
 * for that map, makes it the thread's default and builds the context on it.
 */
#include "platform/ui/PangoSupport.h"

#include <pango/pangocairo.h>

#include <future>
#include <memory>
#include <optional>

namespace {

using FontMap = std::shared_ptr<PangoFontMap>;

// A text of the kinds the screens show: Chinese, Latin letters and digits.
constexpr const char* kSampleText = "今日头条 News 新手礼包 0123456789";

PangoContext* makeContext(PangoFontMap* fontMap)
{
    PangoContext* context = pango_font_map_create_context(fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    // Han characters are shared between languages; the tag steers font choice towards simplified
    // Chinese glyphs.
    pango_context_set_language(context, pango_language_from_string("zh-cn"));
    return context;
}

FontMap loadedFontMap(const std::vector<UIFont>& fonts)
{
    FontMap fontMap(pango_cairo_font_map_new(), &g_object_unref);
    PangoContext* context = makeContext(fontMap.get());
    for (const UIFont& font : fonts) {
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_font_description(layout, font.pangoDescription());
        pango_layout_set_text(layout, kSampleText, -1);
        // Asking for the extents forces the layout to be computed, which loads the fonts; the
        // sizes are not needed.
        pango_layout_get_extents(layout, nullptr, nullptr);
        g_object_unref(layout);
    }
    g_object_unref(context);
    return fontMap;
}

thread_local bool contextMade = false;
thread_local std::optional<std::future<FontMap>> preparedFontMap;

PangoFontMap* threadFontMap()
{
    if (preparedFontMap) {
        // Waits for the helper. A future gives its result only once, so it is cleared right after.
        FontMap fontMap = preparedFontMap->get();
        preparedFontMap.reset();
        // The thread's default, so that what else draws text on this thread
        // (the toolkit's widgets) shares the loaded fonts.
        pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(fontMap.get()));
    }
    return pango_cairo_font_map_get_default();
}

struct ThreadContext {
    PangoContext* context { nullptr };

    ThreadContext()
        : context(makeContext(threadFontMap()))
    {
        contextMade = true;
    }

    ~ThreadContext() { g_object_unref(context); }
};

}

PangoContext* PangoSupport::context()
{
    thread_local ThreadContext threadContext;
    return threadContext.context;
}

void PangoSupport::prepareContext(std::vector<UIFont> fonts)
{
    if (contextMade || preparedFontMap)
        return;
    // A future from std::async waits in its destructor, so a thread that ends without calling
    // context() still waits for the helper.
    preparedFontMap = std::async(std::launch::async, [fonts = std::move(fonts)] { return loadedFontMap(fonts); });
}
