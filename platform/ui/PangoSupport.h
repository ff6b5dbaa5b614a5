#pragma once

#include "platform/ui/UIFont.h"

#include <vector>

typedef struct _PangoContext PangoContext;

// The one Pango context of the calling thread, on the thread's default Cairo
// font map. Hinting is off and metrics are not rounded, so a text measures the
// same whatever the scale it is later drawn at, and measuring and drawing
// agree.
class PangoSupport {
public:
    static PangoContext* context();

    // Makes the calling thread's font map on a helper thread and lays a text
    // out in each of `fonts` there, so that the font configuration, the font
    // files and the shaper's tables load while the caller goes on with other
    // work. The caller's first context() takes that font map, waiting for the
    // helper if it is not through. Does nothing on a thread that has made its
    // context already or prepared it before.
    static void prepareContext(std::vector<UIFont> fonts);
};
