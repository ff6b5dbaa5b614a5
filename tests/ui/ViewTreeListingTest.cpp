/*
 * Builds small screens and checks the text listing that describes what can be seen on them. Each
 * test shows a window, adds views or controllers and searches the listing for lines or words.
 * Expected lines spell out class, frame in window points and state, so a change in the listing's
 * format shows up here. Where something moves, the test advances the fixture's clock and lists
 * again.
 */
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/ViewTreeListing.h"
#include "tests/ui/UITestCase.h"

#include <gtest/gtest.h>

namespace {

class ViewTreeListingTest : public UITestCase {
protected:
    // Makes a new listing on each call, so it sees the current state. It is a plain substring
    // search: a line break in the argument pins where a line starts or ends.
    bool lists(const std::string& line) { return ViewTreeListing::list().find(line) != std::string::npos; }
};

}

TEST_F(ViewTreeListingTest, ListsWhatCanBeSeenWithFramesInWindowPointsAndWhatItShows)
{
    auto window = shownWindow();
    auto box = std::make_shared<UIView>(CGRectMake(10, 20, 100, 50));
    window->addSubview(box);
    auto label = std::make_shared<UILabel>(CGRectMake(5, 5, 80, 20));
    // The line break and the quotes have to come out escaped, or one label would spread over two
    // lines of the listing.
    label->setText("头条\n\"新\"");
    box->addSubview(label);
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(0, 30, 40, 20));
    button->setTitle_forState(std::string("下一步"), UIControlStateNormal);
    button->setAccessibilityLabel("next");
    box->addSubview(button);
    auto spinner = std::make_shared<UIActivityIndicatorView>();
    spinner->setFrame(CGRectMake(60, 30, 20, 20));
    spinner->startAnimating();
    box->addSubview(spinner);

    std::string listing = ViewTreeListing::list();
    // The label's 5,5 plus the box's 10,20 gives 15,25. The leading line break and six spaces also
    // pin how deep the label is nested.
    EXPECT_TRUE(lists("\n      UILabel frame=15,25,80,20 text=\"头条\\n\\\"新\\\"\"\n")) << listing;
    EXPECT_TRUE(lists("\n      UIButton frame=10,50,40,20 label=\"next\" title=\"下一步\"\n")) << listing;
    EXPECT_TRUE(lists("UIActivityIndicatorView frame=70,50,20,20 animating\n")) << listing;
    // A button's own title label is part of the button.
    EXPECT_EQ(listing.find("text=\"下一步\""), std::string::npos) << listing;
}

// A tap on a scroll view that moves stops it and taps nothing: a program
// driving the screen waits until it stands still.
TEST_F(ViewTreeListingTest, SaysWhileAScrollViewMoves)
{
    auto window = shownWindow();
    auto scrollView = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 200));
    scrollView->setContentSize(CGSizeMake(320, 1000));
    window->addSubview(scrollView);
    // The closing line break matters: without it this would also match a line that goes on with
    // "moving".
    EXPECT_TRUE(lists("UIScrollView frame=0,0,320,200\n")) << ViewTreeListing::list();

    scrollView->setContentOffset_animated(CGPointMake(0, 300), true);
    EXPECT_TRUE(lists("UIScrollView frame=0,0,320,200 moving\n")) << ViewTreeListing::list();
    // Steps frame by frame until the scroll ends. The cap of 60 frames, one second, keeps a scroll
    // that does not settle from hanging the test.
    for (int frame = 0; frame < 60 && scrollView->isMoving(); ++frame)
        advance(1.0 / 60);
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, 300));
    EXPECT_TRUE(lists("UIScrollView frame=0,0,320,200\n")) << ViewTreeListing::list();
}

TEST_F(ViewTreeListingTest, LeavesOutHiddenTransparentAndClippedAwayViews)
{
    auto window = shownWindow();
    auto clip = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    clip->setClipsToBounds(true);
    window->addSubview(clip);
    // Starts at y 200, wholly below its superview's 100 points, so the clipping leaves nothing of
    // it to see.
    auto outside = std::make_shared<UILabel>(CGRectMake(0, 200, 50, 20));
    outside->setText("outside");
    outside->setClipsToBounds(true);
    clip->addSubview(outside);
    // This label and the next lie inside the clip, so only their own hidden flag or alpha can keep
    // them out.
    auto hidden = std::make_shared<UILabel>(CGRectMake(0, 0, 50, 20));
    hidden->setText("hidden");
    hidden->setHidden(true);
    clip->addSubview(hidden);
    auto clear = std::make_shared<UILabel>(CGRectMake(0, 0, 50, 20));
    clear->setText("clear");
    clear->setAlpha(0);
    clip->addSubview(clear);
    auto shown = std::make_shared<UILabel>(CGRectMake(0, 50, 50, 20));
    shown->setText("shown");
    clip->addSubview(shown);

    std::string listing = ViewTreeListing::list();
    // Shows that the clipping view's subviews are listed at all; otherwise the absences below
    // would prove nothing.
    EXPECT_NE(listing.find("text=\"shown\""), std::string::npos) << listing;
    for (const char* text : { "outside", "hidden", "clear" })
        EXPECT_EQ(listing.find(text), std::string::npos) << text << "\n" << listing;
}

TEST_F(ViewTreeListingTest, NamesTheControllerOnTopOfANavigation)
{
    auto window = shownWindow();
    auto first = std::make_shared<UIViewController>();
    first->setTitle("first");
    auto navigation = std::make_shared<UINavigationController>(first);
    window->setRootViewController(navigation);
    auto second = std::make_shared<UIViewController>();
    second->setTitle("second");
    navigation->pushViewController_animated(second, false);
    advance(1);

    // The window's root is the navigation controller, but the answer is the controller pushed
    // last, the one on display.
    EXPECT_EQ(ViewTreeListing::topViewController(), second.get());
    // The controller's line has to open the listing, hence starts_with and not a search.
    EXPECT_TRUE(ViewTreeListing::list().starts_with("top UIViewController \"second\"\n")) << ViewTreeListing::list();
}
