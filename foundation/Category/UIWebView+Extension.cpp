/*
 * Makes a web view see-through by hiding pictures and clearing its background.
 */
#include "foundation/Category/UIWebView+Extension.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/web/UIWebView.h"

void makeBodyBackgoundTransparent(UIWebView& webView)
{
    for (const auto& subview : webView.subviews()) {
        if (!dynamic_cast<UIScrollView*>(subview.get()))
            continue;
        // Looks one level into each scroll view; views there that are not pictures stay as they
        // are.
        for (const auto& inner : subview->subviews()) {
            if (dynamic_cast<UIImageView*>(inner.get()))
                inner->setHidden(true);
        }
    }
    webView.setOpaque(false);
    webView.setBackgroundColor(UIColor::clearColor());
}
