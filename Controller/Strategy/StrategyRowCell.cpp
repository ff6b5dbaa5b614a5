/*
 * Builds the views that the zone rows have in common and fills them for one zone at a time. The
 * constructor lays everything out from the subclass's Layout at screen width, and layoutSubviews
 * later fits the panel to the real row. For each zone showZone has to run before placeMarks,
 * because the marks are placed from the name label's new right end. Neither of them sets
 * m_strategy, which the subclass must do before subscribeZone can work.
 */
#include "Controller/Strategy/StrategyRowCell.h"

#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/ToastPresenter.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

StrategyRowCell::StrategyRowCell(const char* reuseIdentifier, const Layout& layout)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_subContentView = std::make_shared<UIView>(CGRectMake(0, 0, width, kHeight));
    m_subContentView->setBackgroundColor(UIColor::whiteColor());
    contentView()->addSubview(m_subContentView);
    m_iconImageView = std::make_shared<UIImageView>(layout.icon);
    m_iconImageView->setCornerRadius(layout.iconCornerRadius);
    if (layout.iconBorder) {
        m_iconImageView->setBorderWidth(0.5);
        m_iconImageView->setBorderColor(hexColor("#bababa"));
    }
    // Without clipping, the picture would cover the rounded corners.
    m_iconImageView->setClipsToBounds(true);
    m_subContentView->addSubview(m_iconImageView);
    m_titleLabel = std::make_shared<UILabel>(CGRectMake(layout.textX, 10, 150, 20));
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_subContentView->addSubview(m_titleLabel);
    // At a width of 375 with the default layout this label is 375 - 85 - 80 = 210 points wide. The
    // flexible width keeps both insets, so a panel narrowed to 345 leaves 180.
    m_contentLabel = std::make_shared<UILabel>(CGRectMake(layout.textX, 34, width - layout.textX - layout.introductionRightInset, 18));
    m_contentLabel->setFont(UIFont::systemFontOfSize(12));
    m_contentLabel->setTextColor(hexColor(layout.introductionColor));
    m_contentLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_subContentView->addSubview(m_contentLabel);
    m_lineBelowLabel = std::make_shared<UILabel>(CGRectMake(layout.textX, 56, 150, 18));
    m_lineBelowLabel->setFont(UIFont::systemFontOfSize(12));
    m_lineBelowLabel->setTextColor(hexColor(layout.lineBelowColor));
    m_subContentView->addSubview(m_lineBelowLabel);
    // The marks sit on the name's line, centred on it.
    CGRect markFrame = CGRectMake(0, CGRectGetMidY(m_titleLabel->frame()) - StrategyRowMarks::kMarkSize / 2, StrategyRowMarks::kMarkSize,
        StrategyRowMarks::kMarkSize);
    // The name's line is centred on y 20, which puts these 14 point marks at y 13. Their x stays 0
    // until placeMarks sets it.
    m_giftImageView = mark("strategy_gift_icon", markFrame);
    m_subContentView->addSubview(m_giftImageView);
    m_liveImageView = mark("strategy_live_icon", markFrame);
    m_subContentView->addSubview(m_liveImageView);
    m_recommendImageView = mark("strategy_recommend_icon", CGRectMake(layout.recommendMark.x, layout.recommendMark.y, 24, 24));
    m_subContentView->addSubview(m_recommendImageView);
}

void StrategyRowCell::layoutSubviews()
{
    // The base class goes first so that the content view has its final width when the panel copies
    // it.
    UITableViewCell::layoutSubviews();
    m_subContentView->setFrame(CGRectMake(0, 0, contentView()->bounds().size.width, kHeight));
}

// The flexible left margin keeps the button's distance from the right end, measured against the
// panel's width at the time of adding. Frame the button before calling this.
void StrategyRowCell::addTrailingButton(const std::shared_ptr<UIView>& button)
{
    button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    m_subContentView->addSubview(button);
}

// Text that cannot be read as a colour gives black.
UIColor StrategyRowCell::hexColor(const char* hex)
{
    return colorWithHexString(hex).value_or(UIColor::blackColor());
}

std::shared_ptr<UIImageView> StrategyRowCell::mark(const char* picture, CGRect frame)
{
    auto view = std::make_shared<UIImageView>(frame);
    view->setImage(UIImage::imageNamed(picture));
    view->setHidden(true);
    return view;
}

// A zone missing from the dictionary and one with a null count both read "0人订阅".
std::string StrategyRowCell::subscriberCountText(const Dictionary& lives, const std::string& code)
{
    const Value* entry = lives.find(code);
    return entry && !(*entry)["gameSubCount"].isNull() ? (*entry)["gameSubCount"].stringValue() + "人订阅" : "0人订阅";
}

// Cells are reused, so the mark and the name's colour are set in both cases; otherwise a row could
// keep the red name of the zone it showed before. `measured` may differ from the title, and it
// alone decides the label's width.
void StrategyRowCell::showZone(const StrategyDetailInfo& zone, const std::string& title, const std::string& measured, CGFloat measureWidth, bool recommended)
{
    setImageWithURL_placeholderImage(*m_iconImageView, trimString(zone.iconUrl).value_or(""), UIImage::imageNamed("placeholder-feature"));
    m_titleLabel->setText(title);
    StrategyRowMarks::sizeTitle(*m_titleLabel, measured, measureWidth);
    m_recommendImageView->setHidden(!recommended);
    m_titleLabel->setTextColor(recommended ? UIColor::redColor() : UIColor::blackColor());
    m_contentLabel->setText(zone.introduce);
}

// The label is 50 points wider than its measured text. For a text of 60 points at x 85 it ends at
// 195, so a `beforeTitleEnd` of 45 starts the marks at 150, 5 points after the text.
void StrategyRowCell::placeMarks(const StrategyRowMarks::Marks& marks, CGFloat beforeTitleEnd)
{
    CGFloat titleEnd = CGRectGetMaxX(m_titleLabel->frame());
    StrategyRowMarks::placeMarks(marks, titleEnd - beforeTitleEnd, *m_giftImageView, *m_liveImageView);
}

// False has two meanings: the call failed or there is no zone, or an unsubscription succeeded. The
// button is redrawn after the zone has accepted the change, as it is drawn from the zone's state.
bool StrategyRowCell::subscribeZone(bool flag)
{
    if (!m_strategy || !m_strategy->subscribe(flag))
        return false;
    setSubscribeBtnImage();
    if (flag)
        return true;
    ToastPresenter::showMessage("取消订阅成功");
    return false;
}
