/*
 * Puts screens into navigation controllers, tab controllers, parent controllers and modal
 * presentations, then checks the order of their life-cycle calls, the view tree and the frames.
 * Screens made by the fixture share one log, and take() returns and empties it, so each comparison
 * covers the steps since the previous take; a missed take() would push its entries into the next
 * comparison. Animated transitions are checked in two halves: the "will" calls made at once, then
 * the "did" calls that follow advance(0). Unanimated ones must finish inside the call that starts
 * them. Frames assume a screen of 375 by 667 points.
 */
#include "UITestCase.h"

#include "platform/render/UITestDriver.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes every life-cycle call as "<name> <call>" ("+" marks animated calls).
class Screen : public UIViewController {
public:
    Screen(std::string name, std::shared_ptr<Log> log)
        : m_name(std::move(name))
        , m_log(std::move(log))
    {
        // Reads the member, because the parameter has been moved from. The name doubles as the
        // title, which lets a delegate that receives a plain UIViewController& log the same name.
        setTitle(m_name);
    }

    void loadView() override
    {
        // Counted before the base class makes the view, so a second load would show as 2.
        ++loads;
        UIViewController::loadView();
    }
    // These overrides record and do not call the base class, so an entry stands for one call
    // received from the framework or made by the test itself.
    void viewDidLoad() override { record("load"); }
    void viewWillAppear(bool animated) override { record(animated ? "willAppear+" : "willAppear"); }
    void viewDidAppear(bool animated) override { record(animated ? "didAppear+" : "didAppear"); }
    void viewWillDisappear(bool animated) override { record(animated ? "willDisappear+" : "willDisappear"); }
    void viewDidDisappear(bool animated) override { record(animated ? "didDisappear+" : "didDisappear"); }
    // A null parent means the screen is leaving its container and is logged as "(nil)", which
    // keeps joining and leaving apart in the log.
    void willMoveToParentViewController(UIViewController* parent) override { record(parent ? "willMove" : "willMove(nil)"); }
    void didMoveToParentViewController(UIViewController* parent) override { record(parent ? "didMove" : "didMove(nil)"); }
    // Layout passes are counted rather than logged, so they never disturb the exact comparisons of
    // the log.
    void viewWillLayoutSubviews() override { ++willLayouts; }
    void viewDidLayoutSubviews() override { ++didLayouts; }

    int loads { 0 };
    int willLayouts { 0 };
    int didLayouts { 0 };

private:
    // Screen "second" with call "willAppear+" gives the entry "second willAppear+".
    void record(const std::string& call) { m_log->push_back(m_name + " " + call); }

    std::string m_name;
    std::shared_ptr<Log> m_log;
};

// Writes to the same log as the screens, so a test can check where the delegate calls fall between
// the life-cycle calls. The animated flag is dropped, so these entries carry no "+".
class RecordingNavigationDelegate : public UINavigationControllerDelegate {
public:
    explicit RecordingNavigationDelegate(std::shared_ptr<Log> log)
        : m_log(std::move(log))
    {
    }
    void navigationController_willShowViewController_animated(UINavigationController&, UIViewController& controller, bool) override
    {
        m_log->push_back("willShow " + controller.title());
    }
    void navigationController_didShowViewController_animated(UINavigationController&, UIViewController& controller, bool) override
    {
        m_log->push_back("didShow " + controller.title());
    }

private:
    std::shared_ptr<Log> m_log;
};

}

// Gives each test a window already on screen and an empty log of its own.
class ControllerTest : public UITestCase {
protected:
    void SetUp() override
    {
        UITestCase::SetUp();
        window = shownWindow();
    }

    // Screens made here hold the fixture's log themselves, so they can still record while the
    // fixture is being torn down.
    std::shared_ptr<Screen> screen(const std::string& name) { return std::make_shared<Screen>(name, log); }

    // The calls recorded since the last take.
    Log take() { return std::exchange(*log, {}); }

    // A navigation controller on screen as the window's root.
    std::shared_ptr<UINavigationController> shownNavigation(const std::shared_ptr<Screen>& root)
    {
        // The root joins the navigation controller here, before there is a window, so its move
        // calls are logged before its load and appearance.
        auto navigation = std::make_shared<UINavigationController>(root);
        window->setRootViewController(navigation);
        window->layoutIfNeeded();
        // Drops the calls made while the root was set up, so the tests see just their own
        // transitions.
        take();
        return navigation;
    }

