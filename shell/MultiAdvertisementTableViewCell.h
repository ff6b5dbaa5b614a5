#pragma once

#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/AdCardContent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ModelBase;
class Timer;
class UIPageControl;
class UIScrollView;
class VideoCommentADInfoView;

// The first row of the video screens' comment lists: a paged strip of
// promotion cards (activity, PC game, strategy zone, mobile game, a game's
// gifts) with a page control, paging by itself every 5 seconds while no
// finger is on it, and two buttons per card whose taps the owner handles.
//
// What a card shows depends on the item's kind. Strategy zones are known
// here; the features whose records the cards show register a filler for
// them (registerCardFiller) when they start: the first filler that answers
// for an item fills its card, and an item no one answers for shows an empty
// card.
class MultiAdvertisementTableViewCell : public UITableViewCell, public UIScrollViewDelegate {
public:
    using Item = std::shared_ptr<ModelBase>;
    using CardFiller = std::function<std::optional<AdCardContent>(const Item& item)>;
    static constexpr double kAutoScrollInterval = 5;
    static constexpr double kPageDuration = 0.3;
    static constexpr long kCardTagBase = 100;

    MultiAdvertisementTableViewCell();
    static std::shared_ptr<MultiAdvertisementTableViewCell> loadFromXib();
    ~MultiAdvertisementTableViewCell() override;

    static void registerCardFiller(CardFiller filler);
    static void removeAllCardFillers();
    // A size in bytes as the game cards show it: "%.0f B", "%.2f KB" from
    // 100 bytes, "%.2f M" from 1048576 bytes.
    static std::string sizeText(int64_t bytes);
    // What a card shows for an item: a zone's, or the first registered
    // filler's answer.
    static std::optional<AdCardContent> cardContentOf(const Item& item);

    void updateAdvertisementArray(const std::vector<Item>& items);
    void setAdvertisementData_toView(const Item& item, const std::shared_ptr<UIView>& view);
    void cellLeftButtonPressed();
    void cellRightButtonPressed();
    void pageControlValueChanged();
    void autoScroll();
    void startAutoScroll();
    void stopAutoScroll();
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void layoutSubviews() override;

    void setDidTapLeftButton(std::function<void(const Item&)> block) { m_didTapLeftButton = std::move(block); }
    void setDidTapRightButton(std::function<void(const Item&, const std::shared_ptr<UIView>&)> block) { m_didTapRightButton = std::move(block); }
    const std::shared_ptr<UIPageControl>& pageControl() const { return m_pageControl; }
    const std::shared_ptr<UIScrollView>& scrollView() const { return m_scrollView; }
    const std::vector<Item>& advertisementArray() const { return m_advertisementArray; }
    bool isAutoScrolling() const { return m_autoScrollTimer != nullptr; }

private:
    Item currentItem() const;
    std::shared_ptr<UIView> currentCard() const;

    std::function<void(const Item&)> m_didTapLeftButton;
    std::function<void(const Item&, const std::shared_ptr<UIView>&)> m_didTapRightButton;
    std::shared_ptr<UIPageControl> m_pageControl;
    std::shared_ptr<UIScrollView> m_scrollView;
    std::vector<Item> m_advertisementArray;
    std::vector<std::shared_ptr<VideoCommentADInfoView>> m_cards;
    std::shared_ptr<Timer> m_autoScrollTimer;
};
