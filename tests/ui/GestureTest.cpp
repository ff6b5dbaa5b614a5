/*
 * Drives gesture recognizers by sending touches to a shown window and stepping the test clock. Two
 * records are checked: the states a recognizer reports to its action, and the phases that reach
 * the view underneath. They are tied together, since a recognizer may hold back the view's touches
 * or cancel them once it succeeds. A finger is followed by the number it is sent with, so a
 * sequence uses the same number from Began through Moved to Ended.
 */
#include "UITestCase.h"

#include "platform/ui/UIEvent.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIPinchGestureRecognizer.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

#include <string>
#include <vector>

using State = UIGestureRecognizerState;

namespace {

// Writes the touch phases it receives.
class TouchLog : public UIView {
public:
    using UIView::UIView;

    // These overrides do not call the base class, so a touch is logged here and goes no further up
    // the responder chain. One entry stands for one call, however many touches the set holds.
    void touchesBegan_withEvent(const UITouchSet&, const UIEvent*) override { phases.push_back("began"); }
    void touchesMoved_withEvent(const UITouchSet&, const UIEvent*) override { phases.push_back("moved"); }
    void touchesEnded_withEvent(const UITouchSet&, const UIEvent*) override { phases.push_back("ended"); }
    void touchesCancelled_withEvent(const UITouchSet&, const UIEvent*) override { phases.push_back("cancelled"); }

    std::vector<std::string> phases;
};

// Answers from plain flags, so a test can change a decision between two touch sequences while the
// recognizer keeps the same delegate. By default a gesture may begin and receive touches but may
// not run beside another.
class Delegate : public UIGestureRecognizerDelegate {
public:
    bool gestureRecognizerShouldBegin(UIGestureRecognizer&) override { return allowBegin; }
    bool gestureRecognizer_shouldReceiveTouch(UIGestureRecognizer&, const UITouch&) override { return allowTouch; }
    bool gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer&, UIGestureRecognizer&) override
    {
        return simultaneous;
    }

    bool allowBegin { true };
    bool allowTouch { true };
    bool simultaneous { false };
};

}

class GestureTest : public UITestCase {
protected:
    void SetUp() override
    {
        UITestCase::SetUp();
        window = shownWindow();
        view = std::make_shared<TouchLog>(CGRectMake(0, 0, 300, 300));
        window->addSubview(view);
    }

    // The clock does not move between the two touches, so the tap is as short as it can be and
    // only the waits a test adds itself count.
    void tap(CGPoint point)
    {
        window->sendTouch(UITouchPhase::Began, 1, point);
        window->sendTouch(UITouchPhase::Ended, 1, point);
    }

