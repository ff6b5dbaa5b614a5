/*
 * Holds the helpers shared by the passport, avatar and pay operations: token storage, picture
 * cropping, text checks, small views and the signed text of orders. A token lives in the manager,
 * in the keychain and on a named pasteboard shared between apps; the save functions copy it out of
 * the manager, and the get functions hand a stored one back. The record on the pasteboard carries
 * the bundle identifier of the app that wrote it, and that mark decides who may replace, adopt or
 * clear it. Order requests are built in two steps, an MD5 sign over a fixed sequence of raw fields
 * and then a query string with escaped values.
 */
#include "ZRUserCenter/ZRUCUtil.h"

#include "ZRUserCenter/ZRUCInterfaceConfig.h"
#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCOrderInfo.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UIScreen.h"

#include <algorithm>
#include <mutex>

namespace {

// The named pasteboards of the platform belong to the main thread; the
// token is shared from whichever thread completes a passport operation, so
// the library's own use of them goes one at a time.
std::mutex& pasteboardLock()
{
    // A function-local static is built on first use, and the language makes that safe from several
    // threads. The mutex is not recursive: a function holding it must not call another one that
    // takes it. It orders the threads of this process only, not other apps.
    static std::mutex lock;
    return lock;
}

std::string bundleIdentifier()
{
    return NSBundle::mainBundle()->bundleIdentifier();
}

// The record on the pasteboard, when it is a JSON object.
std::optional<Value> pasteboardRecord(const UIPasteboard& pasteboard)
{
    auto data = pasteboard.dataForPasteboardType(ZRUCUtil::pasteboardType);
    if (!data)
        return std::nullopt;
    // Content that does not parse, or parses to something other than an object, counts as no
    // record: saving may then overwrite it, while adopting and clearing leave it alone.
    auto record = JSON::parseOrNull(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
    if (!record.isDictionary())
        return std::nullopt;
    return record;
}

// A record without a string under the owner key counts as foreign, so this app neither replaces
// nor clears it.
bool isOwnRecord(const Value& record)
{
    return record[ZRUCUtil::pasteboardOwnerKey].isString() && record[ZRUCUtil::pasteboardOwnerKey].asString() == bundleIdentifier();
}

std::optional<Bytes> jsonBytes(const Value& value)
{
    auto text = JSON::write(value);
    if (!text)
        return std::nullopt;
    return Bytes(text->begin(), text->end());
}

// Asking for this path also creates the cache folder when it is absent, because
// pahtForCacheDirectory does so.
std::string legacyTokenFile()
{
    return ZRUCUtil::pahtForCacheDirectory() + "/" + ZRUCUtil::tokenAccount;
}

// Draws the part `cut` (in pixels) of the picture over a bitmap of `size`
// at scale 1; the part outside the picture is left out first.
std::shared_ptr<UIImage> redrawPart(const std::shared_ptr<UIImage>& image, CGRect cut, CGSize size)
{
    if (!image || !image->CGImage())
        return nullptr;
    CGFloat width = image->CGImage()->width();
    CGFloat height = image->CGImage()->height();
    // Clipping comes before the scales are computed, so a part that reaches past the edge is
    // stretched to fill `size` rather than padded. A cut wholly outside leaves no area and returns
    // null, which also keeps the divisions below from dividing by zero.
    cut = CGRectIntersection(cut, CGRectMake(0, 0, width, height));
    if (cut.size.width <= 0 || cut.size.height <= 0)
        return nullptr;
    // The whole picture is drawn enlarged and shifted, and the bitmap's bounds do the cropping.
    // For a 120x100 picture, cut (0,20,120,120) clips to 120x80; with a 120x120 target scaleY is
    // 1.5, so the picture is drawn at y -30 with height 150 and row 20 lands on the top edge.
    CGFloat scaleX = size.width / cut.size.width;
    CGFloat scaleY = size.height / cut.size.height;
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
    image->drawInRect(CGRectMake(-cut.origin.x * scaleX, -cut.origin.y * scaleY, width * scaleX, height * scaleY));
    auto result = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return result;
}

// The whole text has to match, not just a part of it. A pattern that does not compile gives false,
// the same answer as a mismatch.
bool fullMatch(std::string_view pattern, std::string_view text)
{
    auto expression = RegularExpression::compile(pattern);
    return expression && expression->isFullMatch(text);
}

// Orders of type 1 take the dictionary id from the service settings and ignore the one in the
// order. The sign and the query string of the IAP functions both go through here, so the id sent
// is the id signed.
std::string orderDicId(const ZRUCOrderInfo& order)
{
    if (order.orderType == 1)
        return ServiceSettings::shared().string("payIAPDictionaryId");
    return order.dicId;
}

// "name=value&" pairs of the signed text, in the service's order: the
// optional ones only when they hold something.
std::string signedOrderText(const ZRUCOrderInfo& order, const std::string& antiPhishingKey, const std::string& dicId)
{
    // Names run in alphabetical order and values go in unescaped; moving a line or escaping a
    // value changes the digest. Fields marked true appear even when empty, as in
    // "antiPhishingKey=&bpId=7&", while an empty optional field drops out with its name. The last
    // pair, unid, has no trailing "&", and callers append bpKey straight after it.
    std::string text;
    auto add = [&](std::string_view name, const std::string& value, bool always) {
        if (always || !value.empty())
            text.append(name).append("=").append(value).append("&");
    };
    add("antiPhishingKey", antiPhishingKey, true);
    add("bpId", order.bpId, true);
    add("bpOrderId", order.bpOrderId, true);
    add("bpParams", order.bpParams, false);
    add("content", order.content, true);
    add("dicId", dicId, false);
    add("goodsName", order.goodsName, true);
    add("notifyUrl", order.notifyUrl, false);
    add("orderUrl", order.orderUrl, false);
    add("payLimit", order.payLimit, false);
    add("payUnid", order.payUnid, false);
    add("remark", order.remark, false);
    add("returnUrl", order.returnUrl, false);
    add("showUrl", order.showUrl, false);
    add("totalPriceStr", order.totalPrice, true);
    text.append("unid=").append(order.uid);
    return text;
}

}

// Publishes the manager's token for other apps, but only a valid one, and only when the pasteboard
// holds no other app's record. The lock spans the look at the present record and the write, so
// another thread of this app cannot change it between the two.
void ZRUCUtil::saveTokenToPasteboard()
{
    auto& manager = ZRUCManager::sharedInstance();
    Value token = manager.tokenInfo();
    if (!token.isDictionary() || !manager.isTokenValid())
        return;
    std::lock_guard lock(pasteboardLock());
    auto pasteboard = UIPasteboard::pasteboardWithName_create(pasteboardName, true);
    if (!pasteboard)
        return;
    // A persistent named pasteboard keeps its content after the app that created it has ended, so
    // other apps can still find the token.
    pasteboard->setPersistent(true);
    if (auto record = pasteboardRecord(*pasteboard); record && !isOwnRecord(*record))
        return;
    token.set(pasteboardOwnerKey, bundleIdentifier());
    if (auto data = jsonBytes(token))
        pasteboard->setData_forPasteboardType(*data, pasteboardType);
}

// Adopts a token another app has shared. A record this app wrote itself is ignored, and the
// pasteboard is not created just for looking.
void ZRUCUtil::getTokenFromPasteboard()
{
    std::optional<Value> record;
    {
        // The inner block ends the lock before the manager is called: if setting the token led
        // back into a pasteboard function on this thread, the non-recursive mutex would deadlock.
        std::lock_guard lock(pasteboardLock());
        auto pasteboard = UIPasteboard::pasteboardWithName_create(pasteboardName, false);
        if (!pasteboard)
            return;
        record = pasteboardRecord(*pasteboard);
    }
    if (!record || isOwnRecord(*record))
        return;
    auto& manager = ZRUCManager::sharedInstance();
    manager.setTokenLocal(2);
    manager.setTokenInfo(std::move(*record));
}

// Empties the pasteboard only when the record is this app's own, so signing out here does not take
// away a token that another app shared.
void ZRUCUtil::clearPasteBoardToken()
{
    std::lock_guard lock(pasteboardLock());
    auto pasteboard = UIPasteboard::pasteboardWithName_create(pasteboardName, false);
    if (!pasteboard)
        return;
    auto record = pasteboardRecord(*pasteboard);
    if (record && isOwnRecord(*record))
        pasteboard->setItems({});
}

void ZRUCUtil::saveTokenToLocalCache()
{
    Value token = ZRUCManager::sharedInstance().tokenInfo();
    if (!token.isDictionary())
        return;
    if (auto data = jsonBytes(token))
        Keychain::setAttribute(cacheFolderName, tokenAccount, Keychain::valueData, Value(*data));
}

// Restores the token into the manager. The keychain is asked first and the plain file only when
// the keychain has nothing; if neither holds a JSON object, the manager's token stays as it was.
void ZRUCUtil::getTokenFromLocalCache()
{
    Bytes data = Keychain::attribute(cacheFolderName, tokenAccount, Keychain::valueData).asBytes();
    if (data.empty()) {
        // An earlier version kept the token in a plain file: move it into
        // the keychain once.
        auto legacy = FileSystem::readFile(legacyTokenFile());
        if (!legacy)
            return;
        data = *legacy;
        // The file goes only after the keychain has accepted the data. If that write fails, the
        // token is still used for this run and the move is tried again at the next call.
        if (Keychain::setAttribute(cacheFolderName, tokenAccount, Keychain::valueData, Value(data)))
            FileSystem::remove(legacyTokenFile());
    }
    auto token = JSON::parseOrNull(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (token.isDictionary())
        ZRUCManager::sharedInstance().setTokenInfo(std::move(token));
}

// The plain file has to go along with the keychain item: left behind, it would be found by the
// next getTokenFromLocalCache, which would bring the cleared token back.
void ZRUCUtil::clearLocalCacheToken()
{
    Keychain::deleteItem(cacheFolderName, tokenAccount);
    auto legacy = legacyTokenFile();
    if (FileSystem::exists(legacy) && !FileSystem::isDirectory(legacy))
        FileSystem::remove(legacy);
}

// Creates the folder on demand, so callers can append a file name and write at once. The path is
// returned whether or not the creation worked.
std::string ZRUCUtil::pahtForCacheDirectory()
{
    std::string folder = Sandbox::cachesDirectory() + "/" + cacheFolderName;
    if (!FileSystem::isDirectory(folder))
        FileSystem::createDirectory(folder);
    return folder;
}

std::shared_ptr<UIImage> ZRUCUtil::scaleImage_toSize(const std::shared_ptr<UIImage>& image, CGSize size)
{
    if (!image)
        return nullptr;
    // Scale 1 makes one point one pixel. redrawPart measures its cut in pixels, so at the screen's
    // scale of 2 a 160 point picture would be 320 pixels wide and the cuts would land in the wrong
    // place. Proportions are not kept: the picture is stretched to `size`.
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
    image->drawInRect(CGRectMake(0, 0, size.width, size.height));
    auto result = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return result;
}

// Squeezes the picture to 160x160, then keeps columns 20 to 139 at full height, giving 120x160
// with 20 columns lost on each side. A null picture passes through both steps as null.
std::shared_ptr<UIImage> ZRUCUtil::resizeLocalImage(const std::shared_ptr<UIImage>& image)
{
    return redrawPart(scaleImage_toSize(image, CGSizeMake(160, 160)), CGRectMake(20, 0, 120, 160), CGSizeMake(120, 160));
}

// Takes the middle square of a 120x160 picture, the shape resizeLocalImage produces: rows 20 to
// 139 stay, and 20 rows go at the top and at the bottom.
std::shared_ptr<UIImage> ZRUCUtil::resizeServerImage(const std::shared_ptr<UIImage>& image)
{
    return redrawPart(image, CGRectMake(0, 20, 120, 120), CGSizeMake(120, 120));
}

// Blocks the calling thread until the download ends, so keep it off the main thread. A wrong
// prefix, a failed request, an empty body and data that yields no picture all come back as null.
std::shared_ptr<UIImage> ZRUCUtil::loadAvatarFrom(const std::string& address)
{
    if (!address.starts_with("http"))
        return nullptr;
    auto request = HttpRequest::create(address);
    auto response = request->runSynchronously();
    if (!response.succeeded() || response.body.empty())
        return nullptr;
    return resizeServerImage(UIImage::imageWithData(response.body));
}

Value ZRUCUtil::avatarValue(const std::shared_ptr<UIImage>& image)
{
    return Value(Bytes(UIImagePNGRepresentation(image)));
}

// Accepts exactly eleven digits, the first of them 1. A country prefix, spaces or dashes make it
// fail, so callers have to strip them first.
bool ZRUCUtil::verifyPhoneNumber(std::string_view text)
{
    return !text.empty() && fullMatch("(1[0-9]{10})", text);
}

bool ZRUCUtil::verifyEmail(std::string_view text)
{
    return fullMatch("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}", text);
}

// Removes what stands between "<" and the next ">", brackets included; the text between tags
// stays, and character entities are not decoded. "a<b>c</b>d" becomes "ac</b>d" and then "acd". A
// "<" with no ">" after it ends the loop and stays in the result.
std::string ZRUCUtil::filterHTML(std::string_view text)
{
    std::string result(text);
    size_t scan = 0;
    while (true) {
        size_t open = result.find('<', scan);
        if (open == std::string::npos)
            break;
        size_t close = result.find('>', open);
        if (close == std::string::npos)
            break;
        std::string tag = result.substr(open, close - open + 1);
        // Each distinct tag is erased throughout the text in one go. The search resumes at the
        // place of the erasure, since the following text has moved up to it.
        for (size_t at = result.find(tag); at != std::string::npos; at = result.find(tag, at))
            result.erase(at, tag.size());
        scan = open;
    }
    return result;
}

std::string ZRUCUtil::encodeToPercentEscapeString(std::string_view text)
{
    return URLEncoding::encodeComponent(text);
}

// The numbers are the login platforms, not the pay platforms of
// thirdPayNotifyAppErrorMsg_withPlat, where 1 to 3 mean other services. An unknown number gives no
// value, which the caller has to test.
std::optional<std::string> ZRUCUtil::stringForPlatform(long platform)
{
    switch (platform) {
    case 1:
        return "qq";
    case 2:
        return "weibo";
    case 3:
        return "weixin";
    default:
        return std::nullopt;
    }
}

// Trailing slashes are dropped so that callers can append a path starting with "/" without
// doubling it. An empty address stays empty.
std::string ZRUCUtil::serviceHost(std::string_view service)
{
    std::string address = ServiceSettings::shared().serviceAddress(service);
    while (address.ends_with('/'))
        address.pop_back();
    return address;
}

// Returns a view that is not yet on screen, with the spinner already running; the caller adds and
// removes it.
std::shared_ptr<UIView> ZRUCUtil::activityIndicatorViewWithText(const std::string& text)
{
    CGSize screen = UIScreen::mainScreen().bounds().size;
    auto overlay = std::make_shared<UIView>(CGRectMake(0, 0, screen.width, screen.height - 64));
    overlay->setBackgroundColor(UIColor::clearColor());

    auto box = std::make_shared<UIView>(CGRectMake(0, 0, 120, 120));
    // The centre is in the overlay's coordinates. On a 320x568 screen it is (160, 160), so the box
    // covers 100 to 220 both ways.
    box->setCenter(CGPoint { screen.width / 2, (screen.height - 120) / 2 - 64 });
    box->setCornerRadius(5);
    box->setBackgroundColor(ZRUCInterfaceConfig::colorForKey("uc_indicator_bg_color"));
    overlay->addSubview(box);

    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::WhiteLarge);
    spinner->setFrame(CGRectMake(50, 40, 20, 20));
    spinner->setColor(ZRUCInterfaceConfig::colorForKey("uc_activityindicatorview_color"));
    spinner->startAnimating();
    box->addSubview(spinner);

    auto label = std::make_shared<UILabel>(CGRectMake(0, 80, 120, 30));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(ZRUCInterfaceConfig::colorForKey("uc_indicator_text_color"));
    label->setBackgroundColor(UIColor::clearColor());
    label->setText(text);
    box->addSubview(label);
    return overlay;
}

std::shared_ptr<UIButton> ZRUCUtil::buttonForNavigationBarLeftItem()
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    // Settings are looked up by the exact key string. The left button's keys end in "later" and
    // the right button's in "lator", so a spelling changed here must change in the configuration
    // too.
    button->setFrame(ZRUCInterfaceConfig::frameForKey("uc_navbar_left_button_frame_ios7_later"));
    button->setImageEdgeInsets(ZRUCInterfaceConfig::edgeInsetsForKey("uc_navbar_left_button_edgeInsets_ios7_later"));
    button->setImage_forState(imageFromBundle("zruc_navigation_bar_back_normal@2x"), UIControlStateNormal);
    button->setImage_forState(imageFromBundle("zruc_navigation_bar_back_highlight@2x"), UIControlStateHighlighted);
    button->setImage_forState(imageFromBundle("zruc_navigation_bar_back_selected@2x"), UIControlStateSelected);
    return button;
}

