#pragma once

#include "UIHelper/PullCollectionViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegateFlowLayout.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>

class GameList;
class PullCollectionView;
class QGGameHomeRequest;

// The must-play games the server picks, under the name it gives the list
// ("游戏必玩" by default): a pull-to-refresh grid of the games home's cards,
// three to a row, kept for 30 minutes like the home's blocks. Main thread.
class QGBeFunViewController : public BaseUIViewController, public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout,
                              public PullCollectionViewDelegate, public RequestDelegate {
public:
    static constexpr const char* kCacheKey = "qg_game_home_be_fun_list";
    static constexpr const char* kPageName = "游戏/必玩游戏";

    QGBeFunViewController();
    ~QGBeFunViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Open when the internet is reachable or the list is freshly cached;
    // it picks the empty page's tip only.
    bool isDisplay();
    void searchAction();

    long collectionView_numberOfItemsInSection(UICollectionView& collectionView, long section) override;
    std::shared_ptr<UICollectionViewCell> collectionView_cellForItemAtIndexPath(UICollectionView& collectionView,
        const NSIndexPath& indexPath) override;
    CGSize collectionView_layout_sizeForItemAtIndexPath(UICollectionView& collectionView, UICollectionViewFlowLayout& layout,
        const NSIndexPath& indexPath) override;
    void collectionView_didSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;

    void pullCollectionViewDidTriggerRefresh(PullCollectionView& collectionView) override;
    std::string tipMessage() override;
    bool tapPageToRefreshWhenTableIsEmpty() override { return true; }
    bool respondsToSelector(std::string_view selector) const override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    const std::shared_ptr<PullCollectionView>& collectionView() const { return m_collectionView; }
    const std::shared_ptr<QGGameHomeRequest>& listRequest();
    const std::shared_ptr<GameList>& dataItems() const { return m_dataItems; }

private:
    long gameCount() const;
    void finishLoading();

    std::shared_ptr<PullCollectionView> m_collectionView;
    std::shared_ptr<QGGameHomeRequest> m_listRequest;
    std::shared_ptr<GameList> m_dataItems;
};
