/*
 * Counts the callbacks a CADisplayLink makes, first from the run loop as the clock is stepped
 * through frames(), then from a frame source that takes the timer's place. makeLink() gives each
 * link its own counter and keeps the link in the fixture. The frame source is static and outlives
 * a single test, so TearDown() removes it after invalidating the kept links.
 */
#include "UITestCase.h"

#include "platform/ui/CADisplayLink.h"

#include <vector>

class DisplayLinkTest : public UITestCase {
protected:
    void TearDown() override
    {
        for (auto& link : links)
            link->invalidate();
        CADisplayLink::setFrameSource(nullptr);
        UITestCase::TearDown();
    }

    std::shared_ptr<CADisplayLink> makeLink(long frameInterval, int& calls)
    {
        // The counter is held by reference, so it must live as long as the link can still tick.
        auto link = CADisplayLink::displayLinkWithTarget([&calls](CADisplayLink&) { ++calls; });
        link->setFrameInterval(frameInterval);
        links.push_back(link);
        return link;
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            advance(CADisplayLink::kFrameDuration);
    }

    std::vector<std::shared_ptr<CADisplayLink>> links;
};

TEST_F(DisplayLinkTest, TicksEveryFrameIntervalOnTheRunLoopWhileAddedAndNotPaused)
{
    int everyFrame = 0, everySecond = 0;
    auto first = makeLink(1, everyFrame);
    auto second = makeLink(2, everySecond);
    frames(3);
    EXPECT_EQ(everyFrame, 0);

    first->addToRunLoop();
    second->addToRunLoop();
    frames(10);
    EXPECT_EQ(everyFrame, 10);
    // Ten frames at an interval of 2 give 5 ticks, where an interval of 1 gives 10.
    EXPECT_EQ(everySecond, 5);
    EXPECT_DOUBLE_EQ(first->timestamp(), clock->monotonicTime());

    second->setPaused(true);
    first->removeFromRunLoop();
    frames(4);
    EXPECT_EQ(everyFrame, 10);
    EXPECT_EQ(everySecond, 5);
    // One link is paused and the other is off the run loop, so nothing needs frames.
    EXPECT_FALSE(CADisplayLink::framesWanted());
}

TEST_F(DisplayLinkTest, TheRunLoopKeepsALinkUntilItsCallbackInvalidatesIt)
{
    int calls = 0;
    std::weak_ptr<CADisplayLink> weak;
    {
        // The callback uses the link it is passed. Capturing a shared pointer instead would add an
        // owner and could keep weak from expiring.
        auto link = CADisplayLink::displayLinkWithTarget([&calls](CADisplayLink& self) {
            if (++calls == 3)
                self.invalidate();
        });
        weak = link;
        link->addToRunLoop();
    }
    frames(6);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(weak.expired());
}

TEST_F(DisplayLinkTest, AWindowsFrameSourceDrivesTheLinksInsteadOfTheTimer)
{
    std::vector<bool> wanted;
    CADisplayLink::setFrameSource([&](bool want) { wanted.push_back(want); });
    int calls = 0;
    auto link = makeLink(2, calls);
    link->addToRunLoop();
    frames(4);
    EXPECT_EQ(calls, 0);

    for (int i = 0; i < 4; ++i)
        CADisplayLink::displayFrame();
    EXPECT_EQ(calls, 2);
    link->invalidate();
    // The source hears false when it is installed with no link running, true when the link is
    // added, and false once it is invalidated.
    EXPECT_EQ(wanted, (std::vector<bool> { false, true, false }));
}
