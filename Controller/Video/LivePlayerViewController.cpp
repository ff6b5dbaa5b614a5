/*
 * Plays one live stream under a layer of controls. prepareLiveByUrl hands the address to the
 * player and sets StatePreparing; the player's didPrepared callback then starts, pauses or stops,
 * depending on what m_curPlayerState has become in the meantime. Errors lead either to a notice or
 * to a replay timer with growing delays, which runs the same preparation again. Screen changes,
 * backgrounding and buttons act through startLive, pauseLive and stopLive, so the state and the
 * player move together. Touches either toggle the bars or, as upright drags, change brightness and
 * volume.
 */
#include "Controller/Video/LivePlayerViewController.h"

#include "Controller/Video/MiscHelper.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/media/MPMusicPlayerController.h"
#include "platform/ui/CGAffineTransform.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIInterfaceOrientation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITouch.h"
#include "player/TavoPlayer.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat kTopBarHeight = 39;
constexpr CGFloat kRoomInfoHeight = 44;
// Minus a quarter turn in radians: it turns a slider counter-clockwise, so its low end is at the
// bottom and its high end at the top.
constexpr double kUpright = -1.57079633;

std::shared_ptr<UILabel> whiteLabel(const CGRect& frame, CGFloat size)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor::whiteColor());
    label->setBackgroundColor(UIColor::clearColor());
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    return label;
}

std::shared_ptr<UIButton> imageButton(const CGRect& frame)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    return button;
}

void setButtonImages(UIButton& button, const std::string& normal, const std::string& highlighted)
{
    button.setImage_forState(UIImage::imageNamed(normal), UIControlStateNormal);
    button.setImage_forState(UIImage::imageNamed(highlighted), UIControlStateHighlighted);
}

// A rounded dark box holding one upright slider.
std::shared_ptr<UIView> sliderBox(const CGRect& frame, const std::shared_ptr<UISlider>& slider)
{
    auto box = std::make_shared<UIView>(frame);
    box->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.6));
    box->setCornerRadius(5);
    // The frame is that of the slider lying flat, centred on the box. For a box of 40 by 120 it is
    // 100 by 20 at (-30, 50), with its centre at (20, 60); turned about that centre it stands 20
    // wide and 100 high. The frame has to be set before the transform, since a view's frame is not
    // reliable for layout once it is rotated.
    slider->setFrame(CGRectMake((frame.size.width - frame.size.height + 20) / 2, (frame.size.height - 20) / 2, frame.size.height - 20, 20));
    slider->setThumbImage_forState(UIImage::imageNamed("video_slider_icon"), UIControlStateNormal);
    slider->setThumbImage_forState(UIImage::imageNamed("video_slider_icon"), UIControlStateHighlighted);
    slider->setTransform(CGAffineTransformMakeRotation(kUpright));
    box->addSubview(slider);
    return box;
}

// The value of `name` among the query items of a link; none without it.
std::optional<std::string> queryValue(const QueryItems& items, const std::string& name)
{
    // With a repeated name the first item wins.
    for (const auto& [key, value] : items) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

} // namespace

LivePlayerViewController::LivePlayerViewController()
{
    setDisableGesturesSwiple(true);
}

LivePlayerViewController::~LivePlayerViewController()
{
    cancelReplay();
    // The member is tested directly because player() would create a player just to tear it down.
    if (m_player)
        m_player->unSetupPlayer();
}

const std::shared_ptr<TavoPlayer>& LivePlayerViewController::player()
{
    // The player is created on first use. The set-up needs the view and a shared pointer to this
    // controller, so player() must not be called from the constructor, where shared_from_this has
    // no owner yet.
    if (!m_player) {
        m_player = TavoPlayer::create();
        m_player->setDecodingSchemeHint(1);
        m_player->setupPlayerWithCarrierView_withDelegate(view(),
            std::dynamic_pointer_cast<LivePlayerViewController>(shared_from_this()));
        // The set-up has just put the player's picture into the view, above controls that were
        // added earlier.
        bringControlsToFront();
    }
    return m_player;
}

void LivePlayerViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    // The views have to exist before the lines below, which use them without a null check.
    buildViews();
    m_myNavBackButton->setHidden(true);
    // Both sliders begin at the device's present values. Later drags add the same step to the
    // slider and to the device, so a wrong start would stay wrong.
    m_voiceSlider->setValue(MPMusicPlayerController::applicationMusicPlayer().volume());
    m_brightnessSlider->setValue(static_cast<float>(UIScreen::mainScreen().brightness()));
    m_brightnessView->setHidden(true);
    m_voiceView->setHidden(true);
    m_lockButton->setHidden(true);
    m_noticeView->setHidden(true);
    updateSubscribeButton();
    updateLockButtonUI();
    updatePlayButton();
}

void LivePlayerViewController::buildViews()
{
    auto root = view();
    root->setBackgroundColor(UIColor::blackColor());
    CGFloat width = root->bounds().size.width;
    CGFloat height = root->bounds().size.height;
    const void* target = this;

    m_myNavigationView = std::make_shared<UIView>(CGRectMake(0, 0, width, kTopBarHeight));
    m_myNavigationView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_myNavigationView->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.5));
    m_myNavBackButton = imageButton(CGRectMake(0, 0, 44, kTopBarHeight));
    setButtonImages(*m_myNavBackButton, "tavo_back", "tavo_back");
    m_myNavBackButton->addTarget_action_forControlEvents(target, [this](UIControl&) { navigationBackButtonPressed(); }, UIControlEventTouchUpInside);
    m_myNavigationView->addSubview(m_myNavBackButton);

    m_roomInfoView = std::make_shared<UIView>(CGRectMake(0, height - kRoomInfoHeight, width, kRoomInfoHeight));
    // The flexible top margin keeps this bar at the bottom edge when the view's height changes on
    // rotation.
    m_roomInfoView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    m_roomInfoView->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.5));
    m_masterPortraitImageView = std::make_shared<UIImageView>(CGRectMake(8, 6, 32, 32));
    m_masterPortraitImageView->setImage(UIImage::imageNamed("live_master_portrait"));
    // The texts stop 70 points before the right edge and the button starts 64 before it: at width
    // 320 they end at 250 and the button begins at 256.
    m_titleLabel = whiteLabel(CGRectMake(46, 4, width - 46 - 70, 20), 14);
    m_masterNameLabel = whiteLabel(CGRectMake(46, 24, width - 46 - 70, 16), 11);
    m_subscribeButton = imageButton(CGRectMake(width - 64, 10, 56, 24));
    m_subscribeButton->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    m_subscribeButton->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_subscribeButton->addTarget_action_forControlEvents(target, [this](UIControl&) { subscribeButtonPressed(); }, UIControlEventTouchUpInside);
    for (const auto& part : std::vector<std::shared_ptr<UIView>> { m_masterPortraitImageView, m_titleLabel, m_masterNameLabel, m_subscribeButton })
        m_roomInfoView->addSubview(part);

    m_noticeView = std::make_shared<UIView>(CGRectMake(0, (height - 40) / 2, width, 40));
    m_noticeView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    m_noticeLabel = whiteLabel(m_noticeView->bounds(), 15);
    m_noticeLabel->setTextAlignment(NSTextAlignment::Center);
    m_noticeLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_noticeView->addSubview(m_noticeLabel);

    m_lockButton = imageButton(CGRectMake(10, (height - 40) / 2, 40, 40));
    m_lockButton->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    m_lockButton->addTarget_action_forControlEvents(target, [this](UIControl&) { lockButtonPressed(); }, UIControlEventTouchUpInside);
    m_landscapePlayButton = imageButton(CGRectMake(width - 44, kTopBarHeight, 40, 40));
    m_landscapePlayButton->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    m_landscapePlayButton->addTarget_action_forControlEvents(target, [this](UIControl&) { buttonPressed(); }, UIControlEventTouchUpInside);

    m_loadingActivityIndicatorView = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::White);
    m_loadingActivityIndicatorView->setCenter(CGPointMake(width / 2, height / 2));
    m_loadingActivityIndicatorView->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin
        | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    m_loadingActivityIndicatorView->setHidden(true);

    // The brightness box stands on the left and the volume box on the right, the same sides on
    // which handleGestureWithCurrentPoint takes the drags for them.
    m_brightnessSlider = std::make_shared<UISlider>();
    m_brightnessView = sliderBox(CGRectMake(60, (height - 120) / 2, 40, 120), m_brightnessSlider);
    m_voiceSlider = std::make_shared<UISlider>();
    m_voiceView = sliderBox(CGRectMake(width - 100, (height - 120) / 2, 40, 120), m_voiceSlider);
    m_voiceView->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);

    // bringControlsToFront repeats this list. A control added here but not there can end up under
    // the player's picture.
    for (const auto& part : std::vector<std::shared_ptr<UIView>> { m_myNavigationView, m_roomInfoView, m_noticeView, m_lockButton,
             m_landscapePlayButton, m_loadingActivityIndicatorView, m_brightnessView, m_voiceView })
        root->addSubview(part);
}

