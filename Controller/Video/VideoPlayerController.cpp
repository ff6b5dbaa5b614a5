/*
 * Drives one TavoPlayer and the two sets of controls drawn over it, portrait and landscape. A
 * video passes through the choice of an address, an optional pre-roll, startStream and the
 * player's prepared event, which sets the length, seeks and starts. m_curPlayerState records that
 * path and decides what the play button, leaving the screen and going to the background do. Player
 * events, timers and touches meet in the same setters, which keep the fields and the views in
 * step. Times are held in seconds, while the player reports milliseconds.
 */
#include "Controller/Video/VideoPlayerController.h"

#include "Controller/Video/MiscHelper.h"
#include "Controller/Video/NetWarnView.h"
#include "Controller/Video/VideoDetailInfoView.h"
#include "Controller/Video/VideoPlayerControlDelegate.h"
#include "Model/Video/Column.h"
#include "Model/Video/Video.h"
#include "Model/Video/VideoInfo.h"
#include "Model/Video/VideoInfoList.h"
#include "UIHelper/LampText.h"
#include "UIHelper/PopMenu.h"
#include "UIHelper/ToastView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/media/MPMusicPlayerController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/CGAffineTransform.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITouch.h"
#include "player/TavoPlayer.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat portraitBarHeight = 30;
constexpr CGFloat landscapeBarHeight = 44;
constexpr CGFloat buttonSide = 30;

// Monotonic time, so that setting the device's clock does not disturb the measure of how long the
// controls have been idle.
double now()
{
    return Clock::current()->monotonicTime();
}

std::shared_ptr<UIView> barView(const CGRect& frame, unsigned mask)
{
    auto bar = std::make_shared<UIView>(frame);
    bar->setBackgroundColor(UIColor(0, 0, 0, 0.5));
    bar->setAutoresizingMask(mask);
    return bar;
}

std::shared_ptr<UILabel> whiteLabel(const CGRect& frame, CGFloat fontSize)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setTextColor(UIColor::whiteColor());
    label->setFont(UIFont::systemFontOfSize(fontSize));
    return label;
}

std::shared_ptr<LampText> titleLamp(const CGRect& frame)
{
    auto lamp = std::make_shared<LampText>(frame);
    lamp->setTextColor(UIColor::whiteColor());
    lamp->setFont(UIFont::systemFontOfSize(14));
    lamp->setClipsToBounds(true);
    lamp->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    return lamp;
}

std::shared_ptr<UISlider> progressSlider(const CGRect& frame)
{
    auto slider = std::make_shared<UISlider>(frame);
    slider->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    auto thumb = UIImage::imageNamed("video_slider_icon");
    slider->setThumbImage_forState(thumb, UIControlStateNormal);
    slider->setThumbImage_forState(thumb, UIControlStateHighlighted);
    slider->setMinimumTrackTintColor(colorWithHexString("#ffd744"));
    // Stays disabled until setDuration receives a length above zero, since there is nothing to
    // seek in before that.
    slider->setEnabled(false);
    return slider;
}

// A pop-up with a slider that runs upwards: the brightness or the volume.
std::shared_ptr<UIView> levelPopUp(const CGRect& frame, float value, std::shared_ptr<UISlider>& slider)
{
    auto popUp = std::make_shared<UIView>(frame);
    popUp->setBackgroundColor(UIColor(0, 0, 0, 0.6));
    popUp->setCornerRadius(5);
    popUp->setHidden(true);
    // The frame is given before the turn. Its centre is at x -40 + 55 = 15 and y 60, the middle of
    // a 30-point-wide pop-up; turned, the slider is 20 wide and reaches from y 5 to 115.
    slider = std::make_shared<UISlider>(CGRectMake(-40, 50, 110, 20));
    auto thumb = UIImage::imageNamed("video_slider_icon");
    slider->setThumbImage_forState(thumb, UIControlStateNormal);
    slider->setThumbImage_forState(thumb, UIControlStateHighlighted);
    slider->setThumbTintColor(colorWithHexString("#ffd744"));
    // A quarter turn anticlockwise brings the slider's right end, its maximum, to the top.
    slider->setTransform(CGAffineTransformMakeRotation(-1.57079633));
    slider->setValue(value);
    popUp->addSubview(slider);
    return popUp;
}

void setButtonImages(UIButton& button, const std::string& normal, const std::string& highlighted)
{
    button.setImage_forState(UIImage::imageNamed(normal), UIControlStateNormal);
    button.setImage_forState(UIImage::imageNamed(highlighted), UIControlStateHighlighted);
}

} // namespace

VideoPlayerController::VideoPlayerController()
{
    // Sideways drags seek in this view, so the base screen's own swipes must not compete for them.
    setDisableGesturesSwiple(true);
}

VideoPlayerController::~VideoPlayerController()
{
    stopTimeUpdates();
    stopControlHiddenNotify();
    // The member is tested directly. mediaPlayer() would create a player just to close it, and its
    // shared_from_this() throws while the object is being destroyed.
    if (m_mediaPlayer)
        m_mediaPlayer->unSetupPlayer();
}

// Views ---------------------------------------------------------------------------

void VideoPlayerController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    // The shorter screen side gives the portrait width whichever way the device is held. The
    // controls are laid out at this size, and their autoresizing masks adapt them when the view
    // grows.
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, std::min(screen.size.width, screen.size.height), 180));
    root->setBackgroundColor(UIColor::blackColor());
    root->setClipsToBounds(true);
    setView(root);
}

void VideoPlayerController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    CGRect bounds = view()->bounds();
    m_loadingImageView = std::make_shared<UIImageView>(bounds);
    m_loadingImageView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_loadingImageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_loadingImageView->setClipsToBounds(true);
    // Added first, so the cover picture lies beneath the controls that follow.
    view()->addSubview(m_loadingImageView);
    // The order of these calls is also the stacking order: the pop-ups lie above both sets of
    // bars, and the spinner and the failure text above the pop-ups.
    buildPortraitControls();
    buildLandscapeControls();
    buildPopUps();
    m_loadingActivityIndicatorView = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::WhiteLarge);
    m_loadingActivityIndicatorView->setCenter(CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds)));
    m_loadingActivityIndicatorView->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin
        | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    m_loadingActivityIndicatorView->setHidesWhenStopped(true);
    view()->addSubview(m_loadingActivityIndicatorView);
    // The failure stays in the player area after its toast has gone, until
    // the video is played again.
    m_failureLabel = whiteLabel(bounds, 14);
    m_failureLabel->setText(errorToast);
    m_failureLabel->setTextAlignment(NSTextAlignment::Center);
    m_failureLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The label covers the whole player, so it has to let touches through to the controls beneath
    // it.
    m_failureLabel->setUserInteractionEnabled(false);
    m_failureLabel->setHidden(true);
    view()->addSubview(m_failureLabel);

    bool portrait = isPortrait();
    for (const auto& bar : { m_landscapeNavigationView, m_landscapeControlView, m_landscapeReplayView })
        bar->setHidden(portrait || bar == m_landscapeReplayView);
    for (const auto& bar : { m_portraitTitleView, m_portraitControlView })
        bar->setHidden(!portrait);
    // State can be set before the views exist, when the setters skip the missing controls. These
    // calls bring the new controls in line with it.
    updateTimeView();
    updatePlayButton();
    updateLockButtonUI();
    // The article page always offers its download.
    if (Config::isLocalAdHidden() && owner == Owner::VideoScreen) {
        m_portraitDownloadButton->setHidden(true);
        m_landscapeDownloadButton->setHidden(true);
    }
    // The observer holds a weak pointer, so the notification centre does not keep the player
    // screen alive. The download buttons are checked against the queue again when a network
    // warning is cancelled.
    std::weak_ptr<VideoPlayerController> weakSelf = std::static_pointer_cast<VideoPlayerController>(shared_from_this());
    m_netWarnCancelObserver = NSNotificationCenter::defaultCenter().addObserver(NetWarnView::cancelNotification, nullptr,
        [weakSelf](const NSNotification&) {
            if (auto self = weakSelf.lock())
                self->updateDownloadButton();
        });
}

std::shared_ptr<UIButton> VideoPlayerController::makeButton(const std::string& image, std::function<void()> action)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(0, 0, buttonSide, buttonSide));
    // The play, lock, definition and info buttons pass no name, because their picture or title is
    // set separately.
    if (!image.empty())
        button->setImage_forState(UIImage::imageNamed(image), UIControlStateNormal);
    button->addTarget_action_forControlEvents(this, [action = std::move(action)](UIControl&) { action(); }, UIControlEventTouchUpInside);
    return button;
}

