/*
 * Lets the user edit the nickname in a pop-up and sends a changed name to the portal. Input is
 * checked first, then a request goes out with this view as its delegate, and the reply decides
 * between a warning in the panel, a toast, and storing the name and closing. Views must be made
 * through loadFromXib, because the constructor only lays out the controls while awakeFromNib
 * connects the field and fills in the current name.
 */
#include "Controller/Personal/My/UpdateShowNicknameView.h"

#include "Controller/Personal/PassportCheck/PassprotUserInfoManager.h"
#include "Protocol/Personal/UpdateShowUserNicknameRequest.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/ToastPresenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

constexpr CGSize kNicknamePanelSize { 270, 180 };
constexpr const char* kRetryLater = "昵称修改出了点小问题，稍后再试哦~";

UIColor orange()
{
    return UIColor::colorWithRed_green_blue_alpha(240.0 / 255, 98.0 / 255, 57.0 / 255, 1);
}

} // namespace

UpdateShowNicknameView::UpdateShowNicknameView(const CGRect& frame)
    : PopupPanelView(frame, kNicknamePanelSize)
    , m_nickname(std::make_shared<UITextField>(CGRectMake(15, 50, kNicknamePanelSize.width - 30, 34)))
    , m_duplicationName(UIButton::buttonWithType(UIButtonType::Custom))
    , m_confirmButton(UIButton::buttonWithType(UIButtonType::Custom))
{
    auto title = std::make_shared<UILabel>(CGRectMake(0, 12, kNicknamePanelSize.width, 24));
    title->setText("修改昵称");
    title->setTextAlignment(NSTextAlignment::Center);
    title->setFont(UIFont::boldSystemFontOfSize(16));
    containerView()->addSubview(title);
    m_nickname->setBorderStyle(UITextBorderStyle::RoundedRect);
    m_nickname->setFont(UIFont::systemFontOfSize(15));
    containerView()->addSubview(m_nickname);
    // A button used as a line of text: it has no action and stays hidden until showWarning gives
    // it a title.
    m_duplicationName->setFrame(CGRectMake(15, 88, kNicknamePanelSize.width - 30, 20));
    m_duplicationName->setTitleColor_forState(orange(), UIControlStateNormal);
    m_duplicationName->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_duplicationName->setHidden(true);
    containerView()->addSubview(m_duplicationName);
    // Two equal buttons with margins of 15 at the left, between them and at the right: (270 - 45)
    // / 2 = 112.5, so cancel spans x 15 to 127.5 and confirm 142.5 to 255.
    CGFloat half = (kNicknamePanelSize.width - 45) / 2;
    auto close = UIButton::buttonWithType(UIButtonType::Custom);
    close->setFrame(CGRectMake(15, kNicknamePanelSize.height - 52, half, 38));
    close->setBackgroundColor(UIColor::colorWithWhite_alpha(0.8, 1));
    close->setTitle_forState(std::string("取消"), UIControlStateNormal);
    close->addTarget_action_forControlEvents(this, [this](UIControl&) { closeUpdateNicknameView(); }, UIControlEventTouchUpInside);
    containerView()->addSubview(close);
    m_confirmButton->setFrame(CGRectMake(30 + half, kNicknamePanelSize.height - 52, half, 38));
    m_confirmButton->setBackgroundColor(orange());
    m_confirmButton->setTitle_forState(std::string("确定"), UIControlStateNormal);
    m_confirmButton->addTarget_action_forControlEvents(this, [this](UIControl&) { updateNickname(); }, UIControlEventTouchUpInside);
    containerView()->addSubview(m_confirmButton);
}

std::shared_ptr<UpdateShowNicknameView> UpdateShowNicknameView::loadFromXib(const CGRect& frame)
{
    auto view = std::make_shared<UpdateShowNicknameView>(frame);
    // Must follow make_shared: shared_from_this has no owner to return while the constructor runs.
    view->awakeFromNib();
    return view;
}

