/*
 * Builds the sharing panel in code, sets its button pictures by what is authorised or installed,
 * and routes a tap to one of two ends. The factory lays out the buttons and adjusts them to the
 * screen; showShareView then refreshes the pictures and slides the panel in. A tap goes through
 * shareTo, which checks the network and picks a handler by button tag. The WeChat and QQ handlers
 * collect the item's texts and picture and send them, while the microblogs, and QQ Zone on
 * request, pass a number to the opener's block.
 */
#include "shell/ShareActinSheetView.h"

#include "UIHelper/ToastView.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/KVImageCache.h"
#include "foundation/imageloader/KVWebImageManager.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/StringFormat.h"
#include "platform/net/Reachability.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/ShareItem.h"

#include <algorithm>

namespace {

// One flag for the whole process, not one per sheet: with two sheets alive, closing either makes
// isShareViewShown answer false.
bool sheetShown = false;

constexpr CGFloat kButtonSize = 60;
constexpr CGFloat kLabelWidth = 80;
constexpr CGFloat kLabelHeight = 20;

// Centres a caption under its button. The label is 20 points wider than the button, so it starts
// 10 points further left: a button at (25, 20) gets its caption at x = 25 + (60 - 80) / 2 = 15 and
// y = 20 + 60 + 2 = 82.
std::shared_ptr<UILabel> makeCaption(const std::string& text, CGPoint buttonOrigin)
{
    auto label = std::make_shared<UILabel>(CGRectMake(buttonOrigin.x + (kButtonSize - kLabelWidth) / 2, buttonOrigin.y + kButtonSize + 2, kLabelWidth, kLabelHeight));
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(13));
    label->setTextColor(UIColor::darkGrayColor());
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

// These names go to the analytics event in shareTo, not to the screen; an unknown tag is reported
// with an empty name.
const char* platformName(long tag)
{
    switch (tag) {
    case ShareActinSheetView::WXFriend: return "微信好友";
    case ShareActinSheetView::WXGroup: return "微信朋友圈";
    case ShareActinSheetView::Sina: return "新浪微博";
    case ShareActinSheetView::QQFriend: return "QQ好友";
    case ShareActinSheetView::QQSpace: return "QQ空间";
    case ShareActinSheetView::Tencent: return "腾讯微博";
    default: return "";
    }
}

void centreHorizontally(UIView& view, CGFloat screenWidth)
{
    view.setCenter(CGPointMake(screenWidth / 2, view.center().y));
}

void moveLeftEdge(UIView& view, CGFloat x)
{
    CGRect frame = view.frame();
    view.setFrame(CGRectMake(x, frame.origin.y, frame.size.width, frame.size.height));
}

} // namespace

// Leaves the panel, buttons and labels null. showShareView, hasAuth, awakeFromNib and
// buttonWithTag dereference them without a check, so a sheet for use has to come from
// loadFromXibWithNibName_Frame.
ShareActinSheetView::ShareActinSheetView(const CGRect& frame)
    : UIView(frame)
{
}

