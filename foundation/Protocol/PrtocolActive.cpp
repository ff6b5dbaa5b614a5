/*
 * Gets the device the user id that content requests wait for. sendActiveRequest() fills the body,
 * has a new id made with its credentials and starts; the id waits in currentActiveUID until a
 * successful reply stores it. When an id is already stored, startRequest() or requestWillStart()
 * answers the delegate without sending.
 */
#include "foundation/Protocol/PrtocolActive.h"

#include "foundation/Protocol/RequestCredentials.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIScreen.h"

#include <cstdio>

namespace {

// The screen in pixels, "%.0fx%.0f".
std::string screenResolution()
{
    const UIScreen& screen = UIScreen::mainScreen();
    char text[64];
    std::snprintf(text, sizeof text, "%.0fx%.0f", screen.bounds().size.width * screen.scale(),
        screen.bounds().size.height * screen.scale());
    return text;
}

} // namespace

PrtocolActive::PrtocolActive()
{
    // This request is the user-id step itself: with the base's check on, requestWillStart() would
    // wait for the step it belongs to.
    checkActive = false;
}

void PrtocolActive::sendActiveRequest()
{
    const UIDevice& device = UIDevice::currentDevice();
    postDictionary.set("os", "iOS-" + device.systemVersion());
    postDictionary.set("ua", device.model());
    postDictionary.set("res", screenResolution());

    std::string key;
    std::string encrypted;
    // The empty id asks for a new one; the base start leaves its "k" and "c" alone while no id is
    // stored.
    currentActiveUID = RequestCredentials::current().generateUidWithKey_encryptString_Uid(key, encrypted, "");
    headerDictionary.set("k", key);
    headerDictionary.set("c", encrypted);

    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/activate";
    startRequest();
}

bool PrtocolActive::confirmsStoredId()
{
    auto& credentials = RequestCredentials::current();
    return !credentials.currentUid().empty() && credentials.isActivateSuccess();
}

void PrtocolActive::startRequest()
{
    if (confirmsStoredId()) {
        if (auto owner = delegate.lock())
            owner->requestSuccessed_result(*this, RequestResult {});
        return;
    }
    // Raised before the base start, so that a stored but unconfirmed id passes the check in
    // requestWillStart(). With no id stored that check still fails, and the activation is sent.
    RequestCredentials::current().setIsActivateSuccess(true);
    RequestBase::startRequest();
}

void PrtocolActive::requestWillStart()
{
    // A stored id is confirmed as soon as the network answers the address
    // check; the prepared activation is dropped unsent.
    if (confirmsStoredId()) {
        dropHttpRequest();
        if (auto owner = delegate.lock())
            owner->requestSuccessed_result(*this, RequestResult { Value(RequestCredentials::current().currentUid()), nullptr });
        return;
    }
    RequestBase::requestWillStart();
}

RequestResult PrtocolActive::handleRequestSuccess_result(RequestHelper&, const Value&)
{
    // The reply's content is not read: success alone stores the id that was sent, before the
    // delegate is told.
    RequestCredentials::current().setCurrentUid(currentActiveUID);
    return RequestResult {};
}
