#include "Controller/Strategy/StrategyCell.h"

#include "Controller/Personal/SubscribePrompt.h"
#include "Controller/Strategy/StrategyRowMarks.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

namespace {

UIColor cellHexColor(const char* hex)
{
    return colorWithHexString(hex).value_or(UIColor::blackColor());
}

std::shared_ptr<UIImageView> cellMark(const char* picture, CGRect frame)
{
    auto view = std::make_shared<UIImageView>(frame);
    view->setImage(UIImage::imageNamed(picture));
    view->setHidden(true);
    return view;
}

} // namespace

StrategyCell::StrategyCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_subContentView = std::make_shared<UIView>(CGRectMake(0, 0, width, kHeight));
    m_subContentView->setBackgroundColor(UIColor::whiteColor());
    contentView()->addSubview(m_subContentView);
    m_iconImageView = std::make_shared<UIImageView>(CGRectMake(10, 10, 65, 65));
    m_iconImageView->setCornerRadius(15);
    m_iconImageView->setBorderWidth(0.5);
    m_iconImageView->setBorderColor(cellHexColor("#bababa"));
    m_iconImageView->setClipsToBounds(true);
    m_subContentView->addSubview(m_iconImageView);
    m_titleLabel = std::make_shared<UILabel>(CGRectMake(85, 10, 150, 20));
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_subContentView->addSubview(m_titleLabel);
    m_contentLabel = std::make_shared<UILabel>(CGRectMake(85, 34, width - 165, 18));
    m_contentLabel->setFont(UIFont::systemFontOfSize(12));
    m_contentLabel->setTextColor(cellHexColor("#5d5d5d"));
    m_subContentView->addSubview(m_contentLabel);
    m_viewLabel = std::make_shared<UILabel>(CGRectMake(85, 56, 150, 18));
    m_viewLabel->setFont(UIFont::systemFontOfSize(12));
    m_viewLabel->setTextColor(cellHexColor("#ef6139"));
    m_subContentView->addSubview(m_viewLabel);
    m_subscribeBtn = std::make_shared<UIButton>(CGRectMake(width - 70, 27, 60, 30));
    m_subscribeBtn->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_subscribeBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { subscribeBtnTap(); }, UIControlEventTouchUpInside);
    m_subContentView->addSubview(m_subscribeBtn);
    m_giftImageView = cellMark("strategy_gift_icon", CGRectMake(0, 12, StrategyRowMarks::kMarkWidth, 15));
    m_subContentView->addSubview(m_giftImageView);
    m_liveImageView = cellMark("strategy_live_icon", CGRectMake(0, 12, StrategyRowMarks::kMarkWidth, 15));
    m_subContentView->addSubview(m_liveImageView);
    m_recommendImageView = cellMark("strategy_recommend_icon", CGRectMake(0, 0, 24, 24));
    m_subContentView->addSubview(m_recommendImageView);
    m_xiaoHongDianImageView = cellMark("strategy_red_dot", CGRectMake(68, 8, 8, 8));
    m_subContentView->addSubview(m_xiaoHongDianImageView);
}

void StrategyCell::setDataWithInfo_andGift_andLive_andRecommendDir(const std::shared_ptr<StrategyDetailInfo>& zone, const Dictionary& gifts,
    const Dictionary& lives, const Dictionary& recommended)
{
    m_strategy = zone;
    if (!zone)
        return;
    std::string code = std::to_string(zone->gameCode);
    setImageWithURL_placeholderImage(*m_iconImageView, trimString(zone->iconUrl).value_or(""), UIImage::imageNamed("placeholder-feature"));
    bool localAdHidden = Config::isLocalAdHidden();
    m_titleLabel->setText(localAdHidden ? zone->name + "攻略" : zone->name);
    StrategyRowMarks::sizeTitle(*m_titleLabel, zone->name, 500);
    bool recommendedGame = StrategyRowMarks::isRecommended(recommended, code);
    m_recommendImageView->setHidden(!recommendedGame);
    m_titleLabel->setTextColor(recommendedGame ? UIColor::redColor() : UIColor::blackColor());
    bool gift = StrategyRowMarks::hasGift(gifts, code);
    bool live = StrategyRowMarks::liveCount(lives, code) != 0;
    StrategyRowMarks::Marks marks { .gift = gift && Config::enableGame(), .live = live };
    CGFloat titleEnd = CGRectGetMaxX(m_titleLabel->frame());
    bool single = marks.gift != marks.live;
    StrategyRowMarks::placeMarks(marks, titleEnd - (localAdHidden && single ? 15 : 45), *m_giftImageView, *m_liveImageView);
    m_xiaoHongDianImageView->setHidden(zone->recommendOrRedPoint == 0);
    m_contentLabel->setText(zone->introduce);
    const Value* entry = lives.find(code);
    m_viewLabel->setText(entry && !(*entry)["gameSubCount"].isNull() ? (*entry)["gameSubCount"].stringValue() + "人订阅" : "0人订阅");
    setSubscribeBtnImage();
}

void StrategyCell::setSubscribeBtnImage()
{
    bool subscribed = m_strategy && m_strategy->isSubscribed();
    if (subscribed) {
        m_subscribeBtn->setBackgroundImage_forState(UIImage::imageNamed("subed_btn"), UIControlStateNormal);
        m_subscribeBtn->setBackgroundImage_forState(UIImage::imageNamed("subed_btn"), UIControlStateHighlighted);
        m_subscribeBtn->setTitle_forState(std::string("已订阅"), UIControlStateNormal);
        m_subscribeBtn->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
        return;
    }
    m_subscribeBtn->setBackgroundImage_forState(UIImage::imageNamed("sub_btn_up"), UIControlStateNormal);
    m_subscribeBtn->setBackgroundImage_forState(UIImage::imageNamed("sub_btn_down"), UIControlStateHighlighted);
    m_subscribeBtn->setTitle_forState(std::string("订阅"), UIControlStateNormal);
    m_subscribeBtn->setTitleColor_forState(UIColor::orangeColor(), UIControlStateNormal);
}

void StrategyCell::subscribeBtnTap()
{
    if (m_strategy && !m_strategy->isSubscribed())
        setSubscribe(true);
}

void StrategyCell::setSubscribe(bool flag)
{
    if (!m_strategy || !m_strategy->subscribe(flag))
        return;
    setSubscribeBtnImage();
    if (!flag) {
        ToastPresenter::showMessage("取消订阅成功");
        return;
    }
    if (Config::isLocalAdHidden())
        ToastPresenter::showMessage("订阅成功");
    else
        SubscribePrompt::showSubscribePrompt();
    std::string position = std::string("头条/攻略/") + (m_strategy->type == 1 ? "手游" : "端游") + "/" + (m_category == 0 ? "推荐" : "全部") + "/列表";
    DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(std::to_string(m_strategy->gameCode), m_strategy->name, true, position);
}
