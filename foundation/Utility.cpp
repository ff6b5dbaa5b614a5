/*
 * Builds navigation bar pieces, display texts, and sized image and share addresses, and answers
 * questions about files, network and windows. The image bar items share one path: a layout pads
 * the image out to a touch box, a button takes the frame and insets, and the action is hooked to
 * touch-up. The news, game and share addresses read the service settings when called. Two hooks
 * are the only state set from outside: without them a plain navigation controller is made and the
 * channel in share addresses is empty.
 */
#include "foundation/Utility.h"

#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/ClassName.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/foundation/Value.h"
#include "platform/net/Reachability.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

#include <cmath>
#include <cstdio>
#include <mutex>

namespace {

// The app's own window class, which lives in a layer above this one.
constexpr const char* kAppWindowClassName = "Window";
// Least width, and the height, of the touch box before the image's offset is added.
constexpr CGFloat kImageButtonBox = 32;
constexpr CGFloat kCountButtonBox = 40;
constexpr CGFloat kCountItemWidth = 300;

// Text that cannot be read as a colour gives black, so callers always have a colour to set.
UIColor colorFromHex(std::string_view hex)
{
    return colorWithHexString(hex).value_or(UIColor::blackColor());
}

// The format must take exactly one double. Text beyond 63 characters would be cut.
std::string formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// Pads but never shortens: 7 gives "07", 123 gives "123".
std::string twoDigits(long value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%02ld", value);
    return text;
}

// The extension of the address's last path component ("" when it has none).
std::string pathExtension(std::string_view address)
{
    auto slash = address.rfind('/');
    auto name = slash == std::string_view::npos ? address : address.substr(slash + 1);
    auto dot = name.rfind('.');
    // A leading dot belongs to the name, so "img/.jpg" has no extension while "img/a.b.jpg" has
    // "jpg".
    if (dot == std::string_view::npos || dot == 0)
        return "";
    return std::string(name.substr(dot + 1));
}

// The result is a view into the caller's text and must not outlive it. Without a '?' the search
// gives npos, which takes the whole address.
std::string_view withoutQuery(std::string_view address)
{
    return address.substr(0, address.find('?'));
}

std::string imageSetting(std::string_view key)
{
    return ServiceSettings::shared().value("imageServices")[key].stringValue();
}

bool containsMarker(std::string_view address, const std::string& marker)
{
    // Searching for an empty text succeeds at position 0, so an unset marker would otherwise match
    // every address.
    return !marker.empty() && address.find(marker) != std::string_view::npos;
}

// Has no lock, unlike the channel source, so set it on the thread that makes the controllers.
Utility::NavigationControllerMaker g_navigationControllerMaker;

// Guards g_channelSource, both when it is replaced and while it runs.
std::mutex g_channelLock;
std::function<std::optional<std::string>()> g_channelSource;

std::string appChannelID()
{
    // Held while the source runs, so a source must not call setAppChannelIDSource: the mutex is
    // not recursive.
    std::lock_guard lock(g_channelLock);
    return g_channelSource ? g_channelSource().value_or("") : "";
}

std::string countTitle(const std::string& countText, bool zeroAsComment)
{
    // The number only decides the cap: "99" is shown as given, "100" becomes "99+".
    long count = Value(countText).longValue();
    if (count >= 100)
        return "99+";
    // Compares the text, not the number, so only exactly "0" turns into the word for comments; an
    // empty count stays empty.
    if (zeroAsComment && countText == "0")
        return "评论";
    return countText;
}

std::shared_ptr<UIButton> imageButton(const CGRect& frame, CGFloat box)
{
    auto layout = Utility::imageButtonLayoutForFrame(frame, box);
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    // Frame and insets come from one layout and belong together: the insets take back just what
    // the frame added around the image.
    button->setFrame(layout.frame);
    button->setImageEdgeInsets({ layout.top, layout.left, layout.bottom, layout.right });
    return button;
}

void runOnTouchUp(UIButton& button, Utility::Action action)
{
    // Calling an empty std::function throws, so a button without an action gets no handler at all.
    if (!action)
        return;
    // The handler owns the action with all it captures; an action that holds the button's owner
    // strongly can keep both alive.
    button.addTarget_action_forControlEvents(nullptr, [action = std::move(action)](UIControl&) { action(); }, UIControlEventTouchUpInside);
}

}

