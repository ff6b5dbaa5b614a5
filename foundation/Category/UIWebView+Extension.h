#pragma once

class UIWebView;

// Lets the screen behind show through a web page: the shadow pictures the
// web view's scroll views put around the page are hidden, and the view is
// made non-opaque with a clear background.
void makeBodyBackgoundTransparent(UIWebView& webView);