    // Builds a recognizer whose action appends its state to the caller's vector. Only reported
    // states land there: a gesture that fails leaves the vector empty, so tests read Failed and
    // Possible from state() instead. The vector is held by reference and must outlive the last
    // action.
    template<typename Recognizer>
    std::shared_ptr<Recognizer> add(std::vector<State>& states)
    {
        auto recognizer = std::make_shared<Recognizer>([&states](UIGestureRecognizer& r) { states.push_back(r.state()); });
        view->addGestureRecognizer(recognizer);
        return recognizer;
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<TouchLog> view;
};

TEST_F(GestureTest, SingleTapWaitsForTheDoubleTapToFail)
{
    std::vector<State> singles, doubles;
    auto single = add<UITapGestureRecognizer>(singles);
    auto doubleTap = add<UITapGestureRecognizer>(doubles);
    doubleTap->setNumberOfTapsRequired(2);
    single->requireGestureRecognizerToFail(doubleTap);

    tap({ 50, 50 });
    EXPECT_TRUE(singles.empty());
    // After 0.2 seconds a second tap could still come, so the single tap must stay silent; by 0.4
    // seconds the double tap has given up and the single tap is released.
    advance(0.2);
    EXPECT_TRUE(singles.empty());
    advance(0.2);
    EXPECT_EQ(singles, std::vector<State> { State::Recognized });
    EXPECT_TRUE(doubles.empty());
    // The view saw the touch go down, and its lift was held back until the
    // double tap gave up; then the recognized single tap cancelled it.
    EXPECT_EQ(view->phases, (std::vector<std::string> { "began", "cancelled" }));

    singles.clear();
    view->phases.clear();
    tap({ 50, 50 });
    advance(0.1);
    // The second tap comes 0.1 seconds later and only 5 and 2 points away, close enough in time
    // and place to count with the first.
    tap({ 55, 52 });
    EXPECT_EQ(doubles, std::vector<State> { State::Recognized });
    // The long wait shows that the single tap has failed for good and is not merely still waiting.
    advance(1);
    EXPECT_TRUE(singles.empty());
    EXPECT_EQ(single->state(), State::Possible);
    EXPECT_EQ(doubleTap->state(), State::Possible);
}

TEST_F(GestureTest, TapsFailWhenTheFingerWandersOrStays)
{
    std::vector<State> states;
    add<UITapGestureRecognizer>(states);
    window->sendTouch(UITouchPhase::Began, 1, { 10, 10 });
    // A drift of 90 points fails the tap, though the finger is lifted at once.
    window->sendTouch(UITouchPhase::Moved, 1, { 100, 10 });
    window->sendTouch(UITouchPhase::Ended, 1, { 100, 10 });
    window->sendTouch(UITouchPhase::Began, 1, { 10, 10 });
    // This time the finger stays in place, and the two seconds alone fail the tap.
    advance(2);
    window->sendTouch(UITouchPhase::Ended, 1, { 10, 10 });
    EXPECT_TRUE(states.empty());
    // With no recognized tap to cancel it, the lift reaches the view as usual.
    EXPECT_EQ(view->phases.back(), "ended");
    tap({ 10, 10 });
    EXPECT_EQ(states, std::vector<State> { State::Recognized });
}

TEST_F(GestureTest, LongPressBeginsAfterItsDurationOnTheTestClock)
{
    std::vector<State> states;
    auto press = add<UILongPressGestureRecognizer>(states);
    window->sendTouch(UITouchPhase::Began, 1, { 100, 100 });
    advance(0.4);
    EXPECT_TRUE(states.empty());
    // 0.4 + 0.1 reaches the default press duration of 0.5 seconds, and the press begins with the
    // finger still down, with no further touch needed.
    advance(0.1);
    EXPECT_EQ(states, std::vector<State> { State::Began });
    EXPECT_EQ(view->phases, (std::vector<std::string> { "began", "cancelled" }));
    // Once the press has begun, a move of 50 points only reports Changed. Before that, the 15
    // points moved further down are enough to make it fail.
    window->sendTouch(UITouchPhase::Moved, 1, { 150, 100 });
    window->sendTouch(UITouchPhase::Ended, 1, { 150, 100 });
    EXPECT_EQ(states, (std::vector<State> { State::Began, State::Changed, State::Ended }));
    EXPECT_EQ(press->locationInView(view.get()), CGPointMake(150, 100));

    states.clear();
    window->sendTouch(UITouchPhase::Began, 1, { 100, 100 });
    window->sendTouch(UITouchPhase::Moved, 1, { 100, 115 });
    advance(1);
    window->sendTouch(UITouchPhase::Ended, 1, { 100, 115 });
    EXPECT_TRUE(states.empty());
}

TEST_F(GestureTest, PanTranslatesFromTouchDownAndReportsVelocity)
{
    std::vector<State> states;
    std::vector<CGPoint> translations;
    auto pan = std::make_shared<UIPanGestureRecognizer>();
    pan->addTarget([&](UIGestureRecognizer& r) {
        states.push_back(r.state());
        translations.push_back(static_cast<UIPanGestureRecognizer&>(r).translationInView(view.get()));
    });
    view->addGestureRecognizer(pan);

    window->sendTouch(UITouchPhase::Began, 1, { 100, 100 });
    // The clock has to move between touches, because velocity is distance over time.
    clock->advance(0.02);
    window->sendTouch(UITouchPhase::Moved, 1, { 105, 100 });
    // Five points from the touch down are too few to begin a pan; the 12 points of the next move
    // are enough.
    EXPECT_TRUE(states.empty());
    clock->advance(0.02);
    window->sendTouch(UITouchPhase::Moved, 1, { 112, 100 });
    clock->advance(0.02);
    window->sendTouch(UITouchPhase::Moved, 1, { 120, 110 });
    EXPECT_EQ(states, (std::vector<State> { State::Began, State::Changed }));
    // Translation counts from the touch down at (100, 100), not from (112, 100) where the pan
    // began, so (120, 110) gives (20, 10).
    EXPECT_EQ(translations.back(), CGPointMake(20, 10));
    // The last step covers 8 points in 0.02 seconds, or 400 a second, and the whole drag about
    // 333, so the bound leaves wide room for how the speed is averaged.
    EXPECT_GT(pan->velocityInView(view.get()).x, 100);

    // Setting the translation to zero makes the present position the new origin: the move from 120
    // to 125 then reads (5, 0).
    pan->setTranslation_inView(CGPointZero, view.get());
    window->sendTouch(UITouchPhase::Moved, 1, { 125, 110 });
    EXPECT_EQ(translations.back(), CGPointMake(5, 0));
    window->sendTouch(UITouchPhase::Ended, 1, { 125, 110 });
    EXPECT_EQ(states.back(), State::Ended);
    // The first move reached the view because the pan had not begun; the second began it and
    // cancelled the view's touch, so later phases stay away.
    EXPECT_EQ(view->phases, (std::vector<std::string> { "began", "moved", "cancelled" }));
}

TEST_F(GestureTest, CancelledTouchesCancelAnActiveGesture)
{
    std::vector<State> states;
    add<UIPanGestureRecognizer>(states);
    window->sendTouch(UITouchPhase::Began, 1, { 100, 100 });
    window->sendTouch(UITouchPhase::Moved, 1, { 130, 100 });
    window->cancelAllTouches();
    EXPECT_EQ(states, (std::vector<State> { State::Began, State::Cancelled }));
    // The view was already cancelled when the pan began, so cancelling the window's touches adds
    // no second entry.
    EXPECT_EQ(view->phases, (std::vector<std::string> { "began", "cancelled" }));
}

TEST_F(GestureTest, ViewsShareTouchesAsTheRecognizersAsk)
{
    std::vector<State> states;
    auto tapRecognizer = add<UITapGestureRecognizer>(states);
    // With this off, the tap is recognized and the view still gets the whole touch, ending in
    // "ended".
    tapRecognizer->setCancelsTouchesInView(false);
    tap({ 10, 10 });
    EXPECT_EQ(view->phases, (std::vector<std::string> { "began", "ended" }));

    view->phases.clear();
    auto press = add<UILongPressGestureRecognizer>(states);
    press->setDelaysTouchesBegan(true);
    window->sendTouch(UITouchPhase::Began, 1, { 10, 10 });
    window->sendTouch(UITouchPhase::Moved, 1, { 11, 10 });
    // The touch down and the small move are held back while the press may still succeed.
    EXPECT_TRUE(view->phases.empty());
    window->sendTouch(UITouchPhase::Moved, 1, { 40, 10 });
    // The move to x = 40 fails the press, and the held phases are then delivered in their original
    // order, followed by the move that caused the failure.
    EXPECT_EQ(view->phases, (std::vector<std::string> { "began", "moved", "moved" }));
}

TEST_F(GestureTest, DelegateDecidesWhatBeginsAndWhatRunsTogether)
{
    auto delegate = std::make_shared<Delegate>();
    std::vector<State> pans, pinches;
    auto pan = add<UIPanGestureRecognizer>(pans);
    auto pinch = add<UIPinchGestureRecognizer>(pinches);
    pan->setDelegate(delegate);

    delegate->allowTouch = false;
    window->sendTouch(UITouchPhase::Began, 1, { 100, 100 });
    window->sendTouch(UITouchPhase::Moved, 1, { 150, 100 });
    window->sendTouch(UITouchPhase::Ended, 1, { 150, 100 });
    EXPECT_TRUE(pans.empty());

    delegate->allowTouch = true;
    delegate->allowBegin = false;
    window->sendTouch(UITouchPhase::Began, 1, { 100, 100 });
    window->sendTouch(UITouchPhase::Moved, 1, { 150, 100 });
    // A refused begin turns into Failed, which lasts until the finger lifts and the recognizer
    // returns to Possible.
    EXPECT_EQ(pan->state(), State::Failed);
    window->sendTouch(UITouchPhase::Ended, 1, { 150, 100 });
    EXPECT_EQ(pan->state(), State::Possible);

    // Two fingers spreading to one side: without permission the first to begin wins.
    delegate->allowBegin = true;
    view->setMultipleTouchEnabled(true);
    auto spread = [&] {
        window->sendTouches(UITouchPhase::Began, { { 1, { 100, 100 } }, { 2, { 200, 100 } } });
        // Finger 1 stays while finger 2 moves 100 points: the distance doubles from 100 to 200 and
        // the midpoint shifts by 50, so the one movement suits both the pinch and the pan.
        window->sendTouches(UITouchPhase::Moved, { { 1, { 100, 100 } }, { 2, { 300, 100 } } });
        window->sendTouches(UITouchPhase::Ended, { { 1, { 100, 100 } }, { 2, { 300, 100 } } });
    };
    spread();
    // The winner reports Began and Ended, which makes two states in all; which of the two wins is
    // left open.
    EXPECT_EQ(pans.size() + pinches.size(), 2u);
    EXPECT_TRUE(pans.empty() || pinches.empty());

    pans.clear();
    pinches.clear();
    delegate->simultaneous = true;
    spread();
    // Only the pan has a delegate, so permission from one side is enough for both to run.
    EXPECT_EQ(pinches, (std::vector<State> { State::Began, State::Ended }));
    EXPECT_EQ(pans, (std::vector<State> { State::Began, State::Ended }));
}

TEST_F(GestureTest, PinchScalesWithTheSpreadOfTwoFingers)
{
    std::vector<CGFloat> scales;
    auto pinch = std::make_shared<UIPinchGestureRecognizer>([&](UIGestureRecognizer& r) {
        scales.push_back(static_cast<UIPinchGestureRecognizer&>(r).scale());
    });
    view->addGestureRecognizer(pinch);
    window->sendTouch(UITouchPhase::Began, 1, { 100, 100 });
    window->sendTouch(UITouchPhase::Began, 2, { 150, 100 });
    window->sendTouches(UITouchPhase::Moved, { { 1, { 75, 100 } }, { 2, { 175, 100 } } });
    window->sendTouch(UITouchPhase::Ended, 2, { 175, 100 });
    // The fingers go from 50 to 100 points apart, a scale of 2. It is reported once as the pinch
    // begins and once more as it ends, unchanged by the lift.
    EXPECT_EQ(scales, (std::vector<CGFloat> { 2, 2 }));
    // Lifting one finger ends the pinch, but it stays Ended until the last finger is up and only
    // then resets.
    EXPECT_EQ(pinch->state(), State::Ended);
    window->sendTouch(UITouchPhase::Ended, 1, { 75, 100 });
    EXPECT_EQ(pinch->state(), State::Possible);
}

TEST_F(GestureTest, SwipeRecognizesOnlyItsDirections)
{
    std::vector<State> states;
    auto swipe = add<UISwipeGestureRecognizer>(states);
    swipe->setDirection(UISwipeGestureRecognizerDirectionLeft | UISwipeGestureRecognizerDirectionUp);
    auto drag = [&](CGPoint from, CGPoint to) {
        window->sendTouch(UITouchPhase::Began, 1, from);
        window->sendTouch(UITouchPhase::Moved, 1, { (from.x + to.x) / 2, (from.y + to.y) / 2 });
        window->sendTouch(UITouchPhase::Moved, 1, to);
        window->sendTouch(UITouchPhase::Ended, 1, to);
    };
    // Sixty points to the right is a clear swipe, but right is not in the mask.
    drag({ 200, 100 }, { 260, 100 });
    EXPECT_TRUE(states.empty());
    // Seventy points left with 20 of sideways drift still counts as a left swipe.
    drag({ 200, 100 }, { 130, 120 });
    EXPECT_EQ(states, std::vector<State> { State::Recognized });
    drag({ 200, 200 }, { 200, 120 });
    EXPECT_EQ(states.size(), 2u);
    window->sendTouch(UITouchPhase::Began, 1, { 200, 100 });
    // Holding still for 0.6 seconds first makes the same kind of movement too slow to be a swipe.
    advance(0.6);
    window->sendTouch(UITouchPhase::Moved, 1, { 100, 100 });
    window->sendTouch(UITouchPhase::Ended, 1, { 100, 100 });
    EXPECT_EQ(states.size(), 2u);
}

TEST_F(GestureTest, ARecognizerTakenOffItsViewStartsAfresh)
{
    std::vector<State> states;
    auto pan = add<UIPanGestureRecognizer>(states);
    window->sendTouch(UITouchPhase::Began, 1, { 100, 100 });
    window->sendTouch(UITouchPhase::Moved, 1, { 130, 100 });
    // Taking the recognizer off in mid-gesture resets it silently: the states below hold the first
    // Began with no Ended or Cancelled after it.
    view->removeGestureRecognizer(pan.get());
    // The finger must still be lifted, so that the next Began with number 1 starts a new touch.
    window->sendTouch(UITouchPhase::Ended, 1, { 130, 100 });
    EXPECT_EQ(pan->state(), State::Possible);
    view->addGestureRecognizer(pan);
    window->sendTouch(UITouchPhase::Began, 1, { 100, 100 });
    window->sendTouch(UITouchPhase::Moved, 1, { 130, 100 });
    window->sendTouch(UITouchPhase::Ended, 1, { 130, 100 });
    EXPECT_EQ(states, (std::vector<State> { State::Began, State::Began, State::Ended }));
}