    // Screens and delegates keep a pointer to this one vector. take() therefore swaps its contents
    // out and must not replace the vector itself.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<UIWindow> window;
    UITestDriver driver;
};

TEST_F(ControllerTest, ViewLoadsLazilyOnceAndAnswersToItsController)
{
    auto home = screen("home");
    EXPECT_FALSE(home->isViewLoaded());
    EXPECT_TRUE(log->empty());

    const std::shared_ptr<UIView>& view = home->view();
    // Asks again on purpose: the second call has to find the view already made, which keeps the
    // load count at 1.
    home->view();
    EXPECT_EQ(home->loads, 1);
    EXPECT_EQ(take(), (Log { "home load" }));
    // The responder chain runs from a view to its controller, then on to the view's superview.
    // That last link exists once the view is added to the window below.
    EXPECT_EQ(view->nextResponder(), home.get());

    window->addSubview(view);
    EXPECT_EQ(home->nextResponder(), window.get());
    // Marks the view by hand so that one layout pass is due. Both counters at 1 show that the two
    // hooks ran once each for that pass.
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(home->willLayouts, 1);
    EXPECT_EQ(home->didLayouts, 1);
}

TEST_F(ControllerTest, RootControllerAppearsWithItsWindow)
{
    auto hidden = std::make_shared<UIWindow>();
    auto home = screen("home");
    hidden->setRootViewController(home);
    // The root's view is attached even though the window is still hidden; the appearance calls
    // wait until the window is shown.
    EXPECT_EQ(home->view()->superview(), hidden.get());
    EXPECT_EQ(take(), (Log { "home load" }));

    hidden->makeKeyAndVisible();
    EXPECT_EQ(take(), (Log { "home willAppear", "home didAppear" }));
    hidden->setHidden(true);
    EXPECT_EQ(take(), (Log { "home willDisappear", "home didDisappear" }));

    hidden->setHidden(false);
    auto other = screen("other");
    // Replacing a root is sequential: the old screen gets both its disappear calls before the new
    // one even loads. The log also starts with home's own appearance, because showing the window
    // again was not taken separately.
    hidden->setRootViewController(other);
    EXPECT_EQ(take(), (Log { "home willAppear", "home didAppear", "home willDisappear", "home didDisappear", "other load", "other willAppear",
                          "other didAppear" }));
    EXPECT_EQ(home->view()->superview(), nullptr);
}

TEST_F(ControllerTest, PushAndPopInThePlatformsOrder)
{
    auto first = screen("first");
    auto navigation = shownNavigation(first);
    auto delegate = std::make_shared<RecordingNavigationDelegate>(log);
    navigation->setDelegate(delegate);
    auto second = screen("second");

    // The first half of an animated push. The new view is loaded after the old screen's
    // willDisappear, so a screen must not count on its view when willMove or willShow arrives.
    navigation->pushViewController_animated(second, true);
    EXPECT_EQ(take(), (Log { "second willMove", "willShow second", "first willDisappear+", "second load", "second willAppear+" }));
    EXPECT_EQ(navigation->topViewController(), second.get());
    // Ends the transition. didMove follows didAppear, and the delegate hears didShow last.
    advance(0);
    EXPECT_EQ(take(), (Log { "first didDisappear+", "second didAppear+", "second didMove", "didShow second" }));
    EXPECT_EQ(second->parentViewController(), navigation.get());
    EXPECT_EQ(second->navigationController(), navigation.get());
    // The covered screen keeps its view but the view leaves the window, which is why the pop below
    // logs no second "first load".
    EXPECT_EQ(first->view()->superview(), nullptr);

    // The popped screen is returned at once, while its didMove(nil) waits for the end of the
    // transition.
    EXPECT_EQ(navigation->popViewControllerAnimated(true), second);
    EXPECT_EQ(take(), (Log { "second willMove(nil)", "willShow first", "second willDisappear+", "first willAppear+" }));
    advance(0);
    EXPECT_EQ(take(), (Log { "second didDisappear+", "first didAppear+", "second didMove(nil)", "didShow first" }));
    EXPECT_EQ(second->parentViewController(), nullptr);
    // The root can't be popped: the result is null and neither the screens nor the delegate hear
    // anything.
    EXPECT_EQ(navigation->popViewControllerAnimated(true), nullptr);
    EXPECT_TRUE(take().empty());
}

