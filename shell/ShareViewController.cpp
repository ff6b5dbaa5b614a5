/*
 * Lets the user add words to a prepared sentence and posts both, with a picture, to the chosen
 * platform. On loading, shareDataType turns the item into a preview, a picture address and the
 * sentence; the counter then takes that sentence and the typed words off the byte limit and
 * enables or disables the send button. Sending rebuilds the sentence, picks a cached picture and
 * hands everything to the share service. A success and a confirmed cancel both end in closeEditor,
 * and m_isSend blocks a second send during the first.
 */
#include "shell/ShareViewController.h"

#include "UIHelper/AlertView.h"
#include "UIHelper/ToastView.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIImage+TempImage.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/KVImageCache.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/TextUtil.h"
#include "platform/net/Reachability.h"
#include "platform/net/ServiceSettings.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/AppDelegate.h"
#include "shell/ShareActinSheetView.h"
#include "shell/ShareItem.h"
#include "shell/TabBarViewController.h"

namespace {

// The %@ takes the download address, so a value list used with this signature has to end with that
// address. News, for example, has two marks of its own and passes three values: title, share
// address, download address.
constexpr const char* kSignature = "（分享自@orvik游戏网#最好用的手机游戏客户端#下载地址%@）";

std::string withSignature(const std::string& format)
{
    return format + kSignature;
}

} // namespace

ShareViewController::ShareViewController() = default;

void ShareViewController::loadView()
{
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto view = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    m_userInforLabel = std::make_shared<UILabel>(CGRectMake(10, 10, width - 20, 20));
    m_userInforLabel->setFont(UIFont::systemFontOfSize(14));
    m_textViews = std::make_shared<UITextView>(CGRectMake(10, 35, width - 20, 100));
    m_textViews->setFont(UIFont::systemFontOfSize(15));
    m_warnString = std::make_shared<UILabel>(CGRectMake(15, 42, width - 30, 20));
    m_warnString->setTextColor(UIColor::lightGrayColor());
    // The label lies over the text view as its placeholder, so it must not take the touches meant
    // for the field below.
    m_warnString->setUserInteractionEnabled(false);
    m_rightLabel = std::make_shared<UILabel>(CGRectMake(10, 140, width - 20, 20));
    m_rightLabel->setFont(UIFont::systemFontOfSize(13));
    m_rightLabel->setTextAlignment(NSTextAlignment::Right);
    m_imageView = std::make_shared<UIImageView>(CGRectMake(10, 170, 80, 80));
    m_playMark = std::make_shared<UIImageView>(UIImage::imageNamed("video_play_mark"));
    // Centred on the picture: 10 + (80 - 30) / 2 = 35 across and 170 + (80 - 30) / 2 = 195 down.
    m_playMark->setFrame(CGRectMake(35, 195, 30, 30));
    m_titleText = std::make_shared<UITextView>(CGRectMake(100, 170, width - 110, 80));
    m_titleText->setFont(UIFont::systemFontOfSize(14));
    for (const auto& part : std::initializer_list<std::shared_ptr<UIView>> { m_userInforLabel, m_textViews, m_warnString, m_rightLabel, m_imageView, m_playMark, m_titleText })
        view->addSubview(part);
    setView(view);
}

void ShareViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    m_isSend = false;
    getUserInfor(m_shareTypeAu);
    // Has to run before the picture is loaded and the characters are counted, because it sets
    // m_imageUrl and m_descriptions.
    shareDataType();
    m_titleText->setTextColor(UIColor(72 / 255.0, 66 / 255.0, 60 / 255.0, 1));
    m_titleText->setEditable(false);
    m_rightLabel->setTextColor(UIColor(153 / 255.0, 151 / 255.0, 134 / 255.0, 1));
    setImageWithURL_placeholderImage(*m_imageView, TextUtil::trimWhitespaceAndNewlines(m_imageUrl), placeholderImageWithSize(m_imageView->bounds().size));
    m_warnString->setText(kPlaceholder);
    updateCountLabel();
    m_textViews->setDelegate(std::dynamic_pointer_cast<ShareViewController>(sharedController()));
    m_textViews->becomeFirstResponder();
}

void ShareViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    auto app = AppDelegate::getAppDelegate();
    if (app && app->tabBarViewController())
        app->tabBarViewController()->navigationItem()->setLeftBarButtonItems({});
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(titleString().value_or("")));
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&ShareViewController::backTo)));
    auto send = Utility::navigationButtonItemWithImageName_frame_target_Selector("icon-send", CGRectMake(0, 0, 32, 32),
        whileAlive(&ShareViewController::sendVideoToShare));
    navigationItem()->setRightBarButtonItem(send);
    m_highLight = std::dynamic_pointer_cast<UIButton>(send->customView());
    if (m_highLight) {
        m_highLight->setImage_forState(UIImage::imageNamed("icon-sendPress"), UIControlStateHighlighted);
        m_highLight->setImage_forState(UIImage::imageNamed("icon-sendUn"), UIControlStateDisabled);
    }
    // Counted again because the send button was only just made: without this, a sentence that is
    // already too long would leave it enabled.
    updateCountLabel();
}

