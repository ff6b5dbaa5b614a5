#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <string>

// What the downloader asks of one queued download: where the next transfer
// goes, its bytes, its state and how far it got.
class DownloadItem {
public:
    virtual ~DownloadItem() = default;

    virtual void receiveData(const Bytes& data) = 0;
    virtual std::string videoSavePath() = 0;
    virtual std::string videoTemporaryPath() = 0;
    virtual void clearTemporaryFiles() = 0;
    virtual int64_t itemID() const = 0;
    virtual void setItemID(int64_t itemId) = 0;
    virtual int32_t downloadStatus() const = 0;
    virtual void setDownloadStatus(int32_t status) = 0;
    virtual std::string downloadURL() const = 0;
    virtual void setDownloadURL(const std::string& url) = 0;
    virtual const std::string& localPath() const = 0;
    virtual void setLocalPath(const std::string& path) = 0;
    virtual double progress() = 0;
    virtual double currentFileSize() = 0;
};
