#include "Controller/Strategy/StrategyRankCell.h"

#include "Controller/Strategy/StrategyRowMarks.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/ToastPresenter.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

namespace {

UIColor rankHexColor(const char* hex)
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

StrategyRankCell::StrategyRankCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(UIColor::clearColor());
    m_subContentView = std::make_shared<UIView>(CGRectMake(0, 0, width, kHeight));
    m_subContentView->setBackgroundColor(UIColor::whiteColor());
    contentView()->addSubview(m_subContentView);
    m_rankBgImageView = std::make_shared<UIImageView>(CGRectMake(8, 31, 22, 22));
    m_rankBgImageView->setImage(UIImage::imageNamed("strategy_rank_bg"));
    m_subContentView->addSubview(m_rankBgImageView);
    m_rankLabel = std::make_shared<UILabel>(CGRectMake(8, 31, 22, 22));
    m_rankLabel->setFont(UIFont::boldSystemFontOfSize(12));
    m_rankLabel->setTextAlignment(NSTextAlignment::Center);
    m_rankLabel->setBackgroundColor(UIColor::clearColor());
    m_subContentView->addSubview(m_rankLabel);
    m_iconImageView = std::make_shared<UIImageView>(CGRectMake(36, 12, 60, 60));
    m_iconImageView->setCornerRadius(10);
    m_iconImageView->setClipsToBounds(true);
    m_subContentView->addSubview(m_iconImageView);
    m_titleLabel = std::make_shared<UILabel>(CGRectMake(104, 10, 150, 20));
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_subContentView->addSubview(m_titleLabel);
    m_contentLabel = std::make_shared<UILabel>(CGRectMake(104, 34, width - 170, 18));
    m_contentLabel->setFont(UIFont::systemFontOfSize(12));
    m_contentLabel->setTextColor(rankHexColor("#5d5d5d"));
    m_subContentView->addSubview(m_contentLabel);
    m_viewLabel = std::make_shared<UILabel>(CGRectMake(104, 56, 150, 18));
    m_viewLabel->setFont(UIFont::systemFontOfSize(12));
    m_viewLabel->setTextColor(rankHexColor("#ef6139"));
    m_subContentView->addSubview(m_viewLabel);
    m_subscribeBtn = std::make_shared<UIButton>(CGRectMake(width - 60, 30, 50, 24));
    m_subscribeBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { subscribeBtnTap(); }, UIControlEventTouchUpInside);
    m_subContentView->addSubview(m_subscribeBtn);
    m_giftImageView = mark("strategy_gift_icon", CGRectMake(0, 12, StrategyRowMarks::kMarkWidth, 15));
    m_subContentView->addSubview(m_giftImageView);
    m_liveImageView = mark("strategy_live_icon", CGRectMake(0, 12, StrategyRowMarks::kMarkWidth, 15));
    m_subContentView->addSubview(m_liveImageView);
    m_recommendImageView = mark("strategy_recommend_icon", CGRectMake(30, 6, 24, 24));
    m_subContentView->addSubview(m_recommendImageView);
}

std::string StrategyRankCell::rankText(int32_t rank)
{
    if (rank >= 100)
        return "-";
    return rank <= 9 ? "0" + std::to_string(rank) : std::to_string(rank);
}

void StrategyRankCell::setDataWithInfo_andGift_andLive_andRecommendDir_withRank(const std::shared_ptr<StrategyDetailInfo>& zone,
    const Dictionary& gifts, const Dictionary& lives, const Dictionary& recommended, int32_t rank)
{
    m_strategy = zone;
    m_rankLabel->setText(rankText(rank));
    bool podium = rank >= 1 && rank <= 3;
    m_rankBgImageView->setHidden(!podium);
    m_rankLabel->setTextColor(podium ? UIColor::whiteColor() : rankHexColor("#ff9308"));
    if (!zone)
        return;
    std::string code = std::to_string(static_cast<int32_t>(zone->gameCode));
    setImageWithURL_placeholderImage(*m_iconImageView, trimString(zone->iconUrl).value_or(""), UIImage::imageNamed("placeholder-feature"));
    m_titleLabel->setText(zone->name);
    StrategyRowMarks::sizeTitle(*m_titleLabel, zone->name, 200);
    bool recommendedGame = StrategyRowMarks::isRecommended(recommended, code);
    m_recommendImageView->setHidden(!recommendedGame);
    m_titleLabel->setTextColor(recommendedGame ? UIColor::redColor() : UIColor::blackColor());
    StrategyRowMarks::Marks marks { .gift = StrategyRowMarks::hasGift(gifts, code), .live = StrategyRowMarks::liveCount(lives, code) != 0 };
    CGFloat titleEnd = CGRectGetMaxX(m_titleLabel->frame());
    StrategyRowMarks::placeMarks(marks, titleEnd - (marks.gift && marks.live ? 44 : 45), *m_giftImageView, *m_liveImageView);
    m_contentLabel->setText(zone->introduce);
    const Value* entry = lives.find(code);
    m_viewLabel->setText(entry && !(*entry)["gameSubCount"].isNull() ? (*entry)["gameSubCount"].stringValue() + "人订阅" : "0人订阅");
    setSubscribeBtnImage();
}

void StrategyRankCell::setSubscribeBtnImage()
{
    bool subscribed = m_strategy && m_strategy->isSubscribed();
    m_subscribeBtn->setImage_forState(UIImage::imageNamed(subscribed ? "strategy_btn_subscribed" : "strategy_btn_subscribe_up"), UIControlStateNormal);
}

void StrategyRankCell::subscribeBtnTap()
{
    if (m_strategy && !m_strategy->isSubscribed())
        setSubscribe(true);
}

void StrategyRankCell::setSubscribe(bool flag)
{
    if (!m_strategy || !m_strategy->subscribe(flag))
        return;
    setSubscribeBtnImage();
    if (!flag) {
        ToastPresenter::showMessage("取消订阅成功");
        return;
    }
    ToastPresenter::showMessage("订阅成功");
    std::string position = std::string("头条/攻略/") + (m_strategy->type == 1 ? "手游" : "端游") + "/热门/列表";
    DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(
        std::to_string(static_cast<int32_t>(m_strategy->gameCode)), m_strategy->name, true, position);
    // The block may drop this row.
    auto told = m_subscribeSuccess;
    auto zone = m_strategy;
    if (told)
        told(zone);
}
