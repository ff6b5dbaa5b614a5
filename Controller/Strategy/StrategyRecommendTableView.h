/*
 * Declares a zone list that also feeds and answers its own carousel. The base class's handlers
 * bring in the list, marks and ads, the table methods turn them into two sections, and the
 * NewsPageCell methods serve the pages from the same picture array. Table rows and carousel pages
 * are both found by index, so a change to either array needs a reload before the indexes match
 * again.
 */
#pragma once

#include "Controller/News/NewsPageCell.h"
#include "Controller/Strategy/StrategyBaseTableView.h"
#include "Controller/Strategy/StrategyListOverlay.h"

// "推荐": a carousel of pictures and ads over the recommended zones, the
// subscribed zones with new content first.
class StrategyRecommendTableView : public StrategyBaseTableView, public NewsPageCellDataSource, public NewsPageCellDelegate {
public:
    explicit StrategyRecommendTableView(const CGRect& frame);

    void clearMemory() override;
    // Puts the ads into the picture array without reloading the table.
    void hyData(const HYRequester::Ads& ads);

    long numberOfSectionsInTableView(UITableView&) override { return 2; }
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    long numberOfPageInScrollView(NewsPageCell& cell) override;
    std::shared_ptr<UIView> pageView_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    std::string pageTitle_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    std::string pageImageURL_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    std::optional<std::string> pageSmallImageURL_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    CGSize sizeForPageCell(NewsPageCell& cell) override;
    void pageCell_didSelectAtIndex(NewsPageCell& cell, long index) override;
    bool respondsToSelector(std::string_view selector) const override;

    const std::vector<std::shared_ptr<ModelBase>>& bigPicArray() const { return m_bigPicArray; }
    const Zones& strategyArray() const { return m_strategyArray; }
    StrategyListOverlay& overlay() { return m_overlay; }

protected:
    void handleRequestSuccessed(const std::shared_ptr<StrategyListAnswer>& answer) override;
    void handleGiftRequestSuccessed(const Value& gifts) override;
    void handleLiveRequestSuccessed(const Value& lives) override;
    void handleHyAdRequestSuccessed(const std::optional<HYRequester::Ads>& ads) override;
    void handleRequestFailed(int32_t errorCode) override;

private:
    // Null when the index is outside the picture array.
    std::shared_ptr<ModelBase> itemAt(long index) const;
    static std::string pictureAddressOf(const ModelBase& item);

    // Pictures and ads of different classes in page order, told apart by dynamic casts.
    std::vector<std::shared_ptr<ModelBase>> m_bigPicArray;
    Zones m_strategyArray;
    // Null until the carousel row is first asked for, so check it before stopping the scrolling.
    std::shared_ptr<NewsPageCell> m_pageCell;
    // Shown and moved while zone rows are built, and removed by clearMemory.
    StrategyListOverlay m_overlay;
};
