/*
 * Dresses a plain button as the game button of a front-page row. setBasicStyleButton must run once
 * first: it adds the title, icon and count under fixed tags. setIfSubscibeStyle_withTitle_withNum
 * can then run for each binding, finding those views by tag, applying the colours and images of
 * the style and centring the lower line anew.
 */
#include "Controller/FrontPage/UIButton+TodayNews.h"

#include "Controller/FrontPage/FrontPageStyle.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <cmath>

namespace {

// Text colour and image names of one style; pressed serves the highlighted and the selected state,
// normal the other two.
struct Look {
    UIColor titleColor;
    const char* icon;
    const char* normal;
    const char* pressed;
};

Look lookOf(int style)
{
    switch (style) {
    case TodayNewsButtonSubscribe:
        return { frontPageRGB(255, 177, 7), "subscribeBtn_icon", "subscribeBtn_normal", "subscribeBtn_pressed" };
    case TodayNewsButtonSubscribed:
        // Pressed equals normal here, so the button looks the same in all four states. The news
        // row makes it disabled and selected at once, and this way neither state alters the
        // picture.
        return { frontPageRGB(255, 177, 7), "subscribeBtn_icon", "subscribeBtn_normal", "subscribeBtn_normal" };
    // The download look also covers any style value not listed above.
    default:
        return { frontPageRGB(82, 201, 145), "downBtn_icon", "downBtn_normal", "downBtn_pressed" };
    }
}

} // namespace

void setBasicStyleButton(UIButton& button)
{
    // At 13 points, 26 points of width hold two Chinese characters, so a four-character title
    // breaks into two rows.
    auto title = std::make_shared<UILabel>(CGRectMake(9, 4, 26, 34));
    title->setTag(kTodayNewsTitleTag);
    title->setBackgroundColor(UIColor::clearColor());
    title->setNumberOfLines(0);
    title->setFont(UIFont::systemFontOfSize(13));
    title->setText("下载游戏");
    title->setTextColor(frontPageRGB(82, 201, 145));
    auto icon = std::make_shared<UIImageView>(UIImage::imageNamed("downBtn_icon"));
    icon->setTag(kTodayNewsIconTag);
    icon->setFrame(CGRectMake(4, 37, 10, 10));
    icon->setClipsToBounds(true);
    auto count = std::make_shared<UILabel>(CGRectMake(16, 37, 30, 10));
    count->setTag(kTodayNewsCountTag);
    count->setBackgroundColor(UIColor::clearColor());
    count->setText("1234567");
    count->setClipsToBounds(true);
    count->setAdjustsFontSizeToFitWidth(true);
    count->setFont(UIFont::systemFontOfSize(9));
    count->setTextColor(frontPageRGB(205, 205, 205));
    button.addSubview(title);
    button.addSubview(icon);
    button.addSubview(count);
    // Places the icon and count by measured width, replacing the provisional frames above, and
    // sets the background images.
    setIfSubscibeStyle_withTitle_withNum(button, TodayNewsButtonDownload, "下载游戏", "1234567");
}

void setIfSubscibeStyle_withTitle_withNum(UIButton& button, int style, const std::string& title, const std::string& count)
{
    Look look = lookOf(style);
    auto* titleLabel = dynamic_cast<UILabel*>(button.viewWithTag(kTodayNewsTitleTag));
    auto* icon = dynamic_cast<UIImageView*>(button.viewWithTag(kTodayNewsIconTag));
    auto* countLabel = dynamic_cast<UILabel*>(button.viewWithTag(kTodayNewsCountTag));
    // A button that never went through setBasicStyleButton is left unchanged.
    if (!titleLabel || !icon || !countLabel)
        return;
    titleLabel->setText(title);
    titleLabel->setTextColor(look.titleColor);
    icon->setImage(UIImage::imageNamed(look.icon));
    countLabel->setText(count);
    // The font must match the one setBasicStyleButton gives the count label, or the measured width
    // would not suit the text.
    double width = sizeWithFont_constrainedToSize(count, UIFont::systemFontOfSize(9), CGSizeMake(46, 10)).width;
    // Icon and count stand centred together under the title.
    double iconX = std::floor((46 - (width + 10)) * 0.5);
    // For a count 21 points wide, iconX is floor((46 - 31) * 0.5) = 7, so the icon spans 7 to 17
    // and the count 17 to 38.
    icon->setFrame(CGRectMake(iconX, 37, 10, 10));
    countLabel->setFrame(CGRectMake(iconX + 10, 38, width, 10));
    button.setBackgroundImage_forState(UIImage::imageNamed(look.normal), UIControlStateNormal);
    button.setBackgroundImage_forState(UIImage::imageNamed(look.pressed), UIControlStateHighlighted);
    button.setBackgroundImage_forState(UIImage::imageNamed(look.pressed), UIControlStateSelected);
    button.setBackgroundImage_forState(UIImage::imageNamed(look.normal), UIControlStateDisabled);
    button.setNeedsLayout();
}
