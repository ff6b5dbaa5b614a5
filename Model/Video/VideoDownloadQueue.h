#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class VideoDownloadItem;

// The downloads the user asked for, in the order they were added, with the
// queries the downloader needs; every status change is mirrored into the
// video's Download row as 0 paused, 1 waiting, 2 downloading or 3 complete.
// Main thread.
class VideoDownloadQueue {
public:
    using Item = std::shared_ptr<VideoDownloadItem>;

    // The Download row's state for an item status (0 outside 0..7).
    static int32_t downloadStateForStatus(int32_t status);
    static void updateDBDownloadStatus_videoID(int32_t status, int64_t videoId);

    void addItem(const Item& item);
    void deleteItem(const Item& item);
    void clearQueue() { m_downloadArray.clear(); }
    bool containDownloadItemWithItemID(int64_t itemId) const;
    Item childItemAtIndex(long index) const;
    Item childItemWithItemID(int64_t itemId) const;
    long count() const { return static_cast<long>(m_downloadArray.size()); }
    // The first item preparing, receiving or with more to fetch.
    Item currentDownloadItem() const;
    // The current item while it waits for its next part, else the first
    // waiting one.
    Item nextDownloadItem() const;
    void updateItemDownloadStatus_item(int32_t status, const Item& item);
    // A current item that ends finished leaves the queue.
    void updateDownloadingItemStatus(int32_t status);
    void handleDownloadingItemWithReceiveData(const std::vector<uint8_t>& data);
    long waitingCount() const;
    long downloadingCount() const;
    const std::vector<Item>& downloadArray() const { return m_downloadArray; }

private:
    long countWithStatus(int32_t first, int32_t second) const;

    std::vector<Item> m_downloadArray;
};
