/*
 * Turns HLS playlist text into segment lists with resolved addresses, keys and discontinuity start
 * times, so that the player can look up where on the timeline a segment belongs. A load fetches
 * and parses the given playlist, then the variants it names, into a local list, and moves that
 * list into the shared one under the mutex, so network waits happen outside the lock. Queries take
 * the same mutex and see either the old list or the finished new one. Parsing is one pass over the
 * lines: tags set state, and the next address line uses it.
 */
#include "player/engine/HlsPlaylistReader.h"

#include "player/engine/PlayerLog.h"
#include "player/engine/StreamOpener.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
}

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>

namespace {

bool startsWith(const std::string& text, const char* prefix)
{
    // A search that may only begin at position 0 gives up after one comparison instead of running
    // through the whole text.
    return text.rfind(prefix, 0) == 0;
}

std::string attribute(const std::string& attributes, const std::string& name)
{
    // A match counts only at the start or after a comma or space. Asked for BANDWIDTH, the loop
    // steps over AVERAGE-BANDWIDTH, where the character before is a hyphen, and searches on behind
    // it.
    size_t at = 0;
    while ((at = attributes.find(name + "=", at)) != std::string::npos) {
        if (at == 0 || attributes[at - 1] == ',' || attributes[at - 1] == ' ')
            break;
        at += name.size();
    }
    if (at == std::string::npos)
        return {};
    size_t start = at + name.size() + 1;
    // A quoted value may contain commas, so it ends at the next quote, or at the end of the text
    // when the quote is not closed.
    if (start < attributes.size() && attributes[start] == '"') {
        size_t end = attributes.find('"', start + 1);
        return attributes.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    }
    // With no comma left, the length becomes huge and substr stops at the end of the text.
    return attributes.substr(start, attributes.find(',', start) - start);
}

bool readHexIV(const std::string& text, uint8_t iv[16])
{
    if (!startsWith(text, "0x") && !startsWith(text, "0X"))
        return false;
    std::string digits = text.substr(2);
    if (digits.size() > 32)
        return false;
    // Short values are padded on the left: "0x1" fills the first 15 bytes with 0 and sets the last
    // one to 1.
    digits.insert(0, 32 - digits.size(), '0');
    for (int i = 0; i < 16; ++i) {
        char pair[3] = { digits[static_cast<size_t>(2 * i)], digits[static_cast<size_t>(2 * i + 1)], 0 };
        char* end = nullptr;
        iv[i] = static_cast<uint8_t>(std::strtoul(pair, &end, 16));
        // Bytes written before the bad pair stay in iv, so callers must go by the result and not
        // by the array.
        if (*end)
            return false;
    }
    return true;
}

// Durations beyond a day are no segment or target duration a server means.
constexpr double kLongestDuration = 24 * 60 * 60;

// A duration in seconds as microseconds, or nothing when the text is not a
// finite, non-negative duration of at most a day.
std::optional<int64_t> readDuration(const char* text)
{
    char* end = nullptr;
    double seconds = std::strtod(text, &end);
    // No digits at all leave end at text. Text behind the number is ignored, so "9.5,title" gives
    // 9500000.
    if (end == text || !std::isfinite(seconds) || seconds < 0 || seconds > kLongestDuration)
        return std::nullopt;
    return static_cast<int64_t>(seconds * 1'000'000);
}

std::optional<int64_t> readSequence(const std::string& text)
{
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    // A number too large for 64 bits sets the error, so it is refused rather than wrapped.
    if (error != std::errc() || last == text.data() || value < 0)
        return std::nullopt;
    return value;
}

// a + b, held at the largest value instead of overflowing.
int64_t addSaturating(int64_t a, int64_t b)
{
    int64_t sum = 0;
    // The callers add a count or an index to a sequence number that is zero or more, so an
    // overflow can only go upwards.
    if (__builtin_add_overflow(a, b, &sum))
        return std::numeric_limits<int64_t>::max();
    return sum;
}

double now()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}

std::string HlsPlaylistReader::resolve(const std::string& baseURL, const std::string& reference)
{
    if (reference.find("://") != std::string::npos)
        return reference;
    size_t schemeEnd = baseURL.find("://");
    if (startsWith(reference, "/")) {
        if (schemeEnd == std::string::npos)
            return reference;
        // The search begins behind "://", so the scheme's own slashes are not taken for the path.
        // A base without a path is kept whole.
        size_t pathStart = baseURL.find('/', schemeEnd + 3);
        return baseURL.substr(0, pathStart) + reference;
    }
    // The query goes first because it may hold slashes of its own: base /live/a/list.m3u8?k=x/y
    // with seg.ts gives /live/a/seg.ts.
    std::string base = baseURL.substr(0, baseURL.find_first_of("?#"));
    size_t slash = base.rfind('/');
    // The last slash belongs to the scheme when the base is a bare host; a separator is added
    // then, so that the host name is not cut off.
    if (slash == std::string::npos || (schemeEnd != std::string::npos && slash < schemeEnd + 3))
        return base + "/" + reference;
    return base.substr(0, slash + 1) + reference;
}