void VideoPlayerController::buildPortraitControls()
{
    CGRect bounds = view()->bounds();
    CGFloat width = bounds.size.width;
    m_portraitTitleView = barView(CGRectMake(0, 0, width, portraitBarHeight), UIViewAutoresizingFlexibleWidth);
    // At a width of 320 the title runs from 10 to 280 and the info button from 286 to 316, so a
    // moving title does not slide under the button.
    m_portraintTitleLampLabel = titleLamp(CGRectMake(10, 0, width - 20 - buttonSide, portraitBarHeight));
    m_portraitTitleView->addSubview(m_portraintTitleLampLabel);
    m_infoButton = makeButton("", [this] { videoDetailInfoButtonPressed(); });
    m_infoButton->setTitle_forState("ⓘ", UIControlStateNormal);
    m_infoButton->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    m_infoButton->titleLabel()->setFont(UIFont::systemFontOfSize(18));
    m_infoButton->setFrame(CGRectMake(width - buttonSide - 4, (portraitBarHeight - buttonSide) / 2, buttonSide, buttonSide));
    m_infoButton->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    m_portraitTitleView->addSubview(m_infoButton);
    view()->addSubview(m_portraitTitleView);

    // The bar is 36 points high, which leaves 3 points above and below its 30-point buttons.
    m_portraitControlView = barView(CGRectMake(0, bounds.size.height - portraitBarHeight - 6, width, portraitBarHeight + 6),
        UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    m_portraitPlayButton = makeButton("", [this] { playButtonPressed(); });
    m_portraitPlayButton->setFrame(CGRectMake(4, 3, buttonSide, buttonSide));
    // At a width of 320 the slider takes 40 to 160, the time 164 to 254, the download button 254
    // to 284 and the zoom button 286 to 316. The slider stretches with the bar, while the items to
    // its right keep their distance from the right edge.
    m_portraitProgressSlider = progressSlider(CGRectMake(40, 8, width - 200, 20));
    m_portraitTimeLabel = whiteLabel(CGRectMake(width - 156, 3, 90, buttonSide), 11);
    m_portraitTimeLabel->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    m_portraitDownloadButton = makeButton("video_download_btn", [this] { downloadButtonPressed(); });
    m_portraitDownloadButton->setFrame(CGRectMake(width - 66, 3, buttonSide, buttonSide));
    m_portraitDownloadButton->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    m_zoomButton = makeButton("video_zoom_btn", [this] { zoomUpButtonPressed(); });
    m_zoomButton->setFrame(CGRectMake(width - 34, 3, buttonSide, buttonSide));
    m_zoomButton->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    for (const auto& control : std::initializer_list<std::shared_ptr<UIView>> { m_portraitPlayButton, m_portraitProgressSlider, m_portraitTimeLabel,
             m_portraitDownloadButton, m_zoomButton })
        m_portraitControlView->addSubview(control);
    view()->addSubview(m_portraitControlView);
    m_portraitProgressSlider->addTarget_action_forControlEvents(this, [this](UIControl& slider) { sliderValueChanged(static_cast<UISlider&>(slider)); },
        UIControlEventValueChanged);
    // Lifting the finger outside the slider must end the seek too; otherwise m_isSeeking would
    // stay set and timeUpdate would stop showing the player's position.
    m_portraitProgressSlider->addTarget_action_forControlEvents(this, [this](UIControl& slider) { sliderTouchUp(static_cast<UISlider&>(slider)); },
        UIControlEventTouchUpInside | UIControlEventTouchUpOutside);
}

void VideoPlayerController::buildLandscapeControls()
{
    CGRect bounds = view()->bounds();
    CGFloat width = bounds.size.width;
    m_landscapeNavigationView = barView(CGRectMake(0, 0, width, landscapeBarHeight), UIViewAutoresizingFlexibleWidth);
    m_landscapeBackButton = makeButton("video_back_btn", [this] { landscapeBackButtonPressed(); });
    m_landscapeBackButton->setFrame(CGRectMake(6, 7, buttonSide, buttonSide));
    m_landscapeTitleLampLabel = titleLamp(CGRectMake(44, 0, width - 54, landscapeBarHeight));
    m_landscapeNavigationView->addSubview(m_landscapeBackButton);
    m_landscapeNavigationView->addSubview(m_landscapeTitleLampLabel);
    view()->addSubview(m_landscapeNavigationView);

    m_landscapeControlView = barView(CGRectMake(0, bounds.size.height - landscapeBarHeight, width, landscapeBarHeight),
        UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    m_landscapePlayButton = makeButton("", [this] { playButtonPressed(); });
    m_landscapePlayButton->setFrame(CGRectMake(6, 7, buttonSide, buttonSide));
    // The view is still at its portrait width here, so 320 leaves just 10 points. The flexible
    // width adds what the bar gains: at 568 the slider is 10 + 248 = 258 points wide.
    m_landscapeProgressSlider = progressSlider(CGRectMake(44, 12, width - 310, 20));
    m_landscapeTimeLabel = whiteLabel(CGRectMake(width - 260, 7, 90, buttonSide), 11);
    m_landscapeTimeLabel->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    m_definitionButton = makeButton("", [this] { definitionButtonPressed(); });
    m_definitionButton->setFrame(CGRectMake(width - 166, 7, 40, buttonSide));
    m_definitionButton->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_landscapeLockButton = makeButton("", [this] { setIsLock(!m_isLock); });
    m_landscapeLockButton->setFrame(CGRectMake(width - 120, 7, buttonSide, buttonSide));
    m_landscapeDownloadButton = makeButton("video_download_btn", [this] { downloadButtonPressed(); });
    m_landscapeDownloadButton->setFrame(CGRectMake(width - 82, 7, buttonSide, buttonSide));
    m_landscapeFavoriteButton = makeButton("video_favorite_btn", [this] { favoriteButtonPressed(); });
    m_landscapeFavoriteButton->setFrame(CGRectMake(width - 44, 7, buttonSide, buttonSide));
    for (const auto& control : std::initializer_list<std::shared_ptr<UIView>> { m_definitionButton, m_landscapeLockButton, m_landscapeDownloadButton,
             m_landscapeFavoriteButton })
        control->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    for (const auto& control : std::initializer_list<std::shared_ptr<UIView>> { m_landscapePlayButton, m_landscapeProgressSlider, m_landscapeTimeLabel,
             m_definitionButton, m_landscapeLockButton, m_landscapeDownloadButton, m_landscapeFavoriteButton })
        m_landscapeControlView->addSubview(control);
    view()->addSubview(m_landscapeControlView);
    m_landscapeProgressSlider->addTarget_action_forControlEvents(this, [this](UIControl& slider) { sliderValueChanged(static_cast<UISlider&>(slider)); },
        UIControlEventValueChanged);
    m_landscapeProgressSlider->addTarget_action_forControlEvents(this, [this](UIControl& slider) { sliderTouchUp(static_cast<UISlider&>(slider)); },
        UIControlEventTouchUpInside | UIControlEventTouchUpOutside);

    // Fills the space between the two landscape bars, at first 180 - 88 = 92 points high, and
    // grows with the view.
    m_landscapeReplayView = std::make_shared<UIView>(CGRectMake(0, landscapeBarHeight, width, bounds.size.height - 2 * landscapeBarHeight));
    m_landscapeReplayView->setBackgroundColor(UIColor(0, 0, 0, 0.6));
    m_landscapeReplayView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The delegate decides what is replayed; once it is gone, the button does nothing.
    m_landscapeReplayButton = makeButton("video_replay_btn", [this] {
        if (auto listener = delegate.lock())
            listener->replayVideoWithPlayerControl(*this);
    });
    // Just the sizes matter here and for the next button and the line: setIsFinish places them,
    // since their positions depend on whether there is a next video.
    m_landscapeReplayButton->setFrame(CGRectMake(0, 0, 60, 60));
    m_landscapeNextButton = makeButton("video_next_btn", [this] {
        if (auto listener = delegate.lock())
            listener->nextVideoWithPlayerControl(*this);
    });
    m_landscapeNextButton->setFrame(CGRectMake(0, 0, 60, 60));
    m_landscapeSeperatorView = std::make_shared<UIView>(CGRectMake(0, 0, 1, 60));
    m_landscapeSeperatorView->setBackgroundColor(UIColor(1, 1, 1, 0.4));
    for (const auto& control : std::initializer_list<std::shared_ptr<UIView>> { m_landscapeReplayButton, m_landscapeNextButton, m_landscapeSeperatorView })
        m_landscapeReplayView->addSubview(control);
    view()->addSubview(m_landscapeReplayView);
    // Runs last, because it shifts the items already in the top bar and needs the replay view to
    // exist.
    makeRoomForStatusBar();
}

// The landscape top bar reaches under the status bar: it grows by the
// bar's height with its contents below it, and the end-of-video view moves
// down by as much.
void VideoPlayerController::makeRoomForStatusBar()
{
    CGRect statusBar = UIApplication::sharedApplication().statusBarFrame();
    // The shorter side is the bar's height whichever way round the frame is given: 320 by 20 and
    // 20 by 568 both give 20. A hidden status bar gives 0, and the layout stays as built.
    CGFloat extra = std::min(statusBar.size.width, statusBar.size.height);
    if (extra <= 0)
        return;
    CGRect bar = m_landscapeNavigationView->frame();
    bar.size.height += extra;
    m_landscapeNavigationView->setFrame(bar);
    for (const auto& item : m_landscapeNavigationView->subviews()) {
        CGRect frame = item->frame();
        frame.origin.y += extra;
        item->setFrame(frame);
    }
    CGRect replay = m_landscapeReplayView->frame();
    replay.origin.y += extra;
    // Shrinking by the same amount keeps the bottom edge on the control bar: with 20 extra points,
    // 92 becomes 72.
    replay.size.height -= extra;
    m_landscapeReplayView->setFrame(replay);
}

void VideoPlayerController::buildPopUps()
{
    CGRect bounds = view()->bounds();
    // The pop-up opens at the device's present level. levelPopUp hands its slider back through the
    // last argument, so the member is set by this call.
    m_brightnessControlView = levelPopUp(CGRectMake(20, 20, 30, 140), static_cast<float>(UIScreen::mainScreen().brightness()), m_brightnessSlider);
    m_voiceControlView = levelPopUp(CGRectMake(bounds.size.width - 50, 20, 30, 140), MPMusicPlayerController::applicationMusicPlayer().volume(),
        m_voiceSlider);
    // The flexible left margin keeps the volume pop-up 20 points from the right edge when the view
    // widens.
    m_voiceControlView->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    view()->addSubview(m_brightnessControlView);
    view()->addSubview(m_voiceControlView);

    m_activeTimeView = std::make_shared<UIView>(CGRectMake(0, 0, 140, 70));
    m_activeTimeView->setBackgroundColor(UIColor(0, 0, 0, 0.6));
    m_activeTimeView->setCornerRadius(5);
    m_activeTimeView->setHidden(true);
    m_activeForwardImage = std::make_shared<UIImageView>(CGRectMake(55, 8, 30, 30));
    m_activeTimeLabel = whiteLabel(CGRectMake(0, 40, 140, 24), 13);
    m_activeTimeLabel->setTextAlignment(NSTextAlignment::Center);
    m_activeTimeView->addSubview(m_activeForwardImage);
    m_activeTimeView->addSubview(m_activeTimeLabel);
    // Placed in the middle and kept there by flexible margins. It stays hidden until
    // setCurrentPlaybackTime changes the time during a seek.
    m_activeTimeView->setCenter(CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds)));
    m_activeTimeView->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin
        | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    view()->addSubview(m_activeTimeView);
}