// The nib name is ignored; everything is placed here in code. The panel sits at the bottom edge: a
// frame 568 points high puts its top at 568 - 270 = 298.
std::shared_ptr<ShareActinSheetView> ShareActinSheetView::loadFromXibWithNibName_Frame(const std::string&, const CGRect& frame)
{
    auto sheet = std::make_shared<ShareActinSheetView>(frame);
    sheet->m_actionViews = std::make_shared<UIView>(CGRectMake(0, frame.size.height - kPanelHeight, frame.size.width, kPanelHeight));
    sheet->m_actionViews->setBackgroundColor(UIColor::whiteColor());
    sheet->addSubview(sheet->m_actionViews);
    // The sheet owns the buttons and the buttons own these callbacks, so a strong capture would be
    // a cycle that keeps the sheet alive for good. Locking inside the callback also holds the
    // sheet until the handler returns, even if the handler takes it off the screen.
    std::weak_ptr<ShareActinSheetView> weakSheet = sheet;
    auto makeButton = [&](long tag, CGPoint origin, const char* caption) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRectMake(origin.x, origin.y, kButtonSize, kButtonSize));
        button->setTag(tag);
        button->setAccessibilityLabel(caption);
        button->addTarget_action_forControlEvents(sheet.get(), [weakSheet](UIControl& sender) {
            if (auto self = weakSheet.lock())
                self->shareTo(static_cast<UIButton&>(sender));
        }, UIControlEventTouchUpInside);
        sheet->m_actionViews->addSubview(button);
        return button;
    };
    // Two rows of three on a 320-point screen: the microblogs on the left,
    // WeChat moments and QQ Zone in the middle, WeChat and QQ friends on the
    // right.
    sheet->m_sinaButton = makeButton(Sina, CGPointMake(25, 20), "新浪微博");
    sheet->m_wxGroupButton = makeButton(WXGroup, CGPointMake(130, 20), "微信朋友圈");
    sheet->m_wxFriendButton = makeButton(WXFriend, CGPointMake(235, 20), "微信好友");
    sheet->m_tencentButton = makeButton(Tencent, CGPointMake(25, 112), "腾讯微博");
    sheet->m_qqSpaceButton = makeButton(QQSpace, CGPointMake(130, 112), "QQ空间");
    sheet->m_qqFriendButton = makeButton(QQFriend, CGPointMake(235, 112), "QQ好友");
    // These two captions are not kept in members because awakeFromNib does not move the left
    // column.
    sheet->m_actionViews->addSubview(makeCaption("新浪微博", CGPointMake(25, 20)));
    sheet->m_actionViews->addSubview(makeCaption("腾讯微博", CGPointMake(25, 112)));
    sheet->m_wxGroupLabel = makeCaption("微信朋友圈", CGPointMake(130, 20));
    sheet->m_wxFriendLabel = makeCaption("微信好友", CGPointMake(235, 20));
    sheet->m_qqSpaceLabel = makeCaption("QQ空间", CGPointMake(130, 112));
    sheet->m_qqFriendLabel = makeCaption("QQ好友", CGPointMake(235, 112));
    for (const auto& label : { sheet->m_wxGroupLabel, sheet->m_wxFriendLabel, sheet->m_qqSpaceLabel, sheet->m_qqFriendLabel })
        sheet->m_actionViews->addSubview(label);
    sheet->m_cancelButton = UIButton::buttonWithType(UIButtonType::Custom);
    sheet->m_cancelButton->setFrame(CGRectMake(10, 212, frame.size.width - 20, 44));
    sheet->m_cancelButton->setTitle_forState("取消", UIControlStateNormal);
    sheet->m_cancelButton->setTitleColor_forState(UIColor::darkGrayColor(), UIControlStateNormal);
    sheet->m_cancelButton->setBackgroundColor(UIColor(0.93, 0.93, 0.93, 1));
    sheet->m_cancelButton->addTarget_action_forControlEvents(sheet.get(), [weakSheet](UIControl&) {
        if (auto self = weakSheet.lock())
            self->cancelTheShare();
    }, UIControlEventTouchUpInside);
    sheet->m_actionViews->addSubview(sheet->m_cancelButton);
    // Has to come last: the adjustment reads and moves the buttons and labels made above.
    sheet->awakeFromNib();
    return sheet;
}

bool ShareActinSheetView::isShareViewShown()
{
    return sheetShown;
}