// The player draws its picture into a view of its own inside ours; the
// controls stay above it.
void LivePlayerViewController::bringControlsToFront()
{
    // The bars are null until buildViews has run, so there is nothing to raise yet.
    if (!m_myNavigationView)
        return;
    for (const auto& part : std::vector<std::shared_ptr<UIView>> { m_myNavigationView, m_roomInfoView, m_noticeView, m_lockButton,
             m_landscapePlayButton, m_loadingActivityIndicatorView, m_brightnessView, m_voiceView })
        view()->bringSubviewToFront(part.get());
}

bool LivePlayerViewController::isPortrait()
{
    return UIInterfaceOrientationIsPortrait(UIApplication::sharedApplication().statusBarOrientation());
}

void LivePlayerViewController::turnScreen()
{
    if (isPortrait())
        MiscHelper::enterLandscapeOrietation();
    else
        MiscHelper::enterPortraitOrietation();
}

void LivePlayerViewController::prepareLiveByUrl(const std::string& address)
{
    // An empty address leaves the player, the timer and the state untouched; replayLive relies on
    // this when no address was ever set.
    if (address.empty())
        return;
    m_noticeView->setHidden(true);
    // A pending replay would otherwise fire later and load the stream a second time.
    cancelReplay();
    // A stored address means the player has been given a source before, also on a replay of the
    // same one, so it is reset first. On the first load there is nothing to reset.
    if (!m_videoUrl.empty())
        player()->reset();
    m_videoUrl = address;
    // Being offline just shows the toast; the load is still tried, and a player error can then
    // bring in the replay timer.
    if (!Utility::connectedToNetwork())
        ToastPresenter::showMessage(kOfflineToast);
    setIsLoading(true);
    // The opening ad is set before the stream's source and is left out once one has played to its
    // end.
    if (Config::enableAD() && !m_isVideoADShowCompleted)
        player()->setAdType_andUrl(1, URL(MiscHelper::preRollAdAddress()));
    // An address that is not valid as it stands is encoded and parsed again; a valid one is passed
    // on unchanged, so it is not encoded twice.
    URL url(address);
    if (!url.isValid())
        url = URL(URLEncoding::encodeAddress(address));
    player()->setDataSource_andIsLive(url, true);
    player()->prepareAsync();
    // This state is what mediaPlayer_didPrepared looks for; playback starts from there, not from
    // here.
    m_curPlayerState = StatePreparing;
}

void LivePlayerViewController::startLive()
{
    setIsPlaying(true);
    // A paused or preparing player already has its source and can be started directly. In other
    // states, such as StateStopped, the source is reset and prepared afresh, and playback follows
    // when the player reports that it is ready.
    if (m_curPlayerState == StatePaused || m_curPlayerState == StatePreparing) {
        player()->startStartAd();
        player()->start();
        m_curPlayerState = StatePlaying;
        return;
    }
    stopLive();
    replayLive();
}

void LivePlayerViewController::pauseLive()
{
    // The opening ad and the stream are paused together, as startLive starts both.
    player()->pauseStartAd();
    player()->pause();
    setIsPlaying(false);
    // Pausing during preparation also ends in StatePaused, which lets mediaPlayer_didPrepared keep
    // the player paused when it becomes ready.
    m_curPlayerState = StatePaused;
}

