#pragma once

#include "Controller/Video/ClassificationViewDataSource.h"
#include "Controller/Video/ClassificationViewDelegate.h"
#include "Controller/Video/HotViewController.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <memory>

class ClassificationView;
class LiveViewController;

// A video tab: a title switch between the videos ("视频") and the live
// streams ("直播"), each half a screen of its own made on first use. The
// chosen half is kept for the next launch.
class VideoViewController : public BaseUIViewController,
                            public ClassificationViewDataSource,
                            public ClassificationViewDelegate,
                            public ColumnControlDidSelectedFinishedDelegate,
                            public AppLifeCycleRefreshing {
public:
    static constexpr const char* selectedTabKey = "defaultVideoTabbarSelected+1234";

    VideoViewController();
    ~VideoViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    double widthForClassificationCell_cellForItemAtIndex(ClassificationView& selector, long index) override;
    void classificationCell_didSelectAtIndex(ClassificationView& selector, long index) override;
    void columnControlDidSelectedFinished() override;
    void refreshAfterEnterForeground() override;
    void clearMemory() override;
    void searchButtonTapped();
    // The personal button is shown but leads nowhere from this tab.
    void personalButtonTapped() { }

    long tabSelectedIndex() const { return m_tabSelectedIndex; }
    const std::shared_ptr<ClassificationView>& classificationView() const { return m_classificationView; }
    const std::shared_ptr<HotViewController>& hotViewController();
    const std::shared_ptr<LiveViewController>& liveViewController();

private:
    std::shared_ptr<VideoViewController> self();
    std::shared_ptr<UIViewController> half(long index);
    void showHalf(long index);
    void setRightBarButtons();

    std::shared_ptr<ClassificationView> m_classificationView;
    std::shared_ptr<HotViewController> m_hotViewController;
    std::shared_ptr<LiveViewController> m_liveViewController;
    long m_tabSelectedIndex = 0;
};