std::shared_ptr<UIButton> ZRUCUtil::buttonForNavigationBarRightItem()
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(ZRUCInterfaceConfig::frameForKey("uc_navbar_right_button_frame_ios7_lator"));
    button->setBackgroundColor(ZRUCInterfaceConfig::colorForKey("uc_navbar_right_button_bg_color_ios7_lator"));
    button->setTitleColor_forState(ZRUCInterfaceConfig::colorForKey("uc_navbar_right_button_title_color_ios7_lator"), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(ZRUCInterfaceConfig::fontSizeForKey("uc_navbar_right_button_title_font_size_ios7_lator")));
    return button;
}

std::shared_ptr<const NSBundle> ZRUCUtil::bundleForResource()
{
    auto path = NSBundle::mainBundle()->pathForResource_ofType("UserCenter_Resource", "bundle");
    if (!path)
        return nullptr;
    return std::make_shared<const NSBundle>(*path);
}

// The name is passed on as it stands, so it must include any "@2x" and leave out ".png". A missing
// bundle or file gives null.
std::shared_ptr<UIImage> ZRUCUtil::imageFromBundle(const std::string& name)
{
    auto bundle = bundleForResource();
    if (!bundle)
        return nullptr;
    auto path = bundle->pathForResource_ofType(name, "png");
    return path ? UIImage::imageWithContentsOfFile(*path) : nullptr;
}

