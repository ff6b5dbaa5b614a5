#pragma once

#include "foundation/Protocol/RequestHelper.h"
#include "platform/foundation/Date.h"

#include <optional>

// A request to the portal's content API. On top of the request object it
// sets the content API's address, adds the common headers ("k" and "c" of
// the device user id, "v", "i", "User-Agent-ProXY"), makes sure the device
// has its server-confirmed user id before anything is sent (the device
// user-id step, with "rest/activate" on a device without one, one step at a
// time for all requests; three failed attempts of one request object give
// -100), and shows failure toasts unless it is silent.
class RequestBase : public RequestHelper, public RequestDelegate {
public:
    RequestBase();
    ~RequestBase() override;

    void startRequest() override;
    // The device user-id step; sends at once when no step is needed.
    void requestWillStart() override;
    void handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    // Also stops waiting for a step in progress (the step itself stops when
    // no other request waits for it) and a retry that is waiting.
    void cancel() override;

    // The outcome of the user-id step this request waited for.
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    // Derives "k" and "c" again and puts every header on the HTTP request
    // already built for this run.
    void updateRequestHeader();
    // Appends the parameters to the address as a query, each name and value
    // percent-encoded once (callers pass them unencoded); "&" joins a query
    // the address already has.
    void AppendUrlByParams(const Dictionary& params);

    // "<class>-lastRequestStoreKey-defadfwf"
    std::string lastRequestStoreKey() const;
    void storeRequestTime();
    std::optional<Date> lastRequestTime() const;

    int32_t retryCount = 0;
    bool checkActive = true;
    bool autoAppendUidParam = true;
    bool isSilenceRequest = false;
    bool showFailToast = true;

    // The width of the HTTP client's shared queue while a step runs, and
    // otherwise.
    static constexpr int stepQueueWidth = 1;
    static constexpr int normalQueueWidth = 4;

protected:
    // Sets "k" and "c" of the stored user id when there is one and this
    // request carries them.
    void setCredentialHeaders();
    void setCommonHeaders();
};
