/*
 * Builds a row of picture buttons and marks the selected one by disabling it. A button's tag, its
 * place in m_buttonArray and the index given to the data source and delegate are the same number,
 * which ties taps and selection together. The selected index outlives a reload, which applies it
 * to the new buttons. setSelectedIndex changes only the number, so it shows at the next load,
 * while selectItemWithIndex also updates the buttons at once.
 */
#include "Controller/Search/CategoryControl.h"

#include "Controller/Search/CategoryControlDataSource.h"
#include "Controller/Search/CategoryControlDelegate.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr const char* kTitleColor = "#7e7e7e";
constexpr double kButtonWidth = 70;
constexpr double kButtonHeight = 60;

} // namespace

CategoryControl::CategoryControl(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::whiteColor());
}

double CategoryControl::widthWithIndex(long index)
{
    // The source is asked while the row is being built, so it must be set before loading; without
    // one each cell is 80 wide.
    auto source = dataSource.lock();
    return source ? source->widthForCategoryControlCell_cellForItemAtIndex(*this, index) : kDefaultCellWidth;
}

void CategoryControl::loadViewWithTitles_withPictures(const std::vector<std::string>& titles, const std::vector<std::string>& pictures)
{
    loadViewWithTitles_withTitleColors_withPictures(titles, std::nullopt, pictures);
}

void CategoryControl::loadViewWithTitles_withTitleColors_withPictures(const std::vector<std::string>& titles,
    const std::optional<std::vector<std::string>>& colors, const std::vector<std::string>& pictures)
{
    // Removing a view changes the list of subviews, so the loop runs over a copy.
    for (const auto& view : std::vector<std::shared_ptr<UIView>>(subviews()))
        view->removeFromSuperview();
    m_buttonArray.clear();
    double height = bounds().size.height;
    float x = 0;
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    // The pictures decide how many cells there are. A missing title becomes empty, a missing
    // colour becomes the default grey, and surplus titles or colours are ignored.
    for (size_t i = 0; i < pictures.size(); ++i) {
        long index = static_cast<long>(i);
        double width = widthWithIndex(index);
        auto container = std::make_shared<UIView>(CGRectMake(x, 0, width, height));
        container->setBackgroundColor(UIColor::clearColor());
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        // The button is centred in its cell: in a cell 80 wide it starts at 5. A cell narrower
        // than 70 gives a negative start, so the button sticks out on both sides.
        button->setFrame(CGRectMake((width - kButtonWidth) / 2, (height - kButtonHeight) / 2, kButtonWidth, kButtonHeight));
        std::string title = i < titles.size() ? titles[i] : std::string();
        UIColor selected = colorWithHex(colors && i < colors->size() ? (*colors)[i] : kTitleColor);
        for (unsigned state : { UIControlStateNormal, UIControlStateHighlighted, UIControlStateSelected, UIControlStateDisabled })
            button->setTitle_forState(title, state);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        button->setTitleColor_forState(colorWithHex(kTitleColor), UIControlStateNormal);
        for (unsigned state : { UIControlStateHighlighted, UIControlStateSelected, UIControlStateDisabled })
            button->setTitleColor_forState(selected, state);
        button->setImage_forState(UIImage::imageNamed(pictures[i] + "_default"), UIControlStateNormal);
        for (unsigned state : { UIControlStateDisabled, UIControlStateHighlighted, UIControlStateSelected })
            button->setImage_forState(UIImage::imageNamed(pictures[i] + "_highlight"), state);
        button->setTitleEdgeInsets(UIEdgeInsetsMake(50, -80, 0, 0));
        // The insets leave the picture 39 x 40 at the top of the 70 x 60 button: 15.5 off each
        // side and 20 off the bottom, where the title goes.
        button->setImageEdgeInsets(UIEdgeInsetsMake(0, (kButtonWidth - 39) / 2, kButtonHeight - 40, (kButtonWidth - 39) / 2));
        button->setTag(index);
        // This view owns the button through its container, so a strong pointer in the action would
        // form a cycle and keep the control alive.
        button->addTarget_action_forControlEvents(this, [weakSelf](UIControl& sender) {
            if (auto self = weakSelf.lock())
                static_cast<CategoryControl&>(*self).categoryControlButtonClicked(sender);
        }, UIControlEventTouchUpInside);
        button->setEnabled(index != m_selectedIndex);
        container->addSubview(button);
        m_buttonArray.push_back(button);
        addSubview(container);
        x += static_cast<float>(width);
    }
    // Half a point is one pixel on a screen of scale 2.
    double lineHeight = UIScreen::mainScreen().scale() >= 2 ? 0.5 : 1;
    auto line = std::make_shared<UIView>(CGRectMake(0, height - lineHeight, bounds().size.width, lineHeight));
    line->setBackgroundColor(colorWithHex("#cac8bf"));
    addSubview(line);
    bringSubviewToFront(line.get());
}

void CategoryControl::setButtonEnabled(long index, bool enabled)
{
    // An index outside the buttons names no button.
    if (index >= 0 && index < static_cast<long>(m_buttonArray.size()))
        m_buttonArray[static_cast<size_t>(index)]->setEnabled(enabled);
}

void CategoryControl::selectItemWithIndex(long index)
{
    // The old button is enabled first, so selecting the same index again still ends with it
    // disabled. An index outside the row, such as -1, leaves no button selected.
    setButtonEnabled(m_selectedIndex, true);
    m_selectedIndex = index;
    setButtonEnabled(index, false);
}

void CategoryControl::categoryControlButtonClicked(UIControl& sender)
{
    sender.setEnabled(false);
    setButtonEnabled(m_selectedIndex, true);
    // The index is stored before the delegate is told, so a listener that reads selectedIndex gets
    // the new one.
    m_selectedIndex = sender.tag();
    if (auto listener = delegate.lock())
        listener->categoryControlCell_didSelectAtIndex(*this, m_selectedIndex);
}
