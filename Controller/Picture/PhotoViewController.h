#pragma once

#include "Controller/Picture/ZRImageZoomableView.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UIScrollViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class Picture;
class SearchPhotosRequest;
class StrategyPicture;
class StrategyPhotosListRequest;
class UIButton;
class UILabel;
class UITextView;

// The full-screen picture viewer: pages sideways through pictures, zooms
// each, shows and hides its title bar and description panel on a tap, and
// saves the shown picture to the photo album. At most three pages (the
// current one and its neighbours) are on the scroll view; the others wait
// for reuse. It shows pictures it is given, or fetches a picture group by
// its id (a strategy group with requestSoucre 3, else a group of the search
// results).
class PhotoViewController : public BaseUIViewController,
                            public UIScrollViewDelegate,
                            public ZRImageZoomableViewDelegate,
                            public RequestDelegate {
public:
    // A picture with its caption, a strategy group's picture, or a plain
    // address (a game screenshot).
    using Item = std::variant<std::shared_ptr<Picture>, std::shared_ptr<StrategyPicture>, std::string>;

    static constexpr const char* kInterfaceFile = "PhotoViewController";
    static constexpr const char* kPageName = "图片大图页";
    static constexpr CGFloat kPullToCloseOffset = -70;
    static constexpr CGFloat kPastLastToClose = 50;

    PhotoViewController(std::vector<std::shared_ptr<Picture>> images, long selectedIndex, std::string title);
    PhotoViewController(std::vector<std::string> addresses, long selectedIndex, std::string title, bool isTapLastPop);
    // Group mode: the pictures of the group are fetched when the view loads.
    PhotoViewController(int32_t imageGrpId, std::string title);
    ~PhotoViewController() override;

    void setRequestSoucre(int32_t source) { m_requestSoucre = source; }
    int32_t requestSoucre() const { return m_requestSoucre; }
    void setBigPicSourceType(int32_t type) { m_bigPicSourceType = type; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void willRotateToInterfaceOrientation_duration(UIInterfaceOrientation orientation, double duration) override;

    void gesturesSwipeLeftAction() override { }
    void gesturesSwipeRightAction() override;

    void toggleThumbnail();
    void tilePages();
    void saveButtonClicked();
    void backButtonClicked();
    void getPhotoRequest();

    long getImageCount() const { return static_cast<long>(m_images.size()); }
    long currentIndex() const { return m_currentIndex; }
    bool isShowingDescription() const { return m_isShowingDescription; }
    // The pages now on the scroll view.
    std::vector<std::shared_ptr<ZRImageZoomableView>> shownPages() const;
    std::shared_ptr<ZRImageZoomableView> pageForIndex(long index) const;
    CGRect frameForPageAtIndex(long index) const;

    const std::shared_ptr<UIScrollView>& imageScrollView() const { return m_imageScrollView; }
    const std::shared_ptr<UIView>& navigationView() const { return m_navigationView; }
    const std::shared_ptr<UIView>& detailView() const { return m_detailView; }
    const std::shared_ptr<UILabel>& countLabel() const { return m_countLabel; }
    const std::shared_ptr<UIButton>& saveButton() const { return m_saveButton; }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UITextView>& detailLabel() const { return m_detailLabel; }

    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewWillBeginDecelerating(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void imageZoomableViewSingleTapped(ZRImageZoomableView& page) override;
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

private:
    PhotoViewController(std::vector<Item> images, long selectedIndex, std::string title);

    long getPreviouIndex() const { return std::max(m_currentIndex - 1, 0L); }
    long getNextIndex() const { return std::min(m_currentIndex + 1, getImageCount() - 1); }
    bool shouldShowPageForIndex(long index) const;
    bool isShowingPageForIndex(long index) const { return pageForIndex(index) != nullptr; }
    std::shared_ptr<ZRImageZoomableView> dequeueRecycledPage();
    void recycleImageViews();
    void setupPageForIndex(long index);
    void showPicture(ZRImageZoomableView& page, long index);
    void setImageScrollViewContentSize();
    void placeDetailView();
    void setCommonStateWithURL(const std::string& address);
    bool closesOnPull(UIScrollView& scrollView);
    std::weak_ptr<PhotoViewController> weakSelf();

    std::vector<Item> m_images;
    long m_initSelectedIndex { 0 };
    long m_currentIndex { -1 };
    std::string m_titleString;
    bool m_isShowingDescription { true };
    bool m_isTapLastPhotoPop { false };
    bool m_isDidPop { false };
    bool m_canPopViewController { true };
    bool m_isFirstLoad { true };
    int32_t m_imageGrpId { 0 };
    int32_t m_requestSoucre { 0 };
    int32_t m_bigPicSourceType { 0 };
    CGFloat m_variableHeight { 20 };
    std::vector<std::shared_ptr<ZRImageZoomableView>> m_recycledPages;
    std::shared_ptr<SearchPhotosRequest> m_searchPhotoRequest;
    std::shared_ptr<StrategyPhotosListRequest> m_photoRequest;
    std::shared_ptr<UIScrollView> m_imageScrollView;
    std::shared_ptr<UIView> m_navigationView;
    std::shared_ptr<UILabel> m_countLabel;
    std::shared_ptr<UIButton> m_saveButton;
    std::shared_ptr<UIView> m_detailView;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UITextView> m_detailLabel;
};
