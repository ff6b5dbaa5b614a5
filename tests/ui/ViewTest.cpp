/*
 * Checks the geometry, hierarchy, layout and hit testing of views, and the ordering of windows.
 * Geometry tests compare frames and converted points with values worked out by hand, using a
 * tolerance where a transform or a division may round. Hierarchy and layout tests build trees of
 * recording views whose hooks append to one shared journal, then compare its entries in order. A
 * test that reads the journal first builds its tree and clears the entries this caused, so that
 * only the step under test is left in it.
 */
#include "UITestCase.h"

#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"

#include <numbers>
#include <string>
#include <vector>

namespace {

// Shared by the recording views of all tests in this file, so entries would carry over from one
// test to the next if the fixture did not clear them.
std::vector<std::string> journal;

// Writes its hierarchy and layout hooks to the journal.
class RecordingView : public UIView {
public:
    RecordingView(std::string name, CGRect frame)
        : UIView(frame)
        , m_name(std::move(name))
    {
    }

    // A null superview or window means the view is leaving, and gets an entry name of its own so
    // that tests can tell the two directions apart.
    void willMoveToSuperview(UIView* superview) override { journal.push_back(m_name + (superview ? ".willMoveToSuperview" : ".willMoveToNil")); }
    void didMoveToSuperview() override { journal.push_back(m_name + ".didMoveToSuperview"); }
    void willMoveToWindow(UIWindow* window) override { journal.push_back(m_name + (window ? ".willMoveToWindow" : ".willLeaveWindow")); }
    void didMoveToWindow() override { journal.push_back(m_name + ".didMoveToWindow"); }
    void didAddSubview(UIView*) override { journal.push_back(m_name + ".didAddSubview"); }
    void willRemoveSubview(UIView*) override { journal.push_back(m_name + ".willRemoveSubview"); }
    void layoutSubviews() override { journal.push_back(m_name + ".layout"); }

private:
    std::string m_name;
};

}

// Starts each test with an empty journal, on top of the clock and screen set up by the base class.
class ViewTest : public UITestCase {
protected:
    void SetUp() override
    {
        UITestCase::SetUp();
        journal.clear();
    }
};

TEST_F(ViewTest, FrameBoundsCenterAndTransform)
{
    auto view = std::make_shared<UIView>(CGRectMake(10, 20, 100, 50));
    // The center lies in the superview's coordinates: 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
    EXPECT_EQ(view->center(), CGPointMake(60, 45));
    EXPECT_EQ(view->bounds(), CGRectMake(0, 0, 100, 50));

    // New bounds resize the view around its center, so the frame's left edge moves to 60 - 50 / 2
    // = 35 while the center stays.
    view->setBounds(CGRectMake(0, 0, 50, 50));
    EXPECT_EQ(view->center(), CGPointMake(60, 45));
    EXPECT_EQ(view->frame(), CGRectMake(35, 20, 50, 50));

    view->setTransform(CGAffineTransformMakeScale(2, 2));
    // The frame is the box around the transformed view: 50 x 50 doubled to 100 x 100 around (60,
    // 45) starts at (10, -5).
    EXPECT_EQ(view->frame(), CGRectMake(10, -5, 100, 100));
    // Setting a frame under a transform works backwards: a 60 point frame at scale 2 leaves bounds
    // of 30.
    view->setFrame(CGRectMake(0, 0, 60, 60));
    EXPECT_EQ(view->bounds().size, CGSizeMake(30, 30));
    EXPECT_EQ(view->center(), CGPointMake(30, 30));

    view->setTransform(CGAffineTransformMakeRotation(std::numbers::pi / 2));
    auto tall = std::make_shared<UIView>(CGRectMake(0, 0, 40, 10));
    tall->setTransform(CGAffineTransformMakeRotation(std::numbers::pi / 2));
    // 40 x 10 around (20, 5) turns into 10 x 40, so its left edge is 20 - 5 = 15. The tolerance
    // absorbs rounding in the rotation.
    EXPECT_NEAR(tall->frame().size.width, 10, 1e-9);
    EXPECT_NEAR(tall->frame().origin.x, 15, 1e-9);
}

