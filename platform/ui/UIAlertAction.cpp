/*
 * Creates alert actions as shared objects, moving the handler in, so that a controller and a
 * running dismissal can both hold one.
 */
#include "platform/ui/UIAlertAction.h"

std::shared_ptr<UIAlertAction> UIAlertAction::actionWithTitle_style_handler(const std::string& title, UIAlertActionStyle style,
    Handler handler)
{
    return std::make_shared<UIAlertAction>(title, style, std::move(handler));
}

UIAlertAction::UIAlertAction(std::string title, UIAlertActionStyle style, Handler handler)
    : m_title(std::move(title))
    , m_style(style)
    , m_handler(std::move(handler))
{
}
