#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <vector>

class CustomPageControl;
class HyAd;
class JumboStatusView;
class QGSecondView;
class Timer;
class UIImageView;
class UIScrollView;

// The games index's table header: a paged strip of the topics' pictures
// (the ad among them) that moves on by itself every five seconds, its page
// dots, a retry area laid over it after a failure, and the bar of four
// entry buttons (tags 49339 new-game grades, 32423 ranks, 43521 categories,
// 53213 daily picks; the retry area is 88366). A tapped topic opens its
// screen while the index is the top screen. Main thread.
class GameIndexHeadView : public UIView, public UIScrollViewDelegate {
public:
    static constexpr long kGradeTag = 49339;
    static constexpr long kTopTag = 32423;
    static constexpr long kClassifyTag = 43521;
    static constexpr long kDailyTag = 53213;
    static constexpr long kRetryTag = 88366;
    static constexpr CGFloat kCarouselHeight = 125;
    static constexpr double kStepInterval = 5;
    static constexpr const char* kAdPosition = "游戏/轮播图广告1位";

    using AdLookup = std::function<std::shared_ptr<HyAd>(const Value& topic)>;
    // Whether the index screen is the top screen; a tap opens nothing else.
    using IndexOnTop = std::function<bool()>;

    static std::shared_ptr<GameIndexHeadView> create(const CGRect& frame, const void* target, UIControl::Action action);
    GameIndexHeadView(const CGRect& frame, const void* target, UIControl::Action action);
    ~GameIndexHeadView() override;

    void setDataItems(const Array& topics) { m_dataItems = topics; }
    void setAdLookup(AdLookup lookup) { m_adLookup = std::move(lookup); }
    void setIndexOnTop(IndexOnTop indexOnTop) { m_indexOnTop = std::move(indexOnTop); }
    void reloadData();
    // The retry area, blank, over the carousel.
    void error();
    // The retry area loading.
    void loading();
    void startScrolling();
    void stopScrolling();
    void scrollStep();
    long currentIndex() const;
    // Opens what topic `index` leads to.
    void didSelectItemAtIndex(long index);

    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidEndDragging_willDecelerate(UIScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) override;

    const Array& dataItems() const { return m_dataItems; }
    const std::shared_ptr<UIScrollView>& carouselView() const { return m_carouselView; }
    const std::vector<std::shared_ptr<UIImageView>>& pages() const { return m_pages; }
    const std::shared_ptr<CustomPageControl>& pageControl() const { return m_pageControl; }
    const std::shared_ptr<JumboStatusView>& statusView() const { return m_statusView; }
    const std::shared_ptr<UIImageView>& placeholderView() const { return m_placeholderView; }
    const std::shared_ptr<QGSecondView>& secondView() const { return m_secondView; }
    const std::vector<std::shared_ptr<UIView>>& buttons() const { return m_buttons; }
    const std::shared_ptr<Timer>& scrollTimer() const { return m_scrollTimer; }

    void drawRect(const CGRect& rect) override;

private:
    void iniButtonFrame_iconImage_addTarget_action_tag(const CGRect& frame, const char* image, const void* target, UIControl::Action action,
        long tag);
    std::shared_ptr<UIImageView> pageForItem(long index);
    void showPage(long index);

    Array m_dataItems;
    AdLookup m_adLookup;
    IndexOnTop m_indexOnTop;
    std::shared_ptr<Timer> m_scrollTimer;
    std::shared_ptr<CustomPageControl> m_pageControl;
    std::shared_ptr<JumboStatusView> m_statusView;
    std::shared_ptr<QGSecondView> m_secondView;
    std::shared_ptr<UIImageView> m_placeholderView;
    std::shared_ptr<UIScrollView> m_carouselView;
    std::vector<std::shared_ptr<UIImageView>> m_pages;
    std::vector<std::shared_ptr<UIView>> m_buttons;
};
