/*
 * Turns the end of each transfer into the next step of an offline HLS copy, with the files on disk
 * and the Download row as the only state that outlives the program. The recorded playlist path is
 * the switch: without it received bytes belong to the playlist, with it they belong to the first
 * pending segment. Setting Preparing loads sizes and pending segments, receiveData fills a partial
 * file, and setting Finished commits that file and moves on to the next segment, the finished copy
 * or a failure. The save path is worked out afresh from the row and the first child each time, so
 * files must be committed before either of these changes.
 */
#include "Model/Video/VideoDownloadItem.h"

#include "Model/Video/Video.h"
#include "foundation/Utility.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/net/ServiceSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* loopbackPortSetting = "loopbackPort";

// Creates the folder on the way, so the path helpers built on this one touch the disk even when a
// caller only wants the name.
std::string withFolder(const std::string& path)
{
    FileSystem::createDirectory(path);
    return path;
}

bool appendToFile(const std::string& path, const Bytes& data)
{
    FILE* file = std::fopen(path.c_str(), "ab");
    if (!file)
        return false;
    bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // fclose runs first, so the file is closed even after a short write. Its result counts because
    // buffered bytes may reach the disk only here, and a full disk can show up as late as this.
    return std::fclose(file) == 0 && written;
}

// Keeps empty lines, including the one after a final newline: "a\nb\n" gives "a", "b" and "".
// joinLines therefore restores the same text, and a rewrite of one line leaves the others as they
// were.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t index = 0; index < lines.size(); ++index)
        text += (index ? "\n" : "") + lines[index];
    return text;
}

std::string withoutCarriageReturn(std::string line)
{
    if (line.ends_with('\r'))
        line.pop_back();
    return line;
}

bool isSegmentLine(const std::string& line)
{
    return !line.empty() && !line.starts_with("#");
}

// Tags whose addresses name files a stored copy does not hold: a playlist
// of variants, keys, initialisation sections, alternative renditions.
bool namesFilesNotStored(const std::string& line)
{
    for (const char* tag : { "#EXT-X-STREAM-INF", "#EXT-X-I-FRAME-STREAM-INF", "#EXT-X-MAP", "#EXT-X-SESSION-KEY", "#EXT-X-KEY" }) {
        if (line.starts_with(tag))
            return true;
    }
    // The colon keeps "#EXT-X-MEDIA-SEQUENCE" from matching. A rendition without a URI names no
    // file of its own and is allowed.
    return line.starts_with("#EXT-X-MEDIA:") && line.find("URI=") != std::string::npos;
}

bool isClearKeyTag(const std::string& line)
{
    return line.starts_with("#EXT-X-KEY:") && line.find("METHOD=NONE") != std::string::npos && line.find("URI=") == std::string::npos;
}

// A segment address resolved against the playlist's: only web addresses
// of media segments are fetched.
std::optional<std::string> storableSegmentAddress(const std::string& line, const URL& playlist)
{
    URL address(TextUtil::trimWhitespaceAndNewlines(line), playlist);
    std::string scheme = TextUtil::toLowerASCII(address.scheme());
    if (!address.isValid() || (scheme != "http" && scheme != "https"))
        return std::nullopt;
    // The test looks at the path alone and in lower case, so "LIST.M3U8?x=1" is still recognised
    // as a playlist.
    std::string path = TextUtil::toLowerASCII(address.path());
    if (path.ends_with(".m3u8") || path.ends_with(".m3u"))
        return std::nullopt;
    return address.absoluteString();
}

} // namespace

const ModelClass& VideoDownloadItem::classInfo()
{
    // The class is defined once, on the first call, and the reference is kept from then on.
    static const ModelClass& info = ModelClass::define<VideoDownloadItem, ModelBase>("VideoDownloadItem", {
        ModelProperty::make("currentTotalSize", &VideoDownloadItem::currentTotalSize),
        ModelProperty::make("estimateTotalSize", &VideoDownloadItem::estimateTotalSize),
        ModelProperty::make("lastProgress", &VideoDownloadItem::lastProgress),
        ModelProperty::make("currentTotalSeconds", &VideoDownloadItem::currentTotalSeconds),
        ModelProperty::make("totalSconds", &VideoDownloadItem::totalSconds),
        ModelProperty::make("shouldCoverFile", &VideoDownloadItem::shouldCoverFile),
        ModelProperty::make("seconds", &VideoDownloadItem::seconds),
    });
    return info;
}

