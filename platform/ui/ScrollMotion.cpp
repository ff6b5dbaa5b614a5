/*
 * Carries a position along one axis by elapsed time. A start call (decelerate, bounce or move)
 * sets the mode and its values; advance then runs whole steps and answers where they end. A
 * deceleration that leaves the limits can turn into a bounce, and a bounce that comes back inside
 * fast turns into a deceleration, so the mode may change within one advance. Motions that run out
 * end in finishAt, which puts the position exactly on its resting place.
 */
#include "platform/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace {

// The motion is stepped in whole milliseconds, the unit of the rate.
constexpr double kStep = 0.001;
// Slower than this at the edge, a bounce is over.
constexpr CGFloat kRestVelocity = 20;

// Cubic and slow at both ends: 0.25 gives 0.0625, 0.75 gives 0.9375, and the two halves meet at
// 0.5.
CGFloat easeInOut(double t)
{
    if (t < 0.5)
        return 4 * t * t * t;
    double u = -2 * t + 2;
    return 1 - u * u * u / 2;
}

}

// The sum of the shrinking steps to come, so the rate must lie between 0 and 1, both excluded:
// 1000 points per second at 0.998 travels 499 points.
CGFloat ScrollMotion::projectedPosition(CGFloat position, CGFloat velocity, double rate)
{
    return position + velocity * kStep * rate / (1 - rate);
}

void ScrollMotion::decelerate(CGFloat position, CGFloat velocity, double rate)
{
    decelerateTo(position, projectedPosition(position, velocity, rate), rate);
}

void ScrollMotion::decelerateTo(CGFloat position, CGFloat target, double rate)
{
    m_mode = Mode::Decelerating;
    m_position = position;
    m_target = target;
    m_rate = rate;
    // The inverse of projectedPosition: a target 499 points away at 0.998 gives 1000 points per
    // second.
    m_velocity = (target - position) * (1 - rate) / (rate * kStep);
    m_carry = 0;
}

void ScrollMotion::bounce(CGFloat position, CGFloat velocity)
{
    m_mode = Mode::Bouncing;
    m_position = position;
    m_velocity = velocity;
    // Used if the spring lets go into a glide; a bounce entered from a deceleration keeps that
    // deceleration's rate.
    m_rate = kNormalRate;
    m_carry = 0;
}

void ScrollMotion::move(CGFloat from, CGFloat to, double duration)
{
    m_mode = Mode::Moving;
    m_position = m_from = from;
    m_target = to;
    m_duration = duration;
    m_elapsed = 0;
    m_velocity = 0;
}

void ScrollMotion::stop()
{
    m_mode = Mode::Idle;
    m_velocity = 0;
    m_carry = 0;
}

void ScrollMotion::finishAt(CGFloat position)
{
    m_position = position;
    stop();
}

CGFloat ScrollMotion::advance(double seconds, const Limits& limits)
{
    if (m_mode == Mode::Moving) {
        advanceMove(seconds);
        return m_position;
    }
    // The tiny addend saves a step that rounding left just short of whole. 0.0165 seconds runs 16
    // steps and carries 0.0005.
    double steps = std::floor((m_carry + seconds) / kStep + 1e-9);
    m_carry = std::max(0.0, m_carry + seconds - steps * kStep);
    for (long i = 0; i < static_cast<long>(steps) && isRunning(); ++i) {
        if (m_mode == Mode::Decelerating)
            stepDeceleration(limits);
        else
            stepBounce(limits);
    }
    return m_position;
}

void ScrollMotion::advanceMove(double seconds)
{
    m_elapsed += seconds;
    // Also keeps a zero duration out of the division below; such a move lands on the first
    // advance.
    if (m_duration <= 0 || m_elapsed >= m_duration) {
        finishAt(m_target);
        return;
    }
    m_position = m_from + (m_target - m_from) * easeInOut(m_elapsed / m_duration);
}

void ScrollMotion::stepDeceleration(const Limits& limits)
{
    m_velocity *= m_rate;
    m_position += m_velocity * kStep;
    bool outside = m_position < limits.minimum || m_position > limits.maximum;
    if (outside && !limits.bounces) {
        // The upper bound is raised to the minimum because std::clamp needs its bounds in order.
        finishAt(std::clamp(m_position, limits.minimum, std::max(limits.minimum, limits.maximum)));
        return;
    }
    if (outside) {
        // The velocity is kept, so the spring takes over at full speed.
        m_mode = Mode::Bouncing;
        return;
    }
    if (std::fabs(m_target - m_position) < kRestDistance)
        finishAt(m_target);
}

void ScrollMotion::stepBounce(const Limits& limits)
{
    CGFloat maximum = std::max(limits.minimum, limits.maximum);
    CGFloat edge = std::clamp(m_position, limits.minimum, maximum);
    CGFloat distance = m_position - edge;
    if (distance == 0) {
        // Back inside with speed to spare: it glides on as a deceleration.
        if (std::fabs(m_velocity) < kRestVelocity)
            finishAt(m_position);
        else
            decelerate(m_position, m_velocity, m_rate);
        return;
    }
    double acceleration = -kSpringFrequency * kSpringFrequency * distance - 2 * kSpringFrequency * m_velocity;
    m_velocity += acceleration * kStep;
    m_position += m_velocity * kStep;
    CGFloat remaining = m_position - edge;
    bool crossed = (distance > 0) != (remaining > 0);
    bool resting = std::fabs(remaining) < kRestDistance && std::fabs(m_velocity) < kRestVelocity;
    // A faster crossing goes on: the next step finds no distance to the edge and glides.
    if (resting || (crossed && std::fabs(m_velocity) < kRestVelocity))
        finishAt(edge);
}
