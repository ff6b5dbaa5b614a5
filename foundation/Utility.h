#pragma once

#include "platform/foundation/URL.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class UIBarButtonItem;
class UIButton;
class UILabel;
class UINavigationController;
class UIViewController;
class UIWindow;

// What nearly every screen uses: navigation-bar titles and buttons, count
// and duration texts, picture addresses resized for the portal's image
// services, share-page addresses, cache and disk sizes and a reachability
// test. The image-service markers and the share, web and home addresses are
// settings ("imageServices", services "sharePage", "portalWeb",
// "portalHome"). The text and address operations are pure and may run on
// any thread; the bar builders belong to the main thread.
class Utility {
public:
    using Action = std::function<void()>;

    // Navigation bar ---------------------------------------------------------

    // A centred label as wide as the title needs within 150 x 44 points.
    static std::shared_ptr<UILabel> navigationTitleViewWithTitleString(const std::string& title);
    // The app's navigation controller with the root as its only screen
    // (none for no root), its bar in the app's look.
    static std::shared_ptr<UINavigationController> navigationControllerWithRootController(const std::shared_ptr<UIViewController>& root);
    // "nav_back" in a 44-point button; the action runs on touch-up inside.
    static std::shared_ptr<UIBarButtonItem> navigationBackItemWithTarget_Selector(Action action);
    // An image of the frame's size centred in a tap area of at least 32 x 32
    // points; a negative x (or y) widens the area on the right (or bottom),
    // a positive one on the left (or top). No highlighted image for "".
    static std::shared_ptr<UIBarButtonItem> navigationButtonItemWithImageName_hlImageName_frame_target_Selector(const std::string& imageName,
        const std::string& highlightedImageName, const CGRect& frame, Action action);
    static std::shared_ptr<UIBarButtonItem> navigationButtonItemWithImageName_frame_target_Selector(const std::string& imageName, const CGRect& frame,
        Action action);
    // A button of exactly the frame showing the comment count ("99+" from 100).
    static std::shared_ptr<UIBarButtonItem> commentNavigationButtonItemWithImageName_pressImageName_title_frame_target_Selector(
        const std::string& imageName, const std::string& pressImageName, const std::string& countText, const CGRect& frame, Action action);
    // The older variant in a 40-point box: "评论" for a count of "0".
    static std::shared_ptr<UIBarButtonItem> navigationButtonItemWithImageName_pressImageName_title_frame_target_Selector(
        const std::string& imageName, const std::string& pressImageName, const std::string& countText, const CGRect& frame, Action action);
    // The frame and image insets (top, left, bottom, right) of the image
    // button layout above, in a box of `box` points (32, or 40 for the older
    // count button).
    struct ImageButtonLayout {
        CGRect frame;
        CGFloat top, left, bottom, right;
    };
    static ImageButtonLayout imageButtonLayoutForFrame(const CGRect& frame, CGFloat box = 32);

    // Texts ------------------------------------------------------------------

    // "9999", "1.2万", "10000万", "1.5亿": below 10,000 as it is, then in
    // ten-thousands or hundred-millions with one decimal, ".0" dropped.
    static std::string subscribeCountStringWithCount(int64_t count);
    static std::string subscribeCountStringWithCountForStrategy(int64_t count);
    // Grey for a video already watched, else the title colour; any video
    // type with isInHistory().
    template<typename Video>
    static void updateVideoTitleWithVideo_label(const Video& video, UILabel& label)
    {
        setWatchedColor(video.isInHistory(), label);
    }
    // "mm:ss", or "hh:mm:ss" from one hour on.
    static std::string videoTimeStringWithTime(double seconds);
    // Seconds of "h:m:s" (fields from the right weigh 1, 60, 3600, ...).
    static double convertToDurationWithTimeString(std::string_view text);

    // Addresses --------------------------------------------------------------

    // "_280_157" (wider than high) or "_130_130" before the extension; an
    // invalid URL without one.
    static URL columnImageURLWithURLString_width_height(std::string_view address, double width, double height);
    // The news picture rule at the screen's pixel size.
    static URL adImageURLWithURLString(std::string_view address);
    // The address without its query, sized by the image service that holds
    // it; nothing for an empty address (or, for the sized services, one
    // without a file extension).
    static std::optional<std::string> news_photo_livePicUrlDeal_width_height(std::string_view address, int64_t width, int64_t height);
    static std::optional<std::string> popGamePicUrlDeal_width_height(std::string_view address, int64_t width, int64_t height);
    // The share page of a piece of content (0 news, 1 video, 2 gift, 3 funny
    // pictures, 4 mobile game, 5 popular game), every value percent-encoded;
    // without content id the web address, and without that the portal's home.
    static std::string shareURLWithContentType_contentID_contentTitle_sourceURL_webURL(int32_t type, std::string_view contentID,
        std::string_view title, std::string_view source, std::string_view webAddress);
    static std::string convertShareVideoURL(std::string_view address);

    // Files and network --------------------------------------------------------

    // A file's size, or the sizes of everything below a folder; 0 when missing.
    static double fileSizeWithPath(const std::string& path);
    static std::string getCachesDirectoryPath();
    // Free bytes on the file system of the Caches folder; 0 on failure.
    static float freeDiskSize();
    static bool connectedToNetwork();
    // With more than one application window, the first that is not of the
    // app's own window class ("Window"), such as a keyboard's; else none.
    static std::shared_ptr<UIWindow> getKeyboardWindow();

    // The channel id for share addresses, from the settings hub, which the
    // shell installs at start-up; none until then.
    static void setAppChannelIDSource(std::function<std::optional<std::string>()> source);
    // Makes the app's own navigation controller, whose class lives in the
    // shell, which installs the maker at start-up; a plain one until then.
    using NavigationControllerMaker = std::function<std::shared_ptr<UINavigationController>(const std::shared_ptr<UIViewController>& root)>;
    static void setNavigationControllerMaker(NavigationControllerMaker maker);

private:
    static void setWatchedColor(bool watched, UILabel& label);
    static std::shared_ptr<UIBarButtonItem> countButtonItem(const std::shared_ptr<UIButton>& button, const std::string& imageName,
        const std::string& pressImageName, std::string title, const UIColor& titleColor, CGFloat fontSize, Action action);
};
