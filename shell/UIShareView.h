#pragma once

#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>

class UIButton;

// The older share-platform picker: a panel of six platform buttons inside
// an action sheet. It shares nothing itself: a chosen platform goes to the
// owner as a code (1 Sina Weibo, 2 Tencent Weibo, 3 Pelko Weibo, 22 WeChat
// friends, 23 WeChat moments, 24 QQ friends), and every choice waits for
// the server's switch for other features (Config::enableQita).
class UIShareView : public UIView, public UIActionSheetDelegate {
public:
    enum Tag : long { Sina = 1, Tencent = 2, PelKo = 3, WXFriend = 4, WXGroup = 5, QQFriend = 6 };
    static constexpr CGFloat kPanelHeight = 200;

    explicit UIShareView(const CGRect& frame = CGRectMake(0, 0, 320, kPanelHeight));
    static std::shared_ptr<UIShareView> create();

    static bool isShareViewShown();

    void showViewAnimation();
    void hasAuth();
    static bool isWeixinInstalled();
    void shareTo(UIButton& sender);
    void goToShareSina();
    void goToShareTencent();
    void goToSharePelKo();
    void goToShareWXFriend();
    void goToShareWXGroup();
    void goToShareQQFriend();
    void goToShareByType(int code);
    void promotShareEnable();
    void dismissTheShareView();
    void dismissForError(const std::string& message);
    void cancelTheView();
    void actionSheet_clickedButtonAtIndex(UIActionSheet& sheet, long index) override;
    void actionSheet_didDismissWithButtonIndex(UIActionSheet& sheet, long index) override;

    const std::shared_ptr<UIActionSheet>& actionSheet() const { return m_actionSheet; }
    UIView* actionView() const { return m_actionView; }
    void setActionView(UIView* view) { m_actionView = view; }
    void setDidShareButton(std::function<void(int)> block) { m_didShareButton = std::move(block); }
    void setRemoveViewHandler(std::function<void(bool)> block) { m_removeViewHandler = std::move(block); }
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    std::shared_ptr<UIButton> buttonWithTag(long tag) const;

private:
    // The check every platform passes first; false when it already closed
    // the picker.
    bool otherFeaturesEnabled();
    void closeAfterFailure();

    std::shared_ptr<UIActionSheet> m_actionSheet;
    std::function<void(int)> m_didShareButton;
    std::function<void(bool)> m_removeViewHandler;
    // Borrowed: the owner's view the sheet shows in.
    UIView* m_actionView = nullptr;
    std::shared_ptr<UIButton> m_QQFriendtton;
    std::shared_ptr<UIButton> m_sinaButton;
    std::shared_ptr<UIButton> m_wxGroupButton;
    std::shared_ptr<UIButton> m_wxFriendButton;
    std::shared_ptr<UIButton> m_pelKButton;
    std::shared_ptr<UIButton> m_tencentButton;
    std::string m_title;
};
