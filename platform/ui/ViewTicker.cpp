/*
 * Drives a view's tick callback from a repeating timer that holds the view weakly and invalidates
 * itself once the view is gone.
 */
#include "platform/ui/ViewTicker.h"

#include "platform/foundation/Timer.h"
#include "platform/ui/UIView.h"

ViewTicker::~ViewTicker()
{
    stop();
}

bool ViewTicker::start(UIView& view, double interval, std::function<void(UIView&)> tick)
{
    // The new tick is dropped here; the running timer keeps the earlier one.
    if (isRunning() && m_interval == interval)
        return true;
    // Checked before stop(), so a failed start leaves a running timer untouched.
    std::weak_ptr<UIView> weakView = view.sharedView();
    if (weakView.expired())
        return false;
    stop();
    m_interval = interval;
    m_timer = Timer::scheduledTimer(interval, true, [weakView, tick = std::move(tick)](Timer& timer) {
        auto view = weakView.lock();
        if (!view) {
            timer.invalidate();
            return;
        }
        tick(*view);
    });
    return true;
}

void ViewTicker::stop()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
}

bool ViewTicker::isRunning() const
{
    return m_timer && m_timer->isValid();
}