int HlsPlaylistReader::fetch(const std::string& url, const AVIOInterruptCB* interrupt, std::string& text)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "seekable", "0", 0);
    av_dict_set(&options, "load_playlist", "yes", 0);
    AVIOContext* input = nullptr;
    int result = StreamOpener::open(&input, url, AVIO_FLAG_READ, interrupt, &options);
    av_dict_free(&options);
    if (result < 0)
        return result;
    char chunk[4096];
    int count = 0;
    // The count is zero or negative at the end as well as on an error, so whatever arrived by then
    // goes on to the parser. Text is appended: callers pass an empty string.
    while ((count = avio_read(input, reinterpret_cast<unsigned char*>(chunk), sizeof chunk)) > 0)
        text.append(chunk, static_cast<size_t>(count));
    avio_closep(&input);
    return 0;
}

int HlsPlaylistReader::load(const std::string& url, const AVIOInterruptCB* interrupt)
{
    std::string text;
    int result = fetch(url, interrupt, text);
    if (result < 0)
        return result;
    Variant top;
    top.url = url;
    std::vector<Variant> listed;
    if (!parse(text, url, top, &listed))
        return AVERROR_INVALIDDATA;
    // A media playlist names no variants and has filled top itself, so it becomes the one entry.
    if (listed.empty())
        listed.push_back(std::move(top));
    for (Variant& variant : listed) {
        // The entry with the loaded address was parsed above and is not fetched again, even when
        // it has no segments.
        if (!variant.segments.empty() || variant.url == url)
            continue;
        std::string variantText;
        // A variant that fails stays listed without segments, and the load still succeeds.
        if (fetch(variant.url, interrupt, variantText) < 0 || !parse(variantText, variant.url, variant))
            continue;
    }
    std::lock_guard lock(m_mutex);
    m_variants = std::move(listed);
    return 0;
}

