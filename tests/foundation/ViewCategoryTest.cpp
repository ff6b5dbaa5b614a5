/*
 * Checks the free functions that extend views, labels, controllers and navigation items, together
 * with animation helpers, the multi-state button, the keyboard window lookup and views built by
 * registered name. The tests build small view trees in memory and compare frames and flags.
 * Several of them change global state, such as the current animator, the resources folder or the
 * visible windows, so the order of setting up and restoring matters.
 */
#include "foundation/AnimationTools.h"
#include "foundation/Category/UIGestureRecognizer+Extension.h"
#include "foundation/Category/UILabel+Extension.h"
#include "foundation/Category/UINavigationItem+margin.h"
#include "foundation/Category/UIView+Extension.h"
#include "foundation/Category/UIView+MotionEffect.h"
#include "foundation/Category/UIView+ZRAdditions.h"
#include "foundation/Category/UIViewController+Extension.h"
#include "foundation/Category/UIWebView+Extension.h"
#include "foundation/UIMultibleStateButton.h"
#include "foundation/Utility.h"
#include "foundation/ZRXibView.h"
#include "foundation/ZRXibViewUtils.h"
#include "foundation/imageloader/KVWebImageManager.h"
#include "foundation/imageloader/UIButton+WebCache.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIMotionEffect.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIViewAnimator.h"
#include "shell/Window.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/web/UIWebView.h"
#include "tests/foundation/ImageTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Keeps the view animations it is handed and finishes them at once.
class RecordingAnimator : public UIViewAnimator {
public:
    // Reporting completion at once lets code that waits for the end of an animation go on inside
    // the same call, so the tests need no run loop or delay.
    void animate(UIViewAnimationRecord record, std::function<void(bool)> completion) override
    {
        records.push_back(std::move(record));
        if (completion)
            completion(true);
    }
    // Layer animations are dropped, so the number of records counts view animations alone.
    void addLayerAnimation(UIView&, const std::string&, const std::shared_ptr<CAAnimation>&) override { }

    std::vector<UIViewAnimationRecord> records;
};

// An ordinary view refuses to become first responder. This one accepts, which gives the responder
// search something to find.
class EditingView : public UIView {
public:
    bool canBecomeFirstResponder() const override { return true; }
};

std::shared_ptr<UIView> viewAt(const CGRect& frame)
{
    return std::make_shared<UIView>(frame);
}

}

TEST(ViewCategory, EdgeAndComponentSettersMoveOrResizeOnePart)
{
    struct Case {
        const char* name;
        std::function<void(UIView&)> change;
        CGRect frame;
    };
    // Moving an edge keeps the size: a right edge at 100 with width 30 puts x at 70, and a bottom
    // edge at 100 with height 40 puts y at 60. The add functions also take negative amounts, so 30
    // - 5 gives a width of 25.
    const Case cases[] = {
        { "setRight", [](UIView& view) { setRight(view, 100); }, { 70, 20, 30, 40 } },
        { "setBottom", [](UIView& view) { setBottom(view, 100); }, { 10, 60, 30, 40 } },
        { "setTop", [](UIView& view) { setTop(view, 5); }, { 10, 5, 30, 40 } },
        { "setLeft", [](UIView& view) { setLeft(view, 5); }, { 5, 20, 30, 40 } },
        { "setHeight", [](UIView& view) { setHeight(view, 8); }, { 10, 20, 30, 8 } },
        { "setWidth", [](UIView& view) { setWidth(view, 8); }, { 10, 20, 8, 40 } },
        { "setSize", [](UIView& view) { setSize(view, { 1, 2 }); }, { 10, 20, 1, 2 } },
        { "setOrigin", [](UIView& view) { setOrigin(view, { 1, 2 }); }, { 1, 2, 30, 40 } },
        { "addHeight", [](UIView& view) { addHeight(view, 5); }, { 10, 20, 30, 45 } },
        { "addWidth", [](UIView& view) { addWidth(view, -5); }, { 10, 20, 25, 40 } },
        { "addOriginX", [](UIView& view) { addOriginX(view, 5); }, { 15, 20, 30, 40 } },
        { "addOriginY", [](UIView& view) { addOriginY(view, 5); }, { 10, 25, 30, 40 } },
    };
    for (const auto& test : cases) {
        // Each row starts from a new view, so the changes do not add up.
        auto view = viewAt({ 10, 20, 30, 40 });
        test.change(*view);
        EXPECT_EQ(view->frame(), test.frame) << test.name;
    }
    auto view = viewAt({ 10, 20, 30, 40 });
    // The far edges are origin plus size: 10 + 30 = 40 on the right and 20 + 40 = 60 at the
    // bottom.
    EXPECT_EQ(top(*view), 20);
    EXPECT_EQ(bottom(*view), 60);
    EXPECT_EQ(right(*view), 40);
    EXPECT_EQ(originTopRight(*view), (CGPoint { 40, 20 }));
    EXPECT_EQ(originBottomLeft(*view), (CGPoint { 10, 60 }));
    EXPECT_EQ(originBottomRight(*view), (CGPoint { 40, 60 }));
}