void LivePlayerViewController::stopLive()
{
    // Without this, a replay scheduled by an earlier error would start the stream again after the
    // stop. The address in m_videoUrl is kept, so replayLive can load it later.
    cancelReplay();
    player()->reset();
    m_curPlayerState = StateStopped;
}

void LivePlayerViewController::replayLive()
{
    prepareLiveByUrl(m_videoUrl);
}

void LivePlayerViewController::exit()
{
    cancelReplay();
    player()->unSetupPlayer();
    m_curPlayerState = StateNone;
}

bool LivePlayerViewController::isReplayPending() const
{
    return m_replayTimer && m_replayTimer->isValid();
}

void LivePlayerViewController::scheduleReplay()
{
    cancelReplay();
    // The present delay is used for this timer and the doubled one is stored for the next: 2 would
    // be followed by 4 and then 8, up to kLastReplayDelay. The delay returns to its first value
    // when a stream is prepared and about to start.
    double delay = m_replayDelay;
    m_replayDelay = std::min(m_replayDelay * 2, kLastReplayDelay);
    // The timer holds a weak pointer, so waiting for a replay does not keep the controller alive;
    // if it is gone, the callback does nothing.
    std::weak_ptr<UIViewController> weakSelf = std::static_pointer_cast<UIViewController>(shared_from_this());
    m_replayTimer = Timer::scheduledTimer(delay, false, [weakSelf](Timer&) {
        if (auto self = std::static_pointer_cast<LivePlayerViewController>(weakSelf.lock()))
            self->replayLive();
    });
}

void LivePlayerViewController::cancelReplay()
{
    if (m_replayTimer)
        m_replayTimer->invalidate();
    // Letting go of the timer as well as invalidating it makes isReplayPending false at once, and
    // a second call is harmless.
    m_replayTimer.reset();
}

void LivePlayerViewController::showLiveNotice(const std::string& text)
{
    m_noticeLabel->setText(text);
    m_noticeView->setHidden(false);
}

void LivePlayerViewController::mediaPlayer_didPrepared(TavoPlayer&, int)
{
    // The state may have changed while the player was preparing. Still preparing means start;
    // paused means the user or the app paused in between, so the pause is applied again to the
    // ready player; anything else means the stream is no longer wanted and is stopped.
    if (m_curPlayerState == StatePreparing) {
        m_replayDelay = kFirstReplayDelay;
        startLive();
    } else if (m_curPlayerState == StatePaused) {
        pauseLive();
    } else {
        stopLive();
    }
}

void LivePlayerViewController::mediaPlayer_error(TavoPlayer&, int code)
{
    // Just the last three digits matter: 1404 and 404 both give 404. These two kinds show the
    // ended notice and schedule no replay, while other codes are tried again after a delay.
    int kind = code % 1000;
    if (kind == 400 || kind == 404) {
        showLiveNotice(kEndedNotice);
        return;
    }
    scheduleReplay();
}

void LivePlayerViewController::mediaPlayer_bufferingStart(TavoPlayer&, int)
{
    setIsLoading(true);
}

void LivePlayerViewController::mediaPlayer_bufferingEnd(TavoPlayer&, int)
{
    setIsLoading(false);
    // The bars go away each time buffering ends, and a tap brings them back.
    if (!m_controlViewHidden)
        setControlViewHidden(true);
}

void LivePlayerViewController::mediaPlayer_onZoomButtonClicked(TavoPlayer&, int)
{
    turnScreen();
}

void LivePlayerViewController::mediaPlayer_onBackButtonClicked(TavoPlayer&, int)
{
    if (isPortrait())
        MiscHelper::enterLandscapeOrietation();
    else
        navigationBackButtonPressed();
}

void LivePlayerViewController::mediaPlayer_onStartAdStartToPlay(TavoPlayer&, int)
{
    // An ad that has started but not finished counts as not shown, so if the stream is prepared
    // again before its end, the ad is set again. The completion callback below turns that off.
    m_isVideoADShowCompleted = false;
}