void ShareViewController::viewDidUnload()
{
    BaseUIViewController::viewDidUnload();
    // From here on the label is null, which is why updateCountLabel tests it.
    m_warnString.reset();
}

std::optional<std::string> ShareViewController::titleString() const
{
    if (m_shareTypeAu == static_cast<int32_t>(ShareType::SinaWeibo))
        return "新浪微博";
    if (m_shareTypeAu == static_cast<int32_t>(ShareType::TencentWeibo))
        return "腾讯微博";
    return std::nullopt;
}

// Runs on loading and again before each send, so it has to stay repeatable. An unknown kind leaves
// the texts and the picture address as they were.
void ShareViewController::shareDataType()
{
    ShareItem item(m_shareData);
    std::string download = ServiceSettings::shared().serviceAddress("appDownloadPage");
    m_playMark->setHidden(m_type != ShareActinSheetView::Video);
    switch (m_type) {
    case ShareActinSheetView::News: {
        m_titleText->setText(item.text("title"));
        m_imageUrl.clear();
        // The first non-empty address wins; the video picture comes ahead of the big one, the
        // reverse of the share sheet's order.
        for (const std::string& candidate : { item.firstText("contentVpicArray"), item.text("bigPicUrl"), item.text("picUrl"), item.firstText("contentPicArray") }) {
            if (!candidate.empty()) {
                m_imageUrl = candidate;
                break;
            }
        }
        m_descriptions = StringFormat::withObjects(withSignature("分享orvik游戏新闻：【%@】%@"), { shareContent(item.text("title")), m_shareURL, download });
        if (m_imageUrl.empty()) {
            m_imageView->setHidden(true);
            m_playMark->setHidden(true);
            CGRect words = m_textViews->frame();
            m_titleText->setFrame(CGRectMake(10, words.origin.y + 10, UIScreen::mainScreen().bounds().size.width - 20, words.size.height - 10));
        }
        break;
    }
    case ShareActinSheetView::Video:
        m_titleText->setText(item.text("title"));
        m_imageUrl = item.text("picUrl");
        m_descriptions = StringFormat::withObjects(withSignature("分享orvik游戏视频：【%@】%@"), { shareContent(item.text("title")), m_shareURL, download });
        break;
    case ShareActinSheetView::Gift:
        m_titleText->setText(item.text("giftName"));
        m_imageUrl = item.text("giftImg");
        m_descriptions = StringFormat::withObjects("我在orvik手机客户端上领取了%@%@%@数量有限，先到先得!" + std::string(kSignature),
            { item.text("gameName"), item.text("giftName"), m_shareURL, download });
        break;
    case ShareActinSheetView::Picture: {
        std::string title = item.text("title");
        m_titleText->setText(title);
        m_imageUrl = item.text("bigUrl");
        // The two sentences have different numbers of marks, so the value list changes with them:
        // three values with a title, two without.
        m_descriptions = ShareItem::isPresent(title)
            ? StringFormat::withObjects(withSignature("我分享了有趣的囧图【%@】%@"), { title, m_shareURL, download })
            : StringFormat::withObjects(withSignature("我分享了有趣的囧图%@"), { m_shareURL, download });
        break;
    }
    case ShareActinSheetView::MobileGame:
        m_titleText->setText(item.text("gameName"));
        m_imageUrl = item.text("logo");
        m_descriptions = StringFormat::withObjects("我下载了%@，这个游戏非常好玩，推荐你也来看看，游戏地址：%@分享地址：%@分享自@orvik游戏网#最好用的手机游戏客户端#下载地址%@）",
            { item.text("gameName"), item.text("storeURL"), m_shareURL, download });
        break;
    default:
        break;
    }
}

// Keeps a title of up to kTitleBytes bytes and cuts a longer one. The dots are added after the cut
// and so come on top of the limit; if the cut gives nothing, only the dots remain.
std::string ShareViewController::shareContent(const std::string& title) const
{
    if (byteCount(title) <= kTitleBytes)
        return title;
    return substringWithMaxByteCount(title, kTitleBytes).value_or("") + "......";
}

void ShareViewController::updateCountLabel()
{
    if (m_warnString)
        m_warnString->setText(m_hasUserText ? std::string() : std::string(kPlaceholder));
    // The prepared sentence uses up the limit too. 5 bytes left show as (5 + 1) / 2 = 3
    // characters; -1 gives -1 / 2 = 0, which still allows sending, and from -2 on the result is
    // negative and blocks it.
    int32_t left = kMaxBytes - byteCount(m_descriptions) - byteCount(m_textViews->text());
    // Two bytes make one character: round up what is left, and an overrun
    // towards zero.
    int32_t remaining = left > 0 ? (left + 1) / 2 : left / 2;
    m_rightLabel->setText(StringFormat::withObjects("您还可以输入%@个字", { std::to_string(remaining) }));
    bool tooLong = remaining < 0;
    m_rightLabel->setTextColor(tooLong ? UIColor::redColor() : UIColor(160 / 255.0, 160 / 255.0, 160 / 255.0, 1));
    if (m_highLight)
        m_highLight->setEnabled(!tooLong);
}