void UpdateShowNicknameView::awakeFromNib()
{
    m_nickname->setDelegate(std::dynamic_pointer_cast<UITextFieldDelegate>(shared_from_this()));
    auto profile = PassprotUserInfoManager::sharedPassprotUserInfoManager().currentShowUserInfo();
    // A missing profile or nickname becomes "". updateNickname refuses an empty name before it
    // compares with this value, so that case never counts as unchanged.
    m_userNickname = profile && profile->masterNick ? *profile->masterNick : std::string();
    m_nickname->setText(m_userNickname);
    auto tap = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { endEditing(true); });
    // A tap anywhere ends editing, yet the touch still reaches the buttons; without this the
    // recognizer would cancel their touches.
    tap->setCancelsTouchesInView(false);
    addGestureRecognizer(tap);
}

void UpdateShowNicknameView::showWarning(const std::string& text)
{
    m_duplicationName->setTitle_forState(text, UIControlStateNormal);
    m_duplicationName->setHidden(false);
}

void UpdateShowNicknameView::textFieldDidBeginEditing(UITextField&)
{
    // The warning was about the earlier text, so it goes as soon as the user edits again.
    m_duplicationName->setHidden(true);
}

void UpdateShowNicknameView::closeUpdateNicknameView()
{
    dismissWithCompletionBlock(nullptr);
}

// Checks in order: empty, too long, unchanged, and only then the request. The first two leave the
// panel open for another try.
void UpdateShowNicknameView::updateNickname()
{
    std::string name = m_nickname->text();
    if (name.empty()) {
        showWarning("不能为空");
        return;
    }
    // Exactly 16 passes. With two counted per Chinese character, eight of them (16) are accepted
    // and nine (18) refused.
    if (byteCount(name) > kMaxBytes) {
        ToastPresenter::showMessage("昵称不能超过16个字符");
        return;
    }
    // Nothing to send: the panel just closes, and the update handler isn't called.
    if (name == m_userNickname) {
        dismissWithCompletionBlock(nullptr);
        return;
    }
    ToastPresenter::showMessage("正在修改昵称");
    // One request object serves repeated attempts, for instance after a duplicate name, so the
    // delegate is set only once.
    if (!m_request) {
        m_request = std::make_shared<UpdateShowUserNicknameRequest>();
        m_request->delegate = std::dynamic_pointer_cast<RequestDelegate>(shared_from_this());
    }
    m_request->updateNicknameWithNewname(name);
}

// Arrival here means only that a reply came; its code tells whether the name was accepted.
// "000006" keeps the panel open with a warning, and any other code but "000000" gives the retry
// toast.
void UpdateShowNicknameView::requestSuccessed_result(RequestHelper&, const RequestResult& result)
{
    std::string code = result.value["code"].stringValue();
    if (code == "000006") {
        showWarning("已经重名");
        return;
    }
    if (code != "000000") {
        ToastPresenter::showMessage(kRetryLater);
        return;
    }
    auto& manager = PassprotUserInfoManager::sharedPassprotUserInfoManager();
    auto profile = manager.currentShowUserInfo();
    // Takes the name from the reply, not from the text field. The profile was read whole from the
    // record, so writing it back leaves its other values as they were.
    profile->masterNick = result.value["obj"].stringValue();
    manager.setUserInfoWithShowUserInfo(profile);
    auto handler = m_updateNicknameHandler;
    // Only starts the delayed fade, so the handler below runs while the panel is still on the
    // screen. The name is already stored by then, and the handler can read it.
    dismissWithCompletionBlock(nullptr);
    if (handler)
        handler();
    ToastPresenter::showMessage("昵称更新成功");
}

void UpdateShowNicknameView::requestFailed_errorCode(RequestHelper&, int32_t)
{
    ToastPresenter::showMessage(kRetryLater);
}
