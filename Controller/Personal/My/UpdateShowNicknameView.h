#pragma once

#include "Controller/Personal/My/PopupPanelView.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITextField.h"

#include <functional>
#include <memory>
#include <string>

class UIButton;
class UpdateShowUserNicknameRequest;

// The pop-up in which a logged-in user changes the nickname shown in live
// rooms: at most 16 bytes (a Chinese character counts two), sent to the
// portal and stored in the passport session once the portal confirms it.
class UpdateShowNicknameView : public PopupPanelView, public UITextFieldDelegate, public RequestDelegate {
public:
    static constexpr int32_t kMaxBytes = 16;

    explicit UpdateShowNicknameView(const CGRect& frame);
    static std::shared_ptr<UpdateShowNicknameView> loadFromXib(const CGRect& frame);

    void setUpdateNicknameHandler(std::function<void()> handler) { m_updateNicknameHandler = std::move(handler); }
    void updateNickname();
    void closeUpdateNicknameView();

    void textFieldDidBeginEditing(UITextField& textField) override;
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    const std::shared_ptr<UITextField>& nickname() const { return m_nickname; }
    const std::shared_ptr<UIButton>& duplicationName() const { return m_duplicationName; }
    const std::shared_ptr<UIButton>& confirmButton() const { return m_confirmButton; }

private:
    void awakeFromNib();
    void showWarning(const std::string& text);

    std::shared_ptr<UITextField> m_nickname;
    std::shared_ptr<UIButton> m_duplicationName;
    std::shared_ptr<UIButton> m_confirmButton;
    std::function<void()> m_updateNicknameHandler;
    std::string m_userNickname;
    std::shared_ptr<UpdateShowUserNicknameRequest> m_request;
};
