#pragma once

#include "platform/ui/CGGeometry.h"

// One axis of a scroll view's motion while no finger holds it, stepped by
// the elapsed time (so a test clock that jumps gives the same path as one
// that ticks):
// - deceleration towards a target: the velocity shrinks by `rate` every
//   millisecond (the platform's 0.998 or 0.99), starting at the velocity
//   that ends exactly on the target; left alone, the target is where the
//   release velocity would carry it (velocity / 1000 x rate / (1 - rate));
// - a bounce: past an edge (while bouncing is allowed) a critically damped
//   spring pulls the position back to the edge, with whatever velocity it
//   had when it crossed or was let go;
// - a timed move (animated offset or zoom changes): ease-out over a
//   duration.
// Positions are content offsets (or zoom scales) on this axis; velocities
// are in points per second.
class ScrollMotion {
public:
    struct Limits {
        CGFloat minimum { 0 };
        CGFloat maximum { 0 };
        bool bounces { true };
    };

    static constexpr double kNormalRate = 0.998;
    static constexpr double kFastRate = 0.99;
    // Spring stiffness (1/s): back from 60 points in about half a second.
    static constexpr double kSpringFrequency = 16;
    // Close enough to stop: the rest would not show.
    static constexpr CGFloat kRestDistance = 0.25;

    // Where a release at `velocity` would come to rest without edges.
    static CGFloat projectedPosition(CGFloat position, CGFloat velocity, double rate);

    void decelerate(CGFloat position, CGFloat velocity, double rate);
    void decelerateTo(CGFloat position, CGFloat target, double rate);
    void bounce(CGFloat position, CGFloat velocity);
    void move(CGFloat from, CGFloat to, double duration);
    void stop();

    bool isRunning() const { return m_mode != Mode::Idle; }
    CGFloat position() const { return m_position; }

    // Moves on by `seconds` within `limits` (which the view may change
    // between steps, as a content inset does) and answers the position.
    CGFloat advance(double seconds, const Limits& limits);

private:
    enum class Mode {
        Idle,
        Decelerating,
        Bouncing,
        Moving,
    };

    void stepDeceleration(const Limits& limits);
    void stepBounce(const Limits& limits);
    void advanceMove(double seconds);
    void finishAt(CGFloat position);

    Mode m_mode { Mode::Idle };
    CGFloat m_position { 0 };
    CGFloat m_velocity { 0 };
    CGFloat m_target { 0 };
    double m_rate { kNormalRate };
    // Timed moves.
    CGFloat m_from { 0 };
    double m_duration { 0 };
    double m_elapsed { 0 };
    // Time not yet stepped (less than one step).
    double m_carry { 0 };
};
