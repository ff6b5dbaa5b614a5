#pragma once

#include "platform/render/Renderer.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIView.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIWindow;

// Drives the shown windows as a finger and an eye would, for tests and the
// app's --snapshot: finds views, delivers real touches through
// UIWindow::sendTouches (so hit testing, gesture recognizers and control
// events happen as with a finger), moves time and renders PNGs.
//
// Time: with a TestClock installed, advance() moves it and runs what became
// due; with the system clock it runs the main loop for that long. Every
// action ends by running the main loop until idle. A tap holds the finger
// down 0.05 s; a single tap that waits for a double tap to fail needs a
// further advance(0.35).
//
// Finding searches the shown windows from the top one down, each depth
// first, and only views that are visible (not hidden, not transparent, in
// a shown window, and so are all their ancestors).
class UITestDriver {
public:
    static constexpr double kTapDuration = 0.05;

    // Every visible view, top window first.
    std::vector<std::shared_ptr<UIView>> visibleViews() const;

    template<typename T>
    std::vector<std::shared_ptr<T>> findAll() const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& view : visibleViews()) {
            if (auto match = std::dynamic_pointer_cast<T>(view))
                found.push_back(std::move(match));
        }
        return found;
    }

    template<typename T>
    std::shared_ptr<T> find() const
    {
        auto all = findAll<T>();
        return all.empty() ? nullptr : all.front();
    }

    std::shared_ptr<UIView> findByTag(long tag) const;
    // A label showing `text`, or a button whose current title it is.
    std::shared_ptr<UIView> findByText(const std::string& text) const;
    std::shared_ptr<UIView> findByAccessibilityLabel(const std::string& label) const;
    std::shared_ptr<UIView> findWhere(const std::function<bool(UIView&)>& matches) const;

    // Taps the middle of `view`. Answers false, and does not tap, when the
    // view is not visible or something else covers that point.
    bool tap(const std::shared_ptr<UIView>& view);
    // A point of the top shown window (or of `window`), in its coordinates.
    void tapAt(CGPoint point, UIWindow* window = nullptr);
    // When the finger of the last tap or press came up (the system clock's
    // time), for benchmarks that time what a tap sets off.
    std::chrono::steady_clock::time_point lastLift() const { return m_lastLift; }
    void doubleTapAt(CGPoint point, UIWindow* window = nullptr);
    // From `from` to `to` in `steps` moves spread over `duration` seconds;
    // `whileHeld`, when given, runs at the end with the finger still down.
    void drag(CGPoint from, CGPoint to, int steps = 10, double duration = 0.2, UIWindow* window = nullptr,
        const std::function<void()>& whileHeld = {});
    bool longPress(const std::shared_ptr<UIView>& view, double seconds = 0.6);
    void longPressAt(CGPoint point, double seconds = 0.6, UIWindow* window = nullptr);
    // A mouse-wheel step of (dx, dy) points at a point of the top shown
    // window (or of `window`), as the program's window delivers it, then
    // the pause that ends the wheel's drag. Answers whether a scroll view
    // there took it.
    bool scrollWheelAt(CGPoint point, CGFloat dx, CGFloat dy, UIWindow* window = nullptr);
    // Types into the first responder character by character, as keys would
    // ("\n" is the return key); deleteBackward is the backspace key. Both
    // answer false when nothing takes text input.
    bool typeText(const std::string& text);
    bool deleteBackward();

    void advance(double seconds);
    void runUntilIdle();
    // Runs the loop until `condition` holds or `timeout` seconds have
    // passed. A TestClock advances in steps of 0.05 s, each of them given
    // at most as much real time, so the wait never ends before `timeout`
    // real seconds either.
    bool waitUntil(const std::function<bool()>& condition, double timeout);

    const CGImage& render();
    bool renderPNG(const std::string& path);

private:
    UIWindow* topWindow() const;
    long nextTouchIdentifier();
    bool reaches(const UIView& view, CGPoint pointInWindow) const;
    void press(UIWindow& window, CGPoint point, double holdSeconds);
    bool pressMiddleOf(const std::shared_ptr<UIView>& view, double holdSeconds);

    Renderer m_renderer;
    long m_touchIdentifier { 0 };
    std::chrono::steady_clock::time_point m_lastLift;
};
