#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIScrollViewDelegate.h"

#include <memory>
#include <set>
#include <string>

class UIGestureRecognizer;
class UIImageView;
class ZRImageGalleryThumbnailScrollView;

class ZRImageGalleryThumbnailScrollViewDatasource : public virtual NSObjectProtocol {
public:
    virtual long numberOfImagesInThumbnailScrollView(ZRImageGalleryThumbnailScrollView&) = 0;
    virtual std::string thumbnailScrollView_imageNameAtInex(ZRImageGalleryThumbnailScrollView&, long) { return {}; }
    virtual std::string thumbnailScrollView_imageUrlAtIndex(ZRImageGalleryThumbnailScrollView&, long) { return {}; }
};

class ZRImageGalleryThumbnailScrollViewDelegate : public virtual NSObjectProtocol {
public:
    virtual void thumbnailScrollView_imageSelectedAtIndex(ZRImageGalleryThumbnailScrollView&, long) { }
};

// A sideways strip of picture thumbnails with captions, 85 points wide and
// 10 apart, whose views are recycled as they leave the visible range (two
// on either side); a tap tells the selection delegate which picture and
// centres it. Each thumbnail loads its picture over "placeholder-logo".
class ZRImageGalleryThumbnailScrollView : public UIScrollView, public UIScrollViewDelegate {
public:
    static constexpr double kThumbnailWidth = 85;
    static constexpr double kThumbnailStep = 95;
    static constexpr double kCaptionHeight = 21;
    static constexpr long kTagBase = 10000;
    static constexpr long kFreeTag = -1;

    explicit ZRImageGalleryThumbnailScrollView(const CGRect& frame = CGRectZero);
    ~ZRImageGalleryThumbnailScrollView() override;

    void setDatasource(std::weak_ptr<ZRImageGalleryThumbnailScrollViewDatasource> datasource);
    void setSelectionDelegate(std::weak_ptr<ZRImageGalleryThumbnailScrollViewDelegate> delegate) { m_selectionDelegate = std::move(delegate); }
    void scrollToIndex(long index);
    void handleTap(UIGestureRecognizer& recognizer);
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    static long tagForIndex(long index) { return kTagBase + index; }
    static long indexForTag(long tag) { return tag - kTagBase; }
    CGRect frameForImageViewAtIndex(long index) const;
    long getFirstVisibleIndex() const;
    long getLastVisibleIndex() const;
    bool isShowingPageForIndex(long index);
    // How many thumbnails were set up since the strip was made (tests).
    long setupCount() const { return m_setupCount; }

private:
    long getImageCount() const;
    void setPages();
    void recycleImageViews();
    std::shared_ptr<UIImageView> dequeueRecycledPage();
    void setupPageForIndex(long index);

    std::weak_ptr<ZRImageGalleryThumbnailScrollViewDatasource> m_datasource;
    std::weak_ptr<ZRImageGalleryThumbnailScrollViewDelegate> m_selectionDelegate;
    std::set<std::shared_ptr<UIImageView>> m_recycled;
    long m_oldFirstIndex = -1;
    long m_oldLastIndex = -1;
    long m_setupCount = 0;
};
