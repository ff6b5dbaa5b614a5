/*
 * Refuses every action it is asked about, whatever the sender.
 */
#include "ZRUserCenter/Interface/View/ZRUCTextField.h"

bool ZRUCTextField::canPerformAction_withSender(std::string_view, const void*) const
{
    return false;
}
