#pragma once

#include "platform/ui/UIButton.h"

#include <memory>
#include <string>

class UIImageView;
class UILabel;

// One game of the TOP10 strip: its icon with rounded corners over its
// name, always 72 x 116 whatever frame it is made with.
class TopButton : public UIButton {
public:
    static constexpr double kWidth = 72;
    static constexpr double kHeight = 116;

    explicit TopButton(const CGRect& ignoredFrame = {});

    // The name, on a second line when it is wider than the icon.
    void setName(const std::string& name);

    const std::shared_ptr<UIImageView>& icoImage() const { return m_icoImage; }
    const std::shared_ptr<UILabel>& nameTitleLabel() const { return m_nameTitleLabel; }

private:
    void initButton();

    std::shared_ptr<UIImageView> m_icoImage;
    std::shared_ptr<UILabel> m_nameTitleLabel;
};
