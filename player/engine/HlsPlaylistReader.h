#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct AVIOInterruptCB;

// The engine's own reader of HLS playlists, beside FFmpeg's HLS demuxer: it
// knows what the demuxer does not tell, namely whether a playlist has ended
// (a live stream has not), the start time of the discontinuity each segment
// belongs to, and the media-sequence rule that keeps a live stream's place
// when a server's sequence numbers fall back for a reload or two.
class HlsPlaylistReader {
public:
    enum class KeyType { None, AES128 };

    struct Segment {
        double discontinuityStart { 0 }; // seconds
        int64_t duration { 0 };          // microseconds
        std::string url;
        std::string keyUrl;
        KeyType keyType { KeyType::None };
        uint8_t iv[16] {};
    };

    struct Variant {
        std::string url;
        int bandwidth { 0 };
        std::vector<Segment> segments;
        bool ended { false };
        int64_t targetDuration { 0 };
        int64_t startSequence { 0 };
        int64_t lastSeenMediaSequence { 0 };
        int sequenceErrorCount { 0 };
        int64_t currentSequence { 0 };
        double lastLoadTime { 0 };
    };

    // Loads the playlist at `url` (a master playlist loads its variants);
    // 0 or an FFmpeg error value.
    int load(const std::string& url, const AVIOInterruptCB* interrupt);
    // Reads one playlist text into `variant` (or, for a master playlist,
    // appends the variants it lists); false when it is not a playlist.
    bool parse(const std::string& text, const std::string& baseURL, Variant& variant, std::vector<Variant>* masterVariants = nullptr);

    void clear();
    bool isLoaded() const;
    bool firstVariantEnded() const;
    // The discontinuity start of the segment at `url`, or nothing when no
    // loaded playlist lists it. Remembers it as the variant's current one.
    bool discontinuityStartOfSegment(const std::string& url, double& start);

    static std::string resolve(const std::string& baseURL, const std::string& reference);

private:
    int fetch(const std::string& url, const AVIOInterruptCB* interrupt, std::string& text);
    void applyMediaSequence(Variant& variant, int64_t mediaSequence);

    mutable std::mutex m_mutex;
    std::vector<Variant> m_variants;
};