TEST_F(ControllerTest, AnotherTransitionFinishesTheRunningOneFirst)
{
    auto navigation = shownNavigation(screen("first"));
    auto second = screen("second");
    navigation->pushViewController_animated(second, true);
    // Starts while the first push is still running. The three closing calls of that push (first
    // didDisappear+, second didAppear+, second didMove) must come before "third willMove", or
    // second would be told to leave before it had appeared. The calls for third have no "+" and
    // finish inside this call.
    navigation->pushViewController_animated(screen("third"), false);
    EXPECT_EQ(take(), (Log { "second willMove", "first willDisappear+", "second load", "second willAppear+", "first didDisappear+",
                          "second didAppear+", "second didMove", "third willMove", "second willDisappear", "third load", "third willAppear",
                          "second didDisappear", "third didAppear", "third didMove" }));
    // The first push was already closed early, so its own end must not send the "did" calls a
    // second time.
    advance(0);
    EXPECT_TRUE(take().empty());
}

TEST_F(ControllerTest, PopToRootAndNewStacksCallOnlyTheOldAndNewTop)
{
    auto root = screen("root");
    auto navigation = shownNavigation(root);
    auto middle = screen("middle");
    auto top = screen("top");
    // root is in both stacks and gets no move calls. middle is never on top, so it is told about
    // its parent but neither loaded nor shown.
    navigation->setViewControllers({ root, middle, top });
    EXPECT_EQ(take(), (Log { "middle willMove", "top willMove", "root willDisappear", "top load", "top willAppear", "root didDisappear",
                          "top didAppear", "middle didMove", "top didMove" }));

    // Returns the popped screens from bottom to top. Their move calls go in the same order, while
    // the appearance calls go just to top and root.
    auto popped = navigation->popToRootViewControllerAnimated(false);
    EXPECT_EQ(popped, (UINavigationController::Stack { middle, top }));
    EXPECT_EQ(take(), (Log { "middle willMove(nil)", "top willMove(nil)", "top willDisappear", "root willAppear", "top didDisappear",
                          "root didAppear", "middle didMove(nil)", "top didMove(nil)" }));
    // middle has entered and left the stack without its view ever being needed.
    EXPECT_FALSE(middle->isViewLoaded());
    EXPECT_EQ(navigation->viewControllers(), (UINavigationController::Stack { root }));

    auto other = screen("other");
    // A target outside the stack pops nothing and logs nothing; the next log starts directly with
    // "other willMove".
    EXPECT_TRUE(navigation->popToViewController_animated(other.get(), false).empty());
    // With no screen in common, the added one hears willMove before the removed one hears
    // willMove(nil). At the end the order is reversed: the removed screen is finished first.
    navigation->setViewControllers({ other });
    EXPECT_EQ(take(), (Log { "other willMove", "root willMove(nil)", "root willDisappear", "other load", "other willAppear",
                          "root didDisappear", "other didAppear", "root didMove(nil)", "other didMove" }));
}

TEST_F(ControllerTest, ScreensLeaveTheStackWhenTheNavigationControllerIsOffScreen)
{
    auto root = screen("root");
    auto navigation = std::make_shared<UINavigationController>(root);
    // Asked for with animation, but without a window there is nothing to animate. The move calls
    // complete at once, and no view is loaded.
    navigation->pushViewController_animated(screen("next"), true);
    EXPECT_EQ(take(), (Log { "root willMove", "root didMove", "next willMove", "next didMove" }));
    EXPECT_FALSE(root->isViewLoaded());

    // Going on screen loads just the top of the stack. The calls have no "+", so the animation
    // asked for earlier is not carried over.
    window->setRootViewController(navigation);
    EXPECT_EQ(take(), (Log { "next load", "next willAppear", "next didAppear" }));
}