// Adapts the 320-point layout to two larger screens, picked by the longer side so that rotation
// does not change the choice; other sizes keep the factory's positions. It must run once only: a
// second run at 736 would put WXGroup on the place WXFriend had moved to.
void ShareActinSheetView::awakeFromNib()
{
    setBackgroundColor(UIColor::lightGrayColor().colorWithAlphaComponent(0.5));
    CGSize screen = UIScreen::mainScreen().bounds().size;
    CGFloat longerSide = std::max(screen.width, screen.height);
    CGFloat width = screen.width;
    // With a width of 375 the middle column is centred on 187.5. The right column's buttons start
    // at 285 and its labels at 275, which gives both the centre 315: 285 + 60 / 2 and 275 + 80 /
    // 2.
    if (longerSide == 667) {
        for (UIView* view : std::initializer_list<UIView*> { m_qqSpaceButton.get(), m_qqSpaceLabel.get(), m_wxGroupLabel.get(), m_wxGroupButton.get() })
            centreHorizontally(*view, width);
        // The WeChat friends above QQ friends move with them, so that the
        // right column stays one column.
        for (UIView* label : std::initializer_list<UIView*> { m_qqFriendLabel.get(), m_wxFriendLabel.get() })
            moveLeftEdge(*label, width - 100);
        for (UIView* button : std::initializer_list<UIView*> { m_qqFriendButton.get(), m_wxFriendButton.get() })
            moveLeftEdge(*button, width - 90);
    } else if (longerSide == 736) {
        // The order matters: WXGroup takes WXFriend's place at (235, 20) before WXFriend leaves
        // it. WXFriend then goes to the end of the lower row, at x = 235 + 60 + 55 = 350 and y =
        // 112, with its caption at x = 225 + 80 + 30 = 335.
        m_wxGroupButton->setFrame(m_wxFriendButton->frame());
        m_wxGroupLabel->setFrame(m_wxFriendLabel->frame());
        CGRect button = m_wxFriendButton->frame();
        m_wxFriendButton->setFrame(CGRectMake(CGRectGetMaxX(m_qqFriendButton->frame()) + 55, m_qqSpaceButton->frame().origin.y, button.size.width, button.size.height));
        CGRect label = m_wxFriendLabel->frame();
        m_wxFriendLabel->setFrame(CGRectMake(CGRectGetMaxX(m_qqFriendLabel->frame()) + 30, m_qqFriendLabel->frame().origin.y, label.size.width, label.size.height));
    }
}

// Gives null for a tag outside the six platforms; the cancel button is not among those searched.
std::shared_ptr<UIButton> ShareActinSheetView::buttonWithTag(long tag) const
{
    for (const auto& button : { m_wxFriendButton, m_wxGroupButton, m_sinaButton, m_qqFriendButton, m_qqSpaceButton, m_tencentButton }) {
        if (button->tag() == tag)
            return button;
    }
    return nullptr;
}

void ShareActinSheetView::showShareView(const void*)
{
    DataReporter::trackEventPageStartWithPageName(kPageName);
    sheetShown = true;
    // Asked on each showing, so that an app installed or an account authorised since the last time
    // is reflected.
    hasAuth();
    CGRect panel = m_actionViews->frame();
    CGFloat height = bounds().size.height;
    // The panel is first put just below the visible area, then animated up to the bottom edge: in
    // a sheet 568 points high its top runs from 568 to 298.
    m_actionViews->setFrame(CGRectMake(panel.origin.x, height, panel.size.width, panel.size.height));
    auto panelView = m_actionViews;
    UIView::animateWithDuration_animations(kSlideDuration, [panelView, panel, height] {
        panelView->setFrame(CGRectMake(panel.origin.x, height - panel.size.height, panel.size.width, panel.size.height));
    });
}

void ShareActinSheetView::setButtonImage(UIButton& button, bool available, const char* light, const char* grey)
{
    button.setImage_forState(UIImage::imageNamed(available ? light : grey), UIControlStateNormal);
}