TEST(ViewCategory, NeighbourAndCentredRectangles)
{
    // The view covers x 10 to 60 and y 20 to 60. A neighbour touches one edge and takes over the
    // length of that edge: on the right it starts at 60, on the left at 10 - 20 = -10. The offset
    // leaves a gap, so with 4 these become 64 and -14.
    auto view = viewAt({ 10, 20, 50, 40 });
    EXPECT_EQ(rectForAddViewRight(*view, 20), (CGRect { 60, 20, 20, 40 }));
    EXPECT_EQ(rectForAddViewLeft(*view, 20), (CGRect { -10, 20, 20, 40 }));
    EXPECT_EQ(rectForAddViewTop(*view, 15), (CGRect { 10, 5, 50, 15 }));
    EXPECT_EQ(rectForAddViewBottom(*view, 15), (CGRect { 10, 60, 50, 15 }));
    EXPECT_EQ(rectForAddViewRight_Offset(*view, 20, 4), (CGRect { 64, 20, 20, 40 }));
    EXPECT_EQ(rectForAddViewLeft_Offset(*view, 20, 4), (CGRect { -14, 20, 20, 40 }));
    EXPECT_EQ(rectForAddViewTop_Offset(*view, 15, 4), (CGRect { 10, 1, 50, 15 }));
    EXPECT_EQ(rectForAddViewBottom_Offset(*view, 15, 4), (CGRect { 10, 64, 50, 15 }));
    // The result is in the view's own coordinates: (50 - 10) / 2 = 20 and (40 - 20) / 2 = 10,
    // without the view's origin.
    EXPECT_EQ(rectForCenterofSize(*view, { 10, 20 }), (CGRect { 20, 10, 10, 20 }));
}

TEST(ViewCategory, AnimatedSettersTakeAThirdOfASecond)
{
    auto animator = std::make_shared<RecordingAnimator>();
    // The animator is shared by all views, so it is put back at the end of the test.
    UIViewAnimator::setCurrent(animator);
    auto view = viewAt({ 0, 0, 10, 10 });
    // Without animation the height is set directly and nothing reaches the animator.
    setHeight_Animated(*view, 30, false);
    EXPECT_TRUE(animator->records.empty());
    setHeight_Animated(*view, 50, true);
    setOrigin_Animated(*view, { 5, 5 }, true);
    ASSERT_EQ(animator->records.size(), 2u);
    EXPECT_DOUBLE_EQ(animator->records[0].duration, 0.3);
    // The frame already holds the final values, with the height from the second call and the
    // origin from the third.
    EXPECT_EQ(view->frame(), (CGRect { 5, 5, 10, 50 }));

    AnimationTools::hiddenView_withTime(*view, 0.2);
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_FALSE(view->isHidden()) << "invisible, not hidden";
    ASSERT_EQ(animator->records.size(), 3u);
    EXPECT_DOUBLE_EQ(animator->records[2].duration, 0.2);
    // The option keeps touches working while the view fades.
    EXPECT_TRUE(animator->records[2].options & UIViewAnimationOptionAllowUserInteraction);
    AnimationTools::showView_withTime(*view, 0.2);
    EXPECT_EQ(view->alpha(), 1);
    AnimationTools::showView_From_To_withTime(*view, { 0, 0, 1, 1 }, { 2, 2, 3, 3 }, 0.1);
    // The first rectangle is only the starting point; the view ends at the second.
    EXPECT_EQ(view->frame(), (CGRect { 2, 2, 3, 3 }));
    UIViewAnimator::setCurrent(nullptr);
}