bool VideoPlayerController::isPortrait() const
{
    return MiscHelper::isNowPortraitOrietationInterface();
}

// Choosing and starting a stream -------------------------------------------------

const std::shared_ptr<TavoPlayer>& VideoPlayerController::mediaPlayer()
{
    // The player is made on first use and then kept, so this screen has one at a time. Methods
    // that later use m_mediaPlayer directly rely on a call to mediaPlayer() before it. The
    // controller must be owned by a shared_ptr, as shared_from_this() requires.
    if (!m_mediaPlayer) {
        m_mediaPlayer = TavoPlayer::create();
        m_mediaPlayer->setDecodingSchemeHint(0);
        m_mediaPlayer->setupPlayerWithCarrierView_withDelegate(view(),
            std::static_pointer_cast<VideoPlayerController>(shared_from_this()));
    }
    return m_mediaPlayer;
}

void VideoPlayerController::showVideo(const std::shared_ptr<Video>& video)
{
    // A newly shown video has not ended, so the replay view of the one before it is taken away.
    setIsFinish(false);
    m_video = video;
    updateTitle();
    updateDownloadButton();
}

// Chooses the address and the matching m_curVideoInfo together: a downloaded file first, then a
// stream of quality "2", then the video's own address. updateVideoInfo calls it with forPlaying
// false to refresh the controls and drops the address.
VideoPlayerController::Stream VideoPlayerController::chooseStream(const std::shared_ptr<Video>& video, bool forPlaying)
{
    showVideo(video);
    Stream stream;
    const auto& streams = video->m3u8Info;
    if (auto local = video->videoLocalURLString()) {
        // The value 1 marks a local file, for which startStream skips the network test and the
        // spinner.
        m_entranceType = 1;
        stream = { *local, true };
        // The file itself does not tell its definition, so the stream whose address equals the
        // download's address supplies it. The loop stops at the first match.
        std::string source = video->downloadURLString().value_or("");
        std::shared_ptr<VideoInfo> madeFrom;
        for (size_t index = 0; streams && index < streams->count() && !madeFrom; ++index) {
            if (auto info = streams->objectAtIndex<VideoInfo>(index); info && info->url == source)
                madeFrom = info;
        }
        if (madeFrom) {
            m_curVideoInfo = madeFrom;
        } else if (!forPlaying) {
            // When nothing is about to play and no stream matches, the controls show the first
            // stream of the list and the video counts as a network one.
            m_curVideoInfo = streams ? streams->objectAtIndex<VideoInfo>(0) : nullptr;
            m_entranceType = 0;
        }
    } else {
        std::shared_ptr<VideoInfo> high;
        // This loop runs to the end, so the last of several streams of quality "2" is taken. A
        // missing list gives no passes and leaves high null.
        for (size_t index = 0; streams && index < streams->count(); ++index) {
            if (auto info = streams->objectAtIndex<VideoInfo>(index); info && info->quality() == "2")
                high = info;
        }
        // A stream of that quality without an address is treated as absent, which leads to the
        // video's own address.
        if (high && !high->url.empty()) {
            m_curVideoInfo = high;
            stream.address = high->url;
        } else {
            stream.address = video->videoUrl().value_or("");
            m_curVideoInfo = streams ? streams->objectAtIndex<VideoInfo>(0) : nullptr;
        }
    }
    // With no stream to describe, an entry is made up from the address, so that the definition
    // button and its menu have a quality to show. For playing, the quality is worked out from the
    // address itself.
    if (!m_curVideoInfo) {
        m_curVideoInfo = std::make_shared<VideoInfo>();
        m_curVideoInfo->url = stream.address;
        m_curVideoInfo->storedQuality = forPlaying ? MiscHelper::getDefinitionByVideoUrl(stream.address) : "2";
    }
    updateDefinition();
    return stream;
}

void VideoPlayerController::updateVideoInfo(const std::shared_ptr<Video>& video)
{
    if (video)
        chooseStream(video, false);
}

// The general ad switch comes first, then the article page's unconditional yes, and then the
// exclusions of the video screen.
bool VideoPlayerController::isPreRollDue() const
{
    if (!Config::enableAD())
        return false;
    if (owner == Owner::ArticlePage)
        return true;
    // A retry after a failure goes without an ad. This works because the state is still Failed
    // when playVideo gets here; startStream changes it later. Without a channel, column 0 is
    // looked up. m_video must be set, which both callers see to through showVideo.
    return m_curPlayerState != Failed && !Config::HiddenVideoCloumAd(m_currentChannel ? m_currentChannel->columnId : 0)
        && !Config::HiddenVideoAd(m_video->videoID);
}

void VideoPlayerController::askForPreRoll()
{
    if (!isPreRollDue())
        return;
    mediaPlayer()->setAdType_andUrl(1, URL(MiscHelper::preRollAdAddress()));
    // Hides the controls while the ad is due. They come back when the stream is prepared or fails.
    setIsPreADShowing(true);
}

void VideoPlayerController::playVideo(const std::shared_ptr<Video>& video)
{
    if (!video)
        return;
    // Has to precede askForPreRoll, which reads the m_video that chooseStream sets.
    Stream stream = chooseStream(video, true);
    askForPreRoll();
    startStream(stream.address);
}

// Online, the article page plays its address even when the video was
// downloaded; the current definition is the one the address names.
void VideoPlayerController::playVideo_fromAddress(const std::shared_ptr<Video>& video, const std::string& address)
{
    if (!video)
        return;
    showVideo(video);
    // Marks the address as a network one, so that startStream tests the connection even if a
    // downloaded file exists.
    m_entranceType = 0;
    m_curVideoInfo = std::make_shared<VideoInfo>();
    m_curVideoInfo->url = address;
    m_curVideoInfo->storedQuality = MiscHelper::getDefinitionByVideoUrl(address);
    updateDefinition();
    askForPreRoll();
    startStream(address);
}

