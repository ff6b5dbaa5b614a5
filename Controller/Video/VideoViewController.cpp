/*
 * Switches one screen between a hot half (index 0) and a live half (index 1) by a two-title
 * control placed in the tab bar controller's navigation item. Loading builds the control, restores
 * the stored index and shows that half; each appearance puts the control and buttons back and
 * refreshes the selected half. A selection swaps the views, refreshes the new half and stores the
 * index for the next load. m_tabSelectedIndex decides which half is refreshed, and the halves are
 * created on first use.
 */
#include "Controller/Video/VideoViewController.h"

#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Video/ClassificationView.h"
#include "Controller/Video/LiveViewController.h"
#include "foundation/Utility.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITabBarController.h"

#include <string>

VideoViewController::VideoViewController() = default;

VideoViewController::~VideoViewController() = default;

// shared_from_this needs a shared_ptr that already owns the screen, so neither this nor the getter
// for the hot half may be called from the constructor.
std::shared_ptr<VideoViewController> VideoViewController::self()
{
    return std::static_pointer_cast<VideoViewController>(shared_from_this());
}

const std::shared_ptr<HotViewController>& VideoViewController::hotViewController()
{
    if (!m_hotViewController) {
        m_hotViewController = std::make_shared<HotViewController>();
        // Makes the screen the hot half's delegate, which columnControlDidSelectedFinished below
        // serves.
        m_hotViewController->delegate = std::static_pointer_cast<ColumnControlDidSelectedFinishedDelegate>(self());
        m_hotViewController->view()->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    }
    return m_hotViewController;
}

const std::shared_ptr<LiveViewController>& VideoViewController::liveViewController()
{
    if (!m_liveViewController) {
        m_liveViewController = std::make_shared<LiveViewController>();
        m_liveViewController->view()->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    }
    return m_liveViewController;
}

// Any index other than 1 gives the hot half, so the result is not null for an odd value.
std::shared_ptr<UIViewController> VideoViewController::half(long index)
{
    if (index == 1)
        return liveViewController();
    return hotViewController();
}

void VideoViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor(251 / 255.0, 249 / 255.0, 237 / 255.0, 1));
    view()->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    m_classificationView = std::make_shared<ClassificationView>(CGRectMake(0, 0, 215, 44));
    m_classificationView->setDelegate(std::static_pointer_cast<ClassificationViewDelegate>(self()));
    m_classificationView->setDataSource(std::static_pointer_cast<ClassificationViewDataSource>(self()));
    m_classificationView->loadViewWithTitles_withPic({ "视频", "直播" }, "Arrow_News.png");
    std::string stored = NSUserDefaults::standardUserDefaults()->stringForKey(selectedTabKey).value_or("0");
    // The index is stored as text. Only "1" selects the live half; a missing or unknown value
    // falls back to 0.
    m_tabSelectedIndex = stored == "1" ? 1 : 0;
    m_classificationView->setSelectedIndex(m_tabSelectedIndex);
    showHalf(m_tabSelectedIndex);
}

void VideoViewController::showHalf(long index)
{
    auto shown = half(index);
    // Keeps the half's origin and takes only the size from this view, since the half may have been
    // created at another size.
    CGRect frame = shown->view()->frame();
    frame.size.height = view()->bounds().size.height;
    frame.size.width = view()->bounds().size.width;
    shown->view()->setFrame(frame);
    view()->addSubview(shown->view());
    if (index == 0)
        hotViewController()->viewWillAppearForDataReporter();
    else
        liveViewController()->viewWillAppearForDataReporter();
}

void VideoViewController::setRightBarButtons()
{
    auto* tabs = tabBarController();
    if (!tabs)
        return;
    // The buttons are kept by the tab bar controller's navigation item, not by this screen, so
    // their actions hold the screen weakly and do nothing once it is gone.
    std::weak_ptr<VideoViewController> weakSelf = self();
    auto personal = Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector("nav_personal", "nav_personal_hl",
        CGRectMake(0, 0, 32, 32), [weakSelf] {
            if (auto screen = weakSelf.lock())
                screen->personalButtonTapped();
        });
    auto search = Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector("nav_search", "nav_search_hl", CGRectMake(0, 0, 24, 24),
        [weakSelf] {
            if (auto screen = weakSelf.lock())
                screen->searchButtonTapped();
        });
    tabs->navigationItem()->setRightBarButtonItems({ personal, search });
}

void VideoViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    if (auto* tabs = tabBarController()) {
        // The navigation item belongs to the tab bar controller, so items left there by another
        // tab are cleared before this screen's title and buttons go in.
        tabs->navigationItem()->setLeftBarButtonItem(nullptr);
        tabs->navigationItem()->setRightBarButtonItem(nullptr);
        tabs->navigationItem()->setTitleView(m_classificationView);
    }
    setRightBarButtons();
    // This uses the getter, so the hot half is created here even when the live half is selected.
    hotViewController()->setClassificationView(m_classificationView);
    refreshAfterEnterForeground();
}

double VideoViewController::widthForClassificationCell_cellForItemAtIndex(ClassificationView&, long)
{
    return 70;
}

void VideoViewController::classificationCell_didSelectAtIndex(ClassificationView&, long index)
{
    if (index != 0 && index != 1)
        return;
    // Gives the half to take away: selecting 1 leaves 0, selecting 0 leaves 1.
    long other = 1 - index;
    m_tabSelectedIndex = index;
    // Reads the members instead of the getters, so a half that was never shown is not created just
    // to be removed. The cast gives both branches of the conditional a common type.
    if (auto previous = other == 1 ? m_liveViewController : std::static_pointer_cast<UIViewController>(m_hotViewController))
        previous->view()->removeFromSuperview();
    showHalf(index);
    if (index == 1)
        liveViewController()->refreshAfterEnterForeground();
    else
        hotViewController()->refreshAfterEnterForeground();
    // showHalf reports the appearance of the new half; this reports that the hot one went away, if
    // it was ever made.
    if (other == 0 && m_hotViewController)
        m_hotViewController->viewWillDisappearForDataReporter();
    // Written in the form viewDidLoad reads back: selecting the live half stores "1".
    NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(std::to_string(index)), selectedTabKey);
}

void VideoViewController::columnControlDidSelectedFinished()
{
    setRightBarButtons();
}

void VideoViewController::refreshAfterEnterForeground()
{
    if (m_tabSelectedIndex == 1)
        liveViewController()->refreshAfterEnterForeground();
    else
        hotViewController()->refreshAfterEnterForeground();
}

void VideoViewController::clearMemory()
{
    // Both checks use the members, because the getters would build a missing half while memory is
    // being freed.
    if (m_hotViewController)
        m_hotViewController->clearMemory();
    if (m_liveViewController)
        m_liveViewController->clearMemory();
}

void VideoViewController::searchButtonTapped()
{
    GameSearchScreen::open(*this, "视频", 4);
}
