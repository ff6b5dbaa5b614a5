#pragma once

#include "Controller/Game/GameSystemViewDelegate.h"
#include "platform/ui/UIView.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIButton;
class UIImageView;

// The list selector bar of the game library's list screens: three list
// buttons (tags 0, 1 and 2) and, with type 1, a find-games switch after a
// separator, whose arrow turns over while it is on. The current list's
// button is large and disabled; its press is reported when its 0.5 s
// animation ends, a switch press at once.
class GameSystemView : public UIView {
public:
    static constexpr long kListButtons = 3;
    static constexpr CGFloat kHeight = 35;
    static constexpr double kPressAnimation = 0.5;
    static constexpr double kArrowAnimation = 0.2;

    // The bar as its interface file makes it, its first press on its way.
    static std::shared_ptr<GameSystemView> loadFromXib();
    // An empty bar with a zero frame.
    GameSystemView();

    void awakeFromNib();
    void layoutSubviews() override;

    int32_t selectBtnIndex() const { return m_selectBtnIndex; }
    void setSelectBtnIndex(int32_t index) { m_selectBtnIndex = index; }
    int32_t gameSystemType() const { return m_gameSystemType; }
    void setGameSystemType(int32_t type);
    std::shared_ptr<GameSystemViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<GameSystemViewDelegate> delegate) { m_delegate = std::move(delegate); }

    std::function<std::vector<std::string>(GameSystemView&)> gameTitleArrayBlock;
    std::function<void(UIButton&)> gameSystemButtonPressedBlock;
    std::function<void(UIButton&)> gameSystemZhaoButtonPressedBlock;

    const std::shared_ptr<UIButton>& zhaoGameBtn() const { return m_zhaoGameBtn; }
    const std::shared_ptr<UIButton>& oneBtn() const { return m_buttons[0]; }
    const std::shared_ptr<UIButton>& twoBtn() const { return m_buttons[1]; }
    const std::shared_ptr<UIButton>& threeBtn() const { return m_buttons[2]; }
    const std::shared_ptr<UIView>& zhaoLine() const { return m_zhaoLine; }
    const std::shared_ptr<UIImageView>& zhaoBiaoImg() const { return m_zhaoBiaoImg; }
    const std::vector<std::shared_ptr<UIButton>>& btnsArray() const { return m_btnsArray; }
    const std::vector<std::string>& btnTitleArray() const { return m_btnTitleArray; }

    void gameSystemBtnPressed(UIButton& button);
    void zhaoGameSystemBtnPressed(UIButton& toggle);
    void setBianImgRotation();

private:
    void buildContent();
    void placeForType();
    void enableAllListButtons();
    void reportListPress(UIButton& button);

    int32_t m_selectBtnIndex = 0;
    int32_t m_gameSystemType = 0;
    std::weak_ptr<GameSystemViewDelegate> m_delegate;
    std::array<std::shared_ptr<UIButton>, kListButtons> m_buttons;
    std::shared_ptr<UIButton> m_zhaoGameBtn;
    std::shared_ptr<UIView> m_zhaoLine;
    std::shared_ptr<UIImageView> m_zhaoBiaoImg;
    std::vector<std::shared_ptr<UIButton>> m_btnsArray;
    std::vector<std::string> m_btnTitleArray;
};
