#pragma once

#include "foundation/Protocol/RequestHelper.h"

#include <cstddef>

class OperationLog;

// Keeps the operation-log records waiting for upload in its reply archive
// (key "OperationLog": the empty text, or a JSON array of the records'
// written-out dictionaries) and sends them all to the push server in one
// POST. Not a content-API request: only "k" and "c" of the stored device
// user id go with it.
class UploadLogRequest : public RequestHelper {
public:
    void addLog(const OperationLog& log);
    size_t getLogsCount() const;
    void clearLogs();
    // Sends every stored record, which stays stored until
    // removeSentLogs(); nothing is sent for an empty store.
    void uploadAllLogWithAddressServer(const std::string& address);
    // After a successful upload: drops exactly the records it carried.
    void removeSentLogs();

private:
    // The waiting records; a damaged store reads as none.
    Array storedLogs() const;
    void storeLogs(const Array& logs);

    Array m_sentLogs;
};
