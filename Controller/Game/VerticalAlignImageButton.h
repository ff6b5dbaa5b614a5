#pragma once

#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class UIImage;
class UIImageView;
class UILabel;

// A button with its picture above its title: the download and strategy
// buttons of the detail page's bottom bar. Green with a white border by
// default; a price can be struck through.
class VerticalAlignImageButton : public UIControl {
public:
    explicit VerticalAlignImageButton(const CGRect& frame);

    // Shows the title at once, whatever the state, and keeps it for it.
    void setTitle_forState(const std::string& title, unsigned state);
    // The state's title; without one: nothing for the normal state, else the
    // normal title or "".
    std::optional<std::string> getTitleForState(unsigned state) const;
    void setImage(const std::shared_ptr<UIImage>& image);
    void setTitleColor(const UIColor& color);
    const UIColor& titleColor() const { return m_titleColor; }
    void setTextFont(const UIFont& font);
    // The text with its part before the first space struck through.
    void setAttributedTitle(const std::string& text);

    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void setFrame(const CGRect& frame) override;
    void layoutSubviews() override;

    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<UIView>& highlightedView() const { return m_highlightedView; }

private:
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIImageView> m_imageView;
    std::shared_ptr<UIView> m_highlightedView;
    UIColor m_titleColor;
    std::map<unsigned, std::string> m_titles;
};
