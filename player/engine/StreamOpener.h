#pragma once

#include <string>

struct AVDictionary;
struct AVFormatContext;
struct AVIOContext;
struct AVIOInterruptCB;

// How the engine opens network addresses beneath FFmpeg's demuxers: HTTP
// opens are tried up to five times within 20 seconds, an address whose host
// does not resolve or accept a connection answers
// AVERROR_SERVICE_UNAVAILABLE, and with the open option "load_playlist" set
// to "yes" an HTTP 400, 404, 500, 503 or 504 answer of the address itself
// (not of a redirect) becomes its own error value (NetworkErrors.h).
class StreamOpener {
public:
    // Told of every address a demuxer opens through openIO (HLS segments).
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void streamOpenerDidOpen(const std::string& url) = 0;
    };

    // Routes FFmpeg's log through the engine once per process.
    static void install();
    static void setFFmpegLogEnabled(bool enabled);

    // The io_open callback of the engine's format contexts; the context's
    // opaque pointer may hold an Observer.
    static int openIO(AVFormatContext* context, AVIOContext** pb, const char* url, int flags, AVDictionary** options);
    static int open(AVIOContext** pb, const std::string& url, int flags, const AVIOInterruptCB* interrupt, AVDictionary** options);

    // One plain HTTP request of `url` that reads only the answer's status
    // (0 when nothing answered) and whether it came through a redirect.
    struct ProbeAnswer {
        int status { 0 };
        bool redirected { false };
    };
    static ProbeAnswer probe(const std::string& url, const AVIOInterruptCB* interrupt, int timeoutSeconds);

    // "AVERROR_HTTP_404_ERROR" and the like, for the engine's log.
    static const char* errorName(int error);
    static int httpStatusOfError(int error);
};
