/*
 * Shows one followed anchor in a table row and lets the user unfollow from it in editing mode. The
 * views are built once in the constructor, and loadLiveDetail refills them for each anchor the row
 * is given. A tap on the button asks for confirmation, then passes the anchor to the stored
 * handler; the cell itself changes neither the follow state nor the list.
 */
#include "Controller/Video/LiveSubscribeCell.h"

#include "UIHelper/AlertView.h"
#include "foundation/Category/UILabel+Extension.h"
#include "foundation/Model/LiveDetail.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

LiveSubscribeCell::LiveSubscribeCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::whiteColor());
    // Frames are computed once from the screen width and are not recomputed here later. At a width
    // of 375 the icon spans 225 to 245, the live label 249 to 299 and the button 301 to 365.
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    UIColor orange(1.0, 0.576, 0.031, 1);
    m_masterPortrait = std::make_shared<UIImageView>(CGRectMake(10, 6, 62, 62));
    m_masterPortrait->setClipsToBounds(true);
    // Half of the 62 point side, which makes the portrait a circle; clipping is what cuts the
    // picture to it.
    m_masterPortrait->setCornerRadius(31);
    m_masterPortrait->setBorderWidth(2);
    m_masterPortrait->setBorderColor(UIColor::colorWithWhite_alpha(0, 0.35));
    m_masterName = rowLabel(CGRectMake(82, 16, width - 180, 20), 15, UIColor::blackColor());
    m_masterNum = rowLabel(CGRectMake(82, 40, width - 180, 16), 12, UIColor::colorWithWhite_alpha(0.55, 1));
    m_liveIcon = std::make_shared<UIImageView>(CGRectMake(width - 150, 27, 20, 20));
    m_liveIcon->setImage(UIImage::imageNamed("live_history_living"));
    m_liveLabel = rowLabel(CGRectMake(width - 126, 27, 50, 20), 13, orange);
    m_liveLabel->setText("直播中");
    m_cancelBtn = UIButton::buttonWithType(UIButtonType::Custom);
    m_cancelBtn->setFrame(CGRectMake(width - 74, 23, 64, 28));
    m_cancelBtn->setBackgroundColor(orange);
    m_cancelBtn->setCornerRadius(3);
    m_cancelBtn->setTitle_forState("取消关注", UIControlStateNormal);
    m_cancelBtn->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    // Captures a plain this because the cell owns the button; an owning pointer would make a
    // cycle.
    m_cancelBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { cancelSubscribeMaster(); }, UIControlEventTouchUpInside);
    m_cancelBtn->setHidden(true);
    m_liveIcon->setHidden(true);
    m_liveLabel->setHidden(true);
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_masterPortrait, m_masterName, m_masterNum, m_liveIcon, m_liveLabel, m_cancelBtn })
        contentView()->addSubview(view);
}

// The anchor must not be null, as it is read without a check. Both live views are set either way,
// so a reused cell keeps no state from its previous anchor.
void LiveSubscribeCell::loadLiveDetail(const std::shared_ptr<LiveDetail>& anchor)
{
    m_liveDetail = anchor;
    // Exactly 1 counts as live; 0, 2 or any other value hides the icon and label.
    bool live = anchor->isLive == 1;
    m_liveIcon->setHidden(!live);
    m_liveLabel->setHidden(!live);
    setImageWithURL_placeholderImage(*m_masterPortrait, anchor->userImg, UIImage::imageNamed("placeholder-small"));
    m_masterName->setText(anchor->userName);
    m_masterNum->setText("(" + anchor->masterId + ")");
}

void LiveSubscribeCell::setEditing_animated(bool editing, bool animated)
{
    UITableViewCell::setEditing_animated(editing, animated);
    m_cancelBtn->setHidden(!editing);
}

void LiveSubscribeCell::cancelSubscribeMaster()
{
    if (!m_liveDetail)
        return;
    auto alert = AlertView::create("温馨提示", "是否取消对" + m_liveDetail->userName + "的关注", "否", "是");
    // The alert may outlive this row's contents, so it captures the anchor it names and a copy of
    // the handler, not the cell. Held weakly, an anchor released meanwhile turns the answer into a
    // no-op.
    std::weak_ptr<LiveDetail> weakAnchor = m_liveDetail;
    CancelHandler handler = m_cancleHandler;
    alert->setHandleBlock([weakAnchor, handler](AlertView&, long index) {
        auto anchor = weakAnchor.lock();
        // Index 1 is the second button, the confirming one.
        if (index != 1 || !anchor)
            return;
        DataReporter::trackEventMasterWithIsSubscribe_withMasterID_withIsShow(false, anchor->masterId, false);
        if (handler)
            handler(anchor);
    });
    alert->show();
}