bool VideoPlayerController::isReachable() const
{
    return Reachability::forInternetConnection()->isReachable();
}

// The network test and the hand-over to the player, shared by a new video
// and a definition change.
void VideoPlayerController::startStream(const std::string& address)
{
    // When offline, the method ends before it touches the player or m_curPlayerState, and the
    // button goes back to the play picture.
    if (m_entranceType != 1 && !isReachable()) {
        ToastView::showMessage(offlineToast);
        setIsPlaying(false);
        return;
    }
    showFailure(false);
    if (m_entranceType != 1)
        setIsLoading(true);
    setIsPlaying(true);
    // Kept for replayVideo, which starts this same address again on the article page.
    m_streamAddress = address;
    URL url(address);
    // An address that does not parse, for instance one with unescaped Chinese characters, is
    // percent-encoded. A valid one is used as it stands, so escapes already in it are not encoded
    // twice.
    if (!url.isValid())
        url = URL(URLEncoding::encodeAddress(address));
    mediaPlayer()->setDataSource(url);
    // Returns before the stream is ready; mediaPlayer_didPrepared carries on from there.
    m_mediaPlayer->prepareAsync();
    m_hasStream = true;
    // mediaPlayer_didPrepared starts the video if the state is still Preparing. Leaving the screen
    // in the meantime makes it Paused, and the prepared video is then held.
    m_curPlayerState = Preparing;
    // Keeps the display awake during playback; pauseVideo and stopVideo let it sleep again.
    MiscHelper::setIdleTimerDisabled(true);
}

void VideoPlayerController::mediaPlayer_didPrepared(TavoPlayer& player, int)
{
    int64_t length = player.getDuration();
    // An empty address removes the cover picture now that there is a video to show.
    setLoadingImageURL("");
    // Milliseconds become seconds: 95500 gives 95.5. The length has to be set before the start
    // position, which setCurrentPlaybackTime clamps to it; with a length of 0 the position would
    // be cut to 0.
    setDuration(static_cast<double>(length) / 1000);
    if (keepsPlayHistory())
        m_video->saveVideoDuration(Utility::videoTimeStringWithTime(static_cast<double>(length) / 1000));
    double start = initialPlaybackTime();
    setCurrentPlaybackTime(start);
    // A start at 0 needs no seek.
    if (start > 0)
        seekTo(start);
    Column::insertItem(m_video->channel);
    if (m_curPlayerState == Preparing)
        startVideo();
    else
        pauseVideo();
    setControlViewHidden(false);
    setIsPreADShowing(false);
}

// A position already on display wins over the stored one, which lets a definition change go on
// from where it was: with 30 stored and 42 shown the video starts at 42, with 0 shown at 30. Where
// no history is kept, the stored value counts as 0.
double VideoPlayerController::initialPlaybackTime() const
{
    double stored = keepsPlayHistory() ? m_video->lastPlayDuration() : 0;
    if (m_currentPlaybackTime != stored && m_currentPlaybackTime > 0)
        return m_currentPlaybackTime;
    return stored;
}

void VideoPlayerController::savePlaybackDuration(int64_t milliseconds)
{
    if (!keepsPlayHistory())
        return;
    int64_t length = mediaPlayer()->getDuration();
    // A position at or past the end is stored as 0, so the next viewing starts from the beginning.
    // With a length of 60000, 42500 is saved as 42.5 seconds and 60000 as 0. An unknown length of
    // 0 also gives 0.
    if (milliseconds < 0 || milliseconds >= length)
        milliseconds = 0;
    double seconds = static_cast<double>(milliseconds) / 1000;
    m_video->setLastPlayDuration(seconds);
    // Without a known length, the one saved earlier is left alone.
    if (length >= 1)
        m_video->saveVideoDuration(Utility::videoTimeStringWithTime(static_cast<double>(length) / 1000));
    // Stopping during the pre-roll does not count as having watched the video, so no history entry
    // is made.
    if (!m_isPreADShowing)
        m_video->addHistoryWithColumn_playedTime(m_video->channel, seconds);
}

void VideoPlayerController::seekTo(double seconds)
{
    // This is the one place where the class seeks the player, so the conversion from seconds stays
    // here.
    mediaPlayer()->seekTo(MiscHelper::convertToMicroseconds(seconds));
}

// Carries the time chosen by the user over to the player, at once, later or not at all, depending
// on the state. The display has already been changed by the caller.
void VideoPlayerController::adjustVideoPlaybackTime(double seconds)
{
    if (m_duration <= 0)
        return;
    // An ended video is not sought. A slider left at the very end goes back to 0, and another
    // position stays as the starting point for a replay.
    if (m_isFinish) {
        if (m_currentPlaybackTime >= m_duration)
            setCurrentPlaybackTime(0);
        return;
    }
    // While paused, the seek is just noted. The target stays in m_currentPlaybackTime, and
    // resumeVideo carries it out.
    if (m_curPlayerState == Paused) {
        m_isPauseSeeked = true;
        return;
    }
    m_isPauseSeeked = false;
    seekTo(seconds);
}

void VideoPlayerController::numberGroupSelected(const std::string& definitionName)
{
    if (!isReachable()) {
        ToastView::showMessage(offlineToast);
        return;
    }
    std::string code = MiscHelper::getVideoTypeByDefinitionName(definitionName);
    // Choosing the definition that is already current does nothing, which avoids reloading the
    // stream.
    if (!m_video || (m_curVideoInfo && code == m_curVideoInfo->quality()))
        return;
    const auto& streams = m_video->m3u8Info;
    for (size_t index = 0; streams && index < streams->count(); ++index) {
        if (auto info = streams->objectAtIndex<VideoInfo>(index); info && info->quality() == code) {
            // Must be set before the call below, which takes the new address from it. A definition
            // with no matching stream leaves everything as it was.
            m_curVideoInfo = info;
            curVideoInfoChanged();
            return;
        }
    }
}

void VideoPlayerController::curVideoInfoChanged()
{
    setIsFinish(false);
    updateDefinition();
    // The new stream starts where this one is now.
    int64_t position = mediaPlayer()->getCurrentPosition();
    // Comes before reset(), because saving asks the player for the length of the present stream.
    savePlaybackDuration(position);
    // Integer division drops the fraction: 42700 gives 42. mediaPlayer_didPrepared picks this up
    // again through initialPlaybackTime.
    setCurrentPlaybackTime(static_cast<double>(position / 1000));
    m_mediaPlayer->reset();
    std::string address = m_curVideoInfo->url;
    // The article page changes definition online only, on the network.
    auto local = owner == Owner::VideoScreen ? m_video->videoLocalURLString() : std::nullopt;
    // The downloaded file is used just when it was made from the chosen stream; another definition
    // has to come from the network.
    if (local && m_curVideoInfo->url == m_video->downloadURLString().value_or("")) {
        address = *local;
        m_entranceType = 1;
    }
    // The pause ad stays available; the pre-roll is not shown again. The
    // article page asks for no ad here.
    if (Config::enableAD() && owner == Owner::VideoScreen) {
        m_mediaPlayer->setAdType_andUrl(1, URL(MiscHelper::preRollAdAddress()));
        m_mediaPlayer->setStartAdEnabled(false);
    }
    startStream(address);
}

// Transport -----------------------------------------------------------------------

void VideoPlayerController::startVideo()
{
    setIsPlaying(true);
    // The spinner covers buffering that is already under way. mediaPlayer_bufferingEnd takes it
    // down.
    if (mediaPlayer()->isBuffering())
        setIsLoading(true);
    m_mediaPlayer->start();
    m_curPlayerState = Playing;
    startTimeUpdates();
    MiscHelper::setIdleTimerDisabled(true);
}

// The stream stays loaded, so startVideo can go on at once. stopVideo, in contrast, resets the
// player, and playing again means preparing a stream.
void VideoPlayerController::pauseVideo()
{
    setIsPlaying(false);
    setIsLoading(false);
    mediaPlayer()->pause();
    m_curPlayerState = Paused;
    stopTimeUpdates();
    MiscHelper::setIdleTimerDisabled(false);
}

void VideoPlayerController::resumeVideo()
{
    // A paused network video is not resumed offline: it stays Paused, and the play button can try
    // again.
    if (m_entranceType != 1 && !isReachable()) {
        ToastView::showMessage(offlineToast);
        return;
    }
    // After a stop, a failure or the end there is no loaded stream to go on with, so the video is
    // started anew.
    if (m_curPlayerState == Paused)
        startVideo();
    else
        replayVideo();
    // Has to follow startVideo: while the state was still Paused, adjustVideoPlaybackTime would
    // merely note the seek again.
    if (m_isPauseSeeked) {
        m_isPauseSeeked = false;
        adjustVideoPlaybackTime(m_currentPlaybackTime);
    }
}

