/*
 * Runs the start-up screen: a logo that may fade to an ad with a countdown, then gives way to the
 * app. viewDidLoad() decides between the bundled ad, a server ad and none, and records it in
 * m_haveToShowAdImage and m_adShowTime. viewDidAppear() then starts the countdown or closes at
 * once. The countdown's end, a tap and the case without an ad meet in closeWithAnimation(), which
 * acts once, shows the app, fades this view and has the app delegate release it. A server ad is
 * shown only if its picture is already cached; otherwise it is fetched for later.
 */
#include "shell/WelcomeViewController.h"

#include "foundation/imageloader/KVImageCache.h"
#include "foundation/imageloader/KVWebImageManager.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/FeatureHooks.h"
#include "shell/Model/HyAd.h"
#include "shell/Protocol/HYRequester.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat tallScreenHeight = 480;
constexpr double backgroundFadeDelay = 1.0;
constexpr double backgroundFadeDuration = 0.4;
constexpr CGSize countdownSize { 36, 36 };
constexpr CGSize tapHintSize { 150, 32 };

// Returns a reference, so the case without custom data needs a string that outlives the call:
// hence the static one.
const std::string& pictureAddress(const HyAd& ad)
{
    static const std::string none;
    return ad.custom ? ad.custom->ad_url : none;
}

std::string adTitle(const HyAd& ad)
{
    return ad.custom ? ad.custom->ad_title : std::string();
}

}

// The order of adding matters: the logo's view covers the ad until it fades, and the countdown and
// tap hint lie above both.
void WelcomeViewController::buildViews()
{
    UIView& page = *view();
    CGRect bounds = page.bounds();
    page.setBackgroundColor(UIColor::whiteColor());

    m_adImageView = std::make_shared<UIImageView>(bounds);
    m_adImageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_adImageView->setClipsToBounds(true);
    page.addSubview(m_adImageView);

    m_bgImageView = std::make_shared<UIImageView>(bounds);
    m_bgImageView->setBackgroundColor(UIColor::whiteColor());
    m_bgImageView->setContentMode(UIViewContentMode::Center);
    m_bgImageView->setImage(UIImage::imageNamed("welcome_logo"));
    page.addSubview(m_bgImageView);

    // Top right corner: on a screen 320 wide the left edge is 320 - 36 - 14 = 270. The number's
    // view gets the same frame as its backing, so it sits exactly on it.
    CGRect countdown = CGRectMake(bounds.size.width - countdownSize.width - 14, 30, countdownSize.width, countdownSize.height);
    m_durationImageBackView = std::make_shared<UIImageView>(countdown);
    m_durationImageBackView->setImage(UIImage::imageNamed("ShowDuration_bg"));
    page.addSubview(m_durationImageBackView);
    m_durationImageView = std::make_shared<UIImageView>(countdown);
    page.addSubview(m_durationImageView);

    // Centred, 40 above the bottom: on a 320 by 480 screen it starts at 85 across and 408 down.
    // The invisible button takes the same frame as the picture, which gets no tap handler.
    CGRect hint = CGRectMake((bounds.size.width - tapHintSize.width) / 2, bounds.size.height - tapHintSize.height - 40, tapHintSize.width,
        tapHintSize.height);
    m_tapImageView = std::make_shared<UIImageView>(hint);
    m_tapImageView->setImage(UIImage::imageNamed("welcome_tap"));
    page.addSubview(m_tapImageView);
    m_tapButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_tapButton->setFrame(hint);
    m_tapButton->addTarget_action_forControlEvents(this, [this](UIControl&) { buttonPressed(); }, UIControlEventTouchUpInside);
    page.addSubview(m_tapButton);
}

void WelcomeViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    buildViews();
    // An image view ignores touches by default, so the recognizer below would not fire without
    // this.
    m_adImageView->setUserInteractionEnabled(true);
    auto pressed = whileAlive(&WelcomeViewController::buttonPressed);
    m_adImageView->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([pressed](UIGestureRecognizer&) { pressed(); }));

    // Starts from "no ad"; the branches below switch the ad parts on.
    m_haveToShowAdImage = false;
    m_adShowTime = 0;
    hiddenAdElement(true);
    // Despite the name, true here means that the bundled ad is shown; likewise isStartAdHidden()
    // being true leads to the server ad. The bundled one wins when both are true.
    if (Config::isLocalAdHidden()) {
        m_haveToShowAdImage = true;
        // Strictly greater: a screen of exactly 480 points takes the shorter picture, one of 568
        // the tall one.
        bool tall = UIScreen::mainScreen().bounds().size.height > tallScreenHeight;
        m_adImageView->setImage(UIImage::imageNamed(tall ? "localAd-568h@2x" : "localAd"));
        m_adShowTime = localAdSeconds;
        hiddenAdElement(false);
    } else if (Config::isStartAdHidden()) {
        chooseServerAd();
    }
    // The logo stays opaque, and viewDidAppear() closes the screen.
    if (!m_haveToShowAdImage)
        return;
    // The logo stands for 1.0 second and is gone at 1.4, uncovering the ad beneath. The weak
    // pointer keeps the animation from holding the view.
    std::weak_ptr<UIView> background = std::static_pointer_cast<UIView>(m_bgImageView);
    UIView::animateWithDuration_delay_options_animations_completion(backgroundFadeDuration, backgroundFadeDelay, 0, [background] {
        if (auto view = background.lock())
            view->setAlpha(0);
    }, nullptr);
}

void WelcomeViewController::chooseServerAd()
{
    m_effectiveAdvertisement = getEffectiveAdByTurns();
    // Leaves m_haveToShowAdImage false, so the screen goes on as if there were no ad.
    if (!m_effectiveAdvertisement)
        return;
    const HyAd& ad = *m_effectiveAdvertisement;
    m_haveToShowAdImage = true;
    hiddenAdElement(false);
    DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(false, ad.originalityId, adTitle(ad), reportPosition);
    setImageWithURL_placeholderImage_options(*m_adImageView, pictureAddress(ad), nullptr, KVWebImagePermanentStore);
    std::string duration = ad.custom ? ad.custom->ad_duration : std::string();
    // Only the upper end is limited. A value below 1 needs no care here, because durationTimer()
    // closes on its first tick then.
    m_adShowTime = std::min(Value(duration).longValue(), longestAdSeconds);
    auto defaults = NSUserDefaults::standardUserDefaults();
    // Stored exactly as the ad gives it, because getEffectiveAdByTurns() compares it with that
    // same raw text and not with the address URL makes of it.
    defaults->setObject_forKey(pictureAddress(ad), lastShownAdvertisementKey);
}

void WelcomeViewController::viewDidAppear(bool animated)
{
    BaseUIViewController::viewDidAppear(animated);
    // The countdown starts on appearing and not on loading, so loading time doesn't eat into the
    // ad's seconds.
    if (m_haveToShowAdImage)
        scheduleTick();
    else
        closeWithAnimation();
}

void WelcomeViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    if (auto app = AppDelegate::getAppDelegate())
        app->promotWWAN();
}

void WelcomeViewController::hiddenAdElement(bool hidden)
{
    const std::shared_ptr<UIView> elements[] = { m_tapImageView, m_tapButton, m_durationImageView, m_durationImageBackView };
    for (const auto& element : elements)
        element->setHidden(hidden);
}

// Reads the cached start-up group and keeps the ad at startupAdPosition, so the list ends up with
// one ad or none, and nothing is sorted. Clearing first keeps a second call from adding the ad
// twice.
void WelcomeViewController::getAllAdvertisementAndSort()
{
    m_advertisementArray.clear();
    auto requester = std::make_shared<HYRequester>();
    requester->isPersistenceCache = true;
    auto ads = requester->getHYADCacheWithGroup(HYRequester::startupGroup);
    if (!ads)
        return;
    auto found = ads->find(startupAdPosition);
    if (found != ads->end() && found->second)
        m_advertisementArray.push_back(found->second);
}

// As the list holds at most one ad, the answer is that ad once its picture is cached at the right
// size, and null until then.
std::shared_ptr<HyAd> WelcomeViewController::getEffectiveAdByTurns()
{
    getAllAdvertisementAndSort();
    Value lastShown = NSUserDefaults::standardUserDefaults()->objectForKey(lastShownAdvertisementKey);
    // A missing value or one of another type counts as no ad shown before.
    std::string last = lastShown.isString() ? lastShown.asString() : std::string();
    std::shared_ptr<HyAd> firstReady;
    std::shared_ptr<HyAd> afterLastShown;
    bool previousWasLastShown = false;
    for (const auto& candidate : m_advertisementArray) {
        // The same text serves the cache look-up and the download.
        std::string address = URL(pictureAddress(*candidate)).absoluteString();
        if (!isImageFileExistsAtPath(address)) {
            // For a later launch.
            auto delegate = std::dynamic_pointer_cast<KVWebImageManagerDelegate>(sharedController());
            KVWebImageManager::sharedManager()->downloadWithURL_delegate_options(address, delegate,
                KVWebImageRetryFailed | KVWebImageLowPriority | KVWebImagePermanentStore);
            continue;
        }
        if (!firstReady)
            firstReady = candidate;
        if (!last.empty() && previousWasLastShown)
            afterLastShown = candidate;
        else
            previousWasLastShown = pictureAddress(*candidate) == last;
    }
    return afterLastShown ? afterLastShown : firstReady;
}

