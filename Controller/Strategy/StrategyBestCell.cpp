/*
 * Fills the row of a zone in the best list and runs its one button. Both the button's look and its
 * tap depend on StrategyBaseViewController::isStrategyAppInstalled, which is asked anew each time
 * instead of being stored. Data arrives through setDataWithInfo_andGift_andLive_andRecommendDir,
 * which keeps the zone for later taps and ends by painting the button.
 */
#include "Controller/Strategy/StrategyBestCell.h"

#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Strategy/StrategyBaseViewController.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

StrategyBestCell::StrategyBestCell()
    : StrategyRowCell(kReuseIdentifier, { .icon = CGRectMake(10, 10, 65, 65), .introductionColor = "#5e5e5e", .lineBelowColor = "#9b9b9b", .recommendMark = CGPointMake(0, 0) })
{
    // The 60-point button starts 70 points from the right edge, which leaves a margin of 10: on a
    // 320-point screen it spans 250 to 310.
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    contentView()->setBackgroundColor(UIColor::clearColor());
    m_downLoadOrStartBtn = std::make_shared<UIButton>(CGRectMake(width - 70, 27, 60, 30));
    m_downLoadOrStartBtn->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_downLoadOrStartBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { downLoadOrStartBtnTap(); }, UIControlEventTouchUpInside);
    addTrailingButton(m_downLoadOrStartBtn);
}

void StrategyBestCell::setDataWithInfo_andGift_andLive_andRecommendDir(const std::shared_ptr<StrategyDetailInfo>& zone, const Dictionary& gifts,
    const Dictionary& lives, const Dictionary& recommended)
{
    m_strategy = zone;
    // The zone is stored before this return, so after a null zone a tap on the button finds
    // nothing to open.
    if (!zone)
        return;
    std::string code = std::to_string(zone->gameCode);
    m_lineBelowLabel->setText("版本号：" + zone->itunesVersion);
    showZone(*zone, zone->namevy, zone->namevy, 500, StrategyRowMarks::isRecommended(recommended, code));
    StrategyRowMarks::Marks marks { .gift = StrategyRowMarks::hasGift(gifts, code), .live = StrategyRowMarks::liveCount(lives, code) != 0 };
    // The second argument is 44 only when both marks show; one mark or none gives 45.
    placeMarks(marks, marks.gift && marks.live ? 44 : 45);
    setSubscribeBtnImage();
}

void StrategyBestCell::setSubscribeBtnImage()
{
    // Without a zone the row counts as not installed and gets the green download look.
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
    // The check is repeated here because the app may have been installed or removed since the
    // title was painted.
    if (StrategyBaseViewController::isStrategyAppInstalled(*m_strategy)) {
        UIApplication::sharedApplication().openURL(URL(m_strategy->itunesPackageName));
        return;
    }
    SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(m_strategy->itunesUrl);
    // Rows count from zero, hence the + 1: type 1 in row 0 gives "攻略/手游/玄鉴宝典/1位". The row comes
    // from setIndexPath, so the table has to set it on each reuse.
    std::string position = std::string("攻略/") + (m_strategy->type == 1 ? "手游" : "端游") + "/玄鉴宝典/" + std::to_string(m_indexPath.row() + 1) + "位";
    DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(std::to_string(m_strategy->gameCode), m_strategy->name, false, position);
}