TEST_F(ViewTest, ConvertsThroughScrolledAndTransformedViews)
{
    auto window = shownWindow();
    auto scroller = std::make_shared<UIView>(CGRectMake(0, 100, 375, 300));
    // A bounds origin of 40 acts as a scroll offset: the subviews appear 40 points higher.
    scroller->setBounds(CGRectMake(0, 40, 375, 300));
    auto row = std::make_shared<UIView>(CGRectMake(10, 100, 200, 50));
    window->addSubview(scroller);
    scroller->addSubview(row);

    // A null view stands for the window. Down the y axis: 5 + 100 in the scroller, less 40
    // scrolled, plus the scroller's own 100 gives 165.
    EXPECT_EQ(row->convertPoint_toView(CGPointMake(5, 5), nullptr), CGPointMake(15, 165));
    EXPECT_EQ(row->convertPoint_fromView(CGPointMake(15, 165), nullptr), CGPointMake(5, 5));
    EXPECT_EQ(row->convertRect_toView(CGRectMake(0, 0, 20, 10), window.get()), CGRectMake(10, 160, 20, 10));

    // Scaled 2x around its center (110, 125 in the scroller).
    row->setTransform(CGAffineTransformMakeScale(2, 2));
    // The row's corner is (100, 25) away from its center; doubled, that is (200, 50), which gives
    // 110 - 200 = -90 and 125 - 50 = 75.
    CGPoint corner = row->convertPoint_toView(CGPointZero, scroller.get());
    EXPECT_NEAR(corner.x, -90, 1e-9);
    EXPECT_NEAR(corner.y, 75, 1e-9);
    CGPoint back = scroller->convertPoint_toView(corner, row.get());
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    auto other = std::make_shared<UIWindow>(CGRectMake(0, 300, 375, 367));
    other->makeKeyAndVisible();
    // Neither window contains the other, so the conversion goes by their places on screen: 310
    // less the other window's top at 300 is 10.
    EXPECT_EQ(window->convertPoint_toView(CGPointMake(5, 310), other.get()), CGPointMake(5, 10));
}

struct AutoresizingCase {
    unsigned mask;
    CGRect expected;
};

// The added 100 of width and 200 of height go to the flexible parts of each axis, shared by their
// old sizes. With a flexible top margin (20) and height (100), the margin gets 200 * 20 / 120 and
// the height 200 * 100 / 120. With both side margins flexible, 10 on the left and 90 on the right,
// the left one gets 10 of the 100.
TEST_F(ViewTest, AutoresizingFollowsTheSuperviewsNewSize)
{
    // A 100 x 100 child at (10, 20) in a 200 x 200 parent that grows to 300 x 400.
    const AutoresizingCase cases[] = {
        { UIViewAutoresizingNone, CGRectMake(10, 20, 100, 100) },
        { UIViewAutoresizingFlexibleWidth, CGRectMake(10, 20, 200, 100) },
        { UIViewAutoresizingFlexibleLeftMargin, CGRectMake(110, 20, 100, 100) },
        { UIViewAutoresizingFlexibleRightMargin, CGRectMake(10, 20, 100, 100) },
        { UIViewAutoresizingFlexibleHeight | UIViewAutoresizingFlexibleTopMargin, CGRectMake(10, 20 + 200 * 20.0 / 120, 100, 100 + 200 * 100.0 / 120) },
        { UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin, CGRectMake(10 + 100 * 10.0 / 100, 20, 100, 100) },
        { UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight, CGRectMake(10, 20, 200, 300) },
        { UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin, CGRectMake(10, 20 + 200 * 20.0 / 100, 100, 100) },
    };
    for (const AutoresizingCase& c : cases) {
        SCOPED_TRACE(c.mask);
        auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 200, 200));
        auto child = std::make_shared<UIView>(CGRectMake(10, 20, 100, 100));
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        parent->setFrame(CGRectMake(0, 0, 300, 400));
        EXPECT_NEAR(child->frame().origin.x, c.expected.origin.x, 1e-9);
        EXPECT_NEAR(child->frame().origin.y, c.expected.origin.y, 1e-9);
        EXPECT_NEAR(child->frame().size.width, c.expected.size.width, 1e-9);
        EXPECT_NEAR(child->frame().size.height, c.expected.size.height, 1e-9);
    }

    auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 200, 200));
    auto child = std::make_shared<UIView>(CGRectMake(0, 0, 200, 200));
    child->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    parent->addSubview(child);
    // Switched off on the parent, this overrules the child's own mask: the child stays 200 wide in
    // a parent of 100.
    parent->setAutoresizesSubviews(false);
    parent->setFrame(CGRectMake(0, 0, 100, 100));
    EXPECT_EQ(child->frame().size.width, 200);
}

