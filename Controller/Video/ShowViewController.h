#pragma once

#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>

class UIButton;
class UIControl;

// Hands the user over to the maker's live-show app: a button opens the app
// when it is installed, else shows its App Store page in this app. The tab
// bar controller makes and keeps it; no tab shows it.
class ShowViewController : public BaseUIViewController {
public:
    static constexpr const char* showAppScheme = "app.orvik.show://";
    static constexpr const char* emptyAddressText = "下载地址为空~~跳不动~~~";

    ShowViewController();
    ~ShowViewController() override;

    static bool checkIfAppInstalled(const std::string& scheme);
    void openApp();
    void downloadApp();
    void openShowApp();
    void personCenterClick(UIControl& sender);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<UIButton>& actionButton() const { return m_actionButton; }

private:
    static std::string appName();
    static std::string pageName();

    std::shared_ptr<UIButton> m_actionButton;
};