void VideoPlayerController::stopVideo()
{
    setIsPlaying(false);
    setIsLoading(false);
    // Position and length are read from the player, so the save has to precede reset().
    savePlaybackDuration(mediaPlayer()->getCurrentPosition());
    stopTimeUpdates();
    m_mediaPlayer->reset();
    // The handlers for the end and for an error overwrite this with Finished or Failed, so they
    // set their state after calling stopVideo.
    m_curPlayerState = Stopped;
    MiscHelper::setIdleTimerDisabled(false);
}

// The article page plays the same stream again, without a pre-roll.
void VideoPlayerController::replayVideo()
{
    mediaPlayer()->reset();
    if (owner == Owner::VideoScreen) {
        // Goes through the whole choice again, so a file downloaded in the meantime is used and a
        // pre-roll may be due.
        playVideo(m_video);
        return;
    }
    // Empty until a stream has been started, in which case there is nothing to repeat.
    if (!m_streamAddress.empty())
        startStream(m_streamAddress);
}

// Gives up the player's resources for good. The position is not saved here, since stopVideo does
// that. With the state Idle, the handlers for appearing, disappearing and the application's state
// return at once.
void VideoPlayerController::exit()
{
    stopTimeUpdates();
    stopControlHiddenNotify();
    if (m_mediaPlayer)
        m_mediaPlayer->unSetupPlayer();
    m_curPlayerState = Idle;
}

void VideoPlayerController::startTimeUpdates()
{
    // Ends an earlier timer first, so that one chain of updates runs at a time. The timer fires
    // once and timeUpdate sets the next; its weak pointer does not keep the controller alive.
    stopTimeUpdates();
    std::weak_ptr<VideoPlayerController> weakSelf = std::static_pointer_cast<VideoPlayerController>(shared_from_this());
    m_timeUpdateTimer = Timer::scheduledTimer(timeUpdateSeconds, false, [weakSelf](Timer&) {
        if (auto self = weakSelf.lock())
            self->timeUpdate();
    });
}

void VideoPlayerController::stopTimeUpdates()
{
    if (m_timeUpdateTimer)
        m_timeUpdateTimer->invalidate();
    m_timeUpdateTimer.reset();
}

void VideoPlayerController::timeUpdate()
{
    auto slider = currentProgressSlider();
    // While the user is seeking, the displayed time belongs to the finger and is not overwritten.
    // Otherwise the player's milliseconds are shown in whole seconds, 42700 as 42.
    if (!m_isSeeking && !(slider && slider->isHighlighted()))
        setCurrentPlaybackTime(static_cast<double>(mediaPlayer()->getCurrentPosition() / 1000));
    // The chain goes on even when the display was left alone, and ends when pauseVideo, stopVideo
    // or exit cancels the timer.
    startTimeUpdates();
}

// Player events -------------------------------------------------------------------

void VideoPlayerController::mediaPlayer_playbackComplete(TavoPlayer&, int)
{
    stopVideo();
    // Clears the old position, so that a replay of this video does not take it as its start in
    // initialPlaybackTime.
    setCurrentPlaybackTime(0);
    if (auto listener = delegate.lock())
        listener->playBackCompleteWithPlayerControl(*this);
    m_curPlayerState = Finished;
    // The stopped player shows no picture: its controls say that the video
    // ended and offer to play it again.
    setControlViewHidden(false);
}

void VideoPlayerController::mediaPlayer_error(TavoPlayer&, int)
{
    stopVideo();
    // Set after stopVideo, which leaves Stopped. On the video screen, isPreRollDue reads Failed to
    // leave the ad out of the next try. The displayed position is kept, so that try can go on from
    // it.
    m_curPlayerState = Failed;
    ToastView::showMessage(errorToast);
    showFailure(true);
    // A failed pre-roll leaves the controls hidden: the play button must
    // show so that the video can be tried again.
    setIsPreADShowing(false);
}

void VideoPlayerController::mediaPlayer_bufferingStart(TavoPlayer&, int)
{
    if (m_entranceType != 1)
        setIsLoading(true);
}

void VideoPlayerController::mediaPlayer_bufferingEnd(TavoPlayer&, int)
{
    // If the video was paused while it buffered, the pause is sent again, so that filled buffers
    // do not set it going.
    if (m_curPlayerState == Paused)
        pauseVideo();
    setIsLoading(false);
    setLoadingImageURL("");
}

void VideoPlayerController::mediaPlayer_notSeekable(TavoPlayer&, int)
{
    setIsLoading(false);
}

void VideoPlayerController::mediaPlayer_onZoomButtonClicked(TavoPlayer&, int)
{
    // The player's own zoom button turns the screen directly; zoomUpButtonPressed asks the
    // delegate before going back to portrait.
    if (isPortrait())
        MiscHelper::enterLandscapeOrietation();
    else
        MiscHelper::enterPortraitOrietation();
}

void VideoPlayerController::mediaPlayer_onBackButtonClicked(TavoPlayer&, int)
{
    landscapeBackButtonPressed();
}

std::string VideoPlayerController::adPositionText() const
{
    if (isPortrait())
        return "视频详情页广告/前贴片";
    // In landscape a paused video means that the ad was the pause ad, otherwise the pre-roll. In
    // portrait the two share one position.
    return m_curPlayerState == Paused ? "视频横屏页广告/暂停贴片" : "视频横屏页广告/前贴片";
}

void VideoPlayerController::mediaPlayer_onAdEventsType_Link_Title_AppName_AppIcon(TavoPlayer&, int type, const std::string& link,
    const std::string& title, const std::string& appName, const std::string& appIcon)
{
    MiscHelper::gotoVudUvAdvertisementWithType_Link_Title_AppName_AndAppIcon(type, link, title, appName, appIcon);
    std::string position = adPositionText();
    std::string gameCode;
    if (type == 1) {
        std::string gameName;
        // A link without a type counts as a game, because the report treats just the value 2 as
        // something else. Text that is not a number becomes 0 and counts as a game too.
        long gameType = 1;
        URL address(TextUtil::trimWhitespaceAndNewlines(link));
        // The query is read pair by pair: id=12&type=2&name=abc gives the code 12, the name abc
        // and "not a game".
        for (const auto& item : TextUtil::componentsSeparatedByString(address.query().value_or(""), "&")) {
            auto pair = TextUtil::componentsSeparatedByString(item, "=");
            // A part without "=" or with more than one is skipped, so a value that contains an
            // unescaped "=" is lost.
            if (pair.size() != 2)
                continue;
            if (pair[0] == "id")
                gameCode = pair[1];
            else if (pair[0] == "type")
                gameType = std::atol(pair[1].c_str());
            else if (pair[0] == "name")
                gameName = pair[1];
        }
        // A link without a query names no game: the video screen reports the
        // defaults, the article page nothing.
        bool namesGame = address.query() && !address.query()->empty();
        if (namesGame || owner == Owner::VideoScreen)
            DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(gameCode, gameName, gameType != 2, position);
    }
    DataReporter::trackEventSpecialRecommedPositon_withContent_withGameName(position, "视频详情页", title);
    if (owner == Owner::VideoScreen)
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, gameCode, title, position);
}

// Appearing and the application's state --------------------------------------------

void VideoPlayerController::setIsNeedToExitLandscape(bool needed)
{
    m_isNeedToExitLandscape = needed;
    // The lock is released ahead of a turn to portrait, as the landscape back button does too.
    if (needed)
        setIsLock(false);
}

void VideoPlayerController::updateVideoPlayStatusForViewDisappear()
{
    // With no video started, this also avoids mediaPlayer() creating a player just to pause it.
    if (m_curPlayerState == Idle)
        return;
    // Relies on the order of the state enum: the states from Preparing to Playing count as
    // running. The flag records that the pause came from here, so a video the user paused is not
    // resumed on return.
    if (m_curPlayerState >= Preparing && m_curPlayerState <= Playing) {
        pauseVideo();
        m_isVideoPausedByDisappear = true;
    }
    // The start ad has its own pause, which pauseVideo does not cover.
    mediaPlayer()->pauseStartAd();
    if (m_isNeedToExitLandscape)
        MiscHelper::enterPortraitOrietation();
}

void VideoPlayerController::updateVideoPlayStatusForViewAppear()
{
    if (m_curPlayerState == Idle)
        return;
    if (m_isVideoPausedByDisappear) {
        // Goes on with what the disappearance paused. If resumeVideo finds no network, the flag is
        // cleared all the same, and the video waits for the play button.
        resumeVideo();
        m_isVideoPausedByDisappear = false;
    }
    mediaPlayer()->startStartAd();
    updateTitle();
}