// Checks presence only: the seven fields must not be empty, but their content is not examined, so
// a price of "0" or "abc" passes. A null order is refused.
bool ZRUCUtil::verifyOrderInfo(const ZRUCOrderInfo* order)
{
    if (!order)
        return false;
    for (const std::string* field : { &order->bpId, &order->bpKey, &order->bpOrderId, &order->goodsName, &order->totalPrice, &order->content, &order->uid }) {
        if (field->empty())
            return false;
    }
    return true;
}

// bpKey takes part in the digest but is not among the parameters of the query string.
std::string ZRUCUtil::signForIAPOrderInfo_withAntiphishKey(const ZRUCOrderInfo& order, const std::string& antiPhishingKey)
{
    return Crypto::md5Hex(signedOrderText(order, antiPhishingKey, orderDicId(order)) + order.bpKey);
}

// Builds the query string with required fields first and filled optional ones after. Its order is
// free of the signed order, because signedOrderText builds its own text. A new field that the
// service signs has to be added in both places, raw there and escaped here.
std::string ZRUCUtil::paramStringForIAPOrderInfo_withAntiphishKey(const ZRUCOrderInfo& order, const std::string& antiPhishingKey)
{
    auto escaped = [](const std::string& value) { return encodeToPercentEscapeString(value); };
    std::string text;
    text += "antiPhishingKey=" + escaped(antiPhishingKey) + "&";
    text += "bpId=" + escaped(order.bpId) + "&";
    text += "sign=" + signForIAPOrderInfo_withAntiphishKey(order, antiPhishingKey) + "&";
    text += "bpOrderId=" + escaped(order.bpOrderId) + "&";
    text += "goodsName=" + escaped(order.goodsName) + "&";
    text += "totalPriceStr=" + escaped(order.totalPrice) + "&";
    text += "content=" + escaped(order.content) + "&";
    text += "unid=" + escaped(order.uid);
    auto optional = [&](std::string_view name, const std::string& value) {
        if (!value.empty())
            text.append("&").append(name).append("=").append(escaped(value));
    };
    optional("pprdig", order.pprdigorvik);
    optional("ppinf", order.ppinforvik);
    optional("bpParams", order.bpParams);
    optional("dicId", orderDicId(order));
    optional("notifyUrl", order.notifyUrl);
    optional("orderUrl", order.orderUrl);
    optional("payLimit", order.payLimit);
    optional("payUnid", order.payUnid);
    optional("remark", order.remark);
    optional("returnUrl", order.returnUrl);
    if (order.priceLocale)
        text += "&payCurrency=" + *order.priceLocale;
    optional("showUrl", order.showUrl);
    // Base64 text can contain "+", "/" and "=", which have meanings of their own in a query, so
    // the encoded receipt is escaped as well.
    if (!order.transactionReceipt.empty())
        text += "&transactionReceipt=" + escaped(Base64::encode(order.transactionReceipt));
    return text;
}

