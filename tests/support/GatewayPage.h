#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/services/PlatformAuthorization.h"
#include "platform/ui/UINavigationController.h"
#include "platform/web/UIWebView.h"
#include "tests/support/NeedsDisplay.h"

#include <memory>
#include <string>

// The share gateway's authorisation page of the stand-in, as a user meets
// it: presented over the asking screen, answered with its "allow" or "deny"
// link once the web engine has loaded it.
namespace GatewayPage {

// Loading the page under the web engine may take long on a busy machine.
constexpr double kTimeout = NeedsDisplay::kWebPageTimeout;

// The authorisation page presented over `screen`, if any.
inline std::shared_ptr<PlatformAuthorization> presentedOver(const UIViewController& screen)
{
    auto presented = std::dynamic_pointer_cast<UINavigationController>(screen.presentedViewController());
    auto* top = presented ? presented->topViewController() : nullptr;
    return top ? std::dynamic_pointer_cast<PlatformAuthorization>(top->sharedController()) : nullptr;
}

// Runs `script` in the page once it has loaded; false when it never did.
inline bool runScript(PlatformAuthorization& page, const std::string& script)
{
    bool loaded = RunLoop::main().runUntil([&] {
        return !page.webView()->isLoading() && page.webView()->stringByEvaluatingJavaScriptFromString("document.getElementById('allow') ? 'ready' : ''") == "ready";
    }, kTimeout);
    if (loaded)
        page.webView()->stringByEvaluatingJavaScriptFromString(script);
    return loaded;
}

// Follows the page's consent ("allow") or refusal ("deny") link.
inline bool answer(PlatformAuthorization& page, const std::string& link)
{
    return runScript(page, "document.getElementById('" + link + "').click()");
}

}