void VideoPlayerController::resignActive()
{
    if (m_curPlayerState == Idle)
        return;
    // Both the player and the controls must say that the video is running. A video paused by the
    // user is therefore not set going by becomeActive.
    if (mediaPlayer()->isPlaying() && m_isPlaying) {
        m_isVideoPausedByEnterBackground = true;
        pauseVideo();
    }
    // The ad is paused and flagged separately from the video, so becomeActive can restart the one
    // that was running.
    if (m_mediaPlayer->isStartAdPlaying()) {
        m_mediaPlayer->pauseStartAd();
        m_isVideoADPausedByEnterBackground = true;
    }
}

void VideoPlayerController::becomeActive()
{
    if (m_curPlayerState == Idle)
        return;
    if (m_isVideoPausedByEnterBackground) {
        resumeVideo();
        m_isVideoPausedByEnterBackground = false;
    }
    if (m_isVideoADPausedByEnterBackground) {
        mediaPlayer()->startStartAd();
        m_isVideoADPausedByEnterBackground = false;
    }
    updateTitle();
}

// The control surface --------------------------------------------------------------

void VideoPlayerController::setIsPlaying(bool playing)
{
    m_isPlaying = playing;
    updatePlayButton();
}

void VideoPlayerController::setIsLoading(bool loading)
{
    m_isLoading = loading;
    // The flag is kept even while there is no spinner to turn, before the view has loaded.
    if (!m_loadingActivityIndicatorView)
        return;
    if (loading) {
        // The player adds its picture view after the controls were built, so the spinner has to be
        // raised above it.
        view()->bringSubviewToFront(m_loadingActivityIndicatorView.get());
        m_loadingActivityIndicatorView->startAnimating();
    } else {
        m_loadingActivityIndicatorView->stopAnimating();
    }
}

void VideoPlayerController::setIsPreADShowing(bool showing)
{
    m_isPreADShowing = showing;
    setControlViewHidden(showing);
}

void VideoPlayerController::showFailure(bool shown)
{
    if (!m_failureLabel)
        return;
    // Above the player's own picture view, which the player adds later.
    if (shown)
        view()->bringSubviewToFront(m_failureLabel.get());
    m_failureLabel->setHidden(!shown);
}

void VideoPlayerController::setLoadingImageURL(const std::string& address)
{
    if (!m_loadingImageView)
        return;
    std::string trimmed = TextUtil::trimWhitespaceAndNewlines(address);
    if (trimmed.empty()) {
        m_loadingImageView->setImage(nullptr);
        return;
    }
    setImageWithURL(*m_loadingImageView, trimmed);
}

void VideoPlayerController::setDuration(double seconds)
{
    m_duration = seconds;
    for (const auto& slider : { m_portraitProgressSlider, m_landscapeProgressSlider }) {
        if (!slider)
            continue;
        // A negative length counts as 0, which also disables the slider.
        slider->setMaximumValue(static_cast<float>(std::max(0.0, seconds)));
        slider->setEnabled(seconds > 0);
    }
    updateTimeView();
}

void VideoPlayerController::setCurrentPlaybackTime(double seconds)
{
    double old = m_currentPlaybackTime;
    // Keeps the time within the video: with a length of 60, 75 becomes 60 and -3 becomes 0. While
    // the length is unknown, the result is 0.
    m_currentPlaybackTime = std::clamp(seconds, 0.0, std::max(0.0, m_duration));
    // The direction of the arrow comes from comparing with the time before. Dragging on past
    // either end changes nothing after the clamp, so the arrow keeps its last direction.
    if (m_isSeeking && m_currentPlaybackTime != old)
        showActiveTimeView(m_currentPlaybackTime > old);
    // A slider under the finger is not moved by code. Just the slider of the present orientation
    // follows; the other one catches up on rotation.
    if (auto slider = currentProgressSlider(); slider && !slider->isHighlighted())
        slider->setValue(static_cast<float>(m_currentPlaybackTime));
    updateTimeView();
}

std::shared_ptr<UISlider> VideoPlayerController::currentProgressSlider() const
{
    return isPortrait() ? m_portraitProgressSlider : m_landscapeProgressSlider;
}

void VideoPlayerController::setIsFinish(bool finished)
{
    m_isFinish = finished;
    if (!m_landscapeReplayView)
        return;
    // The replay view belongs to landscape. In portrait m_isFinish is still kept, and
    // setHorizontalFrame shows the view after a turn.
    m_landscapeReplayView->setHidden(isPortrait() || !finished);
    if (!finished)
        return;
    CGSize size = m_landscapeReplayView->bounds().size;
    CGSize button = m_landscapeReplayButton->bounds().size;
    CGFloat y = std::trunc((size.height - button.height) / 2);
    // Without a next video, the replay button stands alone in the middle.
    if (m_landscapeNextButton->isHidden()) {
        m_landscapeReplayButton->setFrame(CGRectMake(std::trunc((size.width - button.width) / 2), y, button.width, button.height));
        return;
    }
    // The two buttons are centred on the quarter and three-quarter points, cut to whole points. In
    // an area of 568 by 212 with 60-point buttons they start at x 112 and 396, the line at 283,
    // and y is 76.
    m_landscapeReplayButton->setFrame(CGRectMake(std::trunc(size.width / 4 - button.width / 2), y, button.width, button.height));
    m_landscapeNextButton->setFrame(CGRectMake(std::trunc(size.width - (size.width / 4 + button.width / 2)), y, button.width, button.height));
    CGSize line = m_landscapeSeperatorView->bounds().size;
    m_landscapeSeperatorView->setFrame(CGRectMake(std::trunc(size.width / 2 - line.width / 2), y, line.width, line.height));
}

void VideoPlayerController::updateVideoFinishUIWithIsFinish_hasMoreVideo(bool finished, bool hasMoreVideo)
{
    if (m_landscapeNextButton) {
        // Set before setIsFinish, which reads the next button's hidden state to choose the layout.
        m_landscapeNextButton->setHidden(!hasMoreVideo);
        m_landscapeSeperatorView->setHidden(!hasMoreVideo);
    }
    setIsFinish(finished);
}

void VideoPlayerController::setControlViewHidden(bool hidden)
{
    // Kept before the views exist and across a rotation, when setVerticalFrame and
    // setHorizontalFrame apply it again to the bars of the new orientation.
    m_controlViewHidden = hidden;
    if (!m_portraitControlView)
        return;
    bool portrait = isPortrait();
    m_portraitTitleView->setHidden(!portrait || hidden);
    m_portraitControlView->setHidden(!portrait || hidden);
    m_landscapeNavigationView->setHidden(portrait || hidden);
    m_landscapeControlView->setHidden(portrait || hidden);
    // An open definition menu is closed in landscape whether the controls are being hidden or
    // shown.
    if (!portrait && m_menuWatch.menuPoped())
        PopMenu::dismissMenu();
    // Showing the controls again, even when they are visible already, starts a fresh waiting time.
    if (hidden)
        stopControlHiddenNotify();
    else
        startControlHiddenNotify();
}

void VideoPlayerController::hideControlView(bool hidden)
{
    setControlViewHidden(hidden);
    // Unlike setControlViewHidden, this also closes the detail panel. Taps and the idle timer come
    // this way, while the pre-roll and the player's events leave the panel as it is.
    if (m_controlViewHidden)
        setIsContentDetailShow(false);
}

void VideoPlayerController::startControlHiddenNotify()
{
    // Showing the controls counts as a touch, and the waiting time is measured from here.
    m_lastTouchTime = now();
    stopControlHiddenNotify();
    std::weak_ptr<VideoPlayerController> weakSelf = std::static_pointer_cast<VideoPlayerController>(shared_from_this());
    m_controlHiddenTimer = Timer::scheduledTimer(autoHideSeconds, false, [weakSelf](Timer&) {
        if (auto self = weakSelf.lock())
            self->controlHiddenNotify();
    });
}

void VideoPlayerController::stopControlHiddenNotify()
{
    if (m_controlHiddenTimer)
        m_controlHiddenTimer->invalidate();
    m_controlHiddenTimer.reset();
}

void VideoPlayerController::controlHiddenNotify()
{
    // A player that has been taken off its parent view stops checking; the next showing of the
    // controls starts the checks again.
    if (!view()->superview())
        return;
    // The controls stay while the video is not playing, during an ad, at the end, while loading
    // and during a drag.
    bool idle = m_curPlayerState == Playing && !m_isPreADShowing && !m_isFinish && !m_isLoading && !m_isSeeking && !m_isDoMovedGesture;
    if (idle && now() - m_lastTouchTime >= autoHideSeconds)
        hideControlView(true);
    // Hidden controls need no further checks. Visible ones are looked at again after another full
    // interval, so controls kept by a drag go at a later check and not the moment the drag ends.
    if (m_controlViewHidden)
        return;
    // Scheduled directly, since startControlHiddenNotify would also set m_lastTouchTime anew.
    std::weak_ptr<VideoPlayerController> weakSelf = std::static_pointer_cast<VideoPlayerController>(shared_from_this());
    m_controlHiddenTimer = Timer::scheduledTimer(autoHideSeconds, false, [weakSelf](Timer&) {
        if (auto self = weakSelf.lock())
            self->controlHiddenNotify();
    });
}