VideoDownloadItem::VideoDownloadItem() = default;

// Folders and addresses.

std::string VideoDownloadItem::videoDirectoryForVideoID(int64_t videoId)
{
    // Builds the path without withFolder, so measuring, listing or removing a video's folder does
    // not create it first.
    return Utility::getCachesDirectoryPath() + "/Videos/" + std::to_string(videoId);
}

std::string VideoDownloadItem::videoCacheDirectory()
{
    return withFolder(Utility::getCachesDirectoryPath() + "/Videos");
}

std::string VideoDownloadItem::videoTemporaryCacheDirectory()
{
    return withFolder(videoCacheDirectory() + "/Temp");
}

std::string VideoDownloadItem::cacheDirectoryForVideoID(int64_t videoId) const
{
    return withFolder(videoCacheDirectory() + "/" + std::to_string(videoId));
}

std::string VideoDownloadItem::temporaryCacheDirectoryForVideoID(int64_t videoId) const
{
    return withFolder(videoTemporaryCacheDirectory() + "/" + std::to_string(videoId));
}

std::string VideoDownloadItem::m3u8CacheFilePathForVideoID(int64_t videoId) const
{
    return cacheDirectoryForVideoID(videoId) + "/" + std::to_string(videoId) + ".m3u8";
}

std::string VideoDownloadItem::m3u8TemporaryCacheFilePathForVideoID(int64_t videoId) const
{
    // A missing temporary file is created empty, so the returned path names an existing file
    // unless that write fails. A file already there keeps its content.
    std::string path = temporaryCacheDirectoryForVideoID(videoId) + "/" + std::to_string(videoId) + ".m3u8";
    if (!FileSystem::exists(path))
        FileSystem::writeFileAtomically(path, std::string_view());
    return path;
}

std::string VideoDownloadItem::videoCacheFilePathForVideoName_videoID(const std::string& name, int64_t videoId) const
{
    return cacheDirectoryForVideoID(videoId) + "/" + name;
}

std::string VideoDownloadItem::videoTemporaryCacheFilePathForVideoName_videoID(const std::string& name, int64_t videoId) const
{
    std::string path = temporaryCacheDirectoryForVideoID(videoId) + "/" + name;
    if (!FileSystem::exists(path))
        FileSystem::writeFileAtomically(path, std::string_view());
    return path;
}

std::string VideoDownloadItem::loopbackBase()
{
    return "http://127.0.0.1";
}

std::string VideoDownloadItem::loopbackPrefix()
{
    return loopbackBase() + ":" + std::to_string(ServiceSettings::shared().integer(loopbackPortSetting)) + "/";
}

std::string VideoDownloadItem::videoM3U8URLWithVideoName_videoID(const std::string& name, int64_t videoId)
{
    // The address mirrors the layout below the Videos folder: segment "00003.ts" of video 42 is
    // "/42/00003.ts" on the loopback server, and its playlist "/42/42.m3u8".
    return loopbackPrefix() + std::to_string(videoId) + "/" + name;
}

std::string VideoDownloadItem::playURLWithVideoID(int64_t videoId)
{
    return videoM3U8URLWithVideoName_videoID(std::to_string(videoId) + ".m3u8", videoId);
}

// The protocol.

bool VideoDownloadItem::hasRecordedPlaylist() const
{
    auto path = Video::m3u8PathWithVideoID(videoId());
    return path && !path->empty();
}

// Segments are stored by their place in the playlist, never by a name
// the remote playlist chose: two segments of one name stay two files, and
// the loopback address needs no escaping.
std::string VideoDownloadItem::segmentFileName(long place)
{
    char name[32];
    // Five digits are a minimum, not a limit: place 3 gives "00003.ts" and place 123456 gives
    // "123456.ts".
    std::snprintf(name, sizeof name, "%05ld.ts", place);
    return name;
}

std::string VideoDownloadItem::firstChildFileName() const
{
    return m_childItems.empty() ? std::string() : segmentFileName(m_childItems.front()->place);
}

// Empty when the playlist is recorded and no segment is pending. Callers must test for that, since
// there is then no file to receive into.
std::string VideoDownloadItem::videoSavePath()
{
    if (!hasRecordedPlaylist())
        return m3u8CacheFilePathForVideoID(m_itemID);
    std::string name = firstChildFileName();
    return name.empty() ? std::string() : videoCacheFilePathForVideoName_videoID(name, m_itemID);
}

