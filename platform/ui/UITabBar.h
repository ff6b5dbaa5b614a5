#pragma once

#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIButton;
class UIImage;

// The bar at the bottom of a tab bar controller: one button per tab, titled
// after its controller, side by side over the bar's width, the selected one
// in the tint colour. Screens often lay their own bar over it or remove its
// buttons; the bar then only draws its background (the bar tint colour, or
// a near-white or near-black default by style, a little transparent while
// translucent, and a hairline along the top) or its background image.
class UITabBar : public UIView {
public:
    static constexpr CGFloat kHeight = 49;

    UITabBar();
    explicit UITabBar(const CGRect& frame);

    UIBarStyle barStyle() const { return m_barStyle; }
    void setBarStyle(UIBarStyle style);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);
    const std::optional<UIColor>& barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const std::optional<UIColor>& color);
    const std::shared_ptr<UIImage>& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const std::shared_ptr<UIImage>& image);

    // Called by the tab bar controller: the buttons' titles, the selected
    // one, and what a tap on a button does.
    void setItemTitles(const std::vector<std::string>& titles);
    void setSelectedItemIndex(long index);
    void setItemTapHandler(std::function<void(long index)> handler) { m_tapHandler = std::move(handler); }
    const std::vector<std::shared_ptr<UIButton>>& itemButtons() const { return m_buttons; }

    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;

private:
    UIBarStyle m_barStyle { UIBarStyle::Default };
    bool m_translucent { true };
    std::optional<UIColor> m_barTintColor;
    std::shared_ptr<UIImage> m_backgroundImage;
    std::vector<std::shared_ptr<UIButton>> m_buttons;
    std::function<void(long index)> m_tapHandler;
};