void VideoPlayerController::setIsLock(bool locked)
{
    m_isLock = locked;
    updateLockButtonUI();
}

void VideoPlayerController::videoDetailInfoButtonPressed()
{
    setIsContentDetailShow(true);
}

void VideoPlayerController::closeDetailView()
{
    setIsContentDetailShow(false);
}

// The panel in the middle of the player: the title, the time the video was
// added and its description, which scrolls from the top.
void VideoPlayerController::fillDetailView()
{
    CGRect bounds = view()->bounds();
    CGFloat width = VideoDetailInfoView::kWidth;
    CGFloat height = VideoDetailInfoView::kHeight;
    // Centres the panel in the player as it is now: in a view of 320 by 180 it lies at x 50, y 20.
    m_detailView->setFrame(CGRectMake(CGRectGetMidX(bounds) - width / 2, CGRectGetMidY(bounds) - height / 2, width, height));
    m_detailView->titleLabel()->setText(m_video ? m_video->title : "");
    m_detailView->authorLabel()->setText(m_video ? m_video->addTime : "");
    // Has to follow the title's text and precede the reading of the description's frame, which it
    // moves.
    m_detailView->fitTitle();
    const auto& info = m_detailView->infoLabel();
    std::string content = m_video ? m_video->content : "";
    CGRect infoFrame = info->frame();
    // The large height is just a bound for measuring, so a long description is not cut off. The
    // width stays that of the label.
    infoFrame.size.height = sizeWithFont_constrainedToSize(content, info->font(), CGSizeMake(infoFrame.size.width, 100000)).height;
    info->setFrame(infoFrame);
    info->setText(content);
    CGFloat labels = m_detailView->titleLabel()->frame().size.height + m_detailView->authorLabel()->frame().size.height + infoFrame.size.height;
    // A content width of 0 leaves nothing to scroll sideways.
    m_detailView->scrollView()->setContentSize(CGSizeMake(0, labels));
    // The panel is reused, so the scroll position of the last reading has to be undone.
    m_detailView->scrollView()->setContentOffset(CGPointZero);
}

void VideoPlayerController::setIsContentDetailShow(bool shown)
{
    m_isContentDetailShow = shown;
    if (!shown) {
        if (m_detailView)
            m_detailView->setHidden(true);
        return;
    }
    // Built the first time it is wanted, then kept. It is filled on each showing, because the
    // video or the view's size may have changed.
    if (!m_detailView) {
        m_detailView = VideoDetailInfoView::loadFromXib();
        m_detailView->closeButton()->addTarget_action_forControlEvents(this, [this](UIControl&) { closeDetailView(); },
            UIControlEventTouchUpInside);
        view()->addSubview(m_detailView);
    }
    fillDetailView();
    m_detailView->setHidden(false);
    view()->bringSubviewToFront(m_detailView.get());
}

// The area in which taps and drags count, so that touches on the bars are left to their controls.
// In portrait the bars' heights are taken off even when hidden: 180 - 30 - 36 leaves 114. In
// landscape hidden bars give the whole view.
CGRect VideoPlayerController::touchRect()
{
    CGRect frame = view()->bounds();
    if (isPortrait()) {
        CGFloat top = m_portraitTitleView->frame().size.height;
        return CGRectMake(frame.origin.x, frame.origin.y + top, frame.size.width, frame.size.height - top - m_portraitControlView->frame().size.height);
    }
    if (m_landscapeControlView->isHidden())
        return frame;
    CGFloat top = m_landscapeNavigationView->frame().size.height;
    return CGRectMake(frame.origin.x, top, frame.size.width, frame.size.height - top - m_landscapeControlView->frame().size.height);
}

void VideoPlayerController::touchesBegan_withEvent(const UITouchSet& touches, const UIEvent*)
{
    m_touchTracked = false;
    // The second touch of a double tap is not followed, so it does not switch the controls back.
    // While loading, touches start nothing.
    if (touches.empty() || touches.front()->tapCount() != 1 || m_isLoading)
        return;
    m_touchTracked = true;
    // The first point decides for the whole gesture where it began; the last one moves on and
    // gives the size of each step.
    m_startPoint = m_lastPoint = touches.front()->locationInView(view().get());
}

void VideoPlayerController::touchesMoved_withEvent(const UITouchSet& touches, const UIEvent*)
{
    if (touches.empty() || !m_touchTracked || m_isLoading)
        return;
    dragStep(touches.front()->locationInView(view().get()));
}

// Turns one movement into a step of seeking or of brightness or volume. Whichever direction comes
// first holds until the finger lifts, because each branch returns when the other one's flag is
// set.
void VideoPlayerController::dragStep(CGPoint point)
{
    CGRect area = touchRect();
    // A drag that began on a bar is ignored, even when it moves into the picture.
    if (!CGRectContainsPoint(area, m_startPoint))
        return;
    float dx = static_cast<float>(point.x - m_lastPoint.x);
    float dy = static_cast<float>(point.y - m_lastPoint.y);
    if (std::fabs(dx) > std::fabs(dy)) {
        if (m_isDoMovedGesture)
            return;
        m_isSeeking = true;
        // A drag across the full width is worth dragSeekSeconds, so 32 points of 320 move the time
        // by a tenth of that. This changes the display; the player is sought when the finger
        // lifts.
        setCurrentPlaybackTime(m_currentPlaybackTime + dx * dragSeekSeconds / area.size.width);
    } else {
        if (m_isSeeking)
            return;
        m_isDoMovedGesture = true;
        // Positive when the finger moves up, as y grows downwards: 20 points up in an area 100
        // high add 0.2 to the level.
        double delta = (m_lastPoint.y - point.y) / area.size.height;
        CGFloat width = view()->bounds().size.width;
        bool landscape = !isPortrait();
        // The left two fifths control the brightness, the right two fifths the volume, and the
        // fifth between them nothing: in a width of 500 that is below 200 and from 300. In
        // portrait the level changes without its pop-up.
        if (m_startPoint.x >= area.origin.x && m_startPoint.x < area.origin.x + 2 * width / 5) {
            m_brightnessControlView->setHidden(!landscape);
            UIScreen::mainScreen().setBrightness(UIScreen::mainScreen().brightness() + delta);
            m_brightnessSlider->setValue(m_brightnessSlider->value() + static_cast<float>(delta));
        } else if (m_startPoint.x >= 3 * width / 5 && m_startPoint.x < width) {
            m_voiceControlView->setHidden(!landscape);
            auto& music = MPMusicPlayerController::applicationMusicPlayer();
            music.setVolume(music.volume() + static_cast<float>(delta));
            m_voiceSlider->setValue(m_voiceSlider->value() + static_cast<float>(delta));
        }
    }
    m_lastPoint = point;
}

void VideoPlayerController::touchesEnded_withEvent(const UITouchSet& touches, const UIEvent*)
{
    // A seek is handed to the player once, at the end of the drag. A touch that neither sought nor
    // changed a level is a tap and switches the controls.
    if (m_isSeeking) {
        doSeekProgressGesture();
    } else if (!m_isDoMovedGesture && m_touchTracked && !touches.empty()
        && CGRectContainsPoint(touchRect(), touches.front()->locationInView(view().get()))) {
        hideControlView(!m_controlViewHidden);
    }
    // Cleared after the tests above, which still need them.
    m_touchTracked = false;
    m_isSeeking = false;
    m_isDoMovedGesture = false;
    hideLevelPopUps();
    hideActiveTimeView();
}

// A cancelled drag leaves the player where it is. If the video is playing, the next timeUpdate
// puts the true position back on display.
void VideoPlayerController::touchesCancelled_withEvent(const UITouchSet&, const UIEvent*)
{
    m_touchTracked = false;
    m_isSeeking = false;
    m_isDoMovedGesture = false;
    hideLevelPopUps();
    hideActiveTimeView();
}

void VideoPlayerController::doSeekProgressGesture()
{
    adjustVideoPlaybackTime(m_currentPlaybackTime);
    // From here on timeUpdate may show the player's position again.
    m_isSeeking = false;
}

void VideoPlayerController::hideLevelPopUps()
{
    m_brightnessControlView->setHidden(true);
    m_voiceControlView->setHidden(true);
}

