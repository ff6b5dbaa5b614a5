#pragma once

#include "devportal/DevPortal.h"
#include "platform/render/UITestDriver.h"

#include <functional>
#include <string>
#include <vector>

// The whole program in a benchmark process: the portal stand-in in the same
// process with the content it shows a person, the sandbox in a folder of the benchmark's, the program composed
// and launched as main() does, and its window drawn at 750 x 1334 whenever
// it asks for a frame, as the window host does.
class BenchApp {
public:
    explicit BenchApp(const std::string& home);

    // What a drawn frame is waited for to show, judged by the views and the
    // frame's pixels.
    using Shows = std::function<bool(const UITestDriver&, const CGImage& frame)>;

    // Composes and launches the program, then runs it and draws its frames
    // until a drawn frame satisfies `shows`: the milliseconds from the start
    // of the composition to that frame, or -1 after the time limit.
    double launchUntil(const Shows& shows);
    // Runs the program and draws its frames until a drawn frame satisfies
    // `shows`: the milliseconds to that frame, or -1 after the time limit.
    double drawUntil(const Shows& shows);
    // Whether the front page shows news rows with their titles.
    static bool frontPageShowsNews(const UITestDriver& driver, const CGImage& frame);

    // Runs the program until its requests have answered, its pictures have
    // arrived and nothing asks for a new frame, for at most `mostSeconds`.
    void settle(double mostSeconds = 20);
    // Draws a frame whenever one is asked for while the loop runs for
    // `seconds`: how long each took to lay out and draw, in milliseconds.
    std::vector<double> drawFramesFor(double seconds);
    // Ends the process (after printing `failure`, when given) without
    // tearing down the program's singletons.
    [[noreturn]] int finish(const std::string& failure, int code);

    UITestDriver& driver() { return m_driver; }
    DevPortal& portal() { return m_portal; }

private:
    // The milliseconds the frame took, or -1 when none was asked for.
    double drawIfAsked();

    const CGImage* m_lastFrame { nullptr };

    DevPortal m_portal;
    UITestDriver m_driver;
};
