#pragma once

#include "Controller/Personal/My/PopupPanelView.h"

class UIWebView;

// The help bubble of the passport header: what the account is good for,
// over the dimmed my page, with a close button.
class ShowHelpMessage : public PopupPanelView {
public:
    explicit ShowHelpMessage(const CGRect& frame);
    static std::shared_ptr<ShowHelpMessage> loadFromXib(const CGRect& frame) { return std::make_shared<ShowHelpMessage>(frame); }

    void closeHelpMessageView();
    const std::shared_ptr<UIWebView>& messageWebView() const { return m_messageWebView; }

private:
    std::shared_ptr<UIWebView> m_messageWebView;
};
