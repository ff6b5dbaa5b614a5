/*
 * Keeps the items in insertion order and finds the running one by scanning statuses, so no
 * separate pointer has to be kept in step. Status changes go through
 * updateItemDownloadStatus_item, which sets the item and then writes the mapped state to the
 * database. VideoDownloader takes an item from nextDownloadItem, marks it, and finds it again
 * through currentDownloadItem.
 */
#include "Model/Video/VideoDownloadQueue.h"

#include "Model/Video/Video.h"
#include "Model/Video/VideoDownloadItem.h"

#include <algorithm>
#include <array>

int32_t VideoDownloadQueue::downloadStateForStatus(int32_t status)
{
    // Indexed by item status: 2, 3 and 4 all give state 2 and 5 gives 3, while -1 or 8 fail the
    // range test and give 0.
    static constexpr std::array<int32_t, 8> states { 0, 1, 2, 2, 2, 3, 0, 0 };
    return status >= 0 && status < static_cast<int32_t>(states.size()) ? states[static_cast<size_t>(status)] : 0;
}

void VideoDownloadQueue::updateDBDownloadStatus_videoID(int32_t status, int64_t videoId)
{
    Video::updateDownloadState_videoID(downloadStateForStatus(status), static_cast<int32_t>(videoId));
}

void VideoDownloadQueue::addItem(const Item& item)
{
    if (item)
        m_downloadArray.push_back(item);
}

void VideoDownloadQueue::deleteItem(const Item& item)
{
    // Compares pointers, not item ids: another object with the same id would stay.
    if (item)
        std::erase(m_downloadArray, item);
}

bool VideoDownloadQueue::containDownloadItemWithItemID(int64_t itemId) const
{
    return childItemWithItemID(itemId) != nullptr;
}

VideoDownloadQueue::Item VideoDownloadQueue::childItemAtIndex(long index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_downloadArray[static_cast<size_t>(index)];
}

VideoDownloadQueue::Item VideoDownloadQueue::childItemWithItemID(int64_t itemId) const
{
    auto found = std::find_if(m_downloadArray.begin(), m_downloadArray.end(), [&](const Item& item) { return item->itemID() == itemId; });
    return found == m_downloadArray.end() ? nullptr : *found;
}

VideoDownloadQueue::Item VideoDownloadQueue::currentDownloadItem() const
{
    for (const auto& item : m_downloadArray) {
        int32_t status = item->downloadStatus();
        if (status == VideoDownloadItem::Receiving || status == VideoDownloadItem::Preparing || status == VideoDownloadItem::MoreToFetch)
            return item;
    }
    return nullptr;
}

VideoDownloadQueue::Item VideoDownloadQueue::nextDownloadItem() const
{
    auto isWaiting = [](const Item& item) {
        return item->downloadStatus() == VideoDownloadItem::Waiting || item->downloadStatus() == VideoDownloadItem::MoreToFetch;
    };
    // An item between two parts goes before older waiting ones: with A waiting and B at
    // MoreToFetch, the search below would give A, but B is returned.
    if (Item current = currentDownloadItem(); current && isWaiting(current))
        return current;
    auto found = std::find_if(m_downloadArray.begin(), m_downloadArray.end(), isWaiting);
    return found == m_downloadArray.end() ? nullptr : *found;
}

void VideoDownloadQueue::updateItemDownloadStatus_item(int32_t status, const Item& item)
{
    if (!item)
        return;
    item->setDownloadStatus(status);
    // The status is read back from the item, so the row follows what it holds after the setter.
    updateDBDownloadStatus_videoID(item->downloadStatus(), item->itemID());
}

void VideoDownloadQueue::updateDownloadingItemStatus(int32_t status)
{
    Item current = currentDownloadItem();
    if (!current)
        return;
    updateItemDownloadStatus_item(status, current);
    if (current->downloadStatus() == VideoDownloadItem::Finished)
        deleteItem(current);
}

void VideoDownloadQueue::handleDownloadingItemWithReceiveData(const std::vector<uint8_t>& data)
{
    if (Item current = currentDownloadItem())
        current->receiveData(data);
}

long VideoDownloadQueue::countWithStatus(int32_t first, int32_t second) const
{
    return static_cast<long>(std::count_if(m_downloadArray.begin(), m_downloadArray.end(), [&](const Item& item) {
        return item->downloadStatus() == first || item->downloadStatus() == second;
    }));
}

long VideoDownloadQueue::waitingCount() const
{
    // MoreToFetch counts as waiting, although currentDownloadItem treats it as current;
    // downloadingCount is then 0 between parts, which lets startDownload go on.
    return countWithStatus(VideoDownloadItem::Waiting, VideoDownloadItem::MoreToFetch);
}

long VideoDownloadQueue::downloadingCount() const
{
    return countWithStatus(VideoDownloadItem::Preparing, VideoDownloadItem::Receiving);
}
