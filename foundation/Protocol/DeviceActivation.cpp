/*
 * Shares one device activation among the requests that need its outcome. The first waitForId()
 * creates the step and sends the activation; later calls join its waiting list. Success or failure
 * goes through finish(), which closes the step before the waiters are told, while stopWaiting()
 * cancels the activation once its last live waiter has left.
 */
#include "foundation/Protocol/DeviceActivation.h"

#include "foundation/Protocol/PrtocolActive.h"

#include <algorithm>

std::shared_ptr<DeviceActivation>& DeviceActivation::current()
{
    static auto* step = new std::shared_ptr<DeviceActivation>;
    return *step;
}

void DeviceActivation::waitForId(const std::shared_ptr<RequestBase>& request)
{
    if (auto step = current()) {
        // Without this check a request that asks twice would hear the outcome twice.
        bool waiting = std::any_of(step->m_waiting.begin(), step->m_waiting.end(),
            [&](const auto& waiter) { return waiter.lock() == request; });
        if (!waiting)
            step->m_waiting.push_back(request);
        return;
    }
    // The activation may answer before sending returns (a stored id is
    // confirmed without the server); the step stays alive until then.
    auto step = std::make_shared<DeviceActivation>();
    // Must be set before sending: an answer that comes at once runs finish(), which has to find
    // this step current to clear it. Set afterwards, a finished step would stay current and later
    // requests would wait on it in vain.
    current() = step;
    step->m_waiting.push_back(request);
    step->m_activation = std::make_shared<PrtocolActive>();
    step->m_activation->delegate = step;
    step->m_activation->sendActiveRequest();
}

void DeviceActivation::stopWaiting(const RequestBase& request)
{
    auto step = current();
    if (!step)
        return;
    auto& waiting = step->m_waiting;
    // A request that was not waiting here must not stop an activation that others started.
    if (!std::erase_if(waiting, [&](const auto& waiter) { return waiter.lock().get() == &request; }))
        return;
    // Waiters that have died do not count, so they cannot keep the activation going.
    if (std::any_of(waiting.begin(), waiting.end(), [](const auto& waiter) { return !waiter.expired(); }))
        return;
    // The step is closed before the cancel, so a request arriving from then on starts a new
    // activation.
    current().reset();
    step->m_activation->cancel();
}

std::vector<std::shared_ptr<RequestBase>> DeviceActivation::finish()
{
    // Another step may have become current since; only this step's own entry is cleared.
    if (current().get() == this)
        current().reset();
    std::vector<std::shared_ptr<RequestBase>> waiting;
    for (const auto& waiter : m_waiting) {
        if (auto alive = waiter.lock())
            waiting.push_back(std::move(alive));
    }
    m_waiting.clear();
    return waiting;
}

void DeviceActivation::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // finish() may release the last owner of this step, so it is held until the loop ends. The
    // loop runs over the returned list, so a waiter may call waitForId() again meanwhile.
    auto keepAlive = shared_from_this();
    for (const auto& waiter : finish())
        waiter->requestSuccessed_result(request, result);
}

void DeviceActivation::requestFailed_errorCode(RequestHelper& request, int32_t errorCode)
{
    auto keepAlive = shared_from_this();
    for (const auto& waiter : finish())
        waiter->requestFailed_errorCode(request, errorCode);
}