TEST_F(ControllerTest, PresentAndDismissCoverTheScreenInOrder)
{
    auto root = screen("root");
    window->setRootViewController(root);
    take();
    auto modal = screen("modal");
    bool presented = false;
    // Unlike a push, a presentation loads the new view before the old screen hears willDisappear.
    root->presentViewController_animated_completion(modal, true, [&] { presented = true; });
    EXPECT_EQ(take(), (Log { "modal load", "root willDisappear+", "modal willAppear+" }));
    EXPECT_EQ(modal->presentingViewController(), root.get());
    EXPECT_EQ(root->presentedViewController(), modal);
    // The arriving screen hears didAppear before the covered one hears didDisappear, the reverse
    // of a push. The completion has run by then too.
    advance(0);
    EXPECT_TRUE(presented);
    EXPECT_EQ(take(), (Log { "modal didAppear+", "root didDisappear+" }));
    EXPECT_EQ(root->view()->superview(), nullptr);
    EXPECT_EQ(modal->view()->frame(), window->bounds());

    // A second presentation from the same controller is refused.
    root->presentViewController_animated_completion(screen("refused"), false, nullptr);
    // The refused screen is not even loaded.
    EXPECT_TRUE(take().empty());

    auto nested = screen("nested");
    // A controller presents one screen at a time, so a chain grows by presenting from the screen
    // on top.
    modal->presentViewController_animated_completion(nested, false, nullptr);
    EXPECT_EQ(take(), (Log { "nested load", "modal willDisappear", "nested willAppear", "nested didAppear", "modal didDisappear" }));

    bool dismissed = false;
    // nested presents nothing itself, so the call dismisses nested, and modal comes back.
    nested->dismissViewControllerAnimated_completion(true, [&] { dismissed = true; });
    EXPECT_EQ(take(), (Log { "nested willDisappear+", "modal willAppear+" }));
    advance(0);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(take(), (Log { "modal didAppear+", "nested didDisappear+" }));
    EXPECT_EQ(modal->presentedViewController(), nullptr);
    EXPECT_EQ(nested->presentingViewController(), nullptr);

    // Builds the chain root, modal, nested again with the same screen objects, which may be
    // presented again after a dismissal.
    modal->presentViewController_animated_completion(nested, false, nullptr);
    take();
    // Called on the bottom of the chain, this removes everything above it in one step. modal was
    // covered by nested and stays silent: just nested and root get appearance calls.
    root->dismissViewControllerAnimated_completion(false, nullptr);
    EXPECT_EQ(take(), (Log { "nested willDisappear", "root willAppear", "root didAppear", "nested didDisappear" }));
    EXPECT_EQ(root->view()->superview(), window.get());
    EXPECT_EQ(modal->view()->superview(), nullptr);
    EXPECT_EQ(nested->view()->superview(), nullptr);
    // Both links have to be cleared, or a later presentation from root or modal would be refused.
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(modal->presentedViewController(), nullptr);
}

TEST_F(ControllerTest, AScreenInANavigationControllerPresentsFromTheRoot)
{
    auto first = screen("first");
    auto navigation = shownNavigation(first);
    auto modal = screen("modal");
    first->presentViewController_animated_completion(modal, false, nullptr);
    // The request moves up from first to the navigation controller that contains it, and that
    // controller is recorded as the presenter.
    EXPECT_EQ(modal->presentingViewController(), navigation.get());
    // The presenter is the navigation controller, yet the covering reaches first, because a
    // container passes appearance calls on to its top screen.
    EXPECT_EQ(take(), (Log { "modal load", "first willDisappear", "modal willAppear", "modal didAppear", "first didDisappear" }));
    EXPECT_EQ(navigation->visibleViewController(), modal.get());

    modal->dismissViewControllerAnimated_completion(false, nullptr);
    EXPECT_EQ(take(), (Log { "modal willDisappear", "first willAppear", "first didAppear", "modal didDisappear" }));
}

