#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

enum class UIButtonType : long {
    Custom = 0,
    System = 1,
    DetailDisclosure = 2,
    InfoLight = 3,
    InfoDark = 4,
    ContactAdd = 5,
    RoundedRect = System,
};

// A control with a title, an image and a background image per state. Values
// not set for the current state fall back to the normal state's. The
// background image fills the bounds; the image and the title sit side by
// side, image first, inside the bounds less contentEdgeInsets, placed as a
// group by the content alignments. Each of the two is placed as if the group
// were laid out in that rectangle less its own edge insets (with centred
// content a title inset of 10 on the left moves the title 5 to the right, as
// on the platform; a title that no longer fits is shortened).
//
// Custom buttons have white titles and darken their images while highlighted
// (adjustsImageWhenHighlighted) and fade them while disabled; system buttons
// draw their titles in the tint colour, faded while highlighted and grey
// while disabled.
class UIButton : public UIControl {
public:
    static std::shared_ptr<UIButton> buttonWithType(UIButtonType type);

    UIButton();
    explicit UIButton(const CGRect& frame);

    UIButtonType buttonType() const { return m_type; }

    void setTitle_forState(const std::optional<std::string>& title, unsigned state);
    std::optional<std::string> titleForState(unsigned state) const;
    void setTitleColor_forState(const std::optional<UIColor>& color, unsigned state);
    std::optional<UIColor> titleColorForState(unsigned state) const;
    void setTitleShadowColor_forState(const std::optional<UIColor>& color, unsigned state);
    std::optional<UIColor> titleShadowColorForState(unsigned state) const;
    void setImage_forState(const std::shared_ptr<UIImage>& image, unsigned state);
    std::shared_ptr<UIImage> imageForState(unsigned state) const;
    void setBackgroundImage_forState(const std::shared_ptr<UIImage>& image, unsigned state);
    std::shared_ptr<UIImage> backgroundImageForState(unsigned state) const;
    void setAttributedTitle_forState(const std::optional<NSAttributedString>& title, unsigned state);
    std::optional<NSAttributedString> attributedTitleForState(unsigned state) const;

    std::optional<std::string> currentTitle() const { return titleForState(state()); }
    UIColor currentTitleColor() const;
    std::shared_ptr<UIImage> currentImage() const { return imageForState(state()); }
    std::shared_ptr<UIImage> currentBackgroundImage() const { return backgroundImageForState(state()); }
    std::optional<NSAttributedString> currentAttributedTitle() const { return attributedTitleForState(state()); }

    // The subviews showing title and image; made with the button.
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIImageView>& imageView() const { return m_imageView; }

    UIEdgeInsets contentEdgeInsets() const { return m_contentEdgeInsets; }
    void setContentEdgeInsets(const UIEdgeInsets& insets);
    UIEdgeInsets titleEdgeInsets() const { return m_titleEdgeInsets; }
    void setTitleEdgeInsets(const UIEdgeInsets& insets);
    UIEdgeInsets imageEdgeInsets() const { return m_imageEdgeInsets; }
    void setImageEdgeInsets(const UIEdgeInsets& insets);
    bool adjustsImageWhenHighlighted() const { return m_adjustsImageWhenHighlighted; }
    void setAdjustsImageWhenHighlighted(bool adjusts);
    bool adjustsImageWhenDisabled() const { return m_adjustsImageWhenDisabled; }
    void setAdjustsImageWhenDisabled(bool adjusts);

    virtual CGRect backgroundRectForBounds(const CGRect& bounds) const;
    virtual CGRect contentRectForBounds(const CGRect& bounds) const;
    virtual CGRect titleRectForContentRect(const CGRect& contentRect) const;
    virtual CGRect imageRectForContentRect(const CGRect& contentRect) const;

    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;
    void tintColorDidChange() override;

protected:
    void stateDidChange() override;

private:
    struct StateValues {
        std::optional<std::string> title;
        std::optional<UIColor> titleColor;
        std::optional<UIColor> titleShadowColor;
        std::shared_ptr<UIImage> image;
        std::shared_ptr<UIImage> backgroundImage;
        std::optional<NSAttributedString> attributedTitle;
    };

    template<typename Getter>
    auto valueForState(unsigned state, Getter getter) const -> decltype(getter(StateValues {}));
    CGSize titleSize(CGFloat availableWidth) const;
    CGSize imageSize() const;
    CGFloat titleWidthIn(const CGRect& rect) const;
    // Where the image-and-title group of `groupWidth` starts in `rect`.
    CGFloat groupOrigin(const CGRect& rect, CGFloat groupWidth) const;
    std::shared_ptr<UIImage> adjustedImage(const std::shared_ptr<UIImage>& image, bool ownHighlightedImage) const;
    void updateContent();

    UIButtonType m_type { UIButtonType::Custom };
    std::map<unsigned, StateValues> m_values;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIImageView> m_imageView;
    UIEdgeInsets m_contentEdgeInsets;
    UIEdgeInsets m_titleEdgeInsets;
    UIEdgeInsets m_imageEdgeInsets;
    bool m_adjustsImageWhenHighlighted { true };
    bool m_adjustsImageWhenDisabled { true };
};