// Looks in the image cache, and also wants the picture to match the screen's pixels. A 375 by 667
// screen at scale 2 needs 750 by 1334; a 640 by 1136 picture counts as missing and is requested
// again. A difference of a full pixel already fails.
bool WelcomeViewController::isImageFileExistsAtPath(const std::string& address) const
{
    auto image = KVImageCache::sharedImageCache()->imageFromKey(address);
    if (!image)
        return false;
    const UIScreen& screen = UIScreen::mainScreen();
    CGFloat screenWidth = std::floor(screen.bounds().size.width * screen.scale());
    CGFloat screenHeight = std::floor(screen.bounds().size.height * screen.scale());
    return std::fabs(image->size().width - screenWidth) < 1 && std::fabs(image->size().height - screenHeight) < 1;
}

// Arms a single tick; durationTimer() arms the next. The weak pointer keeps a waiting tick from
// owning the controller.
void WelcomeViewController::scheduleTick()
{
    RunLoop::main().performAfterDelay(weak_from_this(), countdownDelay, [this] { durationTimer(); });
}

void WelcomeViewController::cancelTick()
{
    RunLoop::main().cancelPreviousPerformRequests(static_cast<const UIResponder*>(this));
}

// Shows the number, then counts down. Starting from 3, the ticks show 3, 2, 1 and 0, and the one
// showing 0 closes, so the screen lasts four delays. A picture named ShowDuration_ plus the number
// is needed for each of these, 0 included.
void WelcomeViewController::durationTimer()
{
    m_durationImageView->setImage(UIImage::imageNamed("ShowDuration_" + std::to_string(m_adShowTime)));
    if (m_adShowTime < 1) {
        closeWithAnimation();
        return;
    }
    scheduleTick();
    --m_adShowTime;
}

void WelcomeViewController::buttonPressed()
{
    // The bundled ad has nothing to open: a tap merely skips it, and the tapped flag stays false
    // so that reportTap() isn't reached.
    if (Config::isLocalAdHidden()) {
        closeWithAnimation();
        return;
    }
    if (!m_effectiveAdvertisement || m_isAdvertisementTapped)
        return;
    // Set before closing, because closeWithAnimation() reads it to choose between the two endings.
    // It also makes further taps do nothing.
    m_isAdvertisementTapped = true;
    cancelTick();
    closeWithAnimation();
}

void WelcomeViewController::closeWithAnimation()
{
    // A tap can come while the countdown's close is already fading; a second pass would show the
    // app and report again.
    if (m_closing)
        return;
    m_closing = true;
    auto app = AppDelegate::getAppDelegate();
    // Asked for before the fade, so that the app is there as this view turns transparent.
    if (app)
        app->showAppView();
    if (m_isAdvertisementTapped)
        reportTap();
    else if (app)
        app->showADWithType_withURL(0, std::nullopt);
    cancelTick();

    auto self = std::static_pointer_cast<WelcomeViewController>(sharedController());
    // The strong pointer keeps the controller alive to the end of the fade. releaseAdView() comes
    // last, since the view must have left its window and the appearance calls must be done before
    // the app lets go.
    UIView::animateWithDuration_animations_completion(fadeOutDuration, [self] { self->view()->setAlpha(0); }, [self](bool) {
        // The view leaves the window as it came, outside any controller.
        self->beginAppearanceTransition(false, false);
        self->view()->removeFromSuperview();
        self->endAppearanceTransition();
        if (auto app = AppDelegate::getAppDelegate())
            app->releaseAdView();
    });
}

// Needs a server ad: buttonPressed() sets the tapped flag only after checking for one, so the
// pointer isn't tested here.
void WelcomeViewController::reportTap()
{
    HyAd& ad = *m_effectiveAdvertisement;
    // The hook is optional; the tap is reported with or without it.
    if (auto& clickAd = FeatureHooks::shared().clickAd)
        clickAd(ad);
    DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, ad.originalityId, adTitle(ad), reportPosition);
    // An ad with a game id is also reported as a game download; type 2 is passed on as not being a
    // game.
    if (!ad.gameId.empty())
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(ad.gameId, ad.gameName, ad.type != 2, reportPosition);
}