std::string VideoDownloadItem::videoTemporaryPath()
{
    if (!hasRecordedPlaylist())
        return m3u8TemporaryCacheFilePathForVideoID(m_itemID);
    std::string name = firstChildFileName();
    return name.empty() ? std::string() : videoTemporaryCacheFilePathForVideoName_videoID(name, m_itemID);
}

void VideoDownloadItem::clearTemporaryFiles()
{
    // The path is put together by hand because temporaryCacheDirectoryForVideoID would create the
    // very folder that is to be removed.
    FileSystem::remove(videoTemporaryCacheDirectory() + "/" + std::to_string(m_itemID));
}

// The bytes of a transfer go to a partial file beside their place; only a
// finished transfer moves it into place, so a file in place is always
// whole, whenever the program stopped.
std::string VideoDownloadItem::partialPathFor(const std::string& path)
{
    return path + ".part";
}

void VideoDownloadItem::receiveData(const Bytes& data)
{
    if (data.empty())
        return;
    // Counted before the write, so progress follows the bytes received even when they cannot be
    // stored.
    currentTotalSize += static_cast<double>(data.size());
    std::string target = videoSavePath();
    if (target.empty())
        return;
    std::string partial = partialPathFor(target);
    // The first chunk after a preparation replaces a partial file left by an earlier transfer;
    // later chunks are appended. Without the flag, a restarted segment would be glued to its old
    // beginning.
    if (FileSystem::exists(partial) && !shouldCoverFile) {
        if (!appendToFile(partial, data))
            m_writeFailed = true;
        return;
    }
    if (!FileSystem::writeFileAtomically(partial, data)) {
        m_writeFailed = true;
        return;
    }
    // Cleared only after a successful write, which also tells commitReceivedFile that the partial
    // file belongs to this transfer.
    shouldCoverFile = false;
}

// Moves the finished transfer's file into place; false when it received
// nothing (an earlier copy in place is then dropped too). A file already in
// place was never taken: the program stopped between moving it there and
// recording it (the playlist's path, the segment's line), so the new
// transfer replaces it.
bool VideoDownloadItem::commitReceivedFile()
{
    std::string target = videoSavePath();
    if (target.empty())
        return false;
    std::string partial = partialPathFor(target);
    // If shouldCoverFile is still set, no chunk was stored since the preparation, and a partial
    // file found here is a leftover. One failed write spoils the whole transfer, because a later
    // chunk may have been appended after the gap.
    bool received = !m_writeFailed && !shouldCoverFile && FileSystem::exists(partial);
    if (!received)
        FileSystem::remove(partial);
    FileSystem::remove(target);
    return received && FileSystem::move(partial, target);
}

std::string VideoDownloadItem::downloadURL() const
{
    return m_childItems.empty() ? m_downloadURL : m_childItems.front()->m_downloadURL;
}

double VideoDownloadItem::shownProgress(double fraction)
{
    return fraction > 1 ? 0.99 : fraction;
}

double VideoDownloadItem::progress()
{
    // With 4,000,000 of 10,000,000 bytes this gives 0.4. If the estimate then grows to 20,000,000
    // the ratio falls to 0.2, but lastProgress holds the result at 0.4.
    double ratio = estimateTotalSize > 0 ? currentTotalSize / estimateTotalSize : 0;
    double value = shownProgress(std::max(lastProgress, ratio));
    lastProgress = std::max(lastProgress, value);
    return value;
}

// Measures only the partial file of the running transfer; segments already in place are not
// included.
double VideoDownloadItem::currentFileSize()
{
    std::string path = videoSavePath();
    auto attributes = path.empty() ? std::nullopt : FileSystem::attributes(partialPathFor(path));
    return attributes ? static_cast<double>(attributes->size) : 0;
}

void VideoDownloadItem::removeCurrentDownloadingFile()
{
    std::string path = videoSavePath();
    if (path.empty())
        return;
    FileSystem::remove(partialPathFor(path));
    if (FileSystem::exists(path))
        FileSystem::remove(path);
}

// States.

void VideoDownloadItem::setDownloadStatus(int32_t status)
{
    // Stored before the step runs, because the step may replace it with MoreToFetch or Failed.
    // Assigned afterwards, it would overwrite that outcome.
    m_downloadStatus = status;
    if (status == Preparing)
        prepareDownload();
    else if (status == Finished)
        handleDownloadFinishData();
}