TEST(ViewCategory, TreeSearchesFindClassesTagsResponderAndController)
{
    auto controller = std::make_shared<UIViewController>();
    auto root = controller->view();
    auto label = std::make_shared<UILabel>();
    auto middle = viewAt({ 0, 0, 10, 10 });
    auto editing = std::make_shared<EditingView>();
    editing->setTag(7);
    root->addSubview(label);
    root->addSubview(middle);
    middle->addSubview(editing);

    EXPECT_EQ(subviewsWithClass<UILabel>(*root).size(), 1u);
    // The label and the middle view count, since a label is a view too. The editing view inside
    // the middle one is not counted.
    EXPECT_EQ(subviewsWithClass<UIView>(*root).size(), 2u);
    // This search does go deeper: the tagged view sits two levels below the root.
    EXPECT_EQ(viewWithTag2(*root, 7), editing.get());
    EXPECT_EQ(fetchViewController(*middle), controller.get());
    EXPECT_EQ(fetchViewController(*root), nullptr) << "the root view's own controller is not asked";

    // A view has to be in a window before it can become first responder.
    auto window = std::make_shared<UIWindow>(CGRect { 0, 0, 100, 100 });
    window->addSubview(root);
    EXPECT_EQ(findFirstResponder(*root), nullptr);
    ASSERT_TRUE(editing->becomeFirstResponder());
    EXPECT_EQ(findFirstResponder(*root), editing.get());
    // Gives up the responder role so that it does not carry over past this test.
    editing->resignFirstResponder();
}

