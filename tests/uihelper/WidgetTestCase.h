#pragma once

#include "tests/ui/GeometryPrinters.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TestClock.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIViewAnimator.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

// A widget test: a TestClock, a white key window of the default screen
// (375 x 667 points at scale 2) and a test driver whose finger and eye work
// on it.
class WidgetTestCase : public testing::Test {
protected:
    void SetUp() override
    {
        Clock::setCurrent(clock);
        UIScreen::mainScreen().reset();
        window = std::make_shared<UIWindow>();
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();
    }

    void TearDown() override
    {
        UIViewAnimator::setCurrent(nullptr);
        UIWindow::hideAllWindows();
        RunLoop::main().runUntilIdle();
        UIScreen::mainScreen().reset();
        Clock::setCurrent(nullptr);
    }

    void advance(double seconds) { driver.advance(seconds); }
    // Moves time on frame by frame (60 a second) and lays the windows out
    // before each frame, as a display would, so scroll motions pass through
    // their steps and views that load in their layout keep up.
    void playFrames(double seconds)
    {
        for (double played = 0; played < seconds - 1e-9; played += 1.0 / 60) {
            driver.advance(1.0 / 60);
            for (const auto& shown : UIWindow::windows())
                shown->layoutIfNeeded();
        }
    }

    // One finger on the window, touch by touch, for presses that hold
    // before they move; time moves on the test clock between steps.
    void fingerDown(CGPoint point) { window->sendTouch(UITouchPhase::Began, kFinger, point); }
    void fingerMove(CGPoint from, CGPoint to, int steps = 10, double duration = 0.2)
    {
        for (int step = 1; step <= steps; ++step) {
            advance(duration / steps);
            double fraction = static_cast<double>(step) / steps;
            window->sendTouch(UITouchPhase::Moved, kFinger, { from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction });
        }
    }
    void fingerUp(CGPoint point)
    {
        window->sendTouch(UITouchPhase::Ended, kFinger, point);
        driver.runUntilIdle();
    }
    // Presses for `hold` seconds, drags to `to` and lifts there.
    void pressAndDrag(CGPoint from, CGPoint to, double hold = 0.3, int steps = 10)
    {
        fingerDown(from);
        advance(hold);
        fingerMove(from, to, steps);
        advance(0.1);
        fingerUp(to);
    }

    // Renders the screen through a PNG file, as a person would look at it;
    // the file stays in ORVIK_TEST_PNG_DIR when that is set.
    std::shared_ptr<UIImage> renderedScreen(const std::string& name)
    {
        const char* keep = std::getenv("ORVIK_TEST_PNG_DIR");
        std::string path = (keep ? std::string(keep) : Sandbox::temporaryDirectory()) + "/" + name + ".png";
        if (!driver.renderPNG(path))
            return nullptr;
        return UIImage::imageWithContentsOfFile(path);
    }

    // The pixel under a point of the screen.
    static CGPixel pixelAt(const UIImage& screen, CGFloat x, CGFloat y)
    {
        return screen.CGImage()->pixelAt(static_cast<int>(std::lround(x * 2)), static_cast<int>(std::lround(y * 2)));
    }

    // How many pixels of a screen area match.
    static int countPixels(const UIImage& screen, const CGRect& area, const std::function<bool(CGPixel)>& matches)
    {
        int count = 0;
        for (CGFloat y = area.origin.y; y < CGRectGetMaxY(area); y += 0.5) {
            for (CGFloat x = area.origin.x; x < CGRectGetMaxX(area); x += 0.5)
                count += matches(pixelAt(screen, x, y));
        }
        return count;
    }

    static bool isWhite(CGPixel pixel) { return pixel.red > 250 && pixel.green > 250 && pixel.blue > 250; }

    static constexpr long kFinger = 7;

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'700'000'000.0, 1000.0);
    std::shared_ptr<UIWindow> window;
    UITestDriver driver;
};