// Lights the microblog buttons by authorisation and the WeChat and QQ ones by installed app. Only
// the picture changes: a grey button still takes taps, so the WeChat and QQ handlers check again
// before sending, and a grey microblog button still leads to the opener.
void ShareActinSheetView::hasAuth()
{
    const ShareService& service = ShareService::shared();
    bool weixin = isWeixinInstalled();
    bool qq = service.isClientInstalled(ShareClient::QQ);
    setButtonImage(*m_sinaButton, service.hasAuthorized(ShareType::SinaWeibo), "sinaLight", "sinaGre");
    setButtonImage(*m_tencentButton, service.hasAuthorized(ShareType::TencentWeibo), "tencentLight", "tencentGre");
    setButtonImage(*m_wxFriendButton, weixin, "wechatLight", "wechatGre");
    setButtonImage(*m_wxGroupButton, weixin, "wechatFrindLight", "wechatFriendGre");
    setButtonImage(*m_qqFriendButton, qq, "qqLight", "qqGre");
    setButtonImage(*m_qqSpaceButton, qq || service.isClientInstalled(ShareClient::QZone), "qqSpaceLight", "qqSpaceGre");
}

bool ShareActinSheetView::isWeixinInstalled()
{
    return ShareService::shared().isClientInstalled(ShareClient::WeChat);
}

// Without a network nothing is dispatched or reported. Otherwise the event is sent after the
// handler returns, even if that handler stopped because the app is missing, so it counts attempts
// rather than completed shares.
void ShareActinSheetView::shareTo(UIButton& sender)
{
    if (!Reachability::forInternetConnection()->isReachable()) {
        dismissForError(NSLocalizedString("Network unreachable string"));
        return;
    }
    long tag = sender.tag();
    switch (tag) {
    case WXFriend: goToShareWXFriend(); break;
    case WXGroup: goToShareWXGroup(); break;
    case Sina: goToShareSina(); break;
    case QQFriend: goToShareQQFriend(); break;
    case QQSpace: goToQQSpace(); break;
    case Tencent: goToShareTencent(); break;
    default: promotShareEnable(); break;
    }
    DataReporter::trackEventShareWithPlatform(platformName(tag));
}

// The app check comes before any data is collected. Once the content is handed to the service, the
// sheet is hidden without waiting for the result, which arrives later as a toast.
void ShareActinSheetView::goToShareWXFriend()
{
    if (!isWeixinInstalled())
        return dismissForError("尚未安装微信");
    shareQQOrWechatMethod(ShareType::WeixiSession);
    removeThisView();
}

void ShareActinSheetView::goToShareWXGroup()
{
    if (!isWeixinInstalled())
        return dismissForError("尚未安装微信");
    shareQQOrWechatMethod(ShareType::WeixiTimeline);
    removeThisView();
}

void ShareActinSheetView::goToShareQQFriend()
{
    if (!ShareService::shared().isClientInstalled(ShareClient::QQ))
        return dismissForError("尚未安装QQ");
    shareQQOrWechatMethod(ShareType::QQ);
    removeThisView();
}

// An opener that edits QQ Zone posts just gets the number, and QQ need not be installed for that;
// the app check belongs to the direct route only.
void ShareActinSheetView::goToQQSpace()
{
    if (m_handsQQSpaceToOpener) {
        goToShareByType(static_cast<int>(ShareType::QQSpace));
        removeThisView();
        return;
    }
    // The QQ Zone app alone cannot take the share.
    if (!ShareService::shared().isClientInstalled(ShareClient::QQ))
        return dismissForError("尚未安装QQ");
    shareQQOrWechatMethod(ShareType::QQSpace);
    removeThisView();
}

void ShareActinSheetView::goToShareSina()
{
    // 1 is the opener's number for Sina Weibo, not a button tag: as a tag, 1 is WXFriend and Sina
    // is 3.
    goToShareByType(1);
    removeThisView();
}

void ShareActinSheetView::goToShareTencent()
{
    goToShareByType(2);
    removeThisView();
}

// Without a block nothing happens here, and the callers still hide the sheet. Otherwise the
// dismissal is announced and the flag cleared before the block runs, so no sheet counts as shown
// when the opener starts its editor.
void ShareActinSheetView::goToShareByType(int number)
{
    if (!m_didShareButton)
        return;
    dismissTheShareView();
    m_didShareButton(number);
}