// Navigation bar -------------------------------------------------------------

std::shared_ptr<UILabel> Utility::navigationTitleViewWithTitleString(const std::string& title)
{
    auto font = UIFont::systemFontOfSize(20);
    // Only the width is taken from the measurement, made within 150 by 44; the label is always 44
    // high so that the title centres in the bar.
    CGRect measured = heightForString_Size_Font(title, { 150, 44 }, font);
    auto label = std::make_shared<UILabel>(CGRect { 0, 0, measured.size.width, 44 });
    label->setText(title);
    label->setTextColor(colorFromHex("48423c"));
    label->setAutoresizingMask(UIViewAutoresizingNone);
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    label->setFont(font);
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

std::shared_ptr<UINavigationController> Utility::navigationControllerWithRootController(const std::shared_ptr<UIViewController>& root)
{
    std::shared_ptr<UINavigationController> controller;
    // An installed maker receives the root even when it is null, and must return a controller,
    // since its bar is used right below.
    if (g_navigationControllerMaker)
        controller = g_navigationControllerMaker(root);
    else
        controller = root ? std::make_shared<UINavigationController>(root) : std::make_shared<UINavigationController>();
    auto& bar = *controller->navigationBar();
    bar.setBackgroundImage_forBarMetrics(UIImage::imageNamed("ios7_navbar_bg"), UIBarMetrics::Default);
    bar.setBarStyle(UIBarStyle::Default);
    bar.setTranslucent(true);
    TextAttributes title;
    title.foregroundColor = colorFromHex("48423c");
    title.font = UIFont::systemFontOfSize(20);
    bar.setTitleTextAttributes(title);
    return controller;
}

std::shared_ptr<UIBarButtonItem> Utility::navigationBackItemWithTarget_Selector(Action action)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame({ 0, 0, 44, 44 });
    // Leaves a 32 by 32 image area (44 - 6 - 6 high, 44 - 2 - 10 wide) that sits 4 points left of
    // the centre, while the whole 44 point square takes touches.
    button->setImageEdgeInsets({ 6, 2, 6, 10 });
    button->setImage_forState(UIImage::imageNamed("nav_back"), UIControlStateNormal);
    button->setImage_forState(UIImage::imageNamed("nav_back_hl"), UIControlStateHighlighted);
    runOnTouchUp(*button, std::move(action));
    auto item = std::make_shared<UIBarButtonItem>(button);
    item->setStyle(UIBarButtonItemStyle::Plain);
    return item;
}

// Treats the frame's size as the image's size and its origin as an offset of the image inside the
// button. The button grows by the offset, and one inset per axis grows with it, so the image area
// keeps its size.
Utility::ImageButtonLayout Utility::imageButtonLayoutForFrame(const CGRect& frame, CGFloat box)
{
    CGFloat x = frame.origin.x;
    CGFloat y = frame.origin.y;
    // An image wider than the box widens it, which makes the side padding zero rather than
    // negative.
    CGFloat boxWidth = std::max(frame.size.width, box);
    CGFloat padX = (boxWidth - frame.size.width) / 2;
    CGFloat padY = (box - frame.size.height) / 2;
    ImageButtonLayout layout { { frame.origin, { boxWidth + std::abs(x), box + std::abs(y) } }, padY, padX, padY, padX };
    // A negative offset goes to the right inset, pushing the image left. For x -10, width 20 and
    // box 32 the padding is 6, the button is 42 wide and the insets are 6 and 16, leaving 20. With
    // x 10 the two insets swap.
    if (x < 0)
        layout.right = padX - x;
    else
        layout.left = padX + x;
    // The same on the vertical axis: a negative offset widens the bottom inset and lifts the
    // image.
    if (y < 0)
        layout.bottom = padY - y;
    else
        layout.top = padY + y;
    return layout;
}

std::shared_ptr<UIBarButtonItem> Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector(const std::string& imageName,
    const std::string& highlightedImageName, const CGRect& frame, Action action)
{
    auto button = imageButton(frame, kImageButtonBox);
    button->setImage_forState(UIImage::imageNamed(imageName), UIControlStateNormal);
    // An empty name means no highlighted image of its own, which is how the variant without that
    // parameter calls this.
    if (!highlightedImageName.empty())
        button->setImage_forState(UIImage::imageNamed(highlightedImageName), UIControlStateHighlighted);
    runOnTouchUp(*button, std::move(action));
    return std::make_shared<UIBarButtonItem>(button);
}