void LivePlayerViewController::mediaPlayer_onStartAdPlaybackComplete(TavoPlayer&, int)
{
    m_isVideoADShowCompleted = true;
}

void LivePlayerViewController::mediaPlayer_onAdEventsType_Link_Title_AppName_AppIcon(TavoPlayer&, int type, const std::string& link,
    const std::string& title, const std::string& appName, const std::string& appIcon)
{
    MiscHelper::gotoVudUvAdvertisementWithType_Link_Title_AppName_AndAppIcon(type, link, title, appName, appIcon);
    std::string position = isPortrait() ? "直播详情页广告/前贴片" : "直播横屏页广告/前贴片";
    // Stays empty for types other than 1 and for links without query items; the advertisement
    // report below is sent with the empty code then.
    std::string code;
    if (type == 1) {
        URL url(trimString(link).value_or(""));
        auto items = url.queryItems();
        if (!items.empty()) {
            code = queryValue(items, "id").value_or("");
            std::string name = queryValue(items, "name").value_or("");
            auto kind = queryValue(items, "type");
            // Counts as a game unless the link says type=2. A missing type means a game, and so
            // does text that is not a number, since atoi gives 0 for it.
            bool isGame = !kind || std::atoi(kind->c_str()) != 2;
            DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(code, name, isGame, position);
        }
    }
    DataReporter::trackEventSpecialRecommedPositon_withContent_withGameName(position, "直播详情页", title);
    DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, code, title, position);
}

void LivePlayerViewController::setIsPlaying(bool playing)
{
    m_isPlaying = playing;
    updatePlayButton();
}

void LivePlayerViewController::setIsLoading(bool loading)
{
    m_isLoading = loading;
    if (loading) {
        m_loadingActivityIndicatorView->startAnimating();
        // A notice and the spinner share the middle of the screen, so starting to load takes the
        // notice away; ending the load does not bring it back.
        m_noticeView->setHidden(true);
    } else {
        m_loadingActivityIndicatorView->stopAnimating();
    }
    m_loadingActivityIndicatorView->setHidden(!loading);
}

void LivePlayerViewController::setControlViewHidden(bool hidden)
{
    // Just the two bars follow this flag. touchRect reads the room bar's visibility, so hiding
    // both together also widens the area for drags.
    m_controlViewHidden = hidden;
    m_myNavigationView->setHidden(hidden);
    m_roomInfoView->setHidden(hidden);
}

void LivePlayerViewController::setIsLock(bool lock)
{
    m_isLock = lock;
    updateLockButtonUI();
}

void LivePlayerViewController::setIsSubscribed(bool subscribed)
{
    m_isSubscribed = subscribed;
    updateSubscribeButton();
}

void LivePlayerViewController::updateSubscribeButton()
{
    // Picture, colour and text change together, and the text names what the next tap does: a
    // subscribed room offers to unsubscribe.
    m_subscribeButton->setBackgroundImage_forState(UIImage::imageNamed(m_isSubscribed ? "live_unsubscribe_btn" : "live_subscribe_btn"),
        UIControlStateNormal);
    m_subscribeButton->setTitleColor_forState(colorWithHexString(m_isSubscribed ? "969aa3" : "ff9308"), UIControlStateNormal);
    m_subscribeButton->setTitle_forState(m_isSubscribed ? "取消关注" : "关注", UIControlStateNormal);
}

void LivePlayerViewController::updateLockButtonUI()
{
    if (m_isLock)
        setButtonImages(*m_lockButton, "video_lock_btn_normal", "video_lock_btn_highligt");
    else
        setButtonImages(*m_lockButton, "video_unlock_btn_normal", "video_unlock_btn_highligt");
}

void LivePlayerViewController::updatePlayButton()
{
    // As with the subscribe button, the picture shows the next action: pause while playing, play
    // otherwise.
    if (m_isPlaying)
        setButtonImages(*m_landscapePlayButton, "video_pause_btn_normal", "video_pause_btn_highligt");
    else
        setButtonImages(*m_landscapePlayButton, "video_play_btn_normal", "video_play_btn_highligt");
}

