#pragma once

#include "player/PlaybackStatistics.h"
#include "player/engine/Clock.h"
#include "player/engine/HlsPlaylistReader.h"
#include "player/engine/Notification.h"
#include "player/engine/PictureQueue.h"
#include "player/engine/StreamOpener.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
class AudioDriver;
class PacketQueue;
class VideoDriver;

// The own playback engine: plays one source with FFmpeg on five threads
// (prepare, read, audio, video, refresh) that talk only through the packet
// queues, the picture queue, the clocks and atomic flags. Video follows the
// audio clock, or the master clock when there is no sound. Every change is
// reported through the listener as an event (PlayerEvents.h).
class MediaPlayer final : private StreamOpener::Observer {
public:
    enum State {
        ENGINE_ERROR = 0,
        ENGINE_IDLE = 1,
        ENGINE_INITIALIZED = 2,
        ENGINE_PREPARING = 4,
        ENGINE_PREPARED = 8,
        ENGINE_STARTED = 16,
        ENGINE_PAUSED = 32,
        ENGINE_STOPPED = 64,
        ENGINE_COMPLETED = 128,
    };

    enum MediaType {
        MEDIA_TYPE_VOD = 0,
        MEDIA_TYPE_LIVE = 1,
        MEDIA_TYPE_FILE = 2,
        MEDIA_TYPE_RTMP = 3,
        MEDIA_TYPE_HTTPFLV = 4,
        MEDIA_TYPE_OTHER = 5,
    };

    static constexpr const char* version = "1.4.090";

    MediaPlayer();
    ~MediaPlayer() override;

    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    int setDataSource(const std::string& url, bool live);
    int prepareAsync();
    int start();
    int pause();
    int seekTo(int milliseconds);
    int stop();
    int release();

    int getCurrentPosition() const;
    int getDuration() const;
    int getVideoWidth() const { return m_videoWidth; }
    int getVideoHeight() const { return m_videoHeight; }
    std::map<std::string, std::string> getMetadata() const;
    bool isPlaying() const { return m_state == ENGINE_STARTED; }
    int state() const { return m_state; }
    // True while a pause asked before the source was prepared holds the
    // preparation, until start(). Any thread.
    bool holdsPreparation() const { return m_holdsPreparation; }
    int mediaType() const { return m_mediaType; }

    AudioDriver* audioDriver() const { return m_audioDriverInUse; }
    VideoDriver* videoDriver() const { return m_videoDriverInUse; }
    Notification& listener() { return m_notification; }

    // Decodes every picture as fast as it can, without the clock, and draws
    // the newest one whenever the view is free; the rest count as dropped.
    void setFastMode(bool fast) { m_fastMode = fast; }
    // Opens the source once and reports a failure to open at once, as the
    // platform's movie player does, instead of trying it again.
    void setOpensOnce(bool once) { m_opensOnce = once; }
    PlaybackStatistics statistics() const;

    // How long the refresh thread waits before it shows a picture, from the
    // frame delay and the picture's lead over the reference clock (seconds).
    static double refreshDelay(double frameDelay, double diff, bool lowLatency);

private:
    void resetFields();
    void notify(int event, int arg1, int arg2);
    static int interruptCallback(void* opaque);
    bool shouldRun() const;
    // RTMP sockets wait for their peer in 100 ms polls without end: a
    // blocking call on such a source that sees no new bytes for
    // rtmpStallLimit gives up, as on a dead peer. Armed before each call, on
    // the thread that makes it (the interrupt test runs there too).
    void watchForStall(AVFormatContext* context);
    bool hasStalled();

    void prepareThread();
    int prepareSync();
    int openSource();
    AVFormatContext* makeFormatContext();
    void decideMediaType();
    void takeSegmentOffset();
    void storeSourceMetadata();
    bool waitWhilePausedEarly();
    bool prepareVideo();
    bool makeVideoDriver(int pixelFormat, int width, int height);
    bool prepareAudio();
    AVCodecContext* openDecoder(AVStream* stream);

    void readThread();
    void handleSeek();
    void handleEndOfFile();
    void handleReadFailure(int error);
    void updateBuffering();
    void endBuffering();
    void queuePacket(AVPacket* packet);
    void queueDrainPackets();

    void audioThread();
    void waitForFirstPicture();
    void videoThread();
    void decodeVideoPacket(AVPacket* packet, AVFrame* frame, unsigned epoch);
    double pictureTime(const AVFrame* frame) const;
    void refreshThread();
    bool videoOutputFailed();
    bool waitToShow();
    double advancePictureTime(const PictureQueue::Picture& picture);
    void showNextPicture();
    void showPicture(std::unique_ptr<PictureQueue::Picture> picture);
    void recordShown();
    void showNewestPicture(std::unique_ptr<PictureQueue::Picture>& newest);
    double heardAudioTime() const;
    void measureDrift();

