#pragma once

#include "platform/ui/CGGeometry.h"

#include <memory>
#include <optional>
#include <string>

class HeadPageCell;
class UIView;

// What the banner carousel shows: the number of pages, each page's view,
// picture and badge, and whether the ad mark hides while a page is current.
class HeadPageCellDataSource {
public:
    virtual ~HeadPageCellDataSource() = default;

    virtual long numberOfPageInScrollView(HeadPageCell&) { return 1; }
    // A new view for the page, of page size.
    virtual std::shared_ptr<UIView> pageView_cellForItemAtIndex(HeadPageCell& cell, long index) = 0;
    // The picture of the page, for a page view that is used again.
    virtual std::string pageImageURL_cellForItemAtIndex(HeadPageCell& cell, long index) = 0;
    virtual bool pageAdMark_cellForItemAtIndex(HeadPageCell&, long) { return true; }
    // The page of the item is set up to be seen, in a new page view or in
    // one used again.
    virtual void pageCell_willShowItemAtIndex(HeadPageCell&, long) { }
    // The image resource of the page's badge, or none.
    virtual std::optional<std::string> pageSmallImageURL_cellForItemAtIndex(HeadPageCell& cell, long index) = 0;
};

// The carousel's page size and taps.
class HeadPageCellDelegate {
public:
    virtual ~HeadPageCellDelegate() = default;

    virtual std::optional<CGSize> sizeForPageCell(HeadPageCell&) { return std::nullopt; }
    virtual void pageCell_didSelectAtIndex(HeadPageCell&, long) { }
};
