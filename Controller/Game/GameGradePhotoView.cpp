/*
 * Stacks a badge over a poster picture and places both again from the current bounds on every
 * layout.
 */
#include "Controller/Game/GameGradePhotoView.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

namespace {

constexpr CGFloat kPosterGap = 4;
constexpr CGFloat kGiftBadgeSize = 30;

} // namespace

GameGradePhotoView::GameGradePhotoView(const CGRect& frame)
    : UIView(frame)
    , m_imageView(std::make_shared<UIImageView>())
    , m_giftLabel(std::make_shared<UIImageView>(UIImage::imageNamed("game_grade_gift")))
{
    m_imageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_imageView->setClipsToBounds(true);
    // Hidden until the owner decides that the game has a gift.
    m_giftLabel->setHidden(true);
    addSubview(m_imageView);
    addSubview(m_giftLabel);
}

void GameGradePhotoView::layoutSubviews()
{
    UIView::layoutSubviews();
    CGRect box = bounds();
    m_imageView->setFrame(CGRectInset(box, kPosterGap, 0));
    // At the width of 167 the badge starts at 167 - 4 - 30 = 133 and ends at 163, flush with the
    // picture's right edge.
    m_giftLabel->setFrame(CGRectMake(box.size.width - kPosterGap - kGiftBadgeSize, kPosterGap, kGiftBadgeSize, kGiftBadgeSize));
}