TEST_F(ViewTest, HierarchyHooksAndOrdering)
{
    auto window = shownWindow();
    auto a = std::make_shared<RecordingView>("a", CGRectZero);
    auto b = std::make_shared<RecordingView>("b", CGRectZero);
    auto c = std::make_shared<RecordingView>("c", CGRectZero);
    // Joined before the journal is cleared, so that adding a to the window shows what a descendant
    // hears: b gets the window hooks but no superview hooks, since its superview stays the same.
    a->addSubview(b);
    journal.clear();
    window->addSubview(a);
    EXPECT_EQ(journal, (std::vector<std::string> { "a.willMoveToSuperview", "a.willMoveToWindow", "b.willMoveToWindow",
                           "a.didMoveToWindow", "b.didMoveToWindow", "a.didMoveToSuperview" }));

    // The order from back to front goes b, c; then b, new, c; then new, c, b; then b, new, c; and
    // the exchange of the two ends leaves c, new, b.
    a->addSubview(c);
    a->insertSubview_belowSubview(std::make_shared<UIView>(), c.get());
    a->bringSubviewToFront(b.get());
    EXPECT_EQ(a->subviews().back(), b);
    a->sendSubviewToBack(b.get());
    a->exchangeSubviewAtIndex_withSubviewAtIndex(0, 2);
    EXPECT_EQ(a->subviews()[2], b);
    EXPECT_EQ(a->subviews()[0], c);

    journal.clear();
    c->addSubview(b);
    // The move stays within one window, so no window hooks run. The old superview is told between
    // b's own two hooks, and b needs no explicit removal first.
    EXPECT_EQ(journal, (std::vector<std::string> { "b.willMoveToSuperview", "a.willRemoveSubview", "b.didMoveToSuperview", "c.didAddSubview" }));
    EXPECT_TRUE(b->isDescendantOfView(a.get()));
    EXPECT_EQ(b->window(), window.get());

    journal.clear();
    a->removeFromSuperview();
    // b is still inside c, which is still inside a, so it loses its window along with them.
    EXPECT_FALSE(b->window());
    EXPECT_EQ(journal.front(), "a.willMoveToNil");
    EXPECT_EQ(journal.back(), "a.didMoveToSuperview");

    // Adding a view to itself or to its own descendant would close a loop in the tree; both calls
    // must leave a without a superview.
    a->addSubview(a);
    c->addSubview(a);
    EXPECT_EQ(a->superview(), nullptr);
}

TEST_F(ViewTest, ViewWithTagSearchesDepthFirstSelfFirst)
{
    auto root = std::make_shared<UIView>();
    auto first = std::make_shared<UIView>();
    auto nested = std::make_shared<UIView>();
    auto second = std::make_shared<UIView>();
    first->addSubview(nested);
    root->addSubview(first);
    root->addSubview(second);
    nested->setTag(7);
    second->setTag(7);
    // Both nested and second carry the tag. The search goes down into first before it reaches
    // second, so the deeper view wins.
    EXPECT_EQ(root->viewWithTag(7), nested.get());
    root->setTag(7);
    EXPECT_EQ(root->viewWithTag(7), root.get());
    EXPECT_EQ(root->viewWithTag(8), nullptr);
}