std::shared_ptr<UIBarButtonItem> Utility::navigationButtonItemWithImageName_frame_target_Selector(const std::string& imageName, const CGRect& frame,
    Action action)
{
    return navigationButtonItemWithImageName_hlImageName_frame_target_Selector(imageName, "", frame, std::move(action));
}

// The shared end of both count items. The caller sets the button's frame and insets beforehand;
// this adds images, title and action.
std::shared_ptr<UIBarButtonItem> Utility::countButtonItem(const std::shared_ptr<UIButton>& button, const std::string& imageName,
    const std::string& pressImageName, std::string title, const UIColor& titleColor, CGFloat fontSize, Action action)
{
    button->setBackgroundImage_forState(UIImage::imageNamed(imageName), UIControlStateNormal);
    button->setBackgroundImage_forState(UIImage::imageNamed(pressImageName), UIControlStateHighlighted);
    button->setTitle_forState(std::move(title), UIControlStateNormal);
    button->setTitleColor_forState(titleColor, UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(fontSize));
    button->titleLabel()->setTextAlignment(NSTextAlignment::Center);
    runOnTouchUp(*button, std::move(action));
    auto item = std::make_shared<UIBarButtonItem>(button);
    item->setWidth(kCountItemWidth);
    return item;
}

std::shared_ptr<UIBarButtonItem> Utility::commentNavigationButtonItemWithImageName_pressImageName_title_frame_target_Selector(
    const std::string& imageName, const std::string& pressImageName, const std::string& countText, const CGRect& frame, Action action)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTitleEdgeInsets({ -2, -1, 0, -1.5 });
    // The frame is used as given, without a touch box, and a count of "0" stays "0".
    return countButtonItem(button, imageName, pressImageName, countTitle(countText, false), colorFromHex("ffffff"), 11, std::move(action));
}

std::shared_ptr<UIBarButtonItem> Utility::navigationButtonItemWithImageName_pressImageName_title_frame_target_Selector(
    const std::string& imageName, const std::string& pressImageName, const std::string& countText, const CGRect& frame, Action action)
{
    UIColor titleColor(55 / 255.0, 51 / 255.0, 41 / 255.0, 1);
    // Here the frame goes through the touch box layout, and a count of "0" shows the word for
    // comments instead.
    return countButtonItem(imageButton(frame, kCountButtonBox), imageName, pressImageName, countTitle(countText, true), titleColor, 14,
        std::move(action));
}

// Texts ----------------------------------------------------------------------

