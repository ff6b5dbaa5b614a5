#pragma once

#include "tests/support/NeedsDisplay.h"
#include "platform/foundation/RunLoop.h"
#include "platform/web/UIWebView.h"

#include <memory>
#include <optional>
#include <string>

// The page's answer to `script`, waited for as long as the web engine may
// take on a busy machine. The synchronous evaluation gives up after a few
// seconds and then answers "", which a check would take for the page's own
// answer. A test failure says when the page never answered.
inline std::string pageAnswer(UIWebView& webView, const std::string& script)
{
    auto answer = std::make_shared<std::optional<std::string>>();
    webView.runJavaScript(script, [answer](const std::string& value) { *answer = value; });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return answer->has_value(); }, NeedsDisplay::kWebPageTimeout)) << "no answer to " << script;
    return answer->value_or("");
}