void LivePlayerViewController::buttonPressed()
{
    // Decides by the player state and not by m_isPlaying, which startLive sets to true even before
    // a stream is ready.
    if (m_curPlayerState == StatePlaying)
        pauseLive();
    else
        startLive();
}

void LivePlayerViewController::zoomUpButtonPressed()
{
    turnScreen();
}

void LivePlayerViewController::subscribeButtonPressed()
{
    if (!Utility::connectedToNetwork()) {
        ToastPresenter::showMessage(kOfflineToast);
        return;
    }
    // The tap is just passed on. The button changes when setIsSubscribed is called, so it does not
    // show a subscription that has not been set.
    if (auto owner = delegate())
        owner->subscribeButtonPressed(*this);
}

void LivePlayerViewController::navigationBackButtonPressed()
{
    if (m_isLock)
        setIsLock(false);
    MiscHelper::enterPortraitOrietation();
}

void LivePlayerViewController::lockButtonPressed()
{
    setIsLock(!m_isLock);
}

void LivePlayerViewController::setVerticalFrame()
{
    // Undoes what setHorizontalFrame shows. The slider boxes go too, since drags open them in
    // landscape alone, and the lock is released because its button is no longer there to do it.
    m_myNavBackButton->setHidden(true);
    m_brightnessView->setHidden(true);
    m_voiceView->setHidden(true);
    setIsLock(false);
    m_lockButton->setHidden(true);
    updatePlayButton();
    CGRect bar = m_myNavigationView->frame();
    m_myNavigationView->setFrame(CGRectMake(bar.origin.x, bar.origin.y, bar.size.width, kTopBarHeight));
}

void LivePlayerViewController::setHorizontalFrame()
{
    m_myNavBackButton->setHidden(false);
    m_lockButton->setHidden(false);
    updatePlayButton();
    CGRect bar = m_myNavigationView->frame();
    CGRect statusBar = UIApplication::sharedApplication().statusBarFrame();
    // The shorter side is the status bar's thickness whichever way its frame is reported: 20 by
    // 480 and 480 by 20 both give 20, and the bar becomes 39 + 20 = 59 high. The height is built
    // from the constant, so repeated calls do not make it grow.
    CGFloat statusSide = std::min(statusBar.size.width, statusBar.size.height);
    m_myNavigationView->setFrame(CGRectMake(bar.origin.x, bar.origin.y, bar.size.width, kTopBarHeight + statusSide));
}

void LivePlayerViewController::updateVideoPlayStatusForViewAppear()
{
    if (!isPortrait() && navigationController())
        navigationController()->setNavigationBarHidden(true);
    // The counterpart of the turn to portrait on disappearing: the flag survives until the screen
    // is back, brings landscape back once and is then cleared.
    if (m_isNeedToExitLandscape) {
        MiscHelper::enterLandscapeOrietation();
        m_isNeedToExitLandscape = false;
    }
    if (m_isVideoStopedByDisappear) {
        // Disappearing left the player in StateStopped, so this call prepares the stored address
        // again instead of resuming an old stream.
        startLive();
        m_isVideoStopedByDisappear = false;
    }
}

void LivePlayerViewController::updateVideoPlayStatusForViewDisappear()
{
    if (m_isNeedToExitLandscape)
        MiscHelper::enterPortraitOrietation();
    stopLive();
    // Read by two methods: updateVideoPlayStatusForViewAppear restarts the stream because of it,
    // and becomeActive does not resume while it is set.
    m_isVideoStopedByDisappear = true;
    setIsLock(false);
}

void LivePlayerViewController::resignActive()
{
    // The comparison depends on the order of the state values, so moving or inserting one in the
    // enum changes which states are paused here.
    if (m_curPlayerState >= StateNone && m_curPlayerState <= StatePlaying) {
        pauseLive();
        m_isVideoPausedByEnterBackground = true;
    }
}

void LivePlayerViewController::becomeActive()
{
    // Resumes just when resignActive did the pausing, the player is still paused and the screen
    // has not disappeared meanwhile. The flag is cleared in any case, so it covers one trip to the
    // background.
    if (m_curPlayerState == StatePaused && m_isVideoPausedByEnterBackground && !m_isVideoStopedByDisappear)
        startLive();
    m_isVideoPausedByEnterBackground = false;
}

