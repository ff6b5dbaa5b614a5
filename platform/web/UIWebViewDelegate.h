#pragma once

#include "platform/foundation/NSError.h"
#include "platform/net/NSURLRequest.h"

class UIWebView;

// Why a web view is about to load an address.
enum class UIWebViewNavigationType : long {
    LinkClicked = 0,
    FormSubmitted,
    BackForward,
    Reload,
    FormResubmitted,
    Other,
};

// What a web view tells its delegate, on the main thread. Loads are those of
// the main page; a load refused by the delegate neither starts nor fails.
class UIWebViewDelegate {
public:
    virtual ~UIWebViewDelegate() = default;

    // Asked before every navigation of the page or one of its frames (links,
    // scripts setting an address, redirects, the web view's own loads). The
    // answer comes at once: the page waits for it.
    virtual bool webView_shouldStartLoadWithRequest_navigationType(UIWebView&, const NSURLRequest&, UIWebViewNavigationType) { return true; }
    virtual void webViewDidStartLoad(UIWebView&) { }
    virtual void webViewDidFinishLoad(UIWebView&) { }
    virtual void webView_didFailLoadWithError(UIWebView&, const NSError&) { }
};
