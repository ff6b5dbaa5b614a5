/*
 * Plays one source at a time with five threads: one opens and probes it, one reads packets, two
 * decode sound and pictures, and one times and draws the pictures. Packets and pictures travel
 * through queues, and a shared count of packets in flight steers buffering, holds the reader back
 * and helps to tell when playback has ended. Seeks, pauses and aborts are flags and states that
 * the threads look at on each turn. A source is set, prepared and then started; release joins the
 * threads before it frees what they use.
 */
#include "player/engine/MediaPlayer.h"

#include "platform/foundation/MemoryAllocator.h"
#include "platform/media/AudioOutput.h"
#include "player/PlayerEvents.h"
#include "player/engine/AudioDriver.h"
#include "player/engine/NetworkErrors.h"
#include "player/engine/PacketQueue.h"
#include "player/engine/PlayerLog.h"
#include "player/engine/VideoDriver.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The decoder threads recognise the flush packet by its address, not by these bytes.
constexpr char flushMarker[] = "FLUSH";

void sleepMicroseconds(long microseconds)
{
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

// How long a thread with nothing to do sleeps before it looks at the
// engine's state again (abort, seek, pause, the end of playback). A decoder
// thread waiting on a queue (for a packet, for room for a picture) is woken
// at once when what it waits for comes; waking every few hundred
// microseconds to look took a fifth of the player's processor time.
constexpr std::chrono::microseconds kIdleRecheck { 5000 };
// A throughput run draws at most at a display's 60 pictures a second.
constexpr std::chrono::microseconds kFastDrawInterval { 16'667 };
// The video thread stays this many pictures ahead of the refresh thread.
constexpr int kMostQueuedPictures = 10;

std::string decimal(int64_t value)
{
    return std::to_string(value);
}

const char* mediaTypeName(int type)
{
    // Indexed by the type's value, so the order here must follow the values of the MEDIA_TYPE
    // constants.
    static const char* const names[] = { "MEDIA_TYPE_VOD", "MEDIA_TYPE_LIVE", "MEDIA_TYPE_FILE", "MEDIA_TYPE_RTMP", "MEDIA_TYPE_HTTPFLV", "MEDIA_TYPE_OTHER" };
    return type >= 0 && type <= 5 ? names[type] : "MEDIA_TYPE_OTHER";
}

// Both are counts of packets in flight over sound and video together. Buffering lasts until the
// low mark is reached; at the high mark the reader stops reading.
struct Watermarks {
    int low;
    int high;
};

Watermarks watermarksOf(int type)
{
    // A file starts after 10 packets. RTMP and HTTP-FLV stop reading at 100, which bounds how far
    // they can lag behind; the rest wait for 100 packets and read ahead up to 2500.
    switch (type) {
    case MediaPlayer::MEDIA_TYPE_FILE:
        return { 10, 1000 };
    case MediaPlayer::MEDIA_TYPE_RTMP:
    case MediaPlayer::MEDIA_TYPE_HTTPFLV:
        return { 20, 100 };
    default:
        return { 100, 2500 };
    }
}

// The decoder's channel layout when it is set and agrees with its channel
// count, else FFmpeg's default layout for that count.
AVChannelLayout channelLayoutOf(const AVChannelLayout& layout, int channels)
{
    // The caller owns the result and must uninit it, since a copied layout may hold allocated
    // memory.
    AVChannelLayout chosen {};
    if (layout.order != AV_CHANNEL_ORDER_UNSPEC && layout.nb_channels == channels && av_channel_layout_copy(&chosen, &layout) == 0)
        return chosen;
    av_channel_layout_default(&chosen, channels);
    return chosen;
}

// Decoding threads for a stream. Played in real time, a thread per
// 720p-sized share of the picture keeps up, a few at most: more threads cost
// processor time in handing frames between them and hold more pictures back.
// Decoded as fast as it goes, a thread per core but one, which the reader,
// the sound and the pictures share: FFmpeg's own choice (a thread per core
// and one more) crowds them out, and a 1080p clip decodes slower with it and
// holds a frame more per thread (about 3 MB each). What each thread costs in
// memory is bounded where it was spent: the allocator's arenas are bounded at
// start-up (MemoryAllocator) and handed back when a player is released;
// frames come from the decoder's pools.
int decodeThreadCount(const AVCodecParameters& parameters, bool fast)
{
    constexpr long kPixelsPerThread = 1280L * 720;
    constexpr long kMostThreads = 4;
    if (parameters.codec_type != AVMEDIA_TYPE_VIDEO)
        return 1;
    // hardware_concurrency may answer 0 when it does not know, hence the floor of one.
    long hardware = std::max(1L, static_cast<long>(std::thread::hardware_concurrency()));
    // Eight cores give 7 threads; with one or two cores none is held back.
    if (fast)
        return static_cast<int>(hardware > 2 ? hardware - 1 : hardware);
    long pixels = static_cast<long>(std::max(parameters.width, 1)) * std::max(parameters.height, 1);
    // The division rounds up: 1280x720 gives 1, 1920x1080 is 2.25 shares and gives 3, and
    // 3840x2160 is 9 shares and is held at 4, or at the core count if that is smaller.
    return static_cast<int>(std::clamp((pixels + kPixelsPerThread - 1) / kPixelsPerThread, 1L, std::min(kMostThreads, hardware)));
}

// An empty packet asks the decoder to give out what it holds back (the
// queue's copy of it has a data pointer, but no bytes).
bool isDrainPacket(const AVPacket* packet)
{
    return packet->size == 0 && !packet->side_data_elems;
}

}

MediaPlayer::MediaPlayer()
{
    playerLog("mediaplayer new");
    playerLog("current mediaplayer version: %s", version);
    StreamOpener::install();
    m_flushPacket = av_packet_alloc();
    // The packet borrows the static marker and has no buffer of its own; the destructor takes the
    // pointer out again before it frees the packet.
    m_flushPacket->data = reinterpret_cast<uint8_t*>(const_cast<char*>(flushMarker));
    m_flushPacket->size = sizeof flushMarker;
    resetFields();
}

MediaPlayer::~MediaPlayer()
{
    // Comes first because the threads and queues still refer to the flush packet; it may be freed
    // only once they are gone.
    release();
    playerLog("mediaplayer dealloc");
    m_flushPacket->data = nullptr;
    m_flushPacket->size = 0;
    av_packet_free(&m_flushPacket);
}

void MediaPlayer::resetFields()
{
    m_dataSource.clear();
    // Playback begins in the buffering state, so neither sound nor pictures go out before the low
    // watermark or the end of the file is reached.
    m_isBuffering = true;
    m_bufferingPercent = 0;
    clearPackets();
    m_lowWatermark = 100;
    m_highWatermark = 2500;
    m_mediaType = MEDIA_TYPE_VOD;
    m_demuxerName.clear();
    m_audioStreamIndex = -1;
    m_videoStreamIndex = -1;
    m_audioStream = nullptr;
    m_videoStream = nullptr;
    m_videoWidth = 0;
    m_videoHeight = 0;
    m_audioClock = 0;
    m_audioWrittenEnd = 0;
    m_currentPictureTime = 0;
    m_lastPictureTime = 0;
    m_lastFrameDelay = 0;
    m_duration = 0;
    m_seekTarget = 0;
    m_timestampOffset = 0;
    m_segmentOffset = 0;
    m_seekRequested = false;
    m_segmentOffsetDue = false;
    m_videoSeekPending = false;
    m_audioSeekPending = false;
    m_videoFlushPending = false;
    m_audioFlushPending = false;
    m_endOfFile = false;
    m_aborting = false;
    // Assumed until preparation finds otherwise. prepareVideo and prepareAudio lower the flag when
    // a stream is missing or has no decoder; a failure with the flag still up is what prepareSync
    // reports as an error.
    m_hasVideo = true;
    m_hasAudio = true;
    m_noSeekCompleteReport = false;
    m_pauseRequestedEarly = false;
    m_watchesStalls = false;
    m_watchedContext = nullptr;
    m_drainQueued = false;
    m_gifBytesRead = 0;
    m_gifTooLongToLoop = false;
    m_firstPictureShown = false;
    m_playlistReader.clear();
    m_durationKnownAtOpen = false;
    m_framesDecoded = 0;
    m_framesShown = 0;
    m_framesDropped = 0;
    m_seeksTaken = 0;
    m_firstPictureMs = -1;
    m_maxDriftMs = 0;
}

int MediaPlayer::setDataSource(const std::string& url, bool live)
{
    playerLog("setDataSource:(%s)", playerLogURL(url).c_str());
    // Only an idle player takes a source, so one that has been used must be released first.
    if (m_state != ENGINE_IDLE)
        return -78;
    // Has to come before the fields below: it clears the address, and it lowers the abort flag
    // that would swallow the metadata notification.
    resetFields();
    m_dataSource = url;
    m_watchesStalls = url.rfind("rtmp", 0) == 0;
    // The time to the first picture is measured from here, so it includes opening and probing.
    m_dataSourceTime = std::chrono::steady_clock::now();
    setMetadata("g_url", url);
    // This early type only matters while the source is being opened, where it changes the retry
    // rule; decideMediaType replaces it afterwards.
    if (live)
        m_mediaType = MEDIA_TYPE_LIVE;
    m_state = ENGINE_INITIALIZED;
    playerLog("setDataSource ok");
    return 0;
}

int MediaPlayer::prepareAsync()
{
    if (m_aborting)
        return 0;
    playerLog("prepareAsync");
    // Assigning to a std::thread that is still joinable would end the program, so an earlier
    // preparation is waited for.
    if (m_prepareThread.joinable())
        m_prepareThread.join();
    m_prepareThread = std::thread([this] { prepareThread(); });
    return 0;
}

void MediaPlayer::notify(int event, int arg1, int arg2)
{
    // After a stop or during a release nothing reaches the owner any more, and the effects on
    // sound and clock below are skipped too.
    if (m_state == ENGINE_STOPPED || m_aborting)
        return;
    if (event == MEDIA_PLAYBACK_COMPLETE) {
        if (AudioDriver* audio = m_audioDriverInUse)
            audio->pause();
    }
    if (event == MEDIA_BUFFERING && arg1 == BUFFERING_START && arg2 == BUFFERING_START) {
        if (AudioDriver* audio = m_audioDriverInUse)
            audio->pause();
        // Time spent waiting for data must not count as play time. The next picture shown gives
        // the clock a new base and starts it again.
        if (m_masterClock)
            m_masterClock->reset();
    }
    // Buffering may end during a pause; the sound then stays silent, and start() resumes it
    // because m_isBuffering is down by that time.
    if (event == MEDIA_BUFFERING && arg1 == BUFFERING_END && arg2 == BUFFERING_END && m_state != ENGINE_PAUSED) {
        if (AudioDriver* audio = m_audioDriverInUse)
            audio->resume();
    }
    m_notification.notify(event, arg1, arg2);
}

int MediaPlayer::interruptCallback(void* opaque)
{
    auto* self = static_cast<MediaPlayer*>(opaque);
    // FFmpeg asks this again and again during blocking input. A non-zero answer makes the call
    // return with an error, which is how release gets a thread out of a slow connection.
    return self->m_aborting || self->hasStalled() ? 1 : 0;
}

// Restarts the stall timer, so it has to be called ahead of each blocking call; otherwise the time
// since the previous one would count as silence. A byte count of -1 stands for a context without
// an I/O layer.
void MediaPlayer::watchForStall(AVFormatContext* context)
{
    m_watchedContext = context;
    m_watchedBytes = context && context->pb ? context->pb->bytes_read : -1;
    m_lastProgress = std::chrono::steady_clock::now();
    m_stallLogged = false;
}

bool MediaPlayer::hasStalled()
{
    if (!m_watchesStalls)
        return false;
    // Until the connection is made (handshake included) the context has no
    // I/O layer: then the whole wait counts.
    int64_t bytes = m_watchedContext && m_watchedContext->pb ? m_watchedContext->pb->bytes_read : -1;
    auto now = std::chrono::steady_clock::now();
    // Any change counts as progress, including the step from -1 to a real count when the
    // connection is made.
    if (bytes != m_watchedBytes) {
        m_watchedBytes = bytes;
        m_lastProgress = now;
        return false;
    }
    if (now - m_lastProgress < rtmpStallLimit)
        return false;
    // The callback keeps asking after the limit has passed; the exchange lets the message through
    // once per watched call.
    if (!std::exchange(m_stallLogged, true))
        playerLog("RTMP peer silent for %d s, giving up", static_cast<int>(rtmpStallLimit.count()));
    return true;
}

bool MediaPlayer::shouldRun() const
{
    int state = m_state;
    // Paused and completed are not in the list: the threads stay alive through both, so that
    // playback can resume or start over with a seek.
    return state != ENGINE_ERROR && state != ENGINE_STOPPED && !m_aborting;
}

// Preparation ---------------------------------------------------------------

void MediaPlayer::prepareThread()
{
    if (m_aborting || m_state != ENGINE_INITIALIZED)
        return;
    int result = prepareSync();
    // An aborted preparation answers 0 as well; the abort flag is up then, and notify drops the
    // event.
    if (result == 0) {
        notify(MEDIA_PREPARED, 0, 0);
        return;
    }
    // The thousands of the code tell which step failed, and the full code goes to the owner.
    switch (result / 1000) {
    case 1:
        playerLog("avformat_open_input fail, %d", result);
        break;
    case 2:
        playerLog("avformat_find_stream_info fail");
        break;
    case 3:
        playerLog("prepareVideo fail");
        break;
    case 4:
        playerLog("prepareAudio fail");
        break;
    case 5:
        playerLog("service unavailabe");
        break;
    case 6:
        playerLog("no stream error");
        break;
    default:
        playerLog("unknown fail");
        break;
    }
    notify(MEDIA_ERROR, 1, result);
}

int MediaPlayer::prepareSync()
{
    playerLog("prepareSync");
    m_state = ENGINE_PREPARING;
    int opened = openSource();
    if (opened < 0) {
        switch (opened) {
        case AVERROR_HTTP_400_ERROR:
            return ERROR_OPEN_HTTP_400;
        case AVERROR_HTTP_404_ERROR:
            return ERROR_OPEN_HTTP_404;
        case AVERROR_SERVICE_UNAVAILABLE:
            return ERROR_SERVICE_UNAVAILABLE;
        default:
            return ERROR_OPEN;
        }
    }
    playerLog("avformat_open_input ok");
    // Has to be read before the stream probing below, which may fill in an estimated duration.
    // decideMediaType tells a live HLS playlist from an ended one by this value.
    m_durationKnownAtOpen = m_formatContext->duration != AV_NOPTS_VALUE;
    if (m_aborting)
        return 0;
    watchForStall(m_formatContext);
    if (avformat_find_stream_info(m_formatContext, nullptr) < 0)
        return ERROR_STREAM_INFO;
    playerLog("avformat_find_stream_info ok");
    if (m_aborting)
        return 0;

    decideMediaType();
    storeSourceMetadata();

    if (!waitWhilePausedEarly())
        return 0;
    // A false result with m_hasVideo lowered means there is no picture to play, and preparation
    // goes on with the sound alone. With the flag still up it is a failure.
    if (!prepareVideo() && m_hasVideo) {
        m_state = ENGINE_ERROR;
        return ERROR_PREPARE_VIDEO;
    }
    if (m_hasVideo)
        playerLog("prepareVideo ok");
    if (!waitWhilePausedEarly())
        return 0;
    if (!prepareAudio() && m_hasAudio) {
        m_state = ENGINE_ERROR;
        return ERROR_PREPARE_AUDIO;
    }
    if (m_hasAudio)
        playerLog("prepareAudio ok");
    if (!m_hasAudio && !m_hasVideo) {
        m_state = ENGINE_ERROR;
        return ERROR_NO_STREAM;
    }
    // Sound is the reference that pictures follow. Without it this clock takes over that part.
    if (!m_hasAudio)
        m_masterClock = std::make_unique<tavo::Clock>();
    m_state = ENGINE_PREPARED;
    playerLog("prepareSync ok");
    return 0;
}

AVFormatContext* MediaPlayer::makeFormatContext()
{
    AVFormatContext* context = avformat_alloc_context();
    if (!context)
        return nullptr;
    context->interrupt_callback.callback = &MediaPlayer::interruptCallback;
    context->interrupt_callback.opaque = this;
    context->io_open = &StreamOpener::openIO;
    // A void pointer has to be turned back into the type it was made from. The cast to the
    // observer base comes first because the base's address may differ from that of the whole
    // object.
    context->opaque = static_cast<StreamOpener::Observer*>(this);
    return context;
}

int MediaPlayer::openSource()
{
    auto firstAttempt = std::chrono::steady_clock::now();
    int result = 0;
    for (int attempt = 1;; ++attempt) {
        AVFormatContext* context = makeFormatContext();
        if (!context)
            return AVERROR(ENOMEM);
        // Built anew for each attempt, because opening takes out the entries it used and leaves
        // the others to be freed here. rw_timeout counts in microseconds, so its value stands for
        // 10 s.
        AVDictionary* options = nullptr;
        av_dict_set(&options, "load_playlist", "yes", 0);
        // A peer that goes silent ends the read with an error instead of
        // holding the player for ever.
        if (m_dataSource.rfind("rtmp", 0) == 0 || m_dataSource.rfind("http", 0) == 0)
            av_dict_set(&options, "rw_timeout", "10000000", 0);
        watchForStall(context);
        result = avformat_open_input(&context, m_dataSource.c_str(), nullptr, &options);
        av_dict_free(&options);
        // A failed open has freed the context.
        m_watchedContext = context;
        if (result >= 0) {
            m_formatContext = context;
            m_demuxerName = m_formatContext->iformat->name;
            return result;
        }
        // An aborted open comes back as an error too and must not be tried again.
        if (m_aborting || m_opensOnce)
            return result;
        // A live source is retried without limit unless the server answers 400 or 404. Others give
        // up with the tenth failure, or with the first one after 20 s. During an early pause
        // neither rule applies and the attempts go on.
        if (!m_pauseRequestedEarly) {
            if (m_mediaType == MEDIA_TYPE_LIVE) {
                playerLog("%s", StreamOpener::errorName(result));
                if (result == AVERROR_HTTP_400_ERROR || result == AVERROR_HTTP_404_ERROR)
                    return result;
            } else if (attempt >= 10 || std::chrono::steady_clock::now() - firstAttempt > std::chrono::seconds(20)) {
                return result;
            }
        }
        playerLog("avformat_open_input retry %d", attempt);
        sleepMicroseconds(10'000);
    }
}

void MediaPlayer::decideMediaType()
{
    int type = MEDIA_TYPE_OTHER;
    // A demuxer that does its own input leaves pb empty, and its source stays MEDIA_TYPE_OTHER.
    if (m_formatContext->pb) {
        const char* protocol = avio_find_protocol_name(m_dataSource.c_str());
        std::string name = protocol ? protocol : "";
        type = MEDIA_TYPE_VOD;
        if (name == "file") {
            type = MEDIA_TYPE_FILE;
        } else if (name == "http" || name == "https") {
            if (isDemuxer("hls")) {
                // The demuxer gives a duration to an ended playlist only, as
                // it opens it: reading the playlist again to learn that
                // would ask the server for it twice.
                if (!m_durationKnownAtOpen)
                    type = MEDIA_TYPE_LIVE;
            } else if (isDemuxer("flv")) {
                type = MEDIA_TYPE_HTTPFLV;
            }
        } else if (name.rfind("rtmp", 0) == 0) {
            type = MEDIA_TYPE_RTMP;
        }
    }
    m_mediaType = type;
    Watermarks marks = watermarksOf(type);
    m_lowWatermark = marks.low;
    m_highWatermark = marks.high;
    playerLog("media type: %s", mediaTypeName(type));
}

void MediaPlayer::storeSourceMetadata()
{
    // FFmpeg counts this duration in microseconds. A live stream, or one of unknown length, keeps
    // the 0 from the reset.
    if (m_mediaType != MEDIA_TYPE_LIVE && m_formatContext->duration != AV_NOPTS_VALUE)
        m_duration = std::max<int64_t>(0, m_formatContext->duration);
    setMetadata("g_duration", decimal(m_duration / 1000));
    setMetadata("g_format", m_demuxerName);
    setMetadata("g_bitrate", decimal(m_formatContext->bit_rate));
    const char* tags[][2] = { { "major_brand", "g_majorbrand" }, { "minor_version", "g_minversion" }, { "compatible_brands", "g_compatiblebrands" } };
    for (const auto& tag : tags) {
        if (AVDictionaryEntry* entry = av_dict_get(m_formatContext->metadata, tag[0], nullptr, AV_DICT_MATCH_CASE))
            setMetadata(tag[1], entry->value ? entry->value : "");
    }
}

bool MediaPlayer::waitWhilePausedEarly()
{
    // Holds the preparation between its steps until start() lowers the flag. The answer is false
    // only on an abort; leaving because of an error or a stop still answers true.
    while (m_pauseRequestedEarly) {
        m_holdsPreparation = true;
        if (m_aborting)
            break;
        if (m_state == ENGINE_ERROR || m_state == ENGINE_STOPPED)
            break;
        sleepMicroseconds(500);
    }
    m_holdsPreparation = false;
    return !m_aborting;
}

AVCodecContext* MediaPlayer::openDecoder(AVStream* stream)
{
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder)
        return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(decoder);
    if (!context)
        return nullptr;
    if (avcodec_parameters_to_context(context, stream->codecpar) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    // Despite the method's name the context is returned unopened, and the caller passes it to
    // avcodec_open2. Time base and thread count have to be set before that. The caller owns the
    // context.
    context->pkt_timebase = stream->time_base;
    context->thread_count = decodeThreadCount(*stream->codecpar, m_fastMode);
    return context;
}

bool MediaPlayer::prepareVideo()
{
    for (unsigned i = 0; i < m_formatContext->nb_streams; ++i) {
        AVStream* stream = m_formatContext->streams[i];
        // Cover art in a music file is a video stream with the attached-picture mark; it is passed
        // over so that the file counts as sound only.
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            m_videoStreamIndex = static_cast<int>(i);
            break;
        }
    }
    if (m_videoStreamIndex < 0 || isDemuxer("mp3")) {
        playerLog("there is no video stream!");
        m_hasVideo = false;
        return false;
    }
    m_videoStream = m_formatContext->streams[m_videoStreamIndex];
    const AVCodec* decoder = avcodec_find_decoder(m_videoStream->codecpar->codec_id);
    AVCodecContext* codec = decoder ? openDecoder(m_videoStream) : nullptr;
    if (!codec) {
        playerLog("cannot find video codec!");
        m_hasVideo = false;
        return false;
    }
    // Stored before opening, so that release also frees a context whose opening failed.
    m_videoCodec = codec;
    if (avcodec_open2(m_videoCodec, decoder, nullptr) < 0) {
        playerLog("cannot open video codec!");
        m_hasVideo = false;
        return false;
    }
    m_videoWidth = m_videoCodec->width;
    m_videoHeight = m_videoCodec->height;
    const char* pixelFormat = av_get_pix_fmt_name(m_videoCodec->pix_fmt);
    const char* profile = avcodec_profile_name(m_videoCodec->codec_id, m_videoCodec->profile);
    setMetadata("v_format", decoder->name);
    setMetadata("v_width", decimal(m_videoWidth));
    setMetadata("v_height", decimal(m_videoHeight));
    setMetadata("v_pixfmt", pixelFormat ? pixelFormat : "");
    setMetadata("v_refs", decimal(m_videoCodec->refs));
    setMetadata("v_profile", profile ? profile : "");
    setMetadata("v_bitrate", decimal(m_videoCodec->bit_rate));
    setMetadata("v_level", decimal(m_videoCodec->level));
    int64_t seconds = m_formatContext->duration == AV_NOPTS_VALUE ? 0 : m_formatContext->duration / AV_TIME_BASE;
    playerLog("total duration (%02d:%02d:%02d), video size (%dx%d)", static_cast<int>(seconds / 3600), static_cast<int>(seconds % 3600 / 60),
        static_cast<int>(seconds % 60), m_videoWidth.load(), m_videoHeight.load());
    // Here m_hasVideo stays up on purpose of the caller's test: a stream with a decoder but
    // without a usable size or pixel format ends the preparation with the video error.
    if (m_videoWidth == 0 || m_videoHeight == 0) {
        playerLog("video resolution error!");
        return false;
    }
    if (m_videoCodec->pix_fmt == AV_PIX_FMT_NONE) {
        playerLog("pixel format error!");
        return false;
    }
    m_videoPacketQueue = std::make_unique<PacketQueue>(m_flushPacket);
    m_pictureQueue = std::make_unique<PictureQueue>();
    return makeVideoDriver(m_videoCodec->pix_fmt, m_videoWidth, m_videoHeight);
}

bool MediaPlayer::makeVideoDriver(int pixelFormat, int width, int height)
{
    auto driver = std::make_unique<VideoDriver>(pixelFormat, width, height);
    // The driver is checked before it is handed over, so a failed one is destroyed on return and
    // m_videoDriverInUse does not point to it.
    if (driver->state() != 0) {
        playerLog("VideoDriver State Error!");
        return false;
    }
    m_videoDriver = std::move(driver);
    // A borrowed pointer for the other methods; m_videoDriver keeps the ownership.
    m_videoDriverInUse = m_videoDriver.get();
    notify(MEDIA_SET_VIDEO_SIZE, width, height);
    return true;
}

bool MediaPlayer::prepareAudio()
{
    for (unsigned i = 0; i < m_formatContext->nb_streams; ++i) {
        if (m_formatContext->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            m_audioStreamIndex = static_cast<int>(i);
            break;
        }
    }
    if (m_audioStreamIndex < 0) {
        playerLog("there is no audio stream!");
        m_hasAudio = false;
        return false;
    }
    m_audioStream = m_formatContext->streams[m_audioStreamIndex];
    const AVCodec* decoder = avcodec_find_decoder(m_audioStream->codecpar->codec_id);
    AVCodecContext* codec = decoder ? openDecoder(m_audioStream) : nullptr;
    if (!codec) {
        playerLog("cannot find audio codec!");
        m_hasAudio = false;
        return false;
    }
    m_audioCodec = codec;
    if (avcodec_open2(m_audioCodec, decoder, nullptr) < 0) {
        playerLog("cannot open audio codec!");
        m_hasAudio = false;
        return false;
    }
    setMetadata("a_format", decoder->name);
    setMetadata("a_bitrate", decimal(m_audioCodec->bit_rate));
    // Without a sample rate neither output nor timing can be worked out, so the source goes on as
    // if it had no sound.
    if (m_audioCodec->sample_rate <= 0) {
        playerLog("audio sample rate error!");
        m_hasAudio = false;
        return false;
    }
    m_audioPacketQueue = std::make_unique<PacketQueue>(m_flushPacket);
    m_audioDriver = std::make_unique<AudioDriver>(m_audioCodec->sample_rate, m_audioCodec->ch_layout.nb_channels, AudioOutput::create());
    // A decoder without a working output is an error, not a silent playback: m_hasAudio stays up
    // and prepareSync reports it.
    if (m_audioDriver->state() != 0) {
        playerLog("AudioDriver State Error!");
        return false;
    }
    m_audioDriver->setInterruptTest([this] { return m_aborting.load(); });
    m_audioDriverInUse = m_audioDriver.get();
    return true;
}

// Operations ----------------------------------------------------------------

int MediaPlayer::start()
{
    if (m_aborting)
        return 0;
    // Lets a preparation held by an early pause go on. Playback itself needs a start() made once
    // the engine is prepared.
    m_pauseRequestedEarly = false;
    int state = m_state;
    if (state == ENGINE_PAUSED) {
        playerLog("pause start");
        playerLog("resume");
        // If the pause ended in the middle of buffering, the sound is left silent here and the end
        // of buffering resumes it.
        if (AudioDriver* audio = m_audioDriverInUse; audio && !m_isBuffering)
            audio->resume();
        if (VideoDriver* video = m_videoDriverInUse)
            video->resume();
        m_state = ENGINE_STARTED;
        playerLog("resume ok");
    } else if (state == ENGINE_PREPARED) {
        playerLog("new start");
        m_state = ENGINE_STARTED;
        // One thread per task, started once per preparation and only for the streams present. They
        // run through pauses, seeks and completion, end on stop, error or abort, and are joined in
        // release().
        m_readThread = std::thread([this] { readThread(); });
        if (m_hasAudio)
            m_audioThread = std::thread([this] { audioThread(); });
        if (m_hasVideo) {
            m_videoThread = std::thread([this] { videoThread(); });
            m_refreshThread = std::thread([this] { refreshThread(); });
        }
    } else if (state == ENGINE_COMPLETED) {
        playerLog("playback start");
        // The state has to change first, because seekTo refuses to work on a completed playback.
        m_state = ENGINE_STARTED;
        seekTo(0);
        // Set after the seek, which lowers the flag. The owner asked for a replay, so the seek
        // behind it is not reported.
        m_noSeekCompleteReport = true;
    } else {
        playerLog("other start");
    }
    return 0;
}

int MediaPlayer::pause()
{
    int state = m_state;
    // Too early to pause anything: the wish is kept, and preparation stops at its next holding
    // point.
    if (m_aborting || state < ENGINE_PREPARED) {
        m_pauseRequestedEarly = true;
        return 0;
    }
    if (state != ENGINE_STARTED)
        return 0;
    playerLog("pause");
    m_state = ENGINE_PAUSED;
    // Time spent paused must not count; the first picture after resuming sets the clock's base
    // again.
    if (m_masterClock)
        m_masterClock->reset();
    if (AudioDriver* audio = m_audioDriverInUse)
        audio->pause();
    if (VideoDriver* video = m_videoDriverInUse)
        video->pause();
    playerLog("pause ok");
    return 0;
}

int MediaPlayer::seekTo(int milliseconds)
{
    int state = m_state;
    if (m_aborting || state < ENGINE_PREPARED || state == ENGINE_COMPLETED)
        return 0;
    if (m_mediaType == MEDIA_TYPE_LIVE) {
        playerLog("Live Stream can't support seekTo!");
        return 0;
    }
    // The target is stored before the request flag goes up, so the read thread finds the new
    // target when it sees the flag. 1500 ms become 1500000 microseconds and a negative position
    // becomes 0. The read thread does the seek itself.
    m_seekTarget = static_cast<int64_t>(std::max(0, milliseconds)) * 1000;
    ++m_seeksTaken;
    m_seekRequested = true;
    m_noSeekCompleteReport = false;
    return 0;
}

int MediaPlayer::stop()
{
    if (m_aborting || m_state < ENGINE_PREPARED)
        return 0;
    playerLog("stop");
    // The threads see this state in shouldRun() and leave their loops, but stay joinable until
    // release().
    m_state = ENGINE_STOPPED;
    return 0;
}

int MediaPlayer::release()
{
    if (m_state == ENGINE_IDLE || m_aborting)
        return 0;
    // Must go up before the joins: it ends blocking input and the thread loops. It stays up until
    // the next setDataSource, so most operations on a released player return at once.
    m_aborting = true;
    playerLog("Release");
    std::pair<std::thread*, const char*> threads[] = {
        { &m_prepareThread, "prepare" }, { &m_readThread, "read" }, { &m_audioThread, "audio" },
        { &m_videoThread, "video" }, { &m_refreshThread, "refresh" }
    };
    for (auto& [thread, name] : threads) {
        if (!thread->joinable())
            continue;
        // Everything freed below is in use by these threads. For the same reason release() must
        // not run on one of them, which would then be joining itself.
        thread->join();
        playerLog("%s thread exit ok", name);
    }
    // The borrowed pointers are cleared before the drivers they point to are destroyed.
    m_audioDriverInUse = nullptr;
    m_videoDriverInUse = nullptr;
    m_audioPacketQueue.reset();
    m_videoPacketQueue.reset();
    m_pictureQueue.reset();
    avcodec_free_context(&m_audioCodec);
    avcodec_free_context(&m_videoCodec);
    avformat_close_input(&m_formatContext);
    m_audioDriver.reset();
    m_videoDriver.reset();
    // Destroys the clock; elsewhere m_masterClock->reset() only sets it back.
    m_masterClock.reset();
    {
        std::lock_guard lock(m_metadataMutex);
        m_metadata.clear();
    }
    m_state = ENGINE_IDLE;
    MemoryAllocator::returnFreedMemory();
    playerLog("Release ok");
    return 0;
}

int MediaPlayer::getCurrentPosition() const
{
    int state = m_state;
    if (m_aborting || state < ENGINE_PREPARED || state == ENGINE_COMPLETED || m_mediaType == MEDIA_TYPE_LIVE)
        return 0;
    int64_t duration = m_duration;
    // The picture time still belongs to the old place until the first picture after the seek is
    // decoded, so the target is given as the position meanwhile.
    if (m_seekRequested || m_videoSeekPending)
        return static_cast<int>(std::min(m_seekTarget.load(), duration) / 1000);
    double seconds = m_audioClock;
    if (m_hasVideo) {
        std::lock_guard lock(m_positionMutex);
        // The time within the stream, the time gathered from backward jumps and the start of the
        // segment's discontinuity add up: a picture at 4 s in a part that began at 12 s is at 16
        // s.
        seconds = m_currentPictureTime + m_timestampOffset + m_segmentOffset;
    }
    int64_t position = static_cast<int64_t>(seconds * 1000);
    // Position is in milliseconds and duration in microseconds. Timestamps may run slightly past
    // the stated length, so the position is held there.
    if (duration > 0 && position >= duration / 1000)
        position = duration / 1000;
    return static_cast<int>(position);
}

int MediaPlayer::getDuration() const
{
    return static_cast<int>(m_duration / 1000);
}

std::map<std::string, std::string> MediaPlayer::getMetadata() const
{
    std::lock_guard lock(m_metadataMutex);
    return m_metadata;
}

PlaybackStatistics MediaPlayer::statistics() const
{
    PlaybackStatistics statistics;
    statistics.framesDecoded = m_framesDecoded;
    statistics.framesShown = m_framesShown;
    statistics.framesDropped = m_framesDropped;
    statistics.seeksTaken = m_seeksTaken;
    statistics.firstPictureMs = m_firstPictureMs;
    statistics.maxAudioVideoDriftMs = m_maxDriftMs;
    return statistics;
}

void MediaPlayer::setMetadata(const std::string& key, const std::string& value)
{
    {
        // The lock covers the map alone and is let go before the notification, because a listener
        // that answers with getMetadata() takes the same mutex. A value that did not change is not
        // announced.
        std::lock_guard lock(m_metadataMutex);
        auto found = m_metadata.find(key);
        if (found != m_metadata.end() && found->second == value)
            return;
        m_metadata[key] = value;
    }
    notify(MEDIA_METADATA_CHANGED, 0, 0);
}

void MediaPlayer::raisePackets()
{
    std::lock_guard lock(m_counterMutex);
    ++m_packetsInFlight;
}

void MediaPlayer::lowerPackets(unsigned epoch)
{
    std::lock_guard lock(m_counterMutex);
    // A packet taken under epoch 4 may be finished after a flush has moved on to 5 and set the
    // count to 0. Counting it off then would give -1, so the old epoch is ignored.
    if (epoch == m_packetEpoch)
        --m_packetsInFlight;
}

void MediaPlayer::clearPackets()
{
    std::lock_guard lock(m_counterMutex);
    // Count and epoch change under one lock, so a packet belongs either to the old count or to the
    // new one.
    m_packetsInFlight = 0;
    ++m_packetEpoch;
}

int MediaPlayer::packetsInFlight() const
{
    std::lock_guard lock(m_counterMutex);
    return m_packetsInFlight;
}

unsigned MediaPlayer::packetEpoch() const
{
    std::lock_guard lock(m_counterMutex);
    return m_packetEpoch;
}

double MediaPlayer::streamTime(int64_t timestamp, const AVStream* stream) const
{
    // Makes the stream begin at 0: timestamp 180000 with a start of 90000 and a time base of
    // 1/90000 is 1 s. An unknown start time is taken as 0.
    if (stream->start_time != AV_NOPTS_VALUE)
        timestamp -= stream->start_time;
    return static_cast<double>(timestamp) * av_q2d(stream->time_base);
}

bool MediaPlayer::isDemuxer(const char* name) const
{
    // The whole name is compared. FFmpeg gives some demuxers several names in one, as in
    // "mov,mp4,m4a,3gp,3g2,mj2", and a test for one of those alone would not match.
    return m_demuxerName == name;
}

bool MediaPlayer::loopsGif() const
{
    // Without the clock a loop would decode for ever: fast runs play it once.
    return isDemuxer("gif") && !m_fastMode && !m_gifTooLongToLoop;
}

// A loop holds the whole GIF in memory; one too big for that (or a stream
// that never ends) plays once instead, from the first picture on.
void MediaPlayer::countGifBytes(int size)
{
    m_gifBytesRead += size;
    if (m_gifBytesRead <= mostGifBytesToLoop)
        return;
    playerLog("GIF too big to loop, playing it once");
    // Turns loopsGif() false from now on. The video thread waits while a looping GIF is buffering,
    // so buffering is ended here to let it begin.
    m_gifTooLongToLoop = true;
    endBuffering();
}

bool MediaPlayer::isStillPicture() const
{
    // FFmpeg's single-image demuxers end in "_pipe", such as png_pipe. A still picture does not
    // complete at the end of the file.
    return isDemuxer("mjpeg") || isDemuxer("image2") || (m_demuxerName.size() > 5 && m_demuxerName.ends_with("_pipe"));
}

void MediaPlayer::streamOpenerDidOpen(const std::string& url)
{
    std::lock_guard lock(m_openedSegmentMutex);
    // Keeps the address opened last; the read thread looks it up in the playlist after a seek.
    m_openedSegment = url;
}

// Read thread ---------------------------------------------------------------

void MediaPlayer::readThread()
{
    playerLog("readThread start");
    AVPacket* packet = av_packet_alloc();
    while (shouldRun()) {
        // The thread idles here until start() changes the state and asks for a seek to the
        // beginning.
        if (m_state == ENGINE_COMPLETED) {
            std::this_thread::sleep_for(kIdleRecheck);
            continue;
        }
        // Seeks are carried out on this thread because it is the one that reads from the format
        // context, so a seek and a read cannot overlap.
        if (m_seekRequested)
            handleSeek();
        // Each decoder thread clears the packet count when it takes its flush packet. Packets
        // queued before both have done so would lose their count, so reading waits.
        if (m_videoFlushPending || m_audioFlushPending) {
            sleepMicroseconds(500);
            continue;
        }
        if (m_endOfFile) {
            handleEndOfFile();
            std::this_thread::sleep_for(kIdleRecheck);
            continue;
        }
        // A looping GIF plays only once it is read whole (its packets go
        // round the queue), so the watermark must not hold its reading back.
        if (packetsInFlight() >= m_highWatermark && !loopsGif()) {
            sleepMicroseconds(10'000);
            continue;
        }
        // The waits above are not the peer's fault; the stall timer starts again right before the
        // read.
        watchForStall(m_formatContext);
        int result = av_read_frame(m_formatContext, packet);
        if (result < 0) {
            handleReadFailure(result);
            sleepMicroseconds(500);
            continue;
        }
        // The read just made has opened the segment that the packet comes from, so the address
        // kept by the observer is the right one now.
        if (m_segmentOffsetDue && isDemuxer("hls"))
            takeSegmentOffset();
        if (loopsGif())
            countGifBytes(packet->size);
        // Looks at the packets queued so far, without the one just read.
        updateBuffering();
        queuePacket(packet);
        // The queue works with its own copy, so the packet can be emptied and used for the next
        // read.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    playerLog("readThread end");
}

// The discontinuity start of the segment being read. Only a seek needs it,
// so the playlist is read for its discontinuities then, and a playback
// without seeks asks for it once, as the demuxer opens it.
void MediaPlayer::takeSegmentOffset()
{
    if (!m_playlistReader.isLoaded())
        m_playlistReader.load(m_dataSource, &m_formatContext->interrupt_callback);
    std::string segment;
    {
        std::lock_guard lock(m_openedSegmentMutex);
        segment = m_openedSegment;
    }
    double start = 0;
    // A segment that is not listed keeps the former offset. The due flag falls either way, so the
    // lookup is made once per seek.
    if (m_playlistReader.discontinuityStartOfSegment(segment, start))
        m_segmentOffset = start;
    m_segmentOffsetDue = false;
}

void MediaPlayer::updateBuffering()
{
    int inFlight = packetsInFlight();
    int low = m_lowWatermark;
    if (inFlight < low) {
        // Playback goes back to buffering only when the count reaches 0. With a low mark of 100,
        // falling from 100 to 40 changes nothing, which keeps the player from switching to and fro
        // around the mark.
        if (inFlight == 0) {
            playerLog("buffering");
            m_isBuffering = true;
            m_bufferingPercent = 0;
        }
        if (!m_isBuffering)
            return;
        int percent = inFlight * 100 / low;
        int last = m_bufferingPercent;
        // While buffering, 30 packets of 100 report 30. The percentage is only passed on when it
        // has grown or is still at 0, so small dips stay unseen.
        if (last < percent || last == 0) {
            m_bufferingPercent = percent;
            notify(MEDIA_BUFFERING, percent, percent);
        }
        return;
    }
    // A looping GIF stays in buffering past the mark until the end of the file is read.
    if (!loopsGif() && m_isBuffering)
        endBuffering();
}

void MediaPlayer::endBuffering()
{
    // The fields change before the event goes out. When the player is paused, notify leaves the
    // sound alone and start() relies on this flag to resume it.
    m_isBuffering = false;
    m_bufferingPercent = 100;
    notify(MEDIA_BUFFERING, BUFFERING_END, BUFFERING_END);
}

void MediaPlayer::queuePacket(AVPacket* packet)
{
    // Packets of other streams, such as subtitles or a second sound track, match neither test and
    // are dropped.
    if (packet->stream_index == m_videoStreamIndex && m_hasVideo && m_videoPacketQueue) {
        // Counted only when the queue has taken it, since the decoder side counts off what it
        // gets.
        if (m_videoPacketQueue->put(packet) == 0)
            raisePackets();
        return;
    }
    if (packet->stream_index == m_audioStreamIndex && m_hasAudio && m_audioPacketQueue) {
        if (m_audioPacketQueue->put(packet) == 0)
            raisePackets();
    }
}

// Decoders may hold pictures back (reordering, frame threads); an empty
// packet at the end lets them give out the rest before completion.
void MediaPlayer::queueDrainPackets()
{
    // Sent once per end of file; a seek to a place inside the file allows it again. A GIF is left
    // out, as its packets may go round in the queue.
    if (m_drainQueued || isDemuxer("gif"))
        return;
    m_drainQueued = true;
    AVPacket* drain = av_packet_alloc();
    if (m_hasVideo && m_videoPacketQueue && m_videoPacketQueue->put(drain) == 0)
        raisePackets();
    if (m_hasAudio && m_audioPacketQueue && m_audioPacketQueue->put(drain) == 0)
        raisePackets();
    av_packet_free(&drain);
}

void MediaPlayer::handleEndOfFile()
{
    // The read loop comes here every few milliseconds until all the conditions below hold at the
    // same time, and then completion is reported once because the state changes.
    queueDrainPackets();
    // A still picture stays on show and is not reported as complete.
    if (isStillPicture())
        return;
    // Drained pictures carry no packet count: the queue must be empty too.
    if (packetsInFlight() != 0 || (m_pictureQueue && m_pictureQueue->size() > 0) || m_pictureInHand)
        return;
    // The end is the end of the sound too: the last buffers play out first.
    if (AudioDriver* audio = m_audioDriverInUse; audio && audio->buffersInFlight() > 0)
        return;
    playerLog("MEDIA_PLAYBACK_COMPLETE");
    m_state = ENGINE_COMPLETED;
    notify(MEDIA_PLAYBACK_COMPLETE, 0, 0);
}

void MediaPlayer::handleReadFailure(int error)
{
    playerLog("av_read_frame fail %d", error);
    bool endOfFile = error == AVERROR_EOF;
    // These demuxers may report another error when the data runs out, so an exhausted input counts
    // as the end.
    if (!endOfFile && m_formatContext->pb && avio_feof(m_formatContext->pb) && (isDemuxer("rm") || isDemuxer("rmvb") || isDemuxer("mp3")))
        endOfFile = true;
    if (endOfFile) {
        // A short source may end before the low watermark: with 30 packets of the 100 needed,
        // playback would otherwise wait for data that does not come.
        if (m_bufferingPercent < 100)
            endBuffering();
        playerLog("end of file");
        m_endOfFile = true;
        m_isBuffering = false;
        return;
    }
    bool live = m_mediaType == MEDIA_TYPE_LIVE;
    int status = StreamOpener::httpStatusOfError(error);
    // Returning without a new state makes the read loop try again after a short sleep, so a
    // server's passing trouble does not end the playback.
    if (status == 500 || status == 503 || status == 504 || error == AVERROR_HTTP_SERVER_ERROR) {
        if (live)
            playerLog("%s", StreamOpener::errorName(error));
        return;
    }
    // For a recording the read is simply tried again; for a live stream these answers mean the
    // end.
    if (status == 400 || status == 404) {
        if (!live)
            return;
        if (m_bufferingPercent < 100)
            endBuffering();
        playerLog("%s", StreamOpener::errorName(error));
        // The show is over. Reading on would report it again on every read,
        // and each report would start the owner's check of the address anew
        // before the last one could answer.
        m_state = ENGINE_ERROR;
        notify(MEDIA_ERROR, 1, status == 404 ? ERROR_LIVE_HTTP_404 : ERROR_LIVE_HTTP_400);
        return;
    }
    // The HLS demuxer may recover with the next segment, and EAGAIN means no data yet. Other
    // errors end the playback below.
    if (isDemuxer("hls") || error == AVERROR(EAGAIN))
        return;
    if (m_bufferingPercent < 100)
        endBuffering();
    m_state = ENGINE_ERROR;
    notify(MEDIA_ERROR, 1, ERROR_READ);
}

void MediaPlayer::handleSeek()
{
    // Silences the sound and sets the master clock back before the old data is thrown away.
    notify(MEDIA_BUFFERING, BUFFERING_START, BUFFERING_START);
    int64_t target = m_seekTarget;
    int64_t seconds = target / 1'000'000;
    playerLog("seek to (%02d:%02d:%02d)", static_cast<int>(seconds / 3600), static_cast<int>(seconds % 3600 / 60), static_cast<int>(seconds % 60));
    if (target < m_duration) {
        // Times count from the stream that starts first, so the sound's start is used when it lies
        // before the picture's, or when there is no picture. Both starts are converted to
        // microseconds to be compared.
        const AVStream* timing = m_videoStream;
        if (!m_hasVideo || !m_videoStream)
            timing = m_audioStream;
        else if (m_hasAudio && m_audioStream && m_audioStream->start_time != AV_NOPTS_VALUE && m_videoStream->start_time != AV_NOPTS_VALUE
            && av_rescale_q(m_audioStream->start_time, m_audioStream->time_base, AV_TIME_BASE_Q) < av_rescale_q(m_videoStream->start_time, m_videoStream->time_base, AV_TIME_BASE_Q))
            timing = m_audioStream;
        // A stream without a known start time counts as starting at 0.
        int64_t start = timing && timing->start_time != AV_NOPTS_VALUE ? av_rescale_q(timing->start_time, timing->time_base, AV_TIME_BASE_Q) : 0;
        watchForStall(m_formatContext);
        // Stream -1 means the target is in microseconds. The container's own times need the start
        // added: 10 s in a file starting at 1.4 s is looked for at 11.4 s.
        avformat_seek_file(m_formatContext, -1, INT64_MIN, target + start, INT64_MAX, 0);
        // The end-of-file marks are lowered so that the read loop reads again and can drain the
        // decoders at the next end.
        m_endOfFile = false;
        m_drainQueued = false;
        m_gifBytesRead = 0;
        m_bufferingPercent = 0;
    } else {
        playerLog("seek position is larger than the video duration!");
        m_endOfFile = true;
        // The flush empties the decoders; there is nothing left to drain.
        m_drainQueued = true;
        m_bufferingPercent = 100;
        notify(MEDIA_BUFFERING, BUFFERING_END, BUFFERING_END);
    }
    if (m_hasVideo && m_videoPacketQueue) {
        // Two stages: the flush flag falls when the decoder thread takes the flush packet, the
        // seek flag when the first picture after it is decoded. Both go up before the packet is
        // queued, since a flag raised after the thread had lowered it would keep the reader
        // waiting for ever.
        m_videoSeekPending = true;
        m_videoFlushPending = true;
        // Old packets go first, so the flush packet is the next thing the decoder thread gets.
        m_videoPacketQueue->flush();
        m_videoPacketQueue->put(m_flushPacket);
    }
    if (m_hasAudio && m_audioPacketQueue) {
        m_audioSeekPending = true;
        m_audioFlushPending = true;
        m_audioPacketQueue->flush();
        m_audioPacketQueue->put(m_flushPacket);
    }
    m_segmentOffsetDue = true;
    // Lowered after m_videoSeekPending is up, so that getCurrentPosition() goes on giving the
    // target without a gap.
    m_seekRequested = false;
    playerLog("seek complete");
}

// Audio thread --------------------------------------------------------------

void MediaPlayer::audioThread()
{
    playerLog("audioThread start");
    const int outputRate = m_audioCodec->sample_rate;
    // The output format is fixed for the life of the thread: 16-bit samples at the decoder's first
    // rate and layout. Frames that differ are converted to it.
    AVChannelLayout outputLayout = channelLayoutOf(m_audioCodec->ch_layout, m_audioCodec->ch_layout.nb_channels);
    const int outputChannels = outputLayout.nb_channels;
    // The source is assumed equal to the output, so frames that match need no resampler and are
    // written as they are.
    int sourceFormat = AV_SAMPLE_FMT_S16;
    AVChannelLayout sourceLayout {};
    av_channel_layout_copy(&sourceLayout, &outputLayout);
    int sourceRate = outputRate;
    SwrContext* resampler = nullptr;
    AVFrame* frame = av_frame_alloc();
    uint8_t* output = nullptr;
    unsigned outputSize = 0;

    auto writeFrame = [&](AVFrame* decoded) {
        int frameBytes = av_samples_get_buffer_size(nullptr, decoded->ch_layout.nb_channels, decoded->nb_samples, static_cast<AVSampleFormat>(decoded->format), 1);
        if (frameBytes < 0)
            return false;
        AVChannelLayout frameLayout = channelLayoutOf(decoded->ch_layout, decoded->ch_layout.nb_channels);
        // Compared with the frame before, not with the output: a source that changes in the middle
        // gets a new resampler at that point.
        bool changed = decoded->format != sourceFormat || av_channel_layout_compare(&frameLayout, &sourceLayout) != 0 || decoded->sample_rate != sourceRate;
        if (changed) {
            swr_free(&resampler);
            if (swr_alloc_set_opts2(&resampler, &outputLayout, AV_SAMPLE_FMT_S16, outputRate, &frameLayout, static_cast<AVSampleFormat>(decoded->format), decoded->sample_rate, 0, nullptr) < 0
                || swr_init(resampler) < 0) {
                swr_free(&resampler);
                av_channel_layout_uninit(&frameLayout);
                return false;
            }
            sourceFormat = decoded->format;
            av_channel_layout_uninit(&sourceLayout);
            av_channel_layout_copy(&sourceLayout, &frameLayout);
            sourceRate = decoded->sample_rate;
        }
        av_channel_layout_uninit(&frameLayout);
        const uint8_t* data = decoded->data[0];
        int size = frameBytes;
        if (resampler) {
            // Room for the converted samples and 256 to spare: 1024 samples from 48000 to 44100 Hz
            // need 940, so the capacity is 1196.
            int capacity = decoded->sample_rate > 0 ? static_cast<int>(static_cast<int64_t>(decoded->nb_samples) * outputRate / decoded->sample_rate) + 256 : 256;
            int bytes = av_samples_get_buffer_size(nullptr, outputChannels, capacity, AV_SAMPLE_FMT_S16, 1);
            if (bytes < 0)
                return false;
            av_fast_malloc(&output, &outputSize, static_cast<size_t>(bytes));
            if (!output)
                return false;
            uint8_t* outputPlanes[1] = { output };
            int converted = swr_convert(resampler, outputPlanes, capacity, const_cast<const uint8_t**>(decoded->extended_data), decoded->nb_samples);
            if (converted < 0)
                return false;
            // A completely filled buffer may mean that more samples wait inside the resampler;
            // starting it afresh keeps them from piling up as delay.
            if (converted == capacity)
                swr_init(resampler);
            data = output;
            size = converted * outputChannels * 2;
        }
        // A frame without a time leaves the clock where it is.
        bool hasTime = decoded->pts != AV_NOPTS_VALUE;
        double time = hasTime ? streamTime(decoded->pts, m_audioStream) : 0;
        // The first frame after the flush is from the new place, so the seek is over for the
        // sound. While the flush is still waiting, the frame is an old one.
        if (m_audioSeekPending && !m_audioFlushPending)
            m_audioSeekPending = false;
        if (hasTime && time >= 0)
            m_audioClock = time;
        // Sound waits here with its frame ready until buffering ends. A new seek breaks the wait,
        // because the thread has to get back to its queue to find the flush packet.
        while (shouldRun() && !m_seekRequested && !m_audioSeekPending && m_isBuffering && !m_fastMode)
            sleepMicroseconds(250);
        waitForFirstPicture();
        // A frame from before a seek is thrown away. True is still right, as false would break off
        // decoding the packet.
        if (m_aborting || m_seekRequested || m_audioSeekPending)
            return true;
        m_audioDriver->write(data, static_cast<size_t>(size));
        // Two bytes per sample and channel: 4096 bytes in stereo at 44100 Hz are 1024 samples, so
        // this end lies about 0.023 s after the clock.
        m_audioWrittenEnd = m_audioClock + static_cast<double>(size) / (outputChannels * 2) / outputRate;
        return true;
    };

    while (shouldRun()) {
        // A flush gets through even when paused, since the reader waits for it and a seek made in
        // a pause would otherwise not finish.
        if (m_state == ENGINE_PAUSED && !m_audioFlushPending) {
            sleepMicroseconds(500);
            continue;
        }
        AVPacket* packet = nullptr;
        // Read before the packet is taken. If the other decoder thread clears the count in
        // between, this older epoch makes the later count-off void; read afterwards, the new epoch
        // would count off a packet no longer counted.
        unsigned epoch = packetEpoch();
        if (m_audioPacketQueue->get(&packet, false) != 1) {
            m_audioPacketQueue->waitForPacket(kIdleRecheck);
            continue;
        }
        if (packet == m_flushPacket) {
            avcodec_flush_buffers(m_audioCodec);
            // The count is cleared before the flag falls, because the reader starts queueing new
            // packets as soon as it sees the flag down. The flush packet belongs to the player and
            // is not freed here.
            clearPackets();
            m_audioFlushPending = false;
            continue;
        }
        // A null packet puts the decoder into draining, so it gives out the frames it still holds.
        int sent = avcodec_send_packet(m_audioCodec, isDrainPacket(packet) ? nullptr : packet);
        while (sent >= 0 || sent == AVERROR(EAGAIN)) {
            int received = avcodec_receive_frame(m_audioCodec, frame);
            // The decoder was full and had not taken the packet. Once its frames are fetched the
            // same packet is sent again.
            if (received == AVERROR(EAGAIN) && sent == AVERROR(EAGAIN)) {
                sent = avcodec_send_packet(m_audioCodec, packet);
                continue;
            }
            if (received < 0)
                break;
            bool written = writeFrame(frame);
            av_frame_unref(frame);
            if (!written)
                break;
        }
        // Counted off only when its sound is written or dropped, so a packet in work still holds
        // back the end of playback.
        lowerPackets(epoch);
        av_packet_free(&packet);
    }
    swr_free(&resampler);
    av_frame_free(&frame);
    av_freep(&output);
    av_channel_layout_uninit(&sourceLayout);
    av_channel_layout_uninit(&outputLayout);
    playerLog("audioThread end");
}

// Sound and picture start together: a video decoder may take a while for
// its first picture (frame threads) and the first drawing takes longer than
// the rest, and sound that ran ahead would leave the picture catching up.
// A picture that takes longer than a second does not hold the sound.
void MediaPlayer::waitForFirstPicture()
{
    auto since = std::chrono::steady_clock::now();
    while (m_hasVideo && !m_firstPictureShown && shouldRun() && !m_seekRequested && !m_fastMode) {
        if (std::chrono::steady_clock::now() - since > std::chrono::seconds(1))
            return;
        sleepMicroseconds(250);
    }
}

// Video thread --------------------------------------------------------------

double MediaPlayer::pictureTime(const AVFrame* frame) const
{
    int64_t timestamp = frame->best_effort_timestamp;
    // FFmpeg's best estimate comes first, then the presentation time, then the packet's decoding
    // time. Without any of them the answer is 0, which advancePictureTime() reads as "no time".
    if (timestamp == AV_NOPTS_VALUE)
        timestamp = frame->pts;
    if (timestamp == AV_NOPTS_VALUE)
        timestamp = frame->pkt_dts;
    if (timestamp == AV_NOPTS_VALUE)
        return 0;
    return std::max(0.0, streamTime(timestamp, m_videoStream));
}

void MediaPlayer::videoThread()
{
    playerLog("videoThread start");
    AVFrame* frame = av_frame_alloc();
    while (shouldRun()) {
        // A looping GIF is held until it has been read whole, so that the first round through the
        // queue has every picture.
        if (loopsGif() && m_isBuffering) {
            sleepMicroseconds(500);
            continue;
        }
        if (m_state == ENGINE_PAUSED && !m_videoFlushPending) {
            sleepMicroseconds(500);
            continue;
        }
        AVPacket* packet = nullptr;
        unsigned epoch = packetEpoch();
        if (m_videoPacketQueue->get(&packet, false) != 1) {
            m_videoPacketQueue->waitForPacket(kIdleRecheck);
            continue;
        }
        if (packet == m_flushPacket) {
            avcodec_flush_buffers(m_videoCodec);
            m_pictureQueue->flush();
            {
                std::lock_guard lock(m_positionMutex);
                // Cleared so that the jump to the new place is taken neither for a frame delay nor
                // for a timestamp restart.
                m_lastPictureTime = 0;
                m_lastFrameDelay = 0;
                m_timestampOffset = 0;
            }
            clearPackets();
            // The sound waits for the first picture again after a seek, as at the start.
            m_firstPictureShown = false;
            m_videoFlushPending = false;
            continue;
        }
        // The packet goes back to the end of the queue before it is decoded, which makes the GIF
        // go round. The copy is a new packet in flight and is counted as one.
        if (loopsGif() && m_videoPacketQueue->put(packet) == 0)
            raisePackets();
        decodeVideoPacket(packet, frame, epoch);
        av_packet_free(&packet);
    }
    av_frame_free(&frame);
    playerLog("videoThread end");
}

void MediaPlayer::decodeVideoPacket(AVPacket* packet, AVFrame* frame, unsigned epoch)
{
    // A packet may give no picture or several; the first picture carries the
    // packet's count, and a packet without one is counted off here. The
    // drain packet is counted off only once every picture it let out is
    // queued, so that the end cannot be reported before the last of them.
    bool drain = isDrainPacket(packet);
    bool countedOff = drain;
    int sent = avcodec_send_packet(m_videoCodec, isDrainPacket(packet) ? nullptr : packet);
    while (sent >= 0 || sent == AVERROR(EAGAIN)) {
        int received = avcodec_receive_frame(m_videoCodec, frame);
        if (received == AVERROR(EAGAIN) && sent == AVERROR(EAGAIN)) {
            sent = avcodec_send_packet(m_videoCodec, packet);
            continue;
        }
        if (received < 0)
            break;
        double time = pictureTime(frame);
        // The new time is stored before the flag falls, so the position changes from the seek
        // target to the first new picture and does not show the old place in between.
        if (m_videoSeekPending && !m_videoFlushPending) {
            {
                std::lock_guard lock(m_positionMutex);
                m_currentPictureTime = time;
            }
            m_videoSeekPending = false;
            // The seek behind a replay from the end is kept from the owner; start() sets this flag
            // for it.
            if (!m_noSeekCompleteReport) {
                notify(MEDIA_SEEK_COMPLETE, 0, 0);
                playerLog("notify seek complete");
            }
        }
        // Decoded pictures are large, so the decoder stops ahead of the refresh thread. A seek
        // ends the wait, as the flush packet can only be taken once this packet is done.
        while (shouldRun() && !m_seekRequested && !m_videoSeekPending && m_pictureQueue->size() > kMostQueuedPictures)
            m_pictureQueue->waitForRoom(kMostQueuedPictures, kIdleRecheck);
        if (m_pictureQueue->put(frame, time, !countedOff, epoch) == 0) {
            countedOff = true;
            ++m_framesDecoded;
        }
        av_frame_unref(frame);
    }
    if (!countedOff || drain)
        lowerPackets(epoch);
}

// Refresh thread ------------------------------------------------------------

bool MediaPlayer::waitToShow()
{
    auto starvingSince = std::chrono::steady_clock::now();
    for (;;) {
        if (!shouldRun())
            return false;
        int state = m_state;
        // Time spent in these states is no starvation, so the three seconds begin again each time.
        if (state == ENGINE_PAUSED || state == ENGINE_COMPLETED || m_isBuffering || m_seekRequested || m_videoSeekPending) {
            sleepMicroseconds(250);
            starvingSince = std::chrono::steady_clock::now();
            continue;
        }
        // After the end of the file the packet count may be 0 while drained pictures are still to
        // be shown.
        if (packetsInFlight() != 0 || m_endOfFile)
            return true;
        // Three seconds of playing without a packet report buffering to the owner. The percentage
        // goes back to 0 so that the progress after it is reported from the beginning.
        if (std::chrono::steady_clock::now() - starvingSince >= std::chrono::seconds(3)) {
            m_bufferingPercent = 0;
            notify(MEDIA_BUFFERING, BUFFERING_START, BUFFERING_START);
            starvingSince = std::chrono::steady_clock::now();
        }
        sleepMicroseconds(5000);
    }
}

void MediaPlayer::refreshThread()
{
    playerLog("refreshThread start");
    std::unique_ptr<PictureQueue::Picture> newest;
    while (waitToShow()) {
        if (videoOutputFailed())
            break;
        if (m_fastMode) {
            showNewestPicture(newest);
            continue;
        }
        if (m_pictureQueue->size() == 0) {
            m_pictureQueue->waitForPicture(kIdleRecheck);
            continue;
        }
        // Marked before taking, so that the end is not reported while the
        // last picture still waits for its time.
        m_pictureInHand = true;
        showNextPicture();
        m_pictureInHand = false;
    }
    playerLog("refreshThread end");
}

// A view that finds no GL to draw with after all ends the playback with the
// video error, as a driver without a view ends its preparation.
bool MediaPlayer::videoOutputFailed()
{
    VideoDriver* driver = m_videoDriverInUse;
    if (!driver || !driver->hasFailed())
        return false;
    playerLog("no video driver for the pictures");
    m_state = ENGINE_ERROR;
    notify(MEDIA_ERROR, 1, ERROR_PREPARE_VIDEO);
    return true;
}

void MediaPlayer::showNextPicture()
{
    std::unique_ptr<PictureQueue::Picture> picture;
    if (m_pictureQueue->get(picture, false) != 1)
        return;
    // Copied out because the picture is moved away by the next call. The count-off comes after
    // showing, so the end cannot overtake the picture.
    bool countsPacket = picture->countsPacket;
    unsigned epoch = picture->epoch;
    showPicture(std::move(picture));
    if (countsPacket)
        lowerPackets(epoch);
}

// A late picture shows at once and one ahead of the clock by a frame or more
// waits two frames, so the pictures fall back to the sound; low-latency live
// sources (RTMP, HTTP-FLV) wait no longer than their lead. A clock more than
// 10 s away is not followed: the frame delay holds.
double MediaPlayer::refreshDelay(double frameDelay, double diff, bool lowLatency)
{
    // With a frame delay of 0.04 s, a picture 0.05 s ahead waits 0.08 s and one 0.02 s ahead waits
    // 0.04 s, or 0.02 s in low latency. One that is 12 s ahead or behind waits 0.04 s.
    if (std::fabs(diff) >= 10)
        return frameDelay;
    // At least 10 ms, so that a very short or unknown frame delay does not double at the slightest
    // lead.
    double threshold = std::max(frameDelay, 0.01);
    if (diff <= 0)
        return 0;
    if (diff >= threshold)
        return 2 * frameDelay;
    if (lowLatency && diff < frameDelay)
        return diff;
    return frameDelay;
}

// Steps the picture clock to `picture`; answers the delay after the last one.
double MediaPlayer::advancePictureTime(const PictureQueue::Picture& picture)
{
    std::lock_guard lock(m_positionMutex);
    // A picture without a time keeps the time of the one before it.
    if (picture.time != 0)
        m_currentPictureTime = picture.time;
    double current = m_currentPictureTime;
    double delay = current - m_lastPictureTime;
    // A fall of 10 s or more is a timestamp restart; smaller ones are left alone, except in a GIF,
    // where any step back is a new round.
    bool jumpedBack = m_lastPictureTime != 0 && (delay <= -10 || (isDemuxer("gif") && delay < 0));
    if (jumpedBack) {
        // Keeps the position going forward: a GIF whose last picture was at 2.9 s goes on from 2.9
        // s in its second round. The master clock starts over because picture times do.
        m_timestampOffset = m_timestampOffset + m_lastPictureTime;
        if (m_masterClock)
            m_masterClock->reset();
    }
    // A first picture, a step of zero or backwards and a gap of 1 s or more give no believable
    // frame delay; the last good one is used instead.
    if (delay <= 0 || delay >= 1 || m_lastPictureTime == 0)
        delay = m_lastFrameDelay;
    else
        m_lastFrameDelay = delay;
    m_lastPictureTime = current;
    return delay;
}

void MediaPlayer::showPicture(std::unique_ptr<PictureQueue::Picture> picture)
{
    double delay = advancePictureTime(*picture);
    double current = m_currentPictureTime;
    double reference = m_audioClock;
    if (!m_hasAudio && m_masterClock) {
        // Takes effect only when the clock was set back, that is on the first picture after a
        // start, a pause, buffering or a timestamp jump. For the rest the clock runs on and the
        // base is ignored.
        m_masterClock->setBase(current);
        m_masterClock->start();
        reference = m_masterClock->read();
    }
    int type = m_mediaType;
    delay = refreshDelay(delay, current - reference, type == MEDIA_TYPE_RTMP || type == MEDIA_TYPE_HTTPFLV);
    sleepMicroseconds(static_cast<long>(delay * 1'000'000));
    VideoDriver* driver = m_videoDriverInUse;
    // Looked at after the sleep, so a pause made meanwhile counts. The picture is skipped but
    // marked as shown, or the sound would wait for it in vain.
    if (!driver || driver->isPaused()) {
        m_firstPictureShown = true;
        return;
    }
    driver->render(*picture);
    m_firstPictureShown = true;
    recordShown();
    measureDrift();
}

// Throughput runs take every picture as it comes and draw only the newest,
// at most at a display's 60 pictures a second; the ones it overtook are
// dropped, though their times still move the position on.
void MediaPlayer::showNewestPicture(std::unique_ptr<PictureQueue::Picture>& newest)
{
    // Raised before the queue is emptied, so that the reader does not see an empty queue and
    // report the end while a picture is held here.
    m_pictureInHand = true;
    std::unique_ptr<PictureQueue::Picture> next;
    while (m_pictureQueue->get(next, false) == 1) {
        advancePictureTime(*next);
        if (newest) {
            ++m_framesDropped;
            // An overtaken picture is not drawn later, so its packet is counted off here.
            if (newest->countsPacket)
                lowerPackets(newest->epoch);
        }
        newest = std::move(next);
    }
    VideoDriver* driver = m_videoDriverInUse;
    auto now = std::chrono::steady_clock::now();
    auto nextDraw = m_lastFastDraw + kFastDrawInterval;
    if (!newest || !driver || now < nextDraw) {
        // A picture kept for a later draw goes on holding back the end of playback.
        m_pictureInHand = newest != nullptr;
        // Woken by the next picture, to let the one in hand go at once (its
        // decoder's frame goes back to the decoder), or at the next draw.
        auto untilDraw = std::chrono::duration_cast<std::chrono::microseconds>(nextDraw - now);
        m_pictureQueue->waitForPicture(newest && driver ? std::min(untilDraw, kIdleRecheck) : kIdleRecheck);
        return;
    }
    // Taken before drawing, so the interval runs from draw to draw and drawing time does not
    // stretch it.
    m_lastFastDraw = now;
    if (!driver->isPaused()) {
        driver->render(*newest);
        recordShown();
    } else {
        ++m_framesDropped;
    }
    if (newest->countsPacket)
        lowerPackets(newest->epoch);
    newest.reset();
    m_pictureInHand = false;
}

void MediaPlayer::recordShown()
{
    ++m_framesShown;
    // A negative value means that no picture has been shown yet; after a seek the first
    // measurement stays.
    if (m_firstPictureMs < 0)
        m_firstPictureMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_dataSourceTime).count();
}

// The audio clock is the time of the sound written last; what is still
// queued in the output has not been heard yet, and pictures follow what is
// heard.
double MediaPlayer::heardAudioTime() const
{
    AudioDriver* audio = m_audioDriverInUse;
    // Until something has been written there is no end to count back from, and the clock is the
    // best answer.
    if (!audio || m_audioWrittenEnd <= 0)
        return m_audioClock;
    // Sound written up to 10.0 s with 0.3 s still queued is heard at 9.7 s.
    return m_audioWrittenEnd - audio->pendingSeconds();
}

void MediaPlayer::measureDrift()
{
    // Measured only while both sound and picture are running; a pause or buffering would show up
    // as a false drift.
    if (!m_hasAudio || m_isBuffering || m_state != ENGINE_STARTED)
        return;
    double heard = heardAudioTime();
    if (heard <= 0)
        return;
    // In milliseconds and without sign, so a picture too early and one too late count alike. Only
    // the largest value is kept.
    double drift = std::fabs(m_currentPictureTime - heard) * 1000;
    if (drift > m_maxDriftMs)
        m_maxDriftMs = drift;
}
