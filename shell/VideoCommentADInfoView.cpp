/*
 * Builds one ad row, fills it from an AdCardContent and lays it out. The constructor creates the
 * parts, showContent() fills them, and layoutSubviews() places them by the row's current size. The
 * two share the title's frame: filling measures the text and sets the title's width and the marks'
 * positions, and layout keeps those while it recomputes the rest. A row can therefore be resized
 * after it was filled without measuring the text again.
 */
#include "shell/VideoCommentADInfoView.h"

#include "foundation/Category/UIColor+Extension.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr CGFloat kMargin = 10;
constexpr CGFloat kIconSize = 50;
constexpr CGFloat kButtonWidth = 70;
constexpr CGFloat kButtonHeight = 28;
constexpr CGFloat kMarkSize = 14;

} // namespace

VideoCommentADInfoView::VideoCommentADInfoView(const CGRect& frame)
    : UIView(frame)
    , m_leftButton(UIButton::buttonWithType(UIButtonType::Custom))
    , m_iconImageView(std::make_shared<UIImageView>())
    , m_titleLabel(std::make_shared<UILabel>())
    , m_introduceLabel(std::make_shared<UILabel>())
    , m_rightButton(UIButton::buttonWithType(UIButtonType::Custom))
    , m_giftIcon(std::make_shared<UIImageView>(UIImage::imageNamed("strategy_gift_icon")))
    , m_liveIcon(std::make_shared<UIImageView>(UIImage::imageNamed("strategy_live_icon")))
{
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_titleLabel->setTextColor(colorWithHex("#2b2b2b"));
    m_introduceLabel->setFont(UIFont::systemFontOfSize(12));
    m_introduceLabel->setTextColor(colorWithHex("#797979"));
    m_rightButton->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    // Hidden until filled, so an empty row shows no marks.
    m_giftIcon->setHidden(true);
    m_liveIcon->setHidden(true);
    // Later parts lie on top. The buttons come last so that the left one covers the icon and texts
    // and gets their taps.
    for (const auto& part : std::initializer_list<std::shared_ptr<UIView>> { m_iconImageView, m_titleLabel, m_giftIcon, m_liveIcon, m_introduceLabel, m_leftButton, m_rightButton })
        addSubview(part);
    // The left edge is 10 + 50 + 10 = 70. The width of 100 is a stand-by until layOutTitle()
    // measures a text; layoutSubviews() keeps whatever width it finds here.
    m_titleLabel->setFrame(CGRectMake(kMargin * 2 + kIconSize, 12, 100, 20));
    // The marks keep their size; their owners place them after the title.
    m_giftIcon->setFrame(CGRectMake(0, 15, kMarkSize, kMarkSize));
    m_liveIcon->setFrame(CGRectMake(0, 15, kMarkSize, kMarkSize));
}

void VideoCommentADInfoView::layoutSubviews()
{
    UIView::layoutSubviews();
    CGRect area = bounds();
    CGFloat textLeft = kMargin * 2 + kIconSize;
    // In a row 320 wide this is 320 - 10 - 70 = 240.
    CGFloat buttonLeft = area.size.width - kMargin - kButtonWidth;
    m_iconImageView->setFrame(CGRectMake(kMargin, (area.size.height - kIconSize) / 2, kIconSize, kIconSize));
    // The title keeps the width its filler gave it; the marks follow it.
    CGRect title = m_titleLabel->frame();
    // Only the width survives a layout pass: the height goes back to 20 whatever layOutTitle()
    // measured.
    m_titleLabel->setFrame(CGRectMake(textLeft, 12, title.size.width, 20));
    m_giftIcon->setFrame(CGRectMake(m_giftIcon->frame().origin.x, 15, kMarkSize, kMarkSize));
    m_liveIcon->setFrame(CGRectMake(m_liveIcon->frame().origin.x, 15, kMarkSize, kMarkSize));
    // At a width of 320 this leaves 240 - 70 - 10 = 160. Below a row width of 160 the sum turns
    // negative, hence the floor of 0.
    m_introduceLabel->setFrame(CGRectMake(textLeft, 38, std::max<CGFloat>(0, buttonLeft - textLeft - kMargin), 18));
    // Ends where the right button begins, so the two never compete for a tap. In a row 70 high the
    // right button starts at (70 - 28) / 2 = 21.
    m_leftButton->setFrame(CGRectMake(0, 0, buttonLeft, area.size.height));
    m_rightButton->setFrame(CGRectMake(buttonLeft, (area.size.height - kButtonHeight) / 2, kButtonWidth, kButtonHeight));
}

void VideoCommentADInfoView::showContent(const AdCardContent& content)
{
    // Trimmed because blanks or line breaks around the address would become part of it. The
    // default icon stands in until the picture arrives.
    setImageWithURL_placeholderImage(*m_iconImageView, TextUtil::trimWhitespaceAndNewlines(content.iconUrl), UIImage::imageNamed("strategy_def_icon.png"));
    m_iconImageView->setCornerRadius(10);
    // Without clipping the picture's square corners would show past the rounded ones.
    m_iconImageView->setClipsToBounds(true);
    layOutTitle(content);
    m_introduceLabel->setText(content.introduction);
    m_rightButton->setTitle_forState(content.buttonText, UIControlStateNormal);
    // A colour text that can't be read leaves the button's background as it was.
    if (auto colour = colorWithHexString(content.buttonColor))
        m_rightButton->setBackgroundColor(*colour);
    m_rightButton->setCornerRadius(5);
}

// Sets the title to its text's width and lines up the wanted marks behind it. For a text 80 wide
// the title runs from 70 to 155, the first mark from 160 to 174 and the second from 179.
void VideoCommentADInfoView::layOutTitle(const AdCardContent& content)
{
    constexpr CGFloat kBadgeGap = 5;
    UILabel& title = *m_titleLabel;
    title.setText(content.title);
    CGSize size = sizeWithFont(content.title, title.font());
    CGRect frame = title.frame();
    // The 5 extra points give the text some slack over its measured width.
    title.setFrame(CGRectMake(frame.origin.x, frame.origin.y, size.width + 5, size.height));
    m_giftIcon->setHidden(!content.giftBadge);
    m_liveIcon->setHidden(!content.liveBadge);
    CGFloat next = CGRectGetMaxX(title.frame()) + kBadgeGap;
    for (UIImageView* badge : { m_giftIcon.get(), m_liveIcon.get() }) {
        // A hidden mark takes no room: with the live mark alone, it moves up to the first place.
        if (badge->isHidden())
            continue;
        CGRect badgeFrame = badge->frame();
        badge->setFrame(CGRectMake(next, badgeFrame.origin.y, badgeFrame.size.width, badgeFrame.size.height));
        next = CGRectGetMaxX(badge->frame()) + kBadgeGap;
    }
}