void VideoDownloadItem::prepareDownload()
{
    // A playlist is read only once it is stored and recorded: one that
    // arrived but was not yet stored may hold addresses as the server
    // wrote them.
    if (hasRecordedPlaylist())
        handleM3U8Data();
    // Starts from what is on disk, so a resumed download counts the segments stored earlier.
    currentTotalSize = static_cast<double>(FileSystem::folderSize(videoDirectoryForVideoID(m_itemID)));
    estimateTotalSize = Video::estimateFileSizeForVideoID(videoId());
    double ratio = estimateTotalSize > 0 ? currentTotalSize / estimateTotalSize : 0;
    // The larger of the recorded progress and the measured ratio, so a resume does not start below
    // the progress last recorded.
    lastProgress = std::max(Video::videoDownloadProgressWithVideoID(videoId()), ratio);
    Video::updateVideoDirectory_videoID(cacheDirectoryForVideoID(m_itemID), videoId());
    shouldCoverFile = true;
    m_writeFailed = false;
}

void VideoDownloadItem::handleM3U8Data()
{
    auto text = FileSystem::readTextFile(m3u8CacheFilePathForVideoID(m_itemID));
    // Existing children mean the playlist was already read. Reading it again would list each
    // pending segment twice and add the durations a second time.
    if (!text || text->empty() || !m_childItems.empty())
        return;
    // prepareDownload reads the playlist before it loads the estimate from the row, so in a new
    // item this is false and the durations are summed. Loaded earlier, the estimate would suppress
    // them and leave all seconds at 0.
    bool estimateKnown = estimateTotalSize > 0;
    int64_t duration = 0;
    long place = 0;
    for (const std::string& line : splitLines(*text)) {
        // Blank lines name no segment: counting one would count the last
        // segment's seconds again, and the estimate would shrink with them.
        if (withoutCarriageReturn(line).empty())
            continue;
        if (!line.starts_with("#")) {
            addSegment(line, duration, place);
            // Stored segments advance the place too, so a resumed download gives each file its old
            // name: with places 0 to 2 stored, the first child has place 3.
            ++place;
        } else if (!estimateKnown) {
            size_t tag = line.find("#EXTINF:");
            size_t comma = tag == std::string::npos ? std::string::npos : line.find(',', tag);
            if (comma != std::string::npos) {
                // Whole seconds only: "#EXTINF:9.97,title" yields "9.97", which atoll cuts to 9. A
                // tag without a comma leaves the previous duration in force.
                duration = std::atoll(line.substr(tag + 8, comma - tag - 8).c_str());
                totalSconds += duration;
            }
        }
    }
}

void VideoDownloadItem::addSegment(const std::string& address, int64_t duration, long place)
{
    // The port is part of the test: another server on this machine is not
    // the loopback server.
    if (address.empty() || address.find(loopbackPrefix()) != std::string::npos) {
        // The line already points to the loopback server, so the segment is stored: its seconds
        // count as done and it gets no child.
        currentTotalSeconds += duration;
        return;
    }
    // The child only carries data: address, seconds and place. Transfers, files and states stay
    // with the parent, under the shared video id.
    auto child = std::make_shared<VideoDownloadItem>();
    child->m_itemID = m_itemID;
    child->m_downloadURL = withoutCarriageReturn(address);
    child->seconds = duration;
    child->place = place;
    m_childItems.push_back(std::move(child));
}

bool VideoDownloadItem::storeArrivedPlaylist()
{
    std::string path = m3u8CacheFilePathForVideoID(m_itemID);
    auto text = FileSystem::readTextFile(path);
    // An unreadable file is not refused here; handleM3U8Data then finds no segments and the caller
    // gives up.
    if (!text)
        return true;
    URL playlist(m_downloadURL);
    std::vector<std::string> stored;
    for (std::string line : splitLines(*text)) {
        line = withoutCarriageReturn(line);
        // Must come before the next test, which would refuse this tag by its "#EXT-X-KEY" prefix
        // although it announces unencrypted segments.
        if (isClearKeyTag(line))
            continue;
        if (namesFilesNotStored(line))
            return false;
        if (isSegmentLine(line)) {
            auto address = storableSegmentAddress(line, playlist);
            if (!address)
                return false;
            line = *address;
        }
        stored.push_back(std::move(line));
    }
    return FileSystem::writeFileAtomically(path, joinLines(stored));
}

