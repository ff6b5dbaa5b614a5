#pragma once

#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>

class UIWebView;

// A static page of the settings: one web view showing an HTML file of the
// app bundle.
class InformationPageViewController : public BaseUIViewController {
public:
    struct Page {
        const char* title;
        const char* pageName;
        const char* fileName;
    };

    explicit InformationPageViewController(const Page& page);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void backToMoreView();

    // The page's HTML as shown; empty when the file could not be read.
    const std::string& html() const { return m_html; }
    const std::shared_ptr<UIWebView>& webView() const { return m_webView; }

protected:
    // What a page fills into its text before it is shown.
    virtual std::string filledIn(std::string html) const { return html; }

private:
    Page m_page;
    std::string m_html;
    std::shared_ptr<UIWebView> m_webView;
};
