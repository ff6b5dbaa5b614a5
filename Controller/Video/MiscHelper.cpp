/*
 * Helpers that keep no state of their own: they convert their arguments or act on the shared
 * application, device, settings and app delegate. The orientation calls look at the status bar
 * first and turn the device only when the interface lies the other way. Definition codes are
 * mapped to labels and back, or read out of a file name, with one common default. A tapped ad is
 * routed by its type, and its web pages pass a scheme check before a page is pushed.
 */
#include "Controller/Video/MiscHelper.h"

#include "Controller/FrontPage/ActivityViewController.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "foundation/Category/NSString+Extension.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDevice.h"
#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"

#include <cmath>

namespace {

// Upside down counts as portrait too, so enterPortraitOrietation leaves such an interface as it
// is.
bool isPortrait(UIInterfaceOrientation orientation)
{
    return orientation == UIInterfaceOrientation::Portrait || orientation == UIInterfaceOrientation::PortraitUpsideDown;
}

bool isLandscape(UIInterfaceOrientation orientation)
{
    return orientation == UIInterfaceOrientation::LandscapeRight || orientation == UIInterfaceOrientation::LandscapeLeft;
}

// The device is set to the interface's orientation first, so that the turn
// to the wanted one is always seen as a change.
void forceOrientation(UIInterfaceOrientation wanted)
{
    auto current = UIApplication::sharedApplication().statusBarOrientation();
    UIDevice::currentDevice().setOrientation(static_cast<UIDeviceOrientation>(current));
    UIDevice::currentDevice().setOrientation(static_cast<UIDeviceOrientation>(wanted));
}

} // namespace

void MiscHelper::enterLandscapeOrietation()
{
    // Asking for the orientation already held does nothing. An orientation that is neither
    // portrait nor landscape fails both tests, so neither enter method turns the device then.
    if (isNowPortraitOrietationInterface())
        forceOrientation(UIInterfaceOrientation::LandscapeRight);
}

void MiscHelper::enterPortraitOrietation()
{
    if (isNowLandscapeOrietationInterface())
        forceOrientation(UIInterfaceOrientation::Portrait);
}

bool MiscHelper::isNowPortraitOrietationInterface()
{
    return isPortrait(UIApplication::sharedApplication().statusBarOrientation());
}

bool MiscHelper::isNowLandscapeOrietationInterface()
{
    return isLandscape(UIApplication::sharedApplication().statusBarOrientation());
}

void MiscHelper::setIdleTimerDisabled(bool disabled)
{
    UIApplication::sharedApplication().setIdleTimerDisabled(disabled);
}

int64_t MiscHelper::convertToMicroseconds(double seconds)
{
    // The result is in milliseconds: 1.2345 gives 1234.5, cut to 1234. The cut goes toward zero
    // for negative input as well, so -0.0015 gives -1. The product must fit in int64_t.
    return static_cast<int64_t>(std::trunc(seconds * 1000));
}

double MiscHelper::convertToSeconds(int64_t milliseconds)
{
    return static_cast<double>(milliseconds) / 1000.0;
}

std::string MiscHelper::getVideoDefinitionNameByType(std::string_view code)
{
    if (code == "1")
        return "标清";
    if (code == "4")
        return "超清";
    // Code "2" and any unknown or empty code end here, so there is always a label to show.
    return "高清";
}

std::string MiscHelper::getVideoTypeByDefinitionName(std::string_view name)
{
    // The labels must stay identical to those returned by getVideoDefinitionNameByType, or the way
    // back falls to "2". An unknown code does not survive the round trip: "3" becomes "高清" and
    // then "2".
    if (name == "标清")
        return "1";
    if (name == "超清")
        return "4";
    return "2";
}

std::string MiscHelper::getDefinitionByVideoUrl(std::string_view url)
{
    // The query and fragment go first, since a slash or dot inside them would mislead the searches
    // below. For "a/clip4.m3u8?x=1.5" the steps leave "a/clip4.m3u8", "clip4.m3u8", "clip4" and at
    // last '4'.
    std::string_view path = url.substr(0, url.find_first_of("?#"));
    if (size_t slash = path.rfind('/'); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    if (size_t dot = path.rfind('.'); dot != std::string_view::npos)
        path = path.substr(0, dot);
    // Guards back(), which must not be called on an empty view; an address ending in a slash gets
    // here with nothing left.
    if (path.empty())
        return "2";
    char last = path.back();
    if (last == '1' || last == '2' || last == '4')
        return std::string(1, last);
    return "2";
}

void MiscHelper::gotoVudUvAdvertisementWithType_Link_Title_AppName_AndAppIcon(int32_t type, const std::string& link,
    const std::string& title, const std::string&, const std::string&)
{
    if (type == 1) {
        SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(link);
        return;
    }
    if (type == 2 || type == 3) {
        openAdPage(link, title);
        return;
    }
    if (type != 4)
        return;
    URL address(trimString(link).value_or(""));
    // An address that does not parse as it stands, for example one with unescaped characters, gets
    // a second try in encoded form. One that parses at once is opened without being encoded again.
    if (!address.isValid())
        address = URL(trimString(URLEncoding::encodeAddress(link)).value_or(""));
    if (address.isValid())
        UIApplication::sharedApplication().openURL(address);
}

// An ad's web page opens in the app's own browser, which hands the page
// the portal's script bridge: only web addresses go there, never the app's
// own scheme or a local file.
void MiscHelper::openAdPage(const std::string& link, const std::string& title)
{
    URL address(trimString(link).value_or(""));
    // Lower case lets "HTTPS" pass the test below, and an invalid address yields an empty scheme,
    // so the same test turns it away.
    std::string scheme = address.isValid() ? TextUtil::toLowerASCII(address.scheme()) : "";
    if (scheme != "http" && scheme != "https")
        return;
    auto app = AppDelegate::getAppDelegate();
    if (!app || !app->navigationConroller())
        return;
    auto page = std::make_shared<ActivityViewController>();
    page->setActivityURL(link);
    page->setTitle(title);
    page->setMessage("精彩内容加载中～");
    app->navigationConroller()->pushViewController_animated(page, true);
}

std::string MiscHelper::preRollAdAddress()
{
    auto& settings = ServiceSettings::shared();
    // The parameters are encoded as one piece, and the Base64 text is the whole query. The service
    // address must end in a slash, because "main/s?" is appended without one.
    std::string parameters = "user=||VideoDetail_AD_Group&db=" + settings.string("adDatabase") + "&border=0&local=list&kv=p|iOS;&t=129";
    return settings.serviceAddress("adServer") + "main/s?" + base64Encode(parameters);
}
