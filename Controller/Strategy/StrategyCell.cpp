/*
 * Fills the row of a zone in the subscription lists and handles its subscribe button. Config
 * switches change the title, the gift mark, the placing of the marks and the message after
 * subscribing. A tap runs from subscribeBtnTap to setSubscribe, which leaves the subscribing
 * itself to subscribeZone and then confirms and reports it.
 */
#include "Controller/Strategy/StrategyCell.h"

#include "Controller/Personal/SubscribePrompt.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

StrategyCell::StrategyCell()
    : StrategyRowCell(kReuseIdentifier, { .icon = CGRectMake(10, 10, 65, 65), .recommendMark = CGPointMake(0, 0) })
{
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    m_subscribeBtn = std::make_shared<UIButton>(CGRectMake(width - 70, 27, 60, 30));
    m_subscribeBtn->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_subscribeBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { subscribeBtnTap(); }, UIControlEventTouchUpInside);
    addTrailingButton(m_subscribeBtn);
    m_xiaoHongDianImageView = mark("strategy_red_dot", CGRectMake(68, 8, 8, 8));
    m_subContentView->addSubview(m_xiaoHongDianImageView);
}

void StrategyCell::setDataWithInfo_andGift_andLive_andRecommendDir(const std::shared_ptr<StrategyDetailInfo>& zone, const Dictionary& gifts,
    const Dictionary& lives, const Dictionary& recommended)
{
    m_strategy = zone;
    if (!zone)
        return;
    std::string code = std::to_string(zone->gameCode);
    bool localAdHidden = Config::isLocalAdHidden();
    // With local ads hidden, only the first name gets the suffix: a zone "A" is passed as "A攻略"
    // and then as plain "A".
    showZone(*zone, localAdHidden ? zone->name + "攻略" : zone->name, zone->name, 500, StrategyRowMarks::isRecommended(recommended, code));
    bool gift = StrategyRowMarks::hasGift(gifts, code);
    bool live = StrategyRowMarks::liveCount(lives, code) != 0;
    StrategyRowMarks::Marks marks { .gift = gift && Config::enableGame(), .live = live };
    // True when exactly one mark shows. The gift mark has already passed Config::enableGame here,
    // so a gift that is switched off beside a live still counts as a single mark.
    bool single = marks.gift != marks.live;
    // 15 needs both hidden local ads and a single mark; two marks, none, or visible ads give 45.
    placeMarks(marks, localAdHidden && single ? 15 : 45);
    // Set on every fill, because a reused row would otherwise keep the dot of its former zone.
    m_xiaoHongDianImageView->setHidden(zone->recommendOrRedPoint == 0);
    m_lineBelowLabel->setText(subscriberCountText(lives, code));
    setSubscribeBtnImage();
}

void StrategyCell::setSubscribeBtnImage()
{
    // A row without a zone gets the unsubscribed look.
    bool subscribed = m_strategy && m_strategy->isSubscribed();
    if (subscribed) {
        // Both states share one image, so a press shows no change, in line with subscribeBtnTap
        // ignoring a subscribed zone.
        m_subscribeBtn->setBackgroundImage_forState(UIImage::imageNamed("subed_btn"), UIControlStateNormal);
        m_subscribeBtn->setBackgroundImage_forState(UIImage::imageNamed("subed_btn"), UIControlStateHighlighted);
        m_subscribeBtn->setTitle_forState(std::string("已订阅"), UIControlStateNormal);
        m_subscribeBtn->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
        return;
    }
    // Title, colour and both images are set again in full, since a reused row may still have the
    // subscribed look.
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
    // A false result ends here with no message and no report. The lines below read m_strategy
    // unchecked, so a true result has to mean that a zone is set.
    if (!subscribeZone(flag))
        return;
    if (Config::isLocalAdHidden())
        ToastPresenter::showMessage("订阅成功");
    else
        SubscribePrompt::showSubscribePrompt();
    // Type 1 with category 0 gives "头条/攻略/手游/推荐/列表"; any other category reads "全部". The category
    // starts at 0, so a list that is not the recommendation has to call setCategory before a tap.
    std::string position = std::string("头条/攻略/") + (m_strategy->type == 1 ? "手游" : "端游") + "/" + (m_category == 0 ? "推荐" : "全部") + "/列表";
    DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(std::to_string(m_strategy->gameCode), m_strategy->name, true, position);
}