TEST_F(ControllerTest, ChildControllersFollowTheirParent)
{
    auto parent = screen("parent");
    window->setRootViewController(parent);
    auto child = screen("child");
    parent->addChildViewController(child);
    // Adding a child leaves this last call to the container's code, as in UIKit, so the test makes
    // it by hand.
    child->didMoveToParentViewController(parent.get());
    take();

    // The parent is already on screen, so adding the child's view is enough to make the child
    // appear. The load comes first, from asking for that view.
    parent->view()->addSubview(child->view());
    EXPECT_EQ(take(), (Log { "child load", "child willAppear", "child didAppear" }));

    // The calls are grouped by phase: parent and child both hear "will" before either hears "did",
    // with the parent first each time.
    window->setHidden(true);
    EXPECT_EQ(take(), (Log { "parent willDisappear", "child willDisappear", "parent didDisappear", "child didDisappear" }));
    window->makeKeyAndVisible();
    EXPECT_EQ(take(), (Log { "parent willAppear", "child willAppear", "parent didAppear", "child didAppear" }));

    // Leaving takes three steps in this order. The test announces it with willMove(nil), removing
    // the view brings the disappear calls, and removeFromParentViewController() sends didMove(nil)
    // itself.
    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
    EXPECT_EQ(take(), (Log { "child willMove(nil)", "child willDisappear", "child didDisappear", "child didMove(nil)" }));
}

TEST_F(ControllerTest, TransitionBetweenChildrenSwapsViewsAndAppearance)
{
    auto parent = screen("parent");
    window->setRootViewController(parent);
    auto left = screen("left");
    auto right = screen("right");
    // Both screens have to be children before the transition. Just left has its view in the tree,
    // so right is still unloaded.
    for (const auto& child : { left, right }) {
        parent->addChildViewController(child);
        child->didMoveToParentViewController(parent.get());
    }
    parent->view()->addSubview(left->view());
    take();

    bool finished = false;
    // The views are swapped inside this call, although the calls are marked as animated and the
    // "did" calls and the completion wait for the end.
    parent->transitionFromViewController_toViewController_duration_options_animations_completion(left, right, 0.5,
        UIViewAnimationOptionTransitionCrossDissolve, nullptr, [&](bool done) { finished = done; });
    EXPECT_EQ(take(), (Log { "right load", "left willDisappear+", "right willAppear+" }));
    EXPECT_EQ(right->view()->superview(), parent->view().get());
    EXPECT_EQ(left->view()->superview(), nullptr);
    advance(0);
    EXPECT_TRUE(finished);
    EXPECT_EQ(take(), (Log { "left didDisappear+", "right didAppear+" }));
}

TEST_F(ControllerTest, TabSwitchesCallOnlyTheTwoTabs)
{
    auto tabs = std::make_shared<UITabBarController>();
    auto news = screen("news");
    auto games = screen("games");
    auto mine = screen("mine");
    // Each tab hears willMove and didMove before the next tab is told, and just the first,
    // selected tab is loaded once the controller is on screen.
    tabs->setViewControllers({ news, games, mine });
    window->setRootViewController(tabs);
    window->layoutIfNeeded();
    EXPECT_EQ(take(), (Log { "news willMove", "news didMove", "games willMove", "games didMove", "mine willMove", "mine didMove", "news load",
                          "news willAppear", "news didAppear" }));
    EXPECT_EQ(news->tabBarController(), tabs.get());

    // games lies between the two tabs but is neither loaded nor called. mine loads after news has
    // heard willDisappear.
    tabs->setSelectedIndex(2);
    EXPECT_EQ(take(), (Log { "news willDisappear", "mine load", "mine willAppear", "news didDisappear", "mine didAppear" }));
    EXPECT_EQ(tabs->selectedViewController(), mine.get());
    // The selected screen's view sits inside one container view, which is the first subview of the
    // tab controller's own view.
    EXPECT_EQ(mine->view()->superview()->superview(), tabs->view()->subviews()[0].get());
    // There are three tabs, so 7 is out of range: the call is ignored and not clamped to the last
    // tab.
    tabs->setSelectedIndex(7);
    EXPECT_EQ(tabs->selectedIndex(), 2u);

    // The same screens in a new order keep the selected one.
    tabs->setViewControllers({ mine, news });
    // mine moves from index 2 to 0 and stays on screen, so it gets no appearance calls. games,
    // left out of the new list, gets both nil calls although it was never loaded.
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(take(), (Log { "games willMove(nil)", "games didMove(nil)" }));
}

