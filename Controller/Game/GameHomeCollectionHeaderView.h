#pragma once

#include "platform/ui/UICollectionReusableView.h"
#include "platform/ui/UIControl.h"

#include <memory>

class CustomPageControl;
class Game;
class HyAd;
class SimpleCarousel;
class Timer;
class UIButton;

// The games home's first header: a carousel of today's recommended game
// (slot 0) and the carousel ad (slot 1) with page dots over its lower right
// corner, and the row of four entry buttons (categories 2120, ranks 2121,
// gifts 2122, must-play 2123 in their tags). With both slots filled the
// carousel steps every five seconds, also while the home scrolls, but not
// while the user drags it. Main thread.
class GameHomeCollectionHeaderView : public UICollectionReusableView {
public:
    static constexpr long kClassifyTag = 2120;
    static constexpr long kTopTag = 2121;
    static constexpr long kGiftTag = 2122;
    static constexpr long kPayTag = 2123;
    static constexpr double kStepInterval = 5;

    // 125 scaled for the carousel and 94 for the buttons.
    static CGFloat height();

    GameHomeCollectionHeaderView();
    ~GameHomeCollectionHeaderView() override;

    // Gives the carousel its count, slot views and slot-change action; the
    // home gives the tap action.
    void iniCarousel();
    void boutiqueGame_hy(const std::shared_ptr<Game>& game, const std::shared_ptr<HyAd>& ad);
    void reloadData();
    // Binds `action` to touch-up-inside of the four buttons, in place of
    // the target's earlier binding.
    void aTarget_action(const void* target, UIControl::Action action);

    void startScrolling();
    void stopScrolling();
    void scrollStep();

    const std::shared_ptr<SimpleCarousel>& carousel() const { return m_carousel; }
    const std::shared_ptr<CustomPageControl>& pageControl();
    const std::shared_ptr<UIButton>& classify() const { return m_classify; }
    const std::shared_ptr<UIButton>& top() const { return m_top; }
    const std::shared_ptr<UIButton>& gift() const { return m_gift; }
    const std::shared_ptr<UIButton>& pay() const { return m_pay; }
    const std::shared_ptr<Timer>& scrollTimer() const { return m_scrollTimer; }
    long dataCount() const { return m_dataCount; }

    void layoutSubviews() override;

private:
    std::shared_ptr<UIView> slotView(long index) const;
    std::shared_ptr<UIButton> makeEntryButton(long tag, const char* image, const char* title);
    static void stackImageOverTitle(UIButton& button);

    std::shared_ptr<SimpleCarousel> m_carousel;
    std::shared_ptr<UIButton> m_classify;
    std::shared_ptr<UIButton> m_top;
    std::shared_ptr<UIButton> m_gift;
    std::shared_ptr<UIButton> m_pay;
    std::shared_ptr<Game> m_boutiqueGame;
    std::shared_ptr<HyAd> m_hyAd;
    long m_dataCount = 0;
    std::shared_ptr<CustomPageControl> m_pageControl;
    std::shared_ptr<Timer> m_scrollTimer;
    CGFloat m_buttonWidth = 0;
};
