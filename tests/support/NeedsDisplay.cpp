#include "tests/support/NeedsDisplay.h"

#include <gtk/gtk.h>

#include <cstdlib>

namespace NeedsDisplay {

bool present()
{
    // Asked once: GTK opens its display at most once a process, as the
    // program's window host and web engine ask it to.
    static const bool opened = (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        && gtk_init_check(nullptr, nullptr);
    return opened;
}

} // namespace NeedsDisplay
