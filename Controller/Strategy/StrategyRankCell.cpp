/*
 * Draws one row of a zone ranking: the place, the zone's texts, its gift and live marks, the
 * subscriber count and a subscribe button. Each fill stores the zone in m_strategy, which the
 * button's handler uses later. A tap subscribes a zone that isn't subscribed yet, and only success
 * leads to the toast, the report and the owner's block.
 */
#include "Controller/Strategy/StrategyRankCell.h"

#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/ToastPresenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

StrategyRankCell::StrategyRankCell()
    : StrategyRowCell(kReuseIdentifier,
        { .icon = CGRectMake(36, 12, 60, 60), .iconCornerRadius = 10, .iconBorder = false, .textX = 104, .introductionRightInset = 66, .recommendMark = CGPointMake(30, 6) })
{
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    contentView()->setBackgroundColor(UIColor::clearColor());
    m_rankBgImageView = std::make_shared<UIImageView>(CGRectMake(8, 31, 22, 22));
    m_rankBgImageView->setImage(UIImage::imageNamed("strategy_rank_bg"));
    m_subContentView->addSubview(m_rankBgImageView);
    // Has the same frame as the background image and is added after it, so the number lies centred
    // on top of the badge.
    m_rankLabel = std::make_shared<UILabel>(CGRectMake(8, 31, 22, 22));
    m_rankLabel->setFont(UIFont::boldSystemFontOfSize(12));
    m_rankLabel->setTextAlignment(NSTextAlignment::Center);
    m_rankLabel->setBackgroundColor(UIColor::clearColor());
    m_subContentView->addSubview(m_rankLabel);
    // On a screen 320 wide the button runs from x 260 to 310, which leaves a margin of 10.
    m_subscribeBtn = std::make_shared<UIButton>(CGRectMake(width - 60, 30, 50, 24));
    m_subscribeBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { subscribeBtnTap(); }, UIControlEventTouchUpInside);
    addTrailingButton(m_subscribeBtn);
}

std::string StrategyRankCell::rankText(int32_t rank)
{
    // Ranks below 10 are padded to two digits: 7 gives "07", 42 stays "42", and 100 or more gives
    // "-", so the text never needs a third digit.
    if (rank >= 100)
        return "-";
    return rank <= 9 ? "0" + std::to_string(rank) : std::to_string(rank);
}

void StrategyRankCell::setDataWithInfo_andGift_andLive_andRecommendDir_withRank(const std::shared_ptr<StrategyDetailInfo>& zone,
    const Dictionary& gifts, const Dictionary& lives, const Dictionary& recommended, int32_t rank)
{
    m_strategy = zone;
    m_rankLabel->setText(rankText(rank));
    // Only places 1 to 3 get the badge, with white digits to stand out on it; the others show
    // orange digits alone.
    bool podium = rank >= 1 && rank <= 3;
    m_rankBgImageView->setHidden(!podium);
    m_rankLabel->setTextColor(podium ? UIColor::whiteColor() : hexColor("#ff9308"));
    if (!zone)
        return;
    // The game code as decimal text is the key into the gift, live and recommendation
    // dictionaries.
    std::string code = std::to_string(static_cast<int32_t>(zone->gameCode));
    showZone(*zone, zone->name, zone->name, 200, StrategyRowMarks::isRecommended(recommended, code));
    StrategyRowMarks::Marks marks { .gift = StrategyRowMarks::hasGift(gifts, code), .live = StrategyRowMarks::liveCount(lives, code) != 0 };
    placeMarks(marks, marks.gift && marks.live ? 44 : 45);
    m_lineBelowLabel->setText(subscriberCountText(lives, code));
    setSubscribeBtnImage();
}

void StrategyRankCell::setSubscribeBtnImage()
{
    // A row without a zone counts as not subscribed.
    bool subscribed = m_strategy && m_strategy->isSubscribed();
    m_subscribeBtn->setImage_forState(UIImage::imageNamed(subscribed ? "strategy_btn_subscribed" : "strategy_btn_subscribe_up"), UIControlStateNormal);
}

void StrategyRankCell::subscribeBtnTap()
{
    // The button works one way: a tap on a subscribed zone does nothing, so it can't unsubscribe.
    if (m_strategy && !m_strategy->isSubscribed())
        setSubscribe(true);
}

void StrategyRankCell::setSubscribe(bool flag)
{
    // When subscribeZone() returns false, nothing is announced, reported or passed on.
    if (!subscribeZone(flag))
        return;
    ToastPresenter::showMessage("订阅成功");
    std::string position = std::string("头条/攻略/") + (m_strategy->type == 1 ? "手游" : "端游") + "/热门/列表";
    DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(
        std::to_string(static_cast<int32_t>(m_strategy->gameCode)), m_strategy->name, true, position);
    // The block may drop this row.
    auto told = m_subscribeSuccess;
    // Like the block, the zone is held by a local copy, so both outlive the row during the call;
    // no member may be used after it.
    auto zone = m_strategy;
    if (told)
        told(zone);
}
