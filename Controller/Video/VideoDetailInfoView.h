#pragma once

#include "platform/ui/UIView.h"

#include <memory>

class UIButton;
class UILabel;
class UIScrollView;

// The video's detail panel over the player: its title (on as many lines
// as it takes), when it was added and its description, which scroll when
// they are long, with a close button at the corner. The player fills and
// places it.
class VideoDetailInfoView : public UIView {
public:
    static constexpr CGFloat kWidth = 220;
    static constexpr CGFloat kHeight = 140;

    VideoDetailInfoView();
    static std::shared_ptr<VideoDetailInfoView> loadFromXib() { return std::make_shared<VideoDetailInfoView>(); }

    const std::shared_ptr<UIButton>& closeButton() const { return m_closeButton; }
    const std::shared_ptr<UIScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UILabel>& authorLabel() const { return m_authorLabel; }
    const std::shared_ptr<UILabel>& infoLabel() const { return m_infoLabel; }

    // Gives the title the lines its text takes and puts the date and the
    // description under it.
    void fitTitle();

private:
    std::shared_ptr<UIButton> m_closeButton;
    std::shared_ptr<UIScrollView> m_scrollView;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UILabel> m_authorLabel;
    std::shared_ptr<UILabel> m_infoLabel;
};
