#pragma once

#include "platform/ui/UIView.h"
#include "shell/AdCardContent.h"

#include <memory>

class UIButton;
class UIImageView;
class UILabel;

// The parts of an ad or recommendation row: icon, title with gift and live
// marks, introduction, and a right button; the left button covers the icon
// and texts. Its owners fill the parts and take the buttons' taps.
class VideoCommentADInfoView : public UIView {
public:
    static constexpr CGFloat kHeight = 70;

    explicit VideoCommentADInfoView(const CGRect& frame = CGRectMake(0, 0, 320, kHeight));
    static std::shared_ptr<VideoCommentADInfoView> loadFromXib() { return std::make_shared<VideoCommentADInfoView>(); }

    void layoutSubviews() override;
    // Fills the parts: the icon rounded, the title as wide as its text with
    // the marks the content asks for after it, the button in its colour.
    void showContent(const AdCardContent& content);

    const std::shared_ptr<UIButton>& leftButton() const { return m_leftButton; }
    const std::shared_ptr<UIImageView>& iconImageView() const { return m_iconImageView; }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UILabel>& introduceLabel() const { return m_introduceLabel; }
    const std::shared_ptr<UIButton>& rightButton() const { return m_rightButton; }
    const std::shared_ptr<UIImageView>& giftIcon() const { return m_giftIcon; }
    const std::shared_ptr<UIImageView>& liveIcon() const { return m_liveIcon; }

private:
    void layOutTitle(const AdCardContent& content);

    std::shared_ptr<UIButton> m_leftButton;
    std::shared_ptr<UIImageView> m_iconImageView;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UILabel> m_introduceLabel;
    std::shared_ptr<UIButton> m_rightButton;
    std::shared_ptr<UIImageView> m_giftIcon;
    std::shared_ptr<UIImageView> m_liveIcon;
};