bool HlsPlaylistReader::parse(const std::string& text, const std::string& baseURL, Variant& variant, std::vector<Variant>* masterVariants)
{
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line != "#EXTM3U")
        return false;

    // Key, IV and discontinuity stay in force until a later tag replaces them, while the two
    // "next" flags are used up by one address line. Segments gather here and replace the variant's
    // old ones at the end.
    std::vector<Segment> segments;
    bool nextIsVariant = false;
    int variantBandwidth = 0;
    bool nextIsSegment = false;
    int64_t segmentDuration = 0;
    double runningTotal = 0;
    double discontinuityStart = 0;
    int64_t mediaSequence = 0;
    bool sawMediaSequence = false;
    KeyType keyType = KeyType::None;
    std::string keyUrl;
    uint8_t iv[16] {};
    bool hasIV = false;
    variant.ended = false;

    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (startsWith(line, "#EXT-X-STREAM-INF:")) {
            nextIsVariant = true;
            variantBandwidth = std::atoi(attribute(line.substr(18), "BANDWIDTH").c_str());
        } else if (startsWith(line, "#EXT-X-KEY:")) {
            std::string attributes = line.substr(11);
            keyType = attribute(attributes, "METHOD") == "AES-128" ? KeyType::AES128 : KeyType::None;
            std::string uri = attribute(attributes, "URI");
            keyUrl = uri.empty() ? std::string() : resolve(baseURL, uri);
            // A key tag without a usable IV clears hasIV, so the segments after it derive theirs
            // from the sequence number.
            hasIV = readHexIV(attribute(attributes, "IV"), iv);
        } else if (startsWith(line, "#EXT-X-TARGETDURATION:")) {
            if (std::optional<int64_t> duration = readDuration(line.c_str() + 22))
                variant.targetDuration = *duration;
        } else if (startsWith(line, "#EXT-X-MEDIA-SEQUENCE:")) {
            if (std::optional<int64_t> sequence = readSequence(line.substr(22))) {
                mediaSequence = *sequence;
                sawMediaSequence = true;
            }
        } else if (startsWith(line, "#EXT-X-ENDLIST")) {
            variant.ended = true;
        } else if (startsWith(line, "#EXT-X-DISCONTINUITY")) {
            // Two segments of 6 s before the tag make 12 the start for those that follow, until
            // the next such tag.
            discontinuityStart = runningTotal;
        } else if (startsWith(line, "#EXTINF:")) {
            // A malformed duration leaves its segment out, like any other
            // line the reader does not understand.
            std::optional<int64_t> duration = readDuration(line.c_str() + 8);
            nextIsSegment = duration.has_value();
            segmentDuration = duration.value_or(0);
        } else if (line.empty() || line[0] == '#') {
            continue;
        } else if (nextIsVariant) {
            nextIsVariant = false;
            // Without a list the address is used up but not stored, so a master playlist named by
            // another master adds no variants.
            if (masterVariants) {
                Variant listed;
                listed.url = resolve(baseURL, line);
                listed.bandwidth = variantBandwidth;
                masterVariants->push_back(std::move(listed));
            }
        } else if (nextIsSegment) {
            nextIsSegment = false;
            Segment segment;
            segment.discontinuityStart = discontinuityStart;
            segment.duration = segmentDuration;
            segment.url = resolve(baseURL, line);
            segment.keyUrl = keyUrl;
            segment.keyType = keyType;
            if (hasIV) {
                std::memcpy(segment.iv, iv, sizeof iv);
            } else {
                // The sequence number goes big-endian into the last four bytes, the rest being
                // zero: media sequence 258 and index 2 give 260, so byte 14 is 1 and byte 15 is 4.
                // The size is the index because the push comes later.
                uint32_t sequence = static_cast<uint32_t>(mediaSequence) + static_cast<uint32_t>(segments.size());
                for (int i = 0; i < 4; ++i)
                    segment.iv[12 + i] = static_cast<uint8_t>(sequence >> (24 - 8 * i));
            }
            runningTotal += static_cast<double>(segmentDuration) / 1'000'000.0;
            segments.push_back(std::move(segment));
        }
    }
    variant.segments = std::move(segments);
    // Must follow the move above: the rule counts the variant's new segments.
    if (sawMediaSequence)
        applyMediaSequence(variant, mediaSequence);
    else
        variant.startSequence = 0;
    variant.lastLoadTime = now();
    return true;
}

void HlsPlaylistReader::applyMediaSequence(Variant& variant, int64_t mediaSequence)
{
    // With 100 seen last, a reload giving 90 is counted but not believed until the third in a row;
    // a number of 100 or more in between starts the count afresh.
    if (mediaSequence < variant.lastSeenMediaSequence) {
        ++variant.sequenceErrorCount;
        playerLog("EXT-X-MEDIA-SEQUENCE error,%d!", variant.sequenceErrorCount);
        if (variant.sequenceErrorCount == 3) {
            variant.sequenceErrorCount = 0;
            variant.lastSeenMediaSequence = mediaSequence;
            int64_t listedSegments = static_cast<int64_t>(variant.segments.size());
            // The place is kept if the new list still reaches it. With 5 segments from 90 on, a
            // place of 101 lies beyond 95 and goes back to 90.
            if (addSaturating(mediaSequence, listedSegments) < variant.currentSequence) {
                playerLog("reset the cur_seq_no");
                variant.currentSequence = mediaSequence;
            }
        }
    } else {
        variant.lastSeenMediaSequence = mediaSequence;
        variant.sequenceErrorCount = 0;
    }
    variant.startSequence = mediaSequence;
}

void HlsPlaylistReader::clear()
{
    std::lock_guard lock(m_mutex);
    m_variants.clear();
}

bool HlsPlaylistReader::isLoaded() const
{
    std::lock_guard lock(m_mutex);
    return !m_variants.empty();
}

bool HlsPlaylistReader::firstVariantEnded() const
{
    std::lock_guard lock(m_mutex);
    return !m_variants.empty() && m_variants.front().ended;
}

bool HlsPlaylistReader::discontinuityStartOfSegment(const std::string& url, double& start)
{
    std::lock_guard lock(m_mutex);
    for (Variant& variant : m_variants) {
        for (size_t index = 0; index < variant.segments.size(); ++index) {
            // Addresses are compared as exact text and the first match wins; without a match start
            // is left untouched.
            if (variant.segments[index].url != url)
                continue;
            start = variant.segments[index].discontinuityStart;
            // A list starting at 100 with the match at index 3 gives 103.
            variant.currentSequence = addSaturating(variant.startSequence, static_cast<int64_t>(index));
            return true;
        }
    }
    return false;
}
