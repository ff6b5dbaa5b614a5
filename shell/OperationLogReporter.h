#pragma once

#include "foundation/Protocol/RequestDelegate.h"

#include <memory>
#include <string>

class OperationLog;
class UploadLogRequest;

// The one reporter of user actions to the push server's operation log.
// Each report is stored first and, while the network is reachable and the
// server address is set, every stored record goes out in one upload.
// Records reported while an upload runs wait for its end, so that the new
// upload does not cancel it. A successful upload removes the records it
// carried; a failed one keeps them for the next report, without a retry or
// a message. Main thread.
class OperationLogReporter : public RequestDelegate, public std::enable_shared_from_this<OperationLogReporter> {
public:
    static std::shared_ptr<OperationLogReporter> sharedReporter();

    // Stamps the record with the current time, stores it and uploads.
    void reportItem(OperationLog& log);

    // The end of an upload: after a success the records that came meanwhile
    // go out.
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    // The push server's base address, set at launch; nothing is uploaded
    // before.
    const std::string& reportServerAddress() const { return m_reportServerAddress; }
    void setReportServerAddress(const std::string& address) { m_reportServerAddress = address; }
    const std::shared_ptr<UploadLogRequest>& uploadRequest() const { return m_uploadRequest; }
    void setUploadRequest(std::shared_ptr<UploadLogRequest> request);

    // Makes this reporter receive the subscription changes that the
    // subscription store logs (at launch).
    static void installForSubscriptionStore();

private:
    OperationLogReporter() = default;

    void uploadWaitingLogs();

    std::string m_reportServerAddress;
    std::shared_ptr<UploadLogRequest> m_uploadRequest;
    bool m_uploading = false;
};