std::string ShareActinSheetView::shareOriginImageURLString(const ShareItem& news) const
{
    // The first candidate that is neither empty nor a null placeholder wins: with bigPicUrl
    // "<null>" and a video picture present, the video picture is taken.
    for (const std::string& candidate : { news.text("bigPicUrl"), news.firstText("contentVpicArray"), news.text("picUrl"), news.firstText("contentPicArray") }) {
        if (ShareItem::isPresent(candidate))
            return candidate;
    }
    return shareImageURLString(news);
}

// Only the last two candidates, the plain picture and the first content picture, go through the
// resizing; the first two are returned as they are. An address that cannot be resized becomes
// empty and is skipped, and with nothing left the result is empty.
std::string ShareActinSheetView::shareImageURLString(const ShareItem& news) const
{
    auto resized = [](const std::string& address) { return Utility::news_photo_livePicUrlDeal_width_height(address, 140, 0).value_or(""); };
    for (const std::string& candidate : { news.text("bigPicUrl"), news.firstText("contentVpicArray"), resized(news.text("picUrl")), resized(news.firstText("contentPicArray")) }) {
        if (ShareItem::isPresent(candidate))
            return candidate;
    }
    return {};
}

// Refills the texts and the picture address, reading the field names that belong to the item's
// kind; an unknown kind leaves the earlier values in place. The %@ marks are filled in order, so
// each list has to follow its sentence: a gift gives the game name, then the gift name.
void ShareActinSheetView::shareData()
{
    ShareItem item(m_dataSource);
    switch (m_dataType) {
    case News:
        m_title = item.text("title");
        m_content = item.text("content");
        m_imageUrl = shareOriginImageURLString(item);
        m_descriptionStr = StringFormat::withObjects("分享orvik游戏新闻[%@]", { m_title });
        break;
    case Video:
        m_title = item.text("title");
        m_content = item.text("content");
        m_imageUrl = item.text("picUrl");
        m_descriptionStr = StringFormat::withObjects("分享orvik游戏视频[%@]", { m_title });
        break;
    case Gift:
        m_title = item.text("giftName");
        m_content = item.text("useRule");
        m_imageUrl = item.text("giftImg");
        m_descriptionStr = StringFormat::withObjects("我在orvik手机客户端领取了%@%@数量有限", { item.text("gameName"), m_title });
        break;
    case Picture:
        m_title = item.text("title");
        m_content = item.text("content");
        m_imageUrl = item.text("bigUrl");
        // A missing title would leave empty brackets in the sentence, so that case has its own
        // wording without them.
        m_descriptionStr = ShareItem::isPresent(m_title) ? StringFormat::withObjects("我分享了有趣的囧图【%@】orvik手机客户端，第一时间找到好游戏！", { m_title })
                                                         : std::string("我分享了有趣的囧图orvik手机客户端，第一时间找到好游戏！");
        break;
    case MobileGame:
        m_title = item.text("gameName");
        m_content = item.text("introduce");
        m_imageUrl = item.text("logo");
        m_descriptionStr = StringFormat::withObjects("我下载了《%@》这个游戏非常好玩，推荐你也来试试，下载地址：%@orvik手机客户端，第一时间找到好游戏！", { m_title, item.text("storeURL") });
        break;
    default:
        break;
    }
}

void ShareActinSheetView::chooseAttachedPicture()
{
    bool hasAddress = ShareItem::isPresent(m_imageUrl);
    if (hasAddress) {
        // Not waited for: a picture already on disk goes out now, a new one
        // with a later share.
        auto self = std::dynamic_pointer_cast<KVWebImageManagerDelegate>(sharedView());
        KVWebImageManager::sharedManager()->downloadWithURL_delegate(m_imageUrl, self);
        m_imagePath = KVImageCache::sharedImageCache()->cachePathForKey(m_imageUrl);
    }
    // The address is tested first so that a path left from an earlier share is not used again. The
    // file test also catches a picture that has not arrived yet; the bundled icon then takes its
    // place.
    if (!hasAddress || !UIImage::imageWithContentsOfFile(m_imagePath))
        m_imagePath = NSBundle::mainBundle()->pathForResource_ofType_inDirectory("Icon-60@2x", "png", "images").value_or("");
}

