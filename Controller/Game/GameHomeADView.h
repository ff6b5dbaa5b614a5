#pragma once

#include "platform/ui/UICollectionReusableView.h"

#include <memory>

class UIButton;
class UIImageView;

// The games home's section footer: a picture, a button over all of it and
// the promotion badge. The home screen fills them: the banner ad or the
// daily-promotion picture, told apart by the button's tag.
class GameHomeADView : public UICollectionReusableView {
public:
    GameHomeADView();

    const std::shared_ptr<UIImageView>& image() const { return m_image; }
    const std::shared_ptr<UIButton>& button() const { return m_button; }
    const std::shared_ptr<UIImageView>& tuiguang() const { return m_tuiguang; }

    void layoutSubviews() override;

private:
    std::shared_ptr<UIImageView> m_image;
    std::shared_ptr<UIButton> m_button;
    std::shared_ptr<UIImageView> m_tuiguang;
};