std::string Utility::subscribeCountStringWithCount(int64_t count)
{
    std::string text;
    // Steps by the Chinese units of ten thousand and a hundred million: 9999 stays "9999", 12345
    // gives "1.2万", 250000000 gives "2.5亿".
    if (count < 10'000)
        text = std::to_string(count);
    else if (count < 100'000'000)
        text = formatted("%.1f万", static_cast<double>(count) / 10'000);
    else
        text = formatted("%.1f亿", static_cast<double>(count) / 100'000'000);
    // One decimal is printed, so ".0" can only stand right before the unit: "3.0万" becomes "3万".
    // Plain counts hold no dot and pass unchanged.
    return TextUtil::replaceOccurrences(text, ".0", "");
}

std::string Utility::subscribeCountStringWithCountForStrategy(int64_t count)
{
    return subscribeCountStringWithCount(count);
}

void Utility::setWatchedColor(bool watched, UILabel& label)
{
    label.setTextColor(colorFromHex(watched ? "#99948e" : "#48423c"));
}

std::string Utility::videoTimeStringWithTime(double seconds)
{
    // Negative and undefined times show as zero rather than as garbage.
    long total = std::isfinite(seconds) && seconds > 0 ? static_cast<long>(seconds) : 0;
    // Fractions were dropped above, not rounded: 3725.9 counts as 3725, which splits into 1 hour,
    // 2 minutes and 5 seconds.
    long hours = total / 3600;
    long minutes = (total % 3600) / 60;
    std::string minutesAndSeconds = twoDigits(minutes) + ":" + twoDigits(total % 60);
    // The hour field appears only from 3600 seconds on: 65 gives "01:05", 3725 gives "01:02:05".
    return hours > 0 ? twoDigits(hours) + ":" + minutesAndSeconds : minutesAndSeconds;
}

double Utility::convertToDurationWithTimeString(std::string_view text)
{
    auto fields = TextUtil::componentsSeparatedByString(text, ":");
    double seconds = 0;
    double weight = 1;
    // Runs from the last field, so seconds weigh 1 however many fields there are: "1:02:03" gives
    // 3 + 2 * 60 + 1 * 3600 = 3723, and "02:03" gives 123.
    for (auto field = fields.rbegin(); field != fields.rend(); ++field, weight *= 60)
        seconds += Value(*field).doubleValue() * weight;
    return seconds;
}

// Addresses ------------------------------------------------------------------

URL Utility::columnImageURLWithURLString_width_height(std::string_view address, double width, double height)
{
    std::string extension = pathExtension(address);
    // The size goes before the extension, so an address without one gives an empty URL.
    if (extension.empty())
        return URL();
    // The extra 1 drops the dot, which is added again below. At 300 by 200, "a/b.jpg" becomes
    // "a/b_280_157.jpg"; a square or upright size picks "_130_130".
    auto base = address.substr(0, address.size() - extension.size() - 1);
    return URL(std::string(base) + (width > height ? "_280_157" : "_130_130") + "." + extension);
}

URL Utility::adImageURLWithURLString(std::string_view address)
{
    auto bounds = UIScreen::mainScreen().bounds();
    CGFloat scale = UIScreen::mainScreen().scale();
    // The service is asked for pixels, so points are multiplied by the screen scale: 375 points at
    // scale 2 ask for 750.
    auto sized = news_photo_livePicUrlDeal_width_height(address, static_cast<int64_t>(bounds.size.width * scale),
        static_cast<int64_t>(bounds.size.height * scale));
    return sized ? URL(*sized) : URL();
}

std::optional<std::string> Utility::news_photo_livePicUrlDeal_width_height(std::string_view address, int64_t width, int64_t height)
{
    if (address.empty())
        return std::nullopt;
    // The size must follow the file name, so the query is dropped, and it is not put back.
    auto cut = withoutQuery(address);
    auto dot = cut.rfind('.');
    if (dot == std::string_view::npos)
        return std::string(cut);
    std::string extension(cut.substr(dot + 1));
    // The markers tell which naming scheme the address follows: width and height, or width alone.
    bool sized = containsMarker(cut, imageSetting("sizedMarker"));
    bool byWidth = containsMarker(cut, imageSetting("widthMarker"));
    // With neither marker, or with both, the name stays whole and a suffix asks for the width
    // only: "pic.jpg" at 640 becomes "pic.jpg!a-3-640x.jpg".
    if (sized == byWidth)
        return std::string(cut) + "!a-3-" + std::to_string(width) + "x." + extension;
    std::string fileExtension = pathExtension(cut);
    if (fileExtension.empty())
        return std::nullopt;
    std::string base(cut.substr(0, cut.size() - fileExtension.size() - 1));
    // At 640 by 360 "pic.jpg" becomes "pic_640_360.jpg" in the first scheme and "pic_640.jpg" in
    // the second, which ignores the height.
    std::string size = sized ? "_" + std::to_string(width) + "_" + std::to_string(height) : "_" + std::to_string(width);
    return base + size + "." + fileExtension;
}

std::optional<std::string> Utility::popGamePicUrlDeal_width_height(std::string_view address, int64_t width, int64_t height)
{
    if (address.empty())
        return std::nullopt;
    auto cut = withoutQuery(address);
    auto dot = cut.rfind('.');
    if (dot == std::string_view::npos)
        return std::string(cut);
    Value services = ServiceSettings::shared().value("imageServices");
    // The first marker found decides, and more matches would change nothing: "pic.png" at 200 by
    // 100 becomes "pic.png!a-6-200x100.png".
    for (const auto& marker : services["mobileGameMarkers"].asArray()) {
        if (containsMarker(cut, marker.stringValue()))
            return std::string(cut) + "!a-6-" + std::to_string(width) + "x" + std::to_string(height) + "." + std::string(cut.substr(dot + 1));
    }
    // Addresses with no known marker are not resized, but they still lose their query.
    return std::string(cut);
}

std::string Utility::shareURLWithContentType_contentID_contentTitle_sourceURL_webURL(int32_t type, std::string_view contentID,
    std::string_view title, std::string_view source, std::string_view webAddress)
{
    std::string address(webAddress);
    // Without a content id no share page can be named, so the web address itself is shared.
    if (!contentID.empty()) {
        auto web = webAddress.empty() ? ServiceSettings::shared().serviceAddress("portalWeb") : std::string(webAddress);
        auto encode = [](std::string_view value) { return URLEncoding::encodeComponent(value); };
        std::string base = ServiceSettings::shared().serviceAddress("sharePage") + "wap/share/";
        std::string id = encode(contentID);
        std::string u = "u=" + encode(TextUtil::replaceOccurrences(web, "http://", ""));
        // The source and channel parts end in '&' and the address part does not, so the address
        // part must come after them, and the title brings its own '&'.
        std::string s = "s=" + encode(source) + "&";
        std::string c = "c=" + encode(appChannelID()) + "&";
        switch (type) {
        case 0:
            address = base + "news/" + id + "?" + s + c + u;
            break;
        case 1:
            address = base + "video/" + id + "?" + s + c + u;
            break;
        case 2:
            // Gifts and both kinds of games leave the source out; news, videos and photos carry
            // it.
            address = base + "gift/" + id + "?" + c + u;
            break;
        case 3:
            address = base + "jiongPhotos/" + id + "?" + s + c + u + "&title=" + encode(title);
            break;
        case 4:
            address = base + "mobilegame/" + id + "?" + c + u;
            break;
        case 5:
            address = base + "popgame/" + id + "?" + c + u;
            break;
        default:
            // An unknown type keeps the web address that was passed in.
            break;
        }
    }
    // Reached with nothing only when no web address was given and no share page was built; the
    // portal's home page stands in.
    return address.empty() ? ServiceSettings::shared().serviceAddress("portalHome") : address;
}

std::string Utility::convertShareVideoURL(std::string_view address)
{
    // Joins with '&' when a query is already there: "v?id=1" becomes "v?id=1&vid=orv_ios", and "v"
    // becomes "v?vid=orv_ios".
    return std::string(address) + (address.find('?') == std::string_view::npos ? "?" : "&") + "vid=orv_ios";
}

// Files and network ----------------------------------------------------------

double Utility::fileSizeWithPath(const std::string& path)
{
    if (path.empty())
        return 0;
    // A path without readable attributes counts as 0, so callers cannot tell a missing file from
    // an empty one.
    auto attributes = FileSystem::attributes(path);
    if (!attributes)
        return 0;
    // A folder's own attributes do not tell what it holds, so its size is asked for separately.
    if (FileSystem::isDirectory(path))
        return static_cast<double>(FileSystem::folderSize(path));
    return static_cast<double>(attributes->size);
}

std::string Utility::getCachesDirectoryPath()
{
    return Sandbox::cachesDirectory();
}

float Utility::freeDiskSize()
{
    // Measured on the volume of the caches folder, with 0 when it cannot be read. A float keeps
    // about seven digits, so take large values as approximate.
    return static_cast<float>(FileSystem::freeDiskSpace(getCachesDirectoryPath()).value_or(0));
}

std::shared_ptr<UIWindow> Utility::getKeyboardWindow()
{
    auto windows = UIApplication::sharedApplication().windows();
    // A lone window is taken to be the app's own, whatever its class.
    if (windows.size() < 2)
        return nullptr;
    for (const auto& window : windows) {
        // The first window of another class wins, in the order the application lists them.
        if (ClassName::of(*window) != kAppWindowClassName)
            return window;
    }
    return nullptr;
}

bool Utility::connectedToNetwork()
{
    return Reachability::forInternetConnection()->isReachable();
}

void Utility::setAppChannelIDSource(std::function<std::optional<std::string>()> source)
{
    std::lock_guard lock(g_channelLock);
    // An empty function removes the source, and share addresses then carry an empty channel.
    g_channelSource = std::move(source);
}

void Utility::setNavigationControllerMaker(NavigationControllerMaker maker)
{
    // Affects only controllers made afterwards; an empty maker brings the plain controller back.
    g_navigationControllerMaker = std::move(maker);
}
