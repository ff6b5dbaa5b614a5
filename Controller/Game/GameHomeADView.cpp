/*
 * Stacks an inset picture, a small badge and a full-size button into one footer view and places
 * them again at each layout pass.
 */
#include "Controller/Game/GameHomeADView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

namespace {

constexpr CGFloat kInset = 7;

} // namespace

GameHomeADView::GameHomeADView()
{
    setBackgroundColor(UIColor::whiteColor());
    m_image = std::make_shared<UIImageView>();
    m_image->setClipsToBounds(true);
    m_button = UIButton::buttonWithType(UIButtonType::Custom);
    m_tuiguang = std::make_shared<UIImageView>(UIImage::imageNamed("game_home_ad_tuiguang.png"));
    addSubview(m_image);
    addSubview(m_tuiguang);
    // Added last, so it lies over the picture and the badge and takes their taps.
    addSubview(m_button);
}

void GameHomeADView::layoutSubviews()
{
    UICollectionReusableView::layoutSubviews();
    CGRect picture = CGRectInset(bounds(), kInset, kInset);
    m_image->setFrame(picture);
    m_button->setFrame(bounds());
    // The 25-point badge starts 30 points left of the picture's right edge, leaving 5.
    m_tuiguang->setFrame(CGRectMake(CGRectGetMaxX(picture) - 30, picture.origin.y + 5, 25, 14));
}