void VideoDownloadItem::handleDownloadFinishData()
{
    if (hasRecordedPlaylist()) {
        handleVideoData();
        return;
    }
    if (!commitReceivedFile() || !storeArrivedPlaylist()) {
        giveUp();
        return;
    }
    handleM3U8Data();
    // A playlist without segments (an empty body, or tags alone) has
    // nothing to play: the video fails rather than counting as finished.
    if (m_childItems.empty()) {
        giveUp();
        return;
    }
    // Recording the path switches videoSavePath from the playlist to the first segment, so it
    // waits until the playlist is committed, rewritten and read.
    Video::updateDownloadM3U8Path_videoID(m3u8CacheFilePathForVideoID(m_itemID), videoId());
    updateEstimateFileSize();
    setDownloadStatus(MoreToFetch);
}

void VideoDownloadItem::handleVideoData()
{
    // Every segment was stored before the program last stopped: only the
    // finish is left to record.
    if (m_childItems.empty()) {
        recordFinishedCopy();
        return;
    }
    std::shared_ptr<VideoDownloadItem> child = m_childItems.front();
    std::string playlistPath = m3u8CacheFilePathForVideoID(m_itemID);
    auto text = FileSystem::readTextFile(playlistPath);
    std::vector<std::string> lines = text ? splitLines(*text) : std::vector<std::string> {};
    // Takes the first line with this address. If two segments share one, the earlier line already
    // holds a loopback address when the second child is handled, so the match falls on the right
    // line.
    auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& each) { return withoutCarriageReturn(each) == child->m_downloadURL; });
    if (text && line == lines.end())
        return;
    // A transfer that stored nothing is a failed one: the segment stays
    // pending and is fetched again when the download is resumed.
    if (!commitReceivedFile()) {
        m_downloadStatus = Failed;
        return;
    }
    currentTotalSeconds += child->seconds;
    // Rewritten only after the segment is in place. If the program stops in between, the line
    // still holds the remote address and the segment is fetched again.
    if (text) {
        *line = videoM3U8URLWithVideoName_videoID(firstChildFileName(), m_itemID);
        FileSystem::writeFileAtomically(playlistPath, joinLines(lines));
    }
    updateEstimateFileSize();
    // Erased last, since the save path and file name used above come from the first child. The
    // next child then becomes the target of the next transfer.
    m_childItems.erase(m_childItems.begin());
    if (!m_childItems.empty()) {
        setDownloadStatus(MoreToFetch);
        return;
    }
    recordFinishedCopy();
}

void VideoDownloadItem::recordFinishedCopy()
{
    auto entries = FileSystem::contentsOfDirectory(videoDirectoryForVideoID(m_itemID));
    // Two entries are the least a playable copy can have: the playlist and one segment.
    if (entries && entries->size() >= 2) {
        Video::updateDownloadLocalPath_videoID(playURLWithVideoID(m_itemID), videoId());
        return;
    }
    giveUp();
}

void VideoDownloadItem::giveUp()
{
    Video::updateEstimateFileSize_videoID(0, videoId());
    Video::updateVideoDirectory_videoID("", videoId());
    // An empty path makes hasRecordedPlaylist false, so another attempt begins with the playlist
    // again.
    Video::updateDownloadM3U8Path_videoID("", videoId());
    Video::updateDownloadProgress_videoID(0, videoId());
    std::string folder = videoDirectoryForVideoID(m_itemID);
    if (FileSystem::exists(folder))
        FileSystem::remove(folder);
    m_downloadStatus = Failed;
    estimateTotalSize = 0;
    lastProgress = 0;
    currentTotalSeconds = 0;
    totalSconds = 0;
    currentTotalSize = 0;
    shouldCoverFile = false;
}

void VideoDownloadItem::updateEstimateFileSize()
{
    if (totalSconds >= 1 && currentTotalSeconds >= 1) {
        // Measured bytes per stored second, scaled to the full length: 3,000,000 bytes for 30 of
        // 300 seconds give 30,000,000. The test above also rules out a division by zero.
        double rate = static_cast<double>(FileSystem::folderSize(videoDirectoryForVideoID(m_itemID)))
            / static_cast<double>(currentTotalSeconds);
        if (rate > 0)
            estimateTotalSize = rate * static_cast<double>(totalSconds);
    } else {
        // Nothing is measured yet, so the fixed rate stands in: 600 seconds give 62,668,800 bytes.
        estimateTotalSize = static_cast<double>(totalSconds) * bytesPerSecond;
    }
    Video::updateEstimateFileSize_videoID(estimateTotalSize, videoId());
}
