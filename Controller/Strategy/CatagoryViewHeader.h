#pragma once

#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class Column;
class UIButton;
class UIImageView;

// The header of one menu in the category menu: the menu's name as a
// button, and, for a menu with sub-menus, an arrow that turns when the
// section unfolds and a flag that marks the unfolded section.
class CatagoryViewHeader : public UIView {
public:
    static constexpr long kLineTag = 123;

    explicit CatagoryViewHeader(const CGRect& frame);

    const std::shared_ptr<UIButton>& openButton() const { return m_openButton; }
    const std::shared_ptr<UIImageView>& selectedFlagImageView() const { return m_selectedFlagImageView; }
    const std::shared_ptr<UIButton>& subChannelFlagButton() const { return m_subChannelFlagButton; }
    bool hasSubColumn() const { return m_hasSubColumn; }
    void setButtonOpenTap(std::function<void(UIButton&)> block) { m_buttonOpenTap = std::move(block); }

    // The section goes into the open button's tag.
    void setIndex_withHasSubCategory(long index, bool hasSubCategory);
    void updateData(const std::shared_ptr<Column>& column);
    const std::shared_ptr<Column>& currentDisplayGame() const { return m_currentGame; }
    void setOpen(bool open) { setOpen_animated(open, false); }
    void setOpen_animated(bool open, bool animated);
    bool open() const;
    void btnOpenTap();

private:
    std::shared_ptr<UIButton> m_openButton;
    std::shared_ptr<UIImageView> m_selectedFlagImageView;
    std::shared_ptr<UIButton> m_subChannelFlagButton;
    std::shared_ptr<Column> m_currentGame;
    bool m_hasSubColumn = false;
    std::function<void(UIButton&)> m_buttonOpenTap;
};
