#include "platform/ui/PangoSupport.h"

#include <pango/pangocairo.h>

namespace {

struct ThreadContext {
    PangoContext* context { nullptr };

    ThreadContext()
    {
        PangoFontMap* fontMap = pango_cairo_font_map_get_default();
        context = pango_font_map_create_context(fontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context, FALSE);
        pango_context_set_language(context, pango_language_from_string("zh-cn"));
    }

    ~ThreadContext() { g_object_unref(context); }
};

}

PangoContext* PangoSupport::context()
{
    thread_local ThreadContext threadContext;
    return threadContext.context;
}
