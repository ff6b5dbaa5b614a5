#pragma once

#include "platform/ui/UITextView.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class ModelBase;
class UIButton;
class UIImageView;
class UILabel;
class UITextView;

// The editor of a post for Sina Weibo or Tencent Weibo: the item's title
// and picture, the user's nickname on the platform, a fixed promotional
// text and the user's own words within the platform's length, published
// with the item's link and picture through the share service.
class ShareViewController : public BaseUIViewController, public UITextViewDelegate {
public:
    static constexpr const char* kPlaceholder = "输入您要补充的话吧！";
    // The platform's length in GB18030 bytes (two per Chinese character).
    static constexpr int32_t kMaxBytes = 300;
    // Titles longer than this many bytes are cut.
    static constexpr int64_t kTitleBytes = 30;

    ShareViewController();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    std::optional<std::string> titleString() const;
    void shareDataType();
    std::string shareContent(const std::string& title) const;
    void updateCountLabel();
    void textViewDidChange(UITextView& textView) override;
    void getUserInfor(int32_t platform);
    void backTo();
    void sendVideoToShare();

    int32_t shareTypeAu() const { return m_shareTypeAu; }
    void setShareTypeAu(int32_t platform) { m_shareTypeAu = platform; }
    int32_t type() const { return m_type; }
    void setType(int32_t type) { m_type = type; }
    void setShareData(std::shared_ptr<ModelBase> item) { m_shareData = std::move(item); }
    void setShareURL(std::string address) { m_shareURL = std::move(address); }
    void setPopViewController(std::function<void(const void*)> block) { m_popViewController = std::move(block); }

    const std::string& descriptions() const { return m_descriptions; }
    const std::string& imageUrl() const { return m_imageUrl; }
    const std::string& imagePath() const { return m_imagePath; }
    bool isSend() const { return m_isSend; }
    const std::shared_ptr<UITextView>& titleText() const { return m_titleText; }
    const std::shared_ptr<UITextView>& textViews() const { return m_textViews; }
    const std::shared_ptr<UILabel>& rightLabel() const { return m_rightLabel; }
    const std::shared_ptr<UIImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<UILabel>& userInforLabel() const { return m_userInforLabel; }
    const std::shared_ptr<UILabel>& warnString() const { return m_warnString; }
    const std::shared_ptr<UIButton>& highLight() const { return m_highLight; }
    const std::shared_ptr<UIImageView>& playMark() const { return m_playMark; }

private:
    void choosePicture();
    // Tells the opener, then pops the editor when asked.
    void closeEditor(bool popScreen);

    int32_t m_shareTypeAu = 0;
    int32_t m_type = 0;
    std::shared_ptr<ModelBase> m_shareData;
    std::string m_shareURL;
    std::function<void(const void*)> m_popViewController;
    std::string m_descriptions;
    std::string m_imageUrl;
    std::string m_imagePath;
    bool m_isSend = false;
    // The text view has had a text since the user's first change.
    bool m_hasUserText = false;
    std::shared_ptr<UITextView> m_titleText;
    std::shared_ptr<UITextView> m_textViews;
    std::shared_ptr<UILabel> m_rightLabel;
    std::shared_ptr<UIImageView> m_imageView;
    std::shared_ptr<UILabel> m_userInforLabel;
    std::shared_ptr<UILabel> m_warnString;
    std::shared_ptr<UIButton> m_highLight;
    std::shared_ptr<UIImageView> m_playMark;
};