TEST_F(ControllerTest, TabButtonsAskTheDelegate)
{
    class Veto : public UITabBarControllerDelegate {
    public:
        bool tabBarController_shouldSelectViewController(UITabBarController&, UIViewController& controller) override
        {
            // Decides by title, so that a single tab can be refused while the others stay
            // selectable.
            return controller.title() != "locked";
        }
        void tabBarController_didSelectViewController(UITabBarController&, UIViewController& controller) override
        {
            selected.push_back(controller.title());
        }
        std::vector<std::string> selected;
    };
    auto tabs = std::make_shared<UITabBarController>();
    auto veto = std::make_shared<Veto>();
    tabs->setDelegate(veto);
    tabs->setViewControllers({ screen("home"), screen("locked"), screen("open") });
    window->setRootViewController(tabs);
    // The buttons need their frames before a tap can hit them.
    window->layoutIfNeeded();

    // Stops the test here if buttons are missing, because the lines below index up to 2.
    ASSERT_EQ(tabs->tabBar()->itemButtons().size(), 3u);
    // The tap reaches the button and counts as delivered; it is the selection that the delegate
    // turns down.
    EXPECT_TRUE(driver.tap(tabs->tabBar()->itemButtons()[1]));
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_TRUE(driver.tap(tabs->tabBar()->itemButtons()[2]));
    EXPECT_EQ(tabs->selectedIndex(), 2u);
    // Neither the refused tap nor the initial selection of "home" is reported to the delegate.
    EXPECT_EQ(veto->selected, (std::vector<std::string> { "open" }));
}

TEST_F(ControllerTest, NavigationBarShowsItemsAndTheBackTitle)
{
    auto first = screen("首页");
    auto navigation = shownNavigation(first);
    int saves = 0;
    auto second = screen("详情");
    auto save = std::make_shared<UIBarButtonItem>("保存", UIBarButtonItemStyle::Done, [&](UIBarButtonItem&) { ++saves; });
    auto custom = std::make_shared<UIView>(CGRectMake(0, 0, 24, 24));
    // The first item goes to the outer right edge and later ones follow to its left, so save ends
    // at the margin and custom stands before it.
    second->navigationItem()->setRightBarButtonItems({ save, std::make_shared<UIBarButtonItem>(custom) });
    navigation->pushViewController_animated(second, false);
    window->layoutIfNeeded();

    const auto& bar = navigation->navigationBar();
    // The bar starts below the 20 points of the status bar.
    EXPECT_EQ(bar->frame(), CGRectMake(0, 20, 375, 44));
    ASSERT_TRUE(bar->backButton());
    // The back button is named after the screen underneath, with an angle mark in front.
    EXPECT_EQ(bar->backButton()->currentTitle(), "\u2039 首页");
    EXPECT_EQ(bar->backButton()->frame().origin.x, UINavigationBar::kEdgeMargin);
    EXPECT_TRUE(driver.findByText("详情"));
    EXPECT_EQ(custom->superview(), bar.get());
    EXPECT_EQ(CGRectGetMaxX(driver.findByText("保存")->frame()), 375 - UINavigationBar::kEdgeMargin);
    EXPECT_LT(CGRectGetMaxX(custom->frame()), driver.findByText("保存")->frame().origin.x);

    EXPECT_TRUE(driver.tap(driver.findByText("保存")));
    EXPECT_EQ(saves, 1);
    // What the tap returns is left open here; what counts is that a disabled item never runs its
    // handler, so saves stays at 1.
    save->setEnabled(false);
    window->layoutIfNeeded();
    driver.tap(driver.findByText("保存"));
    EXPECT_EQ(saves, 1);

    // The back item is set on the screen one returns to, not on the one that shows the button. The
    // bar picks it up without a layout pass.
    first->navigationItem()->setBackBarButtonItem(std::make_shared<UIBarButtonItem>("返回", UIBarButtonItemStyle::Plain, nullptr));
    EXPECT_EQ(bar->backButton()->currentTitle(), "\u2039 返回");
    second->navigationItem()->setHidesBackButton(true);
    EXPECT_FALSE(bar->backButton());
    second->navigationItem()->setHidesBackButton(false);

    // The button was gone and has come back, so it needs a layout before it can be tapped.
    window->layoutIfNeeded();
    EXPECT_TRUE(driver.tap(bar->backButton()));
    advance(0);
    EXPECT_EQ(navigation->topViewController(), first.get());
    EXPECT_FALSE(bar->backButton());
}