TEST_F(ViewTest, LayoutRunsTopDownForMarkedViews)
{
    auto window = shownWindow();
    auto parent = std::make_shared<RecordingView>("parent", CGRectMake(0, 0, 100, 100));
    auto child = std::make_shared<RecordingView>("child", CGRectMake(0, 0, 50, 50));
    auto grandchild = std::make_shared<RecordingView>("grandchild", CGRectMake(0, 0, 10, 10));
    child->addSubview(grandchild);
    parent->addSubview(child);
    window->addSubview(parent);
    journal.clear();
    window->layoutIfNeeded();
    EXPECT_EQ(journal, (std::vector<std::string> { "parent.layout", "child.layout", "grandchild.layout" }));

    journal.clear();
    // The first pass cleared the marks, so a second one finds nothing to do.
    window->layoutIfNeeded();
    EXPECT_TRUE(journal.empty());

    // Marking a view does not mark its superviews, yet a pass started at the window still has to
    // find it.
    grandchild->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_EQ(journal, (std::vector<std::string> { "grandchild.layout" }));

    // A size change lays out the view and its superview again.
    journal.clear();
    child->setFrame(CGRectMake(0, 0, 60, 60));
    // Asked of the grandchild, the pass still starts at its marked ancestors. The grandchild's own
    // size did not change, so it is not laid out itself.
    grandchild->layoutIfNeeded();
    EXPECT_EQ(journal, (std::vector<std::string> { "parent.layout", "child.layout" }));
}

TEST_F(ViewTest, HitTestingSkipsHiddenDisabledTransparentAndOutsideViews)
{
    auto window = shownWindow();
    auto panel = std::make_shared<UIView>(CGRectMake(0, 0, 200, 200));
    auto button = std::make_shared<UIView>(CGRectMake(150, 150, 100, 100));
    window->addSubview(panel);
    panel->addSubview(button);

    EXPECT_EQ(window->hitTest_withEvent(CGPointMake(160, 160), nullptr), button.get());
    // Sticks out of the panel: only the part inside it is hit.
    EXPECT_EQ(window->hitTest_withEvent(CGPointMake(220, 220), nullptr), window.get());

    // Each state is undone before the next is set, so only one cause at a time can explain a miss.
    button->setHidden(true);
    EXPECT_EQ(window->hitTest_withEvent(CGPointMake(160, 160), nullptr), panel.get());
    button->setHidden(false);
    // Nearly transparent counts as transparent: the alpha does not have to be exactly 0.
    button->setAlpha(0.005);
    EXPECT_EQ(window->hitTest_withEvent(CGPointMake(160, 160), nullptr), panel.get());
    button->setAlpha(1);
    // Disabling the panel takes its whole subtree out, including the button, which is itself still
    // enabled.
    panel->setUserInteractionEnabled(false);
    EXPECT_EQ(window->hitTest_withEvent(CGPointMake(160, 160), nullptr), window.get());
    panel->setUserInteractionEnabled(true);

    // Rotated by a quarter turn around its center (200, 200): the hit area turns with it.
    auto bar = std::make_shared<UIView>(CGRectMake(100, 190, 200, 20));
    window->addSubview(bar);
    bar->setTransform(CGAffineTransformMakeRotation(std::numbers::pi / 2));
    // Turned, the bar covers x 190 to 210 and y 100 to 300. This point is inside only after the
    // turn, the next one only before it.
    EXPECT_EQ(window->hitTest_withEvent(CGPointMake(200, 120), nullptr), bar.get());
    EXPECT_NE(window->hitTest_withEvent(CGPointMake(120, 200), nullptr), bar.get());
}

TEST_F(ViewTest, WindowsOrderByLevelAndKeepTheKey)
{
    auto app = shownWindow();
    auto alert = std::make_shared<UIWindow>();
    alert->setWindowLevel(UIWindowLevelAlert);
    alert->makeKeyAndVisible();
    auto toast = std::make_shared<UIWindow>();
    toast->setWindowLevel(UIWindowLevelStatusBar);
    // Shown without being made key, so the alert keeps the key status although the toast appeared
    // later.
    toast->setHidden(false);

    // The order is by level from lowest to highest, not by time of showing: the toast came last
    // but is listed before the alert.
    EXPECT_EQ(UIWindow::windows(), (std::vector<std::shared_ptr<UIWindow>> { app, toast, alert }));
    EXPECT_EQ(UIWindow::keyWindow(), alert);
    alert->setHidden(true);
    EXPECT_EQ(UIWindow::windows().size(), 2u);
    // Says only that a hidden window gives up the key, not which window gets it next.
    EXPECT_NE(UIWindow::keyWindow(), alert);
    app->makeKeyAndVisible();
    EXPECT_TRUE(app->isKeyWindow());
}
