/*
 * Reports and finished uploads both lead to uploadWaitingLogs, which starts an upload only when
 * none is running. m_uploading is the state that joins them: it goes up just before an upload
 * starts and comes down in either delegate callback. The upload request holds the records; this
 * code only asks for their count and tells it when to drop the sent ones.
 */
#include "shell/OperationLogReporter.h"

#include "foundation/Model/DatabaseManager.h"
#include "platform/net/Reachability.h"
#include "shell/Model/OperationLog.h"
#include "shell/Protocol/UploadLogRequest.h"

std::shared_ptr<OperationLogReporter> OperationLogReporter::sharedReporter()
{
    static auto* reporter = new std::shared_ptr<OperationLogReporter>([] {
        std::shared_ptr<OperationLogReporter> made(new OperationLogReporter);
        made->setUploadRequest(std::make_shared<UploadLogRequest>());
        return made;
    }());
    return *reporter;
}

void OperationLogReporter::setUploadRequest(std::shared_ptr<UploadLogRequest> request)
{
    m_uploading = false;
    m_uploadRequest = std::move(request);
    // weak_from_this needs an owning shared_ptr, so sharedReporter sets the request after the
    // construction and not in the constructor.
    if (m_uploadRequest)
        m_uploadRequest->delegate = weak_from_this();
}

void OperationLogReporter::reportItem(OperationLog& log)
{
    if (!m_uploadRequest)
        return;
    log.operatorDate = OperationLog::currentMilliseconds();
    m_uploadRequest->addLog(log);
    uploadWaitingLogs();
}

void OperationLogReporter::uploadWaitingLogs()
{
    if (m_uploading || m_reportServerAddress.empty() || !Reachability::forInternetConnection()->isReachable())
        return;
    if (m_uploadRequest->getLogsCount() == 0)
        return;
    // Raised before the call, so that a callback arriving during it is not overwritten afterwards.
    m_uploading = true;
    m_uploadRequest->uploadAllLogWithAddressServer(m_reportServerAddress);
}

void OperationLogReporter::requestSuccessed_result(RequestHelper&, const RequestResult&)
{
    m_uploading = false;
    // The sent records must leave before the count is taken again, or they would go out twice.
    m_uploadRequest->removeSentLogs();
    uploadWaitingLogs();
}

void OperationLogReporter::requestFailed_errorCode(RequestHelper&, int32_t)
{
    // The records stay for the next report; retrying at once would only
    // hammer a failing server.
    m_uploading = false;
}

void OperationLogReporter::installForSubscriptionStore()
{
    DatabaseManager::setOperationLogReporter([](const Dictionary& item) {
        auto log = ModelBase::createWithDictionary<OperationLog>(Value(item));
        if (log)
            sharedReporter()->reportItem(*log);
    });
}