void ShareViewController::textViewDidChange(UITextView& textView)
{
    if (&textView != m_textViews.get())
        return;
    m_hasUserText = true;
    updateCountLabel();
}

void ShareViewController::getUserInfor(int32_t platform)
{
    // The callback holds the label rather than the screen, so an answer that comes after the
    // editor has closed still has a live label to write to. On failure the text stays unchanged.
    auto label = m_userInforLabel;
    ShareService::shared().getUserInfo(static_cast<ShareType>(platform), [label](bool success, const ShareUserInfo& user) {
        if (success)
            label->setText(user.nickname);
    });
}

// The opener's block is told first, then the screen is popped; without popScreen only the block
// runs.
void ShareViewController::closeEditor(bool popScreen)
{
    if (m_popViewController)
        m_popViewController(nullptr);
    auto navigation = navigationController();
    if (popScreen && navigation)
        navigation->popViewControllerAnimated(true);
}

void ShareViewController::backTo()
{
    auto alert = AlertView::create("", "确认取消发布？", std::string("否"), std::string("是"));
    std::weak_ptr<ShareViewController> weakSelf = std::dynamic_pointer_cast<ShareViewController>(sharedController());
    // Index 1 is the confirming button; another answer leaves the editor open. The weak link lets
    // the editor go while the alert is still up.
    alert->setHandleBlock([weakSelf](AlertView&, long index) {
        auto self = weakSelf.lock();
        if (self && index == 1)
            self->closeEditor(true);
    });
    alert->show();
}

// Uses what the cache already holds and starts no download. The full address is tried first, then
// the same address with the thumbnail ending: "a.jpg" becomes "a.jpg!a-3-140x.jpg". The path is
// cleared beforehand so that a failed lookup does not reuse the one from an earlier attempt, and
// the bundled icon steps in when no readable picture is found.
void ShareViewController::choosePicture()
{
    auto cache = KVImageCache::sharedImageCache();
    m_imagePath.clear();
    if (cache->imageFromKey_fromDisk(m_imageUrl, true))
        m_imagePath = cache->cachePathForKey(m_imageUrl);
    else if (std::string thumbnail = m_imageUrl + "!a-3-140x.jpg"; cache->imageFromKey_fromDisk(thumbnail, true))
        m_imagePath = cache->cachePathForKey(thumbnail);
    if (m_imagePath.empty() || !UIImage::imageWithContentsOfFile(m_imagePath))
        m_imagePath = NSBundle::mainBundle()->pathForResource_ofType_inDirectory("Icon-60@2x", "png", "images").value_or("");
}

void ShareViewController::sendVideoToShare()
{
    if (m_isSend)
        return;
    // Set at once so that a second tap returns above. Each end other than success has to clear it
    // again, or the send button would do nothing from then on.
    m_isSend = true;
    shareDataType();
    // The typed words come first: "Hi" gives "Hi//" followed by the prepared sentence. With
    // nothing typed the post begins with "//".
    std::string text = StringFormat::withObjects("%@//%@", { m_textViews->text(), m_descriptions });
    if (!Reachability::forInternetConnection()->isReachable()) {
        ToastView::showMessage(NSLocalizedString("Network unreachable string"));
        m_isSend = false;
        return;
    }
    choosePicture();
    ShareContent content;
    content.content = text;
    content.image = ShareService::imageWithPath(m_imagePath);
    content.url = m_shareURL;
    content.mediaType = ShareMediaType::News;
    std::weak_ptr<ShareViewController> weakSelf = std::dynamic_pointer_cast<ShareViewController>(sharedController());
    // The editor may be closed before the answer comes, hence the weak link; the toasts appear
    // either way. After a success m_isSend stays set, so the post cannot go out twice while the
    // editor closes.
    ShareService::shared().shareContent(content, static_cast<ShareType>(m_shareTypeAu), [weakSelf](ShareResponseState state, const std::string&) {
        auto self = weakSelf.lock();
        if (state != ShareResponseState::Success && self)
            // Any other end (failure, cancel) lets the user send again.
            self->m_isSend = false;
        if (state == ShareResponseState::Fail)
            ToastView::showMessage("分享失败了，待会再试下吧~");
        if (state != ShareResponseState::Success)
            return;
        // Popped only while the editor's view is in a window: popping takes the top screen, which
        // would be another one if the user has moved on. isViewLoaded is asked first because
        // reading the view could load it.
        if (self)
            self->closeEditor(self->isViewLoaded() && self->view()->window());
        ToastView::showMessage("发布成功");
    });
}