std::string ZRUCUtil::getUrlForOrderInfo_withAntiPhishingKey(const ZRUCOrderInfo& order, const std::string& antiPhishingKey)
{
    return ZRUCUtil::serviceHost("pay") + "/kelpay/front/order/createOrder4Mobile.do?" + paramStringForIAPOrderInfo_withAntiphishKey(order, antiPhishingKey);
}

// Unlike signForIAPOrderInfo_withAntiphishKey, this signs the order's own dicId whatever the order
// type; for type 1 the two digests differ when the settings hold another id.
std::string ZRUCUtil::signForOrderInfo_withAntiPhishingKey(const ZRUCOrderInfo& order, const std::string& antiPhishingKey)
{
    return Crypto::md5Hex(signedOrderText(order, antiPhishingKey, order.dicId) + order.bpKey);
}

std::string ZRUCUtil::paramStringForOrderInfo_withAntiPhishingKey(const ZRUCOrderInfo& order, const std::string& antiPhishingKey)
{
    auto escaped = [](const std::string& value) { return encodeToPercentEscapeString(value); };
    std::string text = "bpId=" + escaped(order.bpId) + "&sign=" + signForIAPOrderInfo_withAntiphishKey(order, antiPhishingKey) + "&bpOrderId=" + escaped(order.bpOrderId)
        + "&goodsName=" + escaped(order.goodsName) + "&totalPriceStr=" + escaped(order.totalPrice) + "&content=" + escaped(order.content)
        + "&unid=" + escaped(order.uid) + "&antiPhishingKey=" + escaped(antiPhishingKey);
    for (const auto& [name, value] : std::initializer_list<std::pair<std::string_view, const std::string*>> {
             { "pprdig", &order.pprdigorvik }, { "ppinf", &order.ppinforvik }, { "bpParams", &order.bpParams }, { "dicId", &order.dicId },
             { "notifyUrl", &order.notifyUrl }, { "orderUrl", &order.orderUrl }, { "payLimit", &order.payLimit }, { "payUnid", &order.payUnid },
             { "remark", &order.remark }, { "returnUrl", &order.returnUrl }, { "showUrl", &order.showUrl } }) {
        if (!value->empty())
            text.append("&").append(name).append("=").append(escaped(*value));
    }
    return text;
}

