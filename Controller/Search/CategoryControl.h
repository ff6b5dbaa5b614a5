#pragma once

#include "platform/ui/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CategoryControlDataSource;
class CategoryControlDelegate;
class UIButton;
class UIControl;

// The row of category buttons of the search results screen: a picture over
// each title, the selected one disabled in its own look. A tap selects and
// tells the delegate; the owner can move the selection silently.
class CategoryControl : public UIView {
public:
    static constexpr double kDefaultCellWidth = 80;

    explicit CategoryControl(const CGRect& frame);

    void loadViewWithTitles_withTitleColors_withPictures(const std::vector<std::string>& titles,
        const std::optional<std::vector<std::string>>& colors, const std::vector<std::string>& pictures);
    void loadViewWithTitles_withPictures(const std::vector<std::string>& titles, const std::vector<std::string>& pictures);
    void selectItemWithIndex(long index);
    void setSelectedIndex(long index) { m_selectedIndex = index; }
    long selectedIndex() const { return m_selectedIndex; }
    double widthWithIndex(long index);
    void categoryControlButtonClicked(UIControl& sender);

    std::weak_ptr<CategoryControlDelegate> delegate;
    std::weak_ptr<CategoryControlDataSource> dataSource;
    const std::vector<std::shared_ptr<UIButton>>& buttonArray() const { return m_buttonArray; }

private:
    void setButtonEnabled(long index, bool enabled);

    std::vector<std::shared_ptr<UIButton>> m_buttonArray;
    long m_selectedIndex = -1;
};