CGRect LivePlayerViewController::touchRect()
{
    CGRect area = view()->frame();
    // With the bars hidden the whole view takes drags. With them shown, both are cut off: a view
    // 320 high with bars of 59 and 44 leaves 217 points, starting 59 below the top.
    if (m_roomInfoView->isHidden())
        return area;
    CGFloat top = m_myNavigationView->frame().size.height;
    return CGRectMake(area.origin.x, area.origin.y + top, area.size.width, area.size.height - top - m_roomInfoView->frame().size.height);
}

void LivePlayerViewController::touchesBegan_withEvent(const UITouchSet& touches, const UIEvent*)
{
    if (touches.empty() || touches.front()->tapCount() != 1 || m_isLoading)
        return;
    // The start point stays fixed for the whole drag and decides what it controls; the last point
    // moves along and gives the size of each step.
    m_startPoint = m_lastPoint = touches.front()->locationInView(view().get());
}

void LivePlayerViewController::touchesMoved_withEvent(const UITouchSet& touches, const UIEvent*)
{
    if (touches.empty() || touches.front()->tapCount() != 1 || m_isLoading)
        return;
    handleGestureWithCurrentPoint(touches.front()->locationInView(view().get()));
}

void LivePlayerViewController::touchesEnded_withEvent(const UITouchSet& touches, const UIEvent*)
{
    // Unlike the two methods above, this one does not stop while loading, so a tap can still show
    // or hide the bars then.
    if (touches.empty() || touches.front()->tapCount() != 1)
        return;
    // Just a touch that was not taken as a drag counts as a tap. The flag is cleared below for the
    // next touch.
    if (!m_isDoMovedGesture)
        setControlViewHidden(!m_controlViewHidden);
    m_brightnessView->setHidden(true);
    m_voiceView->setHidden(true);
    m_isDoMovedGesture = false;
}

void LivePlayerViewController::handleGestureWithCurrentPoint(const CGPoint& point)
{
    CGRect area = touchRect();
    // A drag that began on a visible bar is ignored to its end, wherever the finger goes, because
    // the start point is what is tested.
    if (!CGRectContainsPoint(area, m_startPoint))
        return;
    // Set before the direction is known, so a sideways drag does nothing but also does not toggle
    // the bars when it ends.
    m_isDoMovedGesture = true;
    float across = std::fabs(static_cast<float>(point.x - m_lastPoint.x));
    auto along = static_cast<long>(std::fabs(point.y - m_lastPoint.y));
    // The vertical distance is cut to whole points, so a move of 0.9 counts as 0 and ends here.
    // Equal distances count as sideways too. The last point still moves on, so such steps are
    // dropped and not saved up.
    if (across >= static_cast<float>(along)) {
        m_lastPoint = point;
        return;
    }
    // Screen y grows downwards, so an upward move is positive. The full height of the area stands
    // for 1: 30 points up in an area 300 high add 0.1.
    auto delta = static_cast<float>((m_lastPoint.y - point.y) / area.size.height);
    CGFloat width = view()->frame().size.width;
    bool landscape = !isPortrait();
    // The left two fifths control brightness, the right two fifths volume, and the middle fifth
    // nothing. At width 500 that means starts below 200 and starts from 300 on.
    if (m_startPoint.x < width * 2 / 5) {
        // The slider box is shown in landscape alone; in portrait the drag still changes the
        // value, without a display.
        if (landscape)
            m_brightnessView->setHidden(false);
        UIScreen::mainScreen().setBrightness(UIScreen::mainScreen().brightness() + delta);
        m_brightnessSlider->setValue(m_brightnessSlider->value() + delta);
    } else if (m_startPoint.x >= width * 3 / 5) {
        if (landscape)
            m_voiceView->setHidden(false);
        auto& music = MPMusicPlayerController::applicationMusicPlayer();
        music.setVolume(music.volume() + delta);
        m_voiceSlider->setValue(m_voiceSlider->value() + delta);
    }
    // Moving the last point on makes the next step count from here; otherwise the same distance
    // would be added again with each event.
    m_lastPoint = point;
}
