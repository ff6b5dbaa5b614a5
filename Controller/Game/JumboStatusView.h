#pragma once

#include "platform/ui/UIControl.h"

#include <memory>
#include <optional>
#include <string>

class UIImageView;
class UILabel;

// The large state panel of the game screens: a picture above a wrapped tip,
// shown in place of content while it loads, when it is empty and when it
// failed; a tap on it is the owner's retry. States: 0 none (nothing shown),
// 1 failed, 2 loading (the loading frames), 3 empty; any other value shows
// nothing either.
class JumboStatusView : public UIControl {
public:
    static constexpr long kNone = 0;
    static constexpr long kFailed = 1;
    static constexpr long kLoading = 2;
    static constexpr long kEmpty = 3;
    static constexpr const char* kFailedTip = "加载失败，点击这里重新试试";
    static constexpr const char* kLoadingTip = "内容获取中……";
    static constexpr const char* kEmptyTip = "内容暂时为空，敬请期待～";

    explicit JumboStatusView(const CGRect& frame = CGRectZero);

    long dataState() const { return m_dataState; }
    // The tip, then the state; states 1 to 3 replace an empty tip by their
    // own.
    void setViewState_withTip(long state, const std::optional<std::string>& tip);
    // The same state again changes nothing.
    void setViewState(long state);
    // The frame animation, only in the loading state.
    void startLoading();
    void stopLoading();

    const std::shared_ptr<UILabel>& labelTip();
    const std::shared_ptr<UIImageView>& imageView();
    const std::shared_ptr<UIImageView>& fixedBackground();

    void layoutSubviews() override;

private:
    std::shared_ptr<UILabel> m_labelTip;
    std::shared_ptr<UIImageView> m_imageView;
    std::shared_ptr<UIImageView> m_fixedBackground;
    long m_dataState = kNone;
};
