#include "Controller/Strategy/StrategyBestCell.h"

#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Strategy/StrategyBaseViewController.h"
#include "Controller/Strategy/StrategyRowMarks.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

namespace {

UIColor hexColor(const char* hex)
{
    return colorWithHexString(hex).value_or(UIColor::blackColor());
}

std::shared_ptr<UIImageView> mark(const char* picture, CGRect frame)
{
    auto view = std::make_shared<UIImageView>(frame);
    view->setImage(UIImage::imageNamed(picture));
    view->setHidden(true);
    return view;
}

} // namespace

StrategyBestCell::StrategyBestCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(UIColor::clearColor());
    m_subContentView = std::make_shared<UIView>(CGRectMake(0, 0, width, kHeight));
    m_subContentView->setBackgroundColor(UIColor::whiteColor());
    contentView()->addSubview(m_subContentView);
    m_iconImageView = std::make_shared<UIImageView>(CGRectMake(10, 10, 65, 65));
    m_iconImageView->setCornerRadius(15);
    m_iconImageView->setBorderWidth(0.5);
    m_iconImageView->setBorderColor(hexColor("#bababa"));
    m_iconImageView->setClipsToBounds(true);
    m_subContentView->addSubview(m_iconImageView);
    m_titleLabel = std::make_shared<UILabel>(CGRectMake(85, 10, 150, 20));
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_subContentView->addSubview(m_titleLabel);
    m_contentLabel = std::make_shared<UILabel>(CGRectMake(85, 34, width - 165, 18));
    m_contentLabel->setFont(UIFont::systemFontOfSize(12));
    m_contentLabel->setTextColor(hexColor("#5e5e5e"));
    m_subContentView->addSubview(m_contentLabel);
    m_itunesVersionLabel = std::make_shared<UILabel>(CGRectMake(85, 56, 150, 18));
    m_itunesVersionLabel->setFont(UIFont::systemFontOfSize(12));
    m_itunesVersionLabel->setTextColor(hexColor("#9b9b9b"));
    m_subContentView->addSubview(m_itunesVersionLabel);
    m_downLoadOrStartBtn = std::make_shared<UIButton>(CGRectMake(width - 70, 27, 60, 30));
    m_downLoadOrStartBtn->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_downLoadOrStartBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { downLoadOrStartBtnTap(); }, UIControlEventTouchUpInside);
    m_subContentView->addSubview(m_downLoadOrStartBtn);
    m_giftImageView = mark("strategy_gift_icon", CGRectMake(0, 12, StrategyRowMarks::kMarkWidth, 15));
    m_subContentView->addSubview(m_giftImageView);
    m_liveImageView = mark("strategy_live_icon", CGRectMake(0, 12, StrategyRowMarks::kMarkWidth, 15));
    m_subContentView->addSubview(m_liveImageView);
    m_recommendImageView = mark("strategy_recommend_icon", CGRectMake(0, 0, 24, 24));
    m_subContentView->addSubview(m_recommendImageView);
}

void StrategyBestCell::setDataWithInfo_andGift_andLive_andRecommendDir(const std::shared_ptr<StrategyDetailInfo>& zone, const Dictionary& gifts,
    const Dictionary& lives, const Dictionary& recommended)
{
    m_strategy = zone;
    if (!zone)
        return;
    std::string code = std::to_string(zone->gameCode);
    setImageWithURL_placeholderImage(*m_iconImageView, trimString(zone->iconUrl).value_or(""), UIImage::imageNamed("placeholder-feature"));
    m_itunesVersionLabel->setText("版本号：" + zone->itunesVersion);
    m_titleLabel->setText(zone->namevy);
    StrategyRowMarks::sizeTitle(*m_titleLabel, zone->namevy, 500);
    bool recommendedGame = StrategyRowMarks::isRecommended(recommended, code);
    m_recommendImageView->setHidden(!recommendedGame);
    m_titleLabel->setTextColor(recommendedGame ? UIColor::redColor() : UIColor::blackColor());
    StrategyRowMarks::Marks marks { .gift = StrategyRowMarks::hasGift(gifts, code), .live = StrategyRowMarks::liveCount(lives, code) != 0 };
    CGFloat titleEnd = CGRectGetMaxX(m_titleLabel->frame());
    StrategyRowMarks::placeMarks(marks, titleEnd - (marks.gift && marks.live ? 44 : 45), *m_giftImageView, *m_liveImageView);
    m_contentLabel->setText(zone->introduce);
    setSubscribeBtnImage();
}

void StrategyBestCell::setSubscribeBtnImage()
{
    bool installed = m_strategy && StrategyBaseViewController::isStrategyAppInstalled(*m_strategy);
    m_downLoadOrStartBtn->setTitle_forState(std::string(installed ? "启动" : "下载"), UIControlStateNormal);
    m_downLoadOrStartBtn->setBackgroundImage_forState(UIImage::imageNamed(installed ? "blue_normal" : "green_normal"), UIControlStateNormal);
    m_downLoadOrStartBtn->setBackgroundImage_forState(UIImage::imageNamed(installed ? "blue_pressed" : "green_pressed"), UIControlStateHighlighted);
    m_downLoadOrStartBtn->setTitleColor_forState(hexColor(installed ? "#428df4" : "#51ccba"), UIControlStateNormal);
}

void StrategyBestCell::downLoadOrStartBtnTap()
{
    if (!m_strategy)
        return;
    if (StrategyBaseViewController::isStrategyAppInstalled(*m_strategy)) {
        UIApplication::sharedApplication().openURL(URL(m_strategy->itunesPackageName));
        return;
    }
    SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(m_strategy->itunesUrl);
    std::string position = std::string("攻略/") + (m_strategy->type == 1 ? "手游" : "端游") + "/玄鉴宝典/" + std::to_string(m_indexPath.row() + 1) + "位";
    DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(std::to_string(m_strategy->gameCode), m_strategy->name, false, position);
}
