/*
 * Shows one live stream or video as a picture tile and opens it on a tap. The two factory methods
 * each fill one of two models, and goLiveOrVodeo picks the screen by looking at which model is
 * set. The picture loads asynchronously, while the title strip is created on first use.
 */
#include "Controller/Game/QGGameDetailVideoButton.h"

#include "Controller/Game/FrostedGlassView.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Model/LiveDetail.h"
#include "foundation/imageloader/UIButton+WebCache.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"
#include "shell/RouteScreenRegistry.h"

// At 320 points both tiles are 140 wide, at x 10 and 170, which leaves margins of 10 and a gap of
// 20. Any index other than 0 lands on the second place. The y of 32 clears the section title.
CGRect QGGameDetailVideoButton::frameAtIndex(long index)
{
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    CGFloat tileHeight = width / 320 * 80;
    CGFloat x = index == 0 ? 10 : (width - 40) / 2 + 30;
    return CGRectMake(x, 32, (width - 40) / 2, tileHeight);
}

QGGameDetailVideoButton::QGGameDetailVideoButton(const CGRect& frame)
    : UIButton(frame)
{
    addTarget_action_forControlEvents(this, [this](UIControl&) { goLiveOrVodeo(); }, UIControlEventTouchUpInside);
}

std::shared_ptr<QGGameDetailVideoButton> QGGameDetailVideoButton::liveButton_num(const std::shared_ptr<LiveDetail>& live, long index)
{
    auto tile = std::make_shared<QGGameDetailVideoButton>(frameAtIndex(index));
    tile->m_liveModel = live;
    // A null stream still gives a tile, with an empty title and address.
    tile->glassView()->setTitle(live ? live->liveTitle : std::string());
    tile->setBackgroundImageUrl(live ? live->liveImg : std::string());
    return tile;
}

std::shared_ptr<QGGameDetailVideoButton> QGGameDetailVideoButton::videoButton_num(const Value& video, long index)
{
    auto tile = std::make_shared<QGGameDetailVideoButton>(frameAtIndex(index));
    tile->m_videoModel = video;
    tile->glassView()->setTitle(video["title"].stringValue());
    tile->setBackgroundImageUrl(video["picUrl"].stringValue());
    return tile;
}

const std::shared_ptr<FrostedGlassView>& QGGameDetailVideoButton::glassView()
{
    if (!m_glassView) {
        CGRect bounds = this->bounds();
        m_glassView = std::make_shared<FrostedGlassView>(CGRectMake(0, bounds.size.height - 20, bounds.size.width, 20));
        // Lets a tap on the title strip reach the button beneath it.
        m_glassView->setUserInteractionEnabled(false);
        addSubview(m_glassView);
    }
    return m_glassView;
}

void QGGameDetailVideoButton::setBackgroundImageUrl(const std::string& address)
{
    // The load may finish after the tile is gone, so the failure callback holds it weakly.
    std::weak_ptr<UIView> weakSelf = sharedView();
    setBackgroundImageWithURL_placeholderImage_success_failure(*this, trimString(address).value_or(std::string()), nullptr, nullptr,
        [weakSelf](const std::optional<NSError>&) {
            if (auto self = std::static_pointer_cast<QGGameDetailVideoButton>(weakSelf.lock()))
                self->setBackgroundImage_forState(UIImage::imageNamed("placeholder-news"), UIControlStateNormal);
        });
}

void QGGameDetailVideoButton::goLiveOrVodeo()
{
    RouteScreenRequest request;
    // A live model wins over a video. A liveId of 0 counts as absent and ID is used in its place.
    if (m_liveModel) {
        request = { .screen = RouteScreen::LivePlayingViewController, .contentId = m_liveModel->liveId ? m_liveModel->liveId : m_liveModel->ID,
            .sourceType = 2, .needGetGameRelate = false, .liveDetail = m_liveModel };
    } else if (m_videoModel.isDictionary()) {
        request = { .screen = RouteScreen::VideoPlayerViewController, .contentId = m_videoModel["id"].longValue(), .sourceType = 0 };
    } else {
        // A tile with neither model ignores the tap.
        return;
    }
    auto app = AppDelegate::getAppDelegate();
    if (!app || !app->navigationConroller())
        return;
    // The registry may return no screen, in which case nothing is pushed.
    if (auto screen = RouteScreenRegistry::shared().makeScreen(request))
        app->navigationConroller()->pushViewController_animated(screen, true);
}