void ShareActinSheetView::shareQQOrWechatMethod(ShareType platform)
{
    // Comes first because the picture choice reads the address set here.
    shareData();
    chooseAttachedPicture();
    ShareAttachment attachment = ShareService::imageWithPath(m_imagePath);
    auto attributes = FileSystem::attributes(m_imagePath);
    // A file of exactly 10000 bytes goes out as it is, one of 10001 is decoded and encoded again
    // at quality 1.0. When the size is unknown or the picture cannot be decoded, the attachment
    // made from the path stays.
    if (attributes && attributes->size > kLargestPlainPicture) {
        if (auto picture = UIImage::imageWithContentsOfFile(m_imagePath))
            attachment = ShareService::jpegImageWithImage(*picture, 1.0);
    }
    ShareContent content;
    // All three text fields carry the prepared sentence; m_content is not sent.
    content.content = m_descriptionStr;
    content.defaultContent = m_descriptionStr;
    content.description = m_descriptionStr;
    content.image = attachment;
    content.title = m_title;
    content.url = m_shareUrl;
    content.mediaType = ShareMediaType::News;
    // The callback captures nothing of the sheet, which may be gone when the answer comes. States
    // other than success and failure, such as a cancel, pass without a toast.
    ShareService::shared().shareContent(content, platform, [](ShareResponseState state, const std::string&) {
        if (state == ShareResponseState::Success)
            ToastView::showMessage("发布成功");
        else if (state == ShareResponseState::Fail)
            ToastView::showMessage("分享失败了，待会再试下吧~");
    });
}

void ShareActinSheetView::promotShareEnable()
{
    dismissForError("即将支持此类分享，敬请期待");
}

void ShareActinSheetView::dismissTheShareView()
{
    NSNotificationCenter::defaultCenter().postNotification(kShareDismissedNotification);
    sheetShown = false;
}

// Tells the opener that the share is over although the sheet can still be used. The handler is
// kept, so a later cancel calls it again: it has to bear more than one call.
void ShareActinSheetView::dismissForError(const std::string& message)
{
    NSNotificationCenter::defaultCenter().postNotification(kShareDismissedNotification);
    sheetShown = false;
    if (m_removeViewHandler)
        m_removeViewHandler(false);
    ToastView::showMessage(message);
}

// The closures hold the panel and the height themselves and do not touch the sheet, which may be
// released during the slide. An empty completion is allowed.
void ShareActinSheetView::slidePanelOut(std::function<void()> completion)
{
    auto panelView = m_actionViews;
    CGFloat height = bounds().size.height;
    UIView::animateWithDuration_animations_completion(kSlideDuration,
        [panelView, height] { panelView->setFrame(CGRectMake(0, height, kPanelWidth, kPanelHeight)); },
        [completion = std::move(completion)](bool) {
            if (completion)
                completion();
        });
}

// Hides the sheet after a choice was handled: it turns transparent at once, ahead of the slide,
// and stays attached to its parent. The removal handler is not called here; an error or a cancel
// calls it.
void ShareActinSheetView::removeThisView()
{
    DataReporter::trackEventPageEndWithPageName(kPageName);
    sheetShown = false;
    setAlpha(0);
    slidePanelOut(nullptr);
}

void ShareActinSheetView::cancelTheShare()
{
    DataReporter::trackEventPageEndWithPageName(kPageName);
    sheetShown = false;
    setAlpha(0);
    // Copied out because the sheet leaves its parent below and may be destroyed before the slide
    // ends; the completion can then still tell the opener.
    auto handler = m_removeViewHandler;
    slidePanelOut([handler] {
        if (handler)
            handler(false);
    });
    m_actionViews->removeFromSuperview();
    removeFromSuperview();
}