    void setMetadata(const std::string& key, const std::string& value);
    // Packets in flight, under the counter mutex. A flush clears the count
    // and starts a new epoch; packets and pictures taken before it are not
    // counted off again.
    void raisePackets();
    void lowerPackets(unsigned epoch);
    void clearPackets();
    int packetsInFlight() const;
    unsigned packetEpoch() const;
    double streamTime(int64_t timestamp, const AVStream* stream) const;
    bool isDemuxer(const char* name) const;
    bool isStillPicture() const;
    bool loopsGif() const;
    void countGifBytes(int size);
    void streamOpenerDidOpen(const std::string& url) override;

    std::string m_dataSource;
    std::thread m_readThread;
    std::thread m_prepareThread;
    std::thread m_refreshThread;
    std::thread m_audioThread;
    std::thread m_videoThread;
    std::unique_ptr<PacketQueue> m_audioPacketQueue;
    std::unique_ptr<PacketQueue> m_videoPacketQueue;
    std::unique_ptr<PictureQueue> m_pictureQueue;
    std::unique_ptr<tavo::Clock> m_masterClock;
    std::atomic<bool> m_isBuffering { true };
    std::atomic<int> m_bufferingPercent { 0 };
    mutable std::mutex m_counterMutex;
    int m_packetsInFlight { 0 };
    unsigned m_packetEpoch { 0 };
    std::atomic<int> m_lowWatermark { 100 };
    std::atomic<int> m_highWatermark { 2500 };
    std::atomic<int> m_mediaType { MEDIA_TYPE_VOD };
    AVFormatContext* m_formatContext { nullptr };
    std::string m_demuxerName;
    int m_audioStreamIndex { -1 };
    int m_videoStreamIndex { -1 };
    AVStream* m_audioStream { nullptr };
    AVStream* m_videoStream { nullptr };
    AVCodecContext* m_audioCodec { nullptr };
    AVCodecContext* m_videoCodec { nullptr };
    std::atomic<int> m_videoWidth { 0 };
    std::atomic<int> m_videoHeight { 0 };
    std::atomic<double> m_audioClock { 0 };
    std::atomic<double> m_audioWrittenEnd { 0 };
    std::atomic<double> m_currentPictureTime { 0 };
    double m_lastPictureTime { 0 };
    double m_lastFrameDelay { 0 };
    std::atomic<int64_t> m_duration { 0 };
    std::atomic<int64_t> m_seekTarget { 0 };
    std::atomic<double> m_timestampOffset { 0 };
    // The position adds the picture time and the offset: both change together.
    mutable std::mutex m_positionMutex;
    std::atomic<double> m_segmentOffset { 0 };
    std::atomic<bool> m_seekRequested { false };
    std::atomic<bool> m_segmentOffsetDue { false };
    std::atomic<bool> m_videoSeekPending { false };
    std::atomic<bool> m_audioSeekPending { false };
    std::atomic<bool> m_videoFlushPending { false };
    std::atomic<bool> m_audioFlushPending { false };
    std::atomic<bool> m_endOfFile { false };
    std::atomic<bool> m_aborting { false };
    std::atomic<int> m_state { ENGINE_IDLE };
    std::unique_ptr<AudioDriver> m_audioDriver;
    std::unique_ptr<VideoDriver> m_videoDriver;
    std::atomic<AudioDriver*> m_audioDriverInUse { nullptr };
    std::atomic<VideoDriver*> m_videoDriverInUse { nullptr };
    Notification m_notification;
    AVPacket* m_flushPacket { nullptr };
    std::atomic<bool> m_hasVideo { true };
    std::atomic<bool> m_hasAudio { true };
    std::atomic<bool> m_noSeekCompleteReport { false };
    mutable std::mutex m_metadataMutex;
    std::map<std::string, std::string> m_metadata;
    std::atomic<bool> m_pauseRequestedEarly { false };
    std::atomic<bool> m_holdsPreparation { false };

    static constexpr std::chrono::seconds rtmpStallLimit { 10 };
    bool m_watchesStalls { false };
    AVFormatContext* m_watchedContext { nullptr };
    int64_t m_watchedBytes { -1 };
    std::chrono::steady_clock::time_point m_lastProgress;
    bool m_stallLogged { false };

    bool m_drainQueued { false };
    static constexpr int64_t mostGifBytesToLoop = 16 << 20;
    int64_t m_gifBytesRead { 0 };
    std::atomic<bool> m_gifTooLongToLoop { false };
    std::atomic<bool> m_pictureInHand { false };
    std::atomic<bool> m_firstPictureShown { false };
    HlsPlaylistReader m_playlistReader;
    std::mutex m_openedSegmentMutex;
    std::string m_openedSegment;
    std::atomic<bool> m_fastMode { false };
    std::atomic<bool> m_opensOnce { false };
    // The demuxer gave the source a duration as it opened it: for HLS, the
    // first variant's playlist has ended.
    bool m_durationKnownAtOpen { false };
    std::chrono::steady_clock::time_point m_lastFastDraw;
    std::chrono::steady_clock::time_point m_dataSourceTime;
    std::atomic<long> m_framesDecoded { 0 };
    std::atomic<long> m_framesShown { 0 };
    std::atomic<long> m_framesDropped { 0 };
    std::atomic<long> m_seeksTaken { 0 };
    std::atomic<double> m_firstPictureMs { -1 };
    std::atomic<double> m_maxDriftMs { 0 };
};