TEST(ViewCategory, CancellingBelowAViewWithdrawsItsPictureLoads)
{
    auto controller = std::make_shared<UIViewController>();
    auto cell = viewAt({ 0, 0, 10, 10 });
    auto image = std::make_shared<UIImageView>();
    auto button = std::make_shared<UIButton>();
    controller->view()->addSubview(cell);
    cell->addSubview(image);
    cell->addSubview(button);
    // The requests point to a local port where no server is expected, so they remain waiting long
    // enough to be counted.
    setImageWithURL(*image, "http://127.0.0.1:1/a.png");
    setBackgroundImageWithURL(*button, "http://127.0.0.1:1/b.png");
    // The manager is shared, so the counts hold only if no other load is waiting.
    auto& manager = *KVWebImageManager::sharedManager();
    EXPECT_EQ(manager.waitingRequestCount(), 2u);
    // The call gets the controller, while the image view and the button sit inside a cell of its
    // view. Both kinds of load must be found down there and withdrawn.
    cancelCurrentAllImageDownload(*controller);
    EXPECT_EQ(manager.waitingRequestCount(), 0u);

    bool ran = false;
    // An empty block is accepted and simply does nothing.
    btBack_Block(*controller, nullptr);
    btBack_Block(*controller, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(isExclusiveTouch(*cell));
}

TEST(ViewCategory, LabelsFitTheirHeightToTheText)
{
    // Makes labels that differ only in height, with their top at y 100 and one line of text.
    auto makeLabel = [](CGFloat height) {
        auto label = std::make_shared<UILabel>(CGRect { 0, 100, 200, height });
        label->setText("一行");
        label->setFont(UIFont::systemFontOfSize(14));
        return label;
    };
    auto tall = makeLabel(200);
    verticalAlignmentCerter(*tall);
    // The fitted height becomes the reference for the checks below. Its exact value depends on the
    // font, so only a plausible range is required.
    CGFloat line = tall->frame().size.height;
    EXPECT_GT(line, 10);
    EXPECT_LT(line, 40);

    auto top = makeLabel(200);
    verticalAlignmentTop(*top);
    // The top edge stays at 100 and the label shrinks from below. A label that is too short for
    // the line, like the next one, is not made taller.
    EXPECT_EQ(top->frame(), (CGRect { 0, 100, 200, line }));
    auto small = makeLabel(5);
    verticalAlignmentTop(*small);
    EXPECT_EQ(small->frame().size.height, 5);

    auto bottom = makeLabel(200);
    verticalAlignmentBottom(*bottom);
    // Here the bottom edge stays at 100 + 200 = 300, so the top moves down to 300 minus the line
    // height.
    EXPECT_EQ(bottom->frame(), (CGRect { 0, 300 - line, 200, line }));
    auto shorter = makeLabel(5);
    verticalAlignmentBottom(*shorter);
    EXPECT_EQ(shorter->frame(), (CGRect { 0, 100, 200, 5 }));
}

TEST(ViewCategory, MultiStateButtonShowsWhatItsListsHold)
{
    std::string resources = Sandbox::temporaryDirectory() + "/bundle";
    // Each picture has its own size, so the size alone tells which state is shown.
    ASSERT_TRUE(FileSystem::writeFileAtomically(resources + "/s0.png", ImageTestSupport::png(0xff000000, 1, 1)));
    ASSERT_TRUE(FileSystem::writeFileAtomically(resources + "/s1.png", ImageTestSupport::png(0xff000000, 2, 2)));
    ASSERT_TRUE(FileSystem::writeFileAtomically(resources + "/s2.png", ImageTestSupport::png(0xff000000, 3, 3)));
    // Named images are looked up in this folder. The cache is cleared next, because a name loaded
    // earlier would otherwise be answered from memory.
    Sandbox::setResourcesDirectory(resources);
    UIImage::clearNamedImageCache();

    auto button = UIMultibleStateButton::buttonWithType(UIButtonType::System);
    button->setImageAryWithImages({ "s0.png", "s1.png", "s2.png" });
    // There is one title for three pictures. State 2 has no title of its own, so the one set by
    // state 0 stays.
    button->setTitleAryWithTitles({ "关注" });
    button->setButtonState(0);
    button->setButtonState(2);
    EXPECT_EQ(button->currentStateIndex(), 2);
    EXPECT_EQ(button->imageForState(UIControlStateNormal)->size(), (CGSize { 3, 3 }));
    EXPECT_EQ(button->titleForState(UIControlStateNormal), "关注");
    // 3 is just past the last picture and -1 is below the first; both leave the button in state 2.
    for (long ignored : { 3L, -1L }) {
        button->setButtonState(ignored);
        EXPECT_EQ(button->getCurrentStateIndex(), 2) << ignored;
    }
    // any_cast needs the exact stored type, so the text is passed as std::string; a bare literal
    // would be held as a character pointer.
    button->setArgs(std::string("row 4"));
    EXPECT_EQ(std::any_cast<std::string>(button->args()), "row 4");
}

TEST(ViewCategory, SmallViewHelpers)
{
    auto view = viewAt({ 0, 0, 10, 10 });
    setBorderColor_width_cornerRadius(*view, UIColor::redColor(), 2, 5);
    EXPECT_EQ(view->borderColor(), UIColor::redColor());
    EXPECT_EQ(view->borderWidth(), 2);
    EXPECT_EQ(view->cornerRadius(), 5);
    // Rounding the corners does not switch on clipping, so subviews may still draw outside the
    // border.
    EXPECT_FALSE(view->clipsToBounds());

    auto tap = std::make_shared<UITapGestureRecognizer>();
    // Cancelling must leave the enabled flag as it was found, so it is checked with the recognizer
    // on and off.
    cancel(*tap);
    EXPECT_TRUE(tap->isEnabled());
    tap->setEnabled(false);
    cancel(*tap);
    EXPECT_FALSE(tap->isEnabled());

    UINavigationItem item;
    auto back = std::make_shared<UIBarButtonItem>(std::string("返回"), UIBarButtonItemStyle::Plain, nullptr);
    setLeftBarButtonItem(item, back);
    ASSERT_EQ(item.leftBarButtonItems().size(), 2u);
    EXPECT_TRUE(item.leftBarButtonItems()[0]->isFixedSpace());
    // The spacer comes before the button, and its negative width pulls the button towards the
    // screen edge. On the right side it is -12, and it is added even when there is no button.
    EXPECT_EQ(item.leftBarButtonItems()[0]->width(), -15);
    EXPECT_EQ(item.leftBarButtonItems()[1], back);
    setRightBarButtonItem(item, nullptr);
    ASSERT_EQ(item.rightBarButtonItems().size(), 1u);
    EXPECT_EQ(item.rightBarButtonItems()[0]->width(), -12);

    auto webView = std::make_shared<UIWebView>(CGRect { 0, 0, 320, 480 });
    // Image views placed directly in the scroll view are hidden, while other views such as this
    // label are left alone.
    auto shadow = std::make_shared<UIImageView>();
    auto pageLabel = std::make_shared<UILabel>();
    webView->scrollView()->addSubview(shadow);
    webView->scrollView()->addSubview(pageLabel);
    webView->setOpaque(true);
    makeBodyBackgoundTransparent(*webView);
    EXPECT_TRUE(shadow->isHidden());
    EXPECT_FALSE(pageLabel->isHidden());
    EXPECT_FALSE(webView->isOpaque());
    EXPECT_EQ(webView->backgroundColor(), UIColor::clearColor());
}

TEST(ViewCategory, TiltEffectsAreKeptWithTheView)
{
    auto view = viewAt({ 0, 0, 10, 10 });
    EXPECT_TRUE(motionEffects(*view).empty());
    // One call adds a single group with one effect for each axis.
    addMotionEffectWithXDeltaValue_andYDeltaValue(*view, 12, 8);
    ASSERT_EQ(motionEffects(*view).size(), 1u);
    auto group = std::dynamic_pointer_cast<UIMotionEffectGroup>(motionEffects(*view)[0]);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->motionEffects.size(), 2u);
    struct Expected {
        const char* keyPath;
        UIInterpolatingMotionEffectType type;
        double delta;
    };
    const Expected expected[] = {
        { "center.x", UIInterpolatingMotionEffectType::TiltAlongHorizontalAxis, 12 },
        { "center.y", UIInterpolatingMotionEffectType::TiltAlongVerticalAxis, 8 },
    };
    for (size_t i = 0; i < 2; ++i) {
        auto effect = std::dynamic_pointer_cast<UIInterpolatingMotionEffect>(group->motionEffects[i]);
        ASSERT_TRUE(effect) << i;
        EXPECT_EQ(effect->keyPath, expected[i].keyPath);
        EXPECT_EQ(effect->type, expected[i].type);
        // The shift runs evenly to both sides: 12 gives a range from -12 to 12.
        EXPECT_EQ(effect->minimumRelativeValue, -expected[i].delta);
        EXPECT_EQ(effect->maximumRelativeValue, expected[i].delta);
    }
    // Another view has none of them.
    EXPECT_TRUE(motionEffects(*viewAt({ 0, 0, 10, 10 })).empty());
}

