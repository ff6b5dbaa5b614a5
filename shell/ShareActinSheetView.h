#pragma once

#include "foundation/imageloader/KVWebImageManagerDelegate.h"
#include "platform/ui/UIView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ModelBase;
class ShareItem;
class UIButton;
class UILabel;
enum class ShareType : int;

// The share sheet: a grey layer over the opening screen with a panel of
// platform buttons sliding up from the bottom. WeChat and QQ shares go out
// from here through the share service; Sina Weibo and Tencent Weibo are
// handed back to the opener (didShareButton with 1 or 2), which runs its
// own editor, and so is QQ Zone (6) for an opener that edits QQ Zone posts
// too. A failed check (no network, app missing) leaves the sheet up with a
// toast.
class ShareActinSheetView : public UIView, public KVWebImageManagerDelegate {
public:
    // Posted when a share sheet or picker is dismissed or fails.
    static constexpr const char* kShareDismissedNotification = "ANWET_FASC_TBESAD+=gmenawt";
    static constexpr const char* kPageName = "分享选择页";
    // Kinds of item.
    enum DataType : int32_t { News = 0, Video = 1, Gift = 2, Picture = 3, MobileGame = 4 };
    // Button tags.
    enum Tag : long { WXFriend = 1, WXGroup = 2, Sina = 3, QQFriend = 4, QQSpace = 5, Tencent = 6 };
    static constexpr CGFloat kPanelWidth = 320;
    static constexpr CGFloat kPanelHeight = 270;
    static constexpr double kSlideDuration = 0.5;
    // A cached picture larger than this goes out re-encoded as a JPEG.
    static constexpr uint64_t kLargestPlainPicture = 10000;

    explicit ShareActinSheetView(const CGRect& frame);
    // The sheet as its layout file makes it, with the frame given.
    static std::shared_ptr<ShareActinSheetView> loadFromXibWithNibName_Frame(const std::string& nibName, const CGRect& frame);

    static bool isShareViewShown();

    void awakeFromNib();
    void showShareView(const void* sender = nullptr);
    void hasAuth();
    static bool isWeixinInstalled();
    void shareTo(UIButton& sender);
    void goToShareWXFriend();
    void goToShareWXGroup();
    void goToShareQQFriend();
    void goToQQSpace();
    void goToShareSina();
    void goToShareTencent();
    void goToShareByType(int number);
    void shareData();
    void shareQQOrWechatMethod(ShareType platform);
    // The picture of a news article (first present of the big picture, the
    // first video picture, the picture, the first content picture).
    std::string shareOriginImageURLString(const ShareItem& news) const;
    std::string shareImageURLString(const ShareItem& news) const;
    void promotShareEnable();
    void dismissTheShareView();
    void dismissForError(const std::string& message);
    void cancelTheShare();
    void removeThisView();

    int32_t dataType() const { return m_dataType; }
    void setDataType(int32_t type) { m_dataType = type; }
    const std::shared_ptr<ModelBase>& dataSource() const { return m_dataSource; }
    void setDataSource(std::shared_ptr<ModelBase> item) { m_dataSource = std::move(item); }
    const std::string& shareUrl() const { return m_shareUrl; }
    void setShareUrl(std::string address) { m_shareUrl = std::move(address); }
    void setDidShareButton(std::function<void(int)> block) { m_didShareButton = std::move(block); }
    void setRemoveViewHandler(std::function<void(bool)> block) { m_removeViewHandler = std::move(block); }
    // QQ Zone is handed back to the opener rather than sent from here.
    bool handsQQSpaceToOpener() const { return m_handsQQSpaceToOpener; }
    void setHandsQQSpaceToOpener(bool hands) { m_handsQQSpaceToOpener = hands; }

    const std::shared_ptr<UIView>& actionViews() const { return m_actionViews; }
    // The platform button of a tag (1-6), or the cancel control.
    std::shared_ptr<UIButton> buttonWithTag(long tag) const;
    const std::shared_ptr<UIButton>& cancelButton() const { return m_cancelButton; }
    const std::string& title() const { return m_title; }
    const std::string& content() const { return m_content; }
    const std::string& imageUrl() const { return m_imageUrl; }
    const std::string& imagePath() const { return m_imagePath; }
    const std::string& descriptionStr() const { return m_descriptionStr; }

private:
    void setButtonImage(UIButton& button, bool available, const char* light, const char* grey);
    void slidePanelOut(std::function<void()> completion);
    void chooseAttachedPicture();

    int32_t m_dataType = News;
    std::function<void(int)> m_didShareButton;
    std::function<void(bool)> m_removeViewHandler;
    bool m_handsQQSpaceToOpener = false;
    std::shared_ptr<UIView> m_actionViews;
    std::string m_shareUrl;
    std::shared_ptr<ModelBase> m_dataSource;
    std::shared_ptr<UIButton> m_wxFriendButton;
    std::shared_ptr<UIButton> m_wxGroupButton;
    std::shared_ptr<UIButton> m_sinaButton;
    std::shared_ptr<UIButton> m_qqFriendButton;
    std::shared_ptr<UIButton> m_qqSpaceButton;
    std::shared_ptr<UILabel> m_qqSpaceLabel;
    std::shared_ptr<UILabel> m_qqFriendLabel;
    std::shared_ptr<UILabel> m_wxFriendLabel;
    std::shared_ptr<UILabel> m_wxGroupLabel;
    std::shared_ptr<UIButton> m_tencentButton;
    std::shared_ptr<UIButton> m_cancelButton;
    std::string m_imagePath;
    std::string m_imageUrl;
    std::string m_title;
    std::string m_content;
    std::string m_descriptionStr;
};