// The platform's name is added only to the logged text. Observers get the message unchanged with
// the platform number beside it, and "status" is always 0. They read the number under
// "thid_pay_plat", spelled just so.
void ZRUCUtil::thirdPayNotifyAppErrorMsg_withPlat(const std::string& message, long platform)
{
    std::string shown = message;
    switch (platform) {
    case 1:
        shown += ", 支付平台:支付宝";
        break;
    case 2:
        shown += ", 支付平台:微信";
        break;
    case 3:
        shown += ", 支付平台:银联";
        break;
    default:
        break;
    }
    ZRUCManager::log(shown);
    NSNotificationCenter::defaultCenter().postNotification("zruc_notification_third_pay_result", nullptr,
        Value::dictionary({ { "status", 0 }, { "msg", message }, { "thid_pay_plat", platform } }));
}

std::string ZRUCUtil::decodeFromPercentEscapeString(std::string_view text)
{
    return URLEncoding::decodeForm(text);
}

// Writes the picture to the user's file, replacing an earlier one, and returns the path even when
// there was no picture to write. headImagePathForUid builds the same name, so change both
// together; it is the one that tells whether a file exists.
std::string ZRUCUtil::saveUserHeadImage_forUid(const std::shared_ptr<UIImage>& image, const std::string& uid)
{
    std::string path = pahtForCacheDirectory() + "/" + uid + "@2x.jpg";
    if (!image || !image->CGImage())
        return path;
    auto png = UIImagePNGRepresentation(image);
    FileSystem::writeFileAtomically(path, png.data(), png.size());
    return path;
}

std::optional<std::string> ZRUCUtil::headImagePathForUid(const std::string& uid)
{
    std::string path = pahtForCacheDirectory() + "/" + uid + "@2x.jpg";
    if (!FileSystem::exists(path) || FileSystem::isDirectory(path))
        return std::nullopt;
    return path;
}

std::shared_ptr<UIImage> ZRUCUtil::resizeImage(const std::shared_ptr<UIImage>& image)
{
    return redrawPart(scaleImage_toSize(image, CGSizeMake(120, 120)), CGRectMake(20, 0, 120, 120), CGSizeMake(120, 120));
}
