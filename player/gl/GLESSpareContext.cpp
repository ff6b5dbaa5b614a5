#include "player/gl/GLESSpareContext.h"

#include "player/gl/GLESVideoView.h"

#include <mutex>
#include <utility>

namespace {

struct SpareStore {
    std::mutex mutex;
    std::optional<GLESSpareContext::Spare> spare;
};

// Never destroyed: a context destroyed by the exit handlers could outlive
// the driver they tear down.
SpareStore& store()
{
    static auto* spares = new SpareStore;
    return *spares;
}

}

void GLESSpareContext::prepare()
{
    GLContext::prepareDisplay();
    SpareStore& spares = store();
    std::lock_guard lock(spares.mutex);
    if (!spares.spare)
        spares.spare = GLESVideoView::makeSpareContext();
}

std::optional<GLESSpareContext::Spare> GLESSpareContext::take()
{
    SpareStore& spares = store();
    std::lock_guard lock(spares.mutex);
    return std::exchange(spares.spare, std::nullopt);
}
