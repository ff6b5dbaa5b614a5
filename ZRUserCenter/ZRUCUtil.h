#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/CGGeometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NSBundle;
class UIButton;
class UIImage;
class UIView;
class ZRUCOrderInfo;

// The user centre's toolbox, class operations only.
//
// The login token lives outside the process twice: as this app's local copy
// (a keychain item, service "zrucsdkcache", account "token.plist") and as a
// record on the named pasteboard "zruc_sdk_paste_board" that the maker's
// other apps read and write too. The record carries the bundle identifier
// of the app that wrote it; this app replaces or clears only its own record
// and adopts only another app's.
class ZRUCUtil {
public:
    static constexpr const char* pasteboardName = "zruc_sdk_paste_board";
    static constexpr const char* pasteboardType = "zruc_sdk_paste_board_data_type";
    static constexpr const char* pasteboardOwnerKey = "zruc_sdk_paste_board_key_app_bundle_identifier";
    static constexpr const char* cacheFolderName = "zrucsdkcache";
    static constexpr const char* tokenAccount = "token.plist";

    // Token copies, from and into the manager's tokenInfo.
    static void saveTokenToPasteboard();
    static void getTokenFromPasteboard();
    static void clearPasteBoardToken();
    static void saveTokenToLocalCache();
    static void getTokenFromLocalCache();
    static void clearLocalCacheToken();
    // Caches/zrucsdkcache, made when missing.
    static std::string pahtForCacheDirectory();

    // The picture redrawn into exactly `size` at scale 1.
    static std::shared_ptr<UIImage> scaleImage_toSize(const std::shared_ptr<UIImage>& image, CGSize size);
    // 120 x 160 for upload: scaled to 160 x 160, the middle 120 columns.
    static std::shared_ptr<UIImage> resizeLocalImage(const std::shared_ptr<UIImage>& image);
    // 120 x 120 for display: the pixels from (0, 20), 120 x 120, as far as
    // the picture reaches, stretched over the whole square.
    static std::shared_ptr<UIImage> resizeServerImage(const std::shared_ptr<UIImage>& image);
    // 120 x 120 cut from x 20 of the picture scaled to 120 x 120 (the
    // picture's edge leaves 100 columns), redrawn over the square.
    static std::shared_ptr<UIImage> resizeImage(const std::shared_ptr<UIImage>& image);
    // Avatar files in the cache folder, "<uid>@2x.jpg" holding PNG bytes.
    static std::string saveUserHeadImage_forUid(const std::shared_ptr<UIImage>& image, const std::string& uid);
    static std::optional<std::string> headImagePathForUid(const std::string& uid);
    // Loads an avatar address that begins with "http" (blocking; not on the
    // main thread) and shapes it for display; nullptr otherwise.
    static std::shared_ptr<UIImage> loadAvatarFrom(const std::string& address);
    // A picture as notifications carry it: its PNG bytes.
    static Value avatarValue(const std::shared_ptr<UIImage>& image);

    // Eleven digits beginning with 1.
    static bool verifyPhoneNumber(std::string_view text);
    static bool verifyEmail(std::string_view text);
    // Every "<...>" tag text removed wherever it occurs.
    static std::string filterHTML(std::string_view text);
    // UTF-8 bytes; only letters, digits and "-._~" stay as they are.
    static std::string encodeToPercentEscapeString(std::string_view text);
    // "+" as a space, then the escapes as UTF-8.
    static std::string decodeFromPercentEscapeString(std::string_view text);
    // 1 "qq", 2 "weibo", 3 "weixin"; nothing for any other.
    static std::optional<std::string> stringForPlatform(long platform);

    // A service's scheme and host from the settings ("passport",
    // "passportAvatar", "pay"), without the final "/": operation paths
    // begin with one.
    static std::string serviceHost(std::string_view service);

    // The busy overlay: a clear view over the screen (less the bars) with a
    // spinner and the text in a box.
    static std::shared_ptr<UIView> activityIndicatorViewWithText(const std::string& text);
    static std::shared_ptr<UIButton> buttonForNavigationBarLeftItem();
    // The caller sets the title.
    static std::shared_ptr<UIButton> buttonForNavigationBarRightItem();
    // "UserCenter_Resource.bundle" of the main bundle; nullptr without one.
    static std::shared_ptr<const NSBundle> bundleForResource();
    // A png picture of the resource bundle ("zruc_icon_username@2x").
    static std::shared_ptr<UIImage> imageFromBundle(const std::string& name);

    // Orders: every required field present.
    static bool verifyOrderInfo(const ZRUCOrderInfo* order);
    // 32 lower-case hex digits over the partner's fields, the key and bpKey.
    static std::string signForIAPOrderInfo_withAntiphishKey(const ZRUCOrderInfo& order, const std::string& antiPhishingKey);
    // The order's query (the mobile pay page) or body (in-app order).
    static std::string paramStringForIAPOrderInfo_withAntiphishKey(const ZRUCOrderInfo& order, const std::string& antiPhishingKey);
    // The mobile pay page of the order.
    static std::string getUrlForOrderInfo_withAntiPhishingKey(const ZRUCOrderInfo& order, const std::string& antiPhishingKey);
    // The older order forms: the signature with dicId only as the order
    // holds it, and the parameters with the key last.
    static std::string signForOrderInfo_withAntiPhishingKey(const ZRUCOrderInfo& order, const std::string& antiPhishingKey);
    static std::string paramStringForOrderInfo_withAntiPhishingKey(const ZRUCOrderInfo& order, const std::string& antiPhishingKey);
    // Tells a host app that a third-party payment failed: a console line
    // naming the platform (1 Alipay, 2 WeChat, 3 UnionPay) and
    // "zruc_notification_third_pay_result" with {"status": 0, "msg",
    // "thid_pay_plat"}.
    static void thirdPayNotifyAppErrorMsg_withPlat(const std::string& message, long platform);
};
