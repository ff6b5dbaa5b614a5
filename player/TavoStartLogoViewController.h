#pragma once

#include "platform/ui/UIViewController.h"

#include <memory>

class UIImageView;

// The start logo: a black loading screen over the carrier view with a
// background picture, the logo and a turning loading animation, laid out on
// a 720 x 400-pixel design that keeps its proportions on any carrier.
class TavoStartLogoViewController final : public UIViewController {
public:
    TavoStartLogoViewController() = default;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    const std::shared_ptr<UIImageView>& bgImageView();
    const std::shared_ptr<UIImageView>& logoImageView();
    const std::shared_ptr<UIImageView>& loadingGifImageView();

private:
    std::shared_ptr<UIImageView> m_bgImageView;
    std::shared_ptr<UIImageView> m_logoImageView;
    std::shared_ptr<UIImageView> m_loadingGifImageView;
};
