#pragma once

#include "Controller/ZRSDK/ZRRequestDelegate.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/Operation.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpResponse.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class HttpRequest;

// One request of the comment-service client, an operation that the caller
// adds to an operation queue of its own. On the queue's worker it runs its
// prepared HTTP exchange synchronously, reads the JSON answer, turns every
// failure into one error with a numeric code, and then, while the worker
// waits, tells its delegate on the main thread. The cancellation test is
// made on the main thread right before that call, so an owner that cancels
// its queue there before it goes away never hears from it again.
//
// Error codes, in the order the rules are tried:
//   991000 + HTTP status   the exchange did not end in 200 (or the client
//                          reported an error) and an answer text was read;
//                          991000 when nothing arrived at all
//   993000 - code          no readable answer text and a negative error of
//                          the platform's URL-loading domain
//   992000                 no readable answer text, any other error
//   992002                 HTTP 200 whose body is not a JSON object
//   the "error_code"       a JSON object with a non-zero "error_code"
//
// Request kinds (GET, POST) prepare the HTTP request in their constructors
// and override start().
class ZRBaseRequest : public Operation {
public:
    static constexpr const char* httpErrorDomain = "HTTP Error";
    static constexpr const char* jsonErrorDomain = "json Error";
    static constexpr const char* apiErrorDomain = "API Failed";
    static constexpr long httpErrorBase = 991000;
    static constexpr long transportErrorCode = 992000;
    static constexpr long urlErrorBase = 993000;
    static constexpr long jsonErrorCode = 992002;
    static constexpr double defaultTimeout = 15;

    ZRBaseRequest() = default;
    ~ZRBaseRequest() override = default;

    // The work on the queue's worker: start().
    void main() override;
    // Does nothing; a request kind runs startRequest with its HTTP request.
    virtual void start();
    // Runs the exchange and delivers its outcome (worker thread).
    void startRequest(const std::shared_ptr<HttpRequest>& request);

    // Main thread: tell the delegate, unless the operation was cancelled.
    void requestSucceeded();
    void requestFailed();

    // "ssSSS" of the current local time: second and millisecond, five
    // digits. Signed requests send it as their nonce.
    static std::string getTimeNow();

    // What the delegate receives for an answer (status, body bytes and the
    // client's error), by the table above. Pure; the request applies it.
    struct Outcome {
        Value jsonData;
        std::optional<NSError> error;
    };
    static Outcome outcomeOfResponse(const HttpResponse& response);

    bool isConcurrent() const { return true; }

    int32_t tag = 0;
    // Seconds without progress per attempt; a time-out is tried once more.
    double timeout = defaultTimeout;
    std::weak_ptr<ZRRequestDelegate> delegate;
    std::string requestKey;

    const Value& jsonData() const { return m_jsonData; }
    const std::optional<NSError>& reqError() const { return m_reqError; }
    const std::shared_ptr<HttpRequest>& request() const { return m_request; }

protected:
    void setRequest(std::shared_ptr<HttpRequest> request) { m_request = std::move(request); }

private:
    HttpResponse runExchange(HttpRequest& request);

    Value m_jsonData;
    std::optional<NSError> m_reqError;
    std::shared_ptr<HttpRequest> m_request;
};