TEST_F(ControllerTest, LeftItemsAndTitleViewReplaceBackButtonAndTitle)
{
    auto navigation = shownNavigation(screen("first"));
    auto second = screen("second");
    auto fixed = std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::FixedSpace, nullptr);
    // A negative space takes room away, so the view after it moves left and ends up at x 1.
    fixed->setWidth(-15);
    auto back = std::make_shared<UIView>(CGRectMake(0, 0, 44, 44));
    second->navigationItem()->setLeftBarButtonItems({ fixed, std::make_shared<UIBarButtonItem>(back) });
    auto titleView = std::make_shared<UIView>(CGRectMake(0, 0, 160, 28));
    second->navigationItem()->setTitleView(titleView);
    navigation->pushViewController_animated(second, false);
    window->layoutIfNeeded();

    const auto& bar = navigation->navigationBar();
    EXPECT_FALSE(bar->backButton());
    EXPECT_EQ(back->frame(), CGRectMake(1, 0, 44, 44));
    // Centred in the bar: (375 - 160) / 2 = 107.5 across and (44 - 28) / 2 = 8 down.
    EXPECT_EQ(titleView->frame(), CGRectMake(107.5, 8, 160, 28));
    EXPECT_FALSE(driver.findByText("second"));
}

TEST_F(ControllerTest, ContentSitsBelowOpaqueBarsAndUnderTranslucentOnes)
{
    auto under = screen("under");
    auto below = screen("below");
    // The top edge is left out, so this screen must start below the bar. The other screen keeps
    // the default and runs under it.
    below->setEdgesForExtendedLayout(UIRectEdgeLeft | UIRectEdgeBottom | UIRectEdgeRight);
    auto navigation = shownNavigation(under);
    EXPECT_EQ(under->view()->frame(), CGRectMake(0, 0, 375, 667));
    navigation->pushViewController_animated(below, false);
    window->layoutIfNeeded();
    // Status bar and navigation bar take 20 + 44 = 64 points, which leaves 667 - 64 = 603.
    EXPECT_EQ(below->view()->frame(), CGRectMake(0, 64, 375, 603));

    navigation->setNavigationBarHidden_animated(true, false);
    EXPECT_TRUE(navigation->navigationBar()->isHidden());
    // Read without a layout pass, so hiding the bar has to resize the content at once. The 20
    // points of the status bar are given up as well.
    EXPECT_EQ(below->view()->frame(), CGRectMake(0, 0, 375, 667));
}

// A screen that hides the bar as it starts to appear (in the middle of a
// pop, or of a tab switch under one) takes the whole view at once, not the
// place below a bar that is gone until the next layout after the slide.
TEST_F(ControllerTest, ABarHiddenWhileAScreenSlidesInGivesItTheWholeViewAtOnce)
{
    auto below = screen("below");
    below->setEdgesForExtendedLayout(UIRectEdgeLeft | UIRectEdgeBottom | UIRectEdgeRight);
    auto navigation = shownNavigation(below);
    navigation->pushViewController_animated(screen("pushed"), false);
    window->layoutIfNeeded();

    navigation->popViewControllerAnimated(true);
    // Comes before advance(0), while the pop is still running, so the frame below is the one used
    // during the slide.
    navigation->setNavigationBarHidden_animated(true, true);
    EXPECT_EQ(below->view()->frame(), CGRectMake(0, 0, 375, 667)) << "while it slides";
    advance(0);
    // The end of the slide must not bring back the old place below the bar.
    EXPECT_EQ(below->view()->frame(), CGRectMake(0, 0, 375, 667));
}

TEST_F(ControllerTest, BackSwipeFromTheLeftEdgePops)
{
    auto first = screen("first");
    auto navigation = shownNavigation(first);
    navigation->pushViewController_animated(screen("second"), false);
    window->layoutIfNeeded();

    // Starts at x 150, far from the left edge. The length of the drag makes no difference then.
    driver.drag({ 150, 300 }, { 350, 300 });
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    navigation->interactivePopGestureRecognizer()->setEnabled(false);
    // The same drag that pops further down, here with the recognizer switched off.
    driver.drag({ 5, 300 }, { 300, 300 });
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    navigation->interactivePopGestureRecognizer()->setEnabled(true);
    driver.drag({ 5, 300 }, { 300, 300 });
    advance(0);
    EXPECT_EQ(navigation->topViewController(), first.get());

    // With the root alone there is nothing to pop.
    driver.drag({ 5, 300 }, { 300, 300 });
    EXPECT_EQ(navigation->topViewController(), first.get());
}

