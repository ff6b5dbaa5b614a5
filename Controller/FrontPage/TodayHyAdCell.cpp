/*
 * Shows one game ad as a row with picture, title and ad mark, and a download button if the ad
 * calls for one. setAd keeps the ad and picks between setIsDownload and btnHideen, which show or
 * hide the button and fit the title's width to it. A tap on the button goes to clickDownload,
 * which reads the ad kept by setAd.
 */
#include "Controller/FrontPage/TodayHyAdCell.h"

#include "Controller/FrontPage/FrontPageStyle.h"
#include "Controller/FrontPage/UIButton+TodayNews.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"

TodayHyAdCell::TodayHyAdCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_iconImg(std::make_shared<UIImageView>(UIImage::imageNamed("placeholder-big")))
    , m_nameLabel(std::make_shared<UILabel>(CGRectMake(90, 7, 210, 42)))
    , m_adMark(std::make_shared<UIImageView>(UIImage::imageNamed("game_home_ad_tuiguang")))
    , m_orBtn(UIButton::buttonWithType(UIButtonType::Custom))
{
    double w = frontPageWidth();
    m_iconImg->setFrame(CGRectMake(7, 9, 70, 50));
    m_nameLabel->setNumberOfLines(0);
    m_nameLabel->setBackgroundColor(UIColor::clearColor());
    m_nameLabel->setTextColor(frontPageRGB(43, 43, 43));
    m_nameLabel->setFont(UIFont::systemFontOfSize(15));
    m_adMark->setFrame(CGRectMake(90, 50, 25, 14));
    m_orBtn->setFrame(CGRectMake(w - 53, 10, 46, 51));
    m_orBtn->setHidden(true);
    setBasicStyleButton(*m_orBtn);
    m_orBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { clickDownload(); }, UIControlEventTouchUpInside);
    auto separator = std::make_shared<UIImageView>(UIImage::imageNamed("line_news_today.jpg"));
    separator->setFrame(CGRectMake(0, 70, w, 1));
    // The list names UIView pointers outright, because the views' differing types would give no
    // common type to deduce.
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_iconImg, m_nameLabel, m_adMark, m_orBtn, separator })
        contentView()->addSubview(view);
}

void TodayHyAdCell::setAd(const std::shared_ptr<HyAd>& ad)
{
    m_ad = ad;
    // A null ad is still stored, so that clickDownload has nothing to open; the views are not
    // touched.
    if (!ad)
        return;
    m_nameLabel->setText(ad->custom ? ad->custom->ad_title : std::string());
    setImageWithURL_placeholderImage(*m_iconImg, frontPageAdPicture(*ad), UIImage::imageNamed("placeholder-big"));
    if (Config::enableGame()) {
        // atoi gives 0 for empty or non-numeric text, so only a type that reads as 1 brings up the
        // button.
        bool downloadAd = ad->custom && std::atoi(ad->custom->redirect_type.c_str()) == 1;
        if (downloadAd) {
            setIfSubscibeStyle_withTitle_withNum(*m_orBtn, TodayNewsButtonDownload, "下载游戏",
                Utility::subscribeCountStringWithCount(ad->custom->download_count));
            setIsDownload(true);
        } else {
            btnHideen(true);
        }
    }
    setNeedsLayout();
}

void TodayHyAdCell::setIsDownload(bool isDownload)
{
    m_isDownload = isDownload;
    // False is only recorded; hiding the button and widening the title is the work of btnHideen.
    if (!isDownload)
        return;
    m_orBtn->setHidden(false);
    CGRect frame = m_nameLabel->frame();
    // Keeps the title clear of the button: at 320 points wide it is 170 wide and ends at 260, with
    // the button starting at 267.
    frame.size.width = frontPageWidth() - 150;
    m_nameLabel->setFrame(frame);
}

void TodayHyAdCell::btnHideen(bool hidden)
{
    if (!hidden)
        return;
    m_orBtn->setHidden(true);
    CGRect frame = m_nameLabel->frame();
    // Without the button the title may run further: at 320 points wide it is 216 wide and ends at
    // 306.
    frame.size.width = frontPageWidth() - 104;
    m_nameLabel->setFrame(frame);
}

void TodayHyAdCell::clickDownload()
{
    // An ad may come without its custom part, which holds the address to open, so both are
    // checked.
    if (!m_ad || !m_ad->custom)
        return;
    SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(m_ad->custom->redirect_url);
    // Every type but 2 is reported as a game.
    DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(m_ad->gameId, m_ad->gameName, m_ad->type != 2,
        "头条/今日要闻尾部");
}