void VideoPlayerController::sliderValueChanged(UISlider& slider)
{
    // Set first, so that setCurrentPlaybackTime shows the pop-up with the time and the arrow.
    m_isSeeking = true;
    setCurrentPlaybackTime(slider.value());
}

void VideoPlayerController::sliderTouchUp(UISlider& slider)
{
    // Takes the slider's last value before the seek, which goes to m_currentPlaybackTime.
    setCurrentPlaybackTime(slider.value());
    doSeekProgressGesture();
    hideActiveTimeView();
    m_isSeeking = false;
}

void VideoPlayerController::showActiveTimeView(bool forward)
{
    m_activeForwardImage->setImage(UIImage::imageNamed(forward ? "video_forward" : "video_backward"));
    m_activeTimeView->setHidden(false);
    view()->bringSubviewToFront(m_activeTimeView.get());
}

void VideoPlayerController::hideActiveTimeView()
{
    m_activeTimeView->setHidden(true);
}

void VideoPlayerController::playButtonPressed()
{
    if (m_isPlaying) {
        // m_isPlaying is already true while a stream is being prepared. There is no running video
        // to pause then, so it is stopped, and the next press asks for a replay.
        if (m_curPlayerState == Playing)
            pauseVideo();
        else
            stopVideo();
        return;
    }
    if (m_curPlayerState == Paused) {
        resumeVideo();
        return;
    }
    // Reached when nothing is loaded, such as after a stop, the end or a failure. The delegate
    // chooses what to start.
    if (auto listener = delegate.lock())
        listener->replayVideoWithPlayerControl(*this);
}

void VideoPlayerController::landscapeBackButtonPressed()
{
    if (m_isLock)
        setIsLock(false);
    // The delegate is asked first; if it takes the press, the screen is not turned.
    if (auto listener = delegate.lock(); listener && listener->backWithPlayerControl(*this))
        return;
    MiscHelper::enterPortraitOrietation();
}

void VideoPlayerController::zoomUpButtonPressed()
{
    if (isPortrait())
        MiscHelper::enterLandscapeOrietation();
    else
        landscapeBackButtonPressed();
}

void VideoPlayerController::downloadButtonPressed()
{
    if (!isReachable()) {
        ToastView::showMessage(offlineToast);
        return;
    }
    if (auto listener = delegate.lock())
        listener->downloadVideoWithPlayerControl(*this);
    // The delegate may have put the video in the queue, in which case the buttons are now
    // disabled.
    updateDownloadButton();
}

void VideoPlayerController::favoriteButtonPressed()
{
    if (auto listener = delegate.lock())
        listener->favoriteVideoWithPlayerControl(*this);
}

void VideoPlayerController::definitionButtonPressed()
{
    // A second press on the button closes the menu.
    if (m_menuWatch.menuPoped()) {
        PopMenu::dismissMenu();
        return;
    }
    std::string current = m_curVideoInfo ? m_curVideoInfo->quality() : "2";
    std::vector<PopMenu::Item> items;
    auto item = [&](const std::string& code) {
        // An entry hands on its name, and numberGroupSelected turns that back into a code. The two
        // MiscHelper conversions therefore have to match for each definition offered.
        std::string name = MiscHelper::getVideoDefinitionNameByType(code);
        items.push_back({ name, code == current ? *colorWithHexString("#ffd744") : UIColor::whiteColor(),
            [this, name] { numberGroupSelected(name); } });
    };
    const auto& streams = m_video ? m_video->m3u8Info : nullptr;
    for (size_t index = 0; streams && index < streams->count(); ++index) {
        if (auto info = streams->objectAtIndex<VideoInfo>(index))
            item(info->quality());
    }
    // Without a list of streams the menu still shows the current definition.
    if (items.empty())
        item(current);
    CGRect screen = UIScreen::mainScreen().bounds();
    CGFloat longSide = std::max(screen.size.width, screen.size.height);
    CGFloat shortSide = std::min(screen.size.width, screen.size.height);
    // The watch is started afresh before the menu opens, so that menuPoped() can be asked about
    // this menu later.
    m_menuWatch.stop();
    m_menuWatch.start();
    // Uses the long and the short side, so the place is the same whether or not the screen's
    // bounds turn with the device: 568 by 320 gives x 455, y 290.
    PopMenu::showMenuInView_fromRect_menuItems(*view(), CGRectMake(longSide - 113, shortSide - 30, 32, 0), std::move(items),
        UIFont::boldSystemFontOfSize(15));
}

void VideoPlayerController::updatePlayButton()
{
    for (const auto& button : { m_portraitPlayButton, m_landscapePlayButton }) {
        if (!button)
            continue;
        if (m_isPlaying)
            setButtonImages(*button, "video_pause_btn_normal", "video_pause_btn_highligt");
        else
            setButtonImages(*button, "video_play_btn_normal", "video_play_btn_highligt");
    }
}

void VideoPlayerController::updateTimeView()
{
    std::string text = Utility::videoTimeStringWithTime(m_currentPlaybackTime) + "/" + Utility::videoTimeStringWithTime(m_duration);
    // Just the label of the present orientation is written; the rotation methods call this again
    // for the other one. Either label can still be null before the view has loaded.
    if (auto label = isPortrait() ? m_portraitTimeLabel : m_landscapeTimeLabel)
        label->setText(text);
    if (m_activeTimeLabel)
        m_activeTimeLabel->setText(text);
}

void VideoPlayerController::updateLockButtonUI()
{
    if (!m_landscapeLockButton)
        return;
    if (m_isLock)
        setButtonImages(*m_landscapeLockButton, "video_lock_btn_normal", "video_lock_btn_highligt");
    else
        setButtonImages(*m_landscapeLockButton, "video_unlock_btn_normal", "video_unlock_btn_highligt");
}

void VideoPlayerController::updateDefinition()
{
    if (!m_definitionButton)
        return;
    std::string name = MiscHelper::getVideoDefinitionNameByType(m_curVideoInfo ? m_curVideoInfo->quality() : "2");
    m_definitionButton->setTitle_forState(name, UIControlStateNormal);
}

void VideoPlayerController::updateDownloadButton()
{
    // A video already in the download queue cannot be asked for again.
    bool queued = m_video && Video::isInDownloadQueueWithVideoID(m_video->videoID);
    for (const auto& button : { m_portraitDownloadButton, m_landscapeDownloadButton }) {
        if (button)
            button->setEnabled(!queued);
    }
}

void VideoPlayerController::updateFavoriteButton()
{
    if (!m_landscapeFavoriteButton)
        return;
    bool favorite = m_video && Video::isFavoriteForVideoID(m_video->videoID);
    m_landscapeFavoriteButton->setImage_forState(UIImage::imageNamed(favorite ? "video_favorite_stored_btn" : "video_favorite_btn"),
        UIControlStateNormal);
}

void VideoPlayerController::updateTitle()
{
    if (!m_portraintTitleLampLabel)
        return;
    std::string title = m_video ? m_video->title : "";
    // A marquee restarts on every text it is given: only a new title does.
    if (m_portraintTitleLampLabel->text() != title)
        m_portraintTitleLampLabel->setText(title);
    // Needs no null test of its own, since viewDidLoad builds both sets of controls together.
    if (m_landscapeTitleLampLabel->text() != title)
        m_landscapeTitleLampLabel->setText(title);
}

void VideoPlayerController::setVerticalFrame()
{
    // The value is unchanged, but applying it again swaps the bars of one orientation for those of
    // the other.
    setControlViewHidden(m_controlViewHidden);
    m_landscapeReplayView->setHidden(true);
    hideLevelPopUps();
    // An open detail panel is filled and centred again for the new size of the view.
    setIsContentDetailShow(m_isContentDetailShow);
    hideActiveTimeView();
    updateTitle();
    updateTimeView();
    updatePlayButton();
    // During landscape playback just the landscape slider was moved, so its value is carried over.
    m_portraitProgressSlider->setValue(m_landscapeProgressSlider->value());
}

void VideoPlayerController::setHorizontalFrame()
{
    setControlViewHidden(m_controlViewHidden);
    // A video that ended in portrait gets its replay view here, after the turn.
    m_landscapeReplayView->setHidden(!m_isFinish);
    updateDefinition();
    CGRect bounds = view()->bounds();
    m_activeTimeView->setCenter(CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds)));
    // Landscape closes the detail panel and clears its flag, so turning back does not reopen it.
    setIsContentDetailShow(false);
    updateTitle();
    updateTimeView();
    updatePlayButton();
    // The favourite button exists in landscape alone, so its picture is read anew when that layout
    // comes up.
    updateFavoriteButton();
    m_landscapeProgressSlider->setValue(m_portraitProgressSlider->value());
}
