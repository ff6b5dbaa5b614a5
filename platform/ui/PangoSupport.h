#pragma once

typedef struct _PangoContext PangoContext;

// The one Pango context of the calling thread, on the default Cairo font map.
// Hinting is off and metrics are not rounded, so a text measures the same
// whatever the scale it is later drawn at, and measuring and drawing agree.
class PangoSupport {
public:
    static PangoContext* context();
};
