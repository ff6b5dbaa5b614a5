#pragma once

#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIButton;

// A 35-point bar of equal title buttons, one per list (tagged 99 plus its
// place). The chosen list's button is large, orange and disabled; a
// "找游戏" button at place 3 toggles instead, for a filter panel. The owner
// decides what a choice does through a block.
class SSHeadView : public UIView {
public:
    static constexpr long kTagBase = 99;
    static constexpr long kToggleIndex = 3;

    explicit SSHeadView(const CGRect& frame);

    void loadButtonTitles(const std::vector<std::string>& titles);
    void selectIndex_animated(long index, bool animated);
    void buttonClick(UIButton& button);

    long systemIndex() const { return m_systemIndex; }
    UIButton* zhaoButton() const { return m_zhaoButton; }
    UIButton* buttonAtIndex(long index);
    std::function<void(UIButton& pressed)> gameSystemButtonPressedBlock;

private:
    void finishSelection(UIButton* target, long index);

    UIButton* m_zhaoButton = nullptr;
    long m_systemIndex = 0;
};
