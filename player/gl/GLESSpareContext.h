#pragma once

#include "platform/media/GLContext.h"

#include <memory>
#include <optional>

// The next YUV video view's GL context, made ahead: the driver loaded, the
// picture program linked and a picture drawn with each filtering, so that
// the software rasteriser has compiled what a first picture needs. Making
// all that takes a fifth of a second with llvmpipe and lay on the way to a
// video's first picture; a view made on a spare starts drawing at once.
class GLESSpareContext {
public:
    struct Spare {
        std::unique_ptr<GLContext> context;
        unsigned program { 0 };
    };

    // Loads the GL driver and, unless a spare is held, makes one. Any
    // thread; a second caller waits for the first.
    static void prepare();
    // The spare, handed over once (it waits for a preparation under way);
    // nothing when none was made or the driver could not make one.
    static std::optional<Spare> take();
};
