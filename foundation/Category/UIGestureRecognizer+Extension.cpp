/*
 * Switching a recognizer off ends its gesture; a disabled one stays disabled.
 */
#include "foundation/Category/UIGestureRecognizer+Extension.h"

#include "platform/ui/UIGestureRecognizer.h"

void cancel(UIGestureRecognizer& recognizer)
{
    bool enabled = recognizer.isEnabled();
    recognizer.setEnabled(false);
    recognizer.setEnabled(enabled);
}