TEST_F(ControllerTest, NavigationBarDrawsUnderTheStatusBarAndFollowsIt)
{
    auto home = screen("home");
    auto navigation = shownNavigation(home);
    const auto& bar = navigation->navigationBar();
    bar->setBarTintColor(UIColor::redColor());
    bar->setTranslucent(false);
    window->layoutIfNeeded();
    // An opaque bar pushes the content down even though home keeps the default edges; under a
    // translucent bar it would start at 0.
    EXPECT_EQ(home->view()->frame(), CGRectMake(0, 64, 375, 603));
    const CGImage& image = driver.render();
    // y 10 lies above the bar's frame, which starts at 20, and y 40 lies inside it, so the tint
    // has to reach up behind the status bar. The image has two pixels per point, hence y * 2.
    for (int y : { 10, 40 }) {
        CGPixel pixel = image.pixelAt(100, y * 2);
        EXPECT_EQ(pixel.red, 255);
        EXPECT_EQ(pixel.green, 0);
    }

    UIApplication& application = UIApplication::sharedApplication();
    application.setStatusBarHidden(true);
    window->layoutIfNeeded();
    EXPECT_EQ(bar->frame(), CGRectMake(0, 0, 375, 44));
    // Without the status bar just the 44 points of the navigation bar are taken: 667 - 44 = 623.
    EXPECT_EQ(home->view()->frame(), CGRectMake(0, 44, 375, 623));
    // Checks the way back and also leaves the shared application as it was.
    application.setStatusBarHidden(false);
    window->layoutIfNeeded();
    EXPECT_EQ(bar->frame(), CGRectMake(0, 20, 375, 44));
}

TEST_F(ControllerTest, APushedScreenMayHideTheTabBar)
{
    auto tabs = std::make_shared<UITabBarController>();
    auto navigation = std::make_shared<UINavigationController>(screen("list"));
    tabs->setViewControllers({ navigation, screen("other") });
    window->setRootViewController(tabs);
    window->layoutIfNeeded();
    // The bar takes the bottom 49 points: 667 - 49 = 618.
    EXPECT_EQ(tabs->tabBar()->frame(), CGRectMake(0, 618, 375, 49));
    EXPECT_EQ(tabs->tabBar()->alpha(), 1);

    auto detail = screen("detail");
    detail->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController_animated(detail, false);
    window->layoutIfNeeded();
    // The tab bar fades out through its alpha, so this is the value to check. Popping the screen
    // that asked for it brings the bar back.
    EXPECT_EQ(tabs->tabBar()->alpha(), 0);
    navigation->popViewControllerAnimated(false);
    window->layoutIfNeeded();
    EXPECT_EQ(tabs->tabBar()->alpha(), 1);
}

TEST_F(ControllerTest, TheScreenOnTopSetsTheStatusBar)
{
    class Dark : public UIViewController {
    public:
        UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::LightContent; }
        bool prefersStatusBarHidden() const override { return true; }
    };
    auto dark = std::make_shared<Dark>();
    window->setRootViewController(dark);
    // Asks for the update explicitly, so that both overrides are read before the application is
    // checked.
    dark->setNeedsStatusBarAppearanceUpdate();
    UIApplication& application = UIApplication::sharedApplication();
    EXPECT_EQ(application.statusBarStyle(), UIStatusBarStyle::LightContent);
    EXPECT_TRUE(application.isStatusBarHidden());
    // A hidden status bar reports an empty frame, so layout based on it reserves no room.
    EXPECT_EQ(application.statusBarFrame(), CGRectZero);
    // The application object is shared and outlives this test, so both values are put back for the
    // tests that follow.
    application.setStatusBarHidden(false);
    application.setStatusBarStyle(UIStatusBarStyle::Default);
}