TEST(ViewCategory, TheKeyboardWindowIsTheFirstThatIsNotTheAppsOwn)
{
    auto app = std::make_shared<Window>(CGRect { 0, 0, 320, 480 });
    app->makeKeyAndVisible();
    // The app's window alone has no keyboard window beside it.
    EXPECT_FALSE(Utility::getKeyboardWindow());
    // A second window of the app's own class is passed over as well, so the choice goes by class
    // and not by one known window.
    auto secondApp = std::make_shared<Window>(CGRect { 0, 0, 320, 480 });
    secondApp->setHidden(false);
    EXPECT_FALSE(Utility::getKeyboardWindow());
    // A plain UIWindow is not of the app's class, which is what makes it count as the keyboard's.
    auto keyboard = std::make_shared<UIWindow>(CGRect { 0, 200, 320, 280 });
    keyboard->setHidden(false);
    EXPECT_EQ(Utility::getKeyboardWindow(), keyboard);
    // Visible windows are global; leaving these up would affect later lookups.
    UIWindow::hideAllWindows();
}

TEST(ViewCategory, InterfaceFilesAreBuildersRegisteredByName)
{
    UIResponder* seenOwner = nullptr;
    // A builder gets the owner and returns the top-level views. Two are returned here, and only
    // the first has a tag, which shows which one the loader picks.
    ZRXibViewUtils::registerXibNamed("NewsCell", [&](UIResponder* owner) {
        seenOwner = owner;
        auto cell = std::make_shared<UIView>(CGRect { 0, 0, 320, 80 });
        cell->setTag(42);
        return std::vector<std::shared_ptr<UIView>> { cell, std::make_shared<UIView>() };
    });
    ZRXibViewUtils::registerXibNamed("Empty", [](UIResponder*) { return std::vector<std::shared_ptr<UIView>> {}; });

    EXPECT_EQ(ZRXibViewUtils::loadViewFromXibNamed("NewsCell")->tag(), 42);
    // A builder without views and an unknown name both give null, so callers have to check the
    // result.
    EXPECT_EQ(ZRXibViewUtils::loadViewFromXibNamed("Empty"), nullptr);
    EXPECT_EQ(ZRXibViewUtils::loadViewFromXibNamed("Missing"), nullptr);
    // The given frame replaces the 320 by 80 set by the builder.
    EXPECT_EQ(loadFromXibWithNibName_Frame("NewsCell", { 0, 0, 100, 10 })->frame(), (CGRect { 0, 0, 100, 10 }));

    auto host = std::make_shared<UIView>();
    initWithFrame_nibNameOrNil(*host, { 5, 5, 200, 50 }, "NewsCell");
    EXPECT_EQ(seenOwner, host.get());
    ASSERT_EQ(host->subviews().size(), 1u);
    // The loaded view fills the host from its own origin, so it starts at 0, 0 and not at the
    // host's position 5, 5.
    EXPECT_EQ(host->subviews()[0]->frame(), (CGRect { 0, 0, 200, 50 }));
    EXPECT_TRUE(ZRXibView::loadFromXib<ZRXibView>());
}
