/*
 * Drives the playback back end with real media files, a silent audio output and a plain view as
 * the carrier of the picture. The fixture sets the back end up, and prepare opens an address and
 * runs the main loop until the recorder holds a prepared or an error event. The main loop has to
 * run because the picture's view is placed there while the engine's thread waits. The tests look
 * at the carrier's subviews to tell whether a picture has been placed.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/ui/UIView.h"
#include "player/PlayerEvents.h"
#include "player/gl/GLESVideoView.h"
#include "player/iOSPlayer_FFmpegSoftware.h"
#include "tests/player/EventRecorder.h"
#include "tests/support/TestPrograms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class EngineBackEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before the back end is set up, so that the sound it opens goes to the silent output.
        AudioOutput::setFactory([] { return std::make_unique<NullAudioOutput>(); });
        ASSERT_TRUE(m_backEnd->setupPlayerWithCarrierView_withDelegate(m_carrier, &m_events));
    }

    void TearDown() override
    {
        m_backEnd->unSetupPlayer();
        // Runs what is still queued on the main loop, so that it does not spill into the next
        // test.
        RunLoop::main().runUntilIdle();
        AudioOutput::setFactory(nullptr);
    }

    // The view placement runs on the main loop, which the relay of the
    // prepared event waits for.
    bool prepare(const URL& url)
    {
        m_backEnd->setDataSource_andIsLive(url, false);
        m_backEnd->prepareAsync();
        // An error also ends the wait, so a failed opening is reported at once instead of using up
        // the time limit.
        return RunLoop::main().runUntil([&] { return m_events.has(MEDIA_PREPARED) || m_events.has(MEDIA_ERROR); }, 60) && m_events.has(MEDIA_PREPARED);
    }

    // The back end is given the address of m_events, so the recorder is declared before it and
    // destroyed after it.
    std::shared_ptr<UIView> m_carrier = std::make_shared<UIView>(CGRect { { 0, 0 }, { 320, 180 } });
    EventRecorder m_events;
    std::shared_ptr<iOSPlayer_FFmpegSoftware> m_backEnd = std::make_shared<iOSPlayer_FFmpegSoftware>();
};

TEST(EngineBackEnd, OpensFileAddressesByTheirDecodedPath)
{
    // File addresses lose their escapes and the localhost host, but an http address passes
    // unchanged: there "%20" is part of what the server is asked for.
    const std::pair<const char*, const char*> cases[] = {
        { "file:///videos/a%20b.mp4", "file:///videos/a b.mp4" },
        { "file://localhost/videos/a%20b.mp4", "file:///videos/a b.mp4" },
        { "file:///videos/%E8%A7%86%E9%A2%91.mp4", "file:///videos/视频.mp4" },
        { "http://example.com/a%20b.mp4?x=1", "http://example.com/a%20b.mp4?x=1" },
    };
    for (const auto& [address, opened] : cases)
        EXPECT_EQ(iOSPlayer_FFmpegSoftware::engineAddress(URL(address)), opened) << address;
}

TEST_F(EngineBackEndTest, PlaysAFileWhoseNameNeedsEscapingFromTheLocalhostForm)
{
    // ORVIK_HOME must be set, as a path cannot be made from null. The copy below throws if its
    // target is already there.
    std::filesystem::path folder = std::filesystem::path(std::getenv("ORVIK_HOME")) / "with blank";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(TestPrograms::playerMedia("clip.mp4"), folder / "a b.mp4");
    std::string escaped = folder.string();
    // Each pass removes one blank and "%20" contains none, so the loop ends.
    for (size_t at = escaped.find(' '); at != std::string::npos; at = escaped.find(' '))
        escaped.replace(at, 1, "%20");
    ASSERT_TRUE(prepare(URL("file://localhost" + escaped + "/a%20b.mp4")));
    EXPECT_EQ(m_backEnd->getVideoWidth(), 320);
}

TEST_F(EngineBackEndTest, AHiddenPictureIsPlacedOnlyOnceShown)
{
    // Hidden before preparing, so the prepared event has to arrive without a view being placed.
    m_backEnd->setVideoShown(false);
    ASSERT_TRUE(prepare(URL("file://" + TestPrograms::playerMedia("clip.mp4"))));
    EXPECT_TRUE(m_carrier->subviews().empty());
    m_backEnd->setVideoShown(true);
    ASSERT_EQ(m_carrier->subviews().size(), 1u);
    auto view = std::dynamic_pointer_cast<GLESVideoView>(m_carrier->subviews().front());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->frame(), m_carrier->bounds());
    m_backEnd->setVideoShown(false);
    EXPECT_TRUE(m_carrier->subviews().empty());
}

TEST_F(EngineBackEndTest, AResetWhileThePreparedEventWaitsForItsViewDoesNotDeadlock)
{
    m_backEnd->setDataSource_andIsLive(URL("file://" + TestPrograms::playerMedia("clip.mp4")), false);
    m_backEnd->prepareAsync();
    // The main loop does not run, so the prepared event, on the engine's
    // thread, waits for the view to be placed on the main thread.
    ASSERT_TRUE(EventRecorder::pollUntil([&] { return m_backEnd->awaitsViewPlacement(); }));
    // Called on the main thread, the very one the engine's thread is waiting for: if reset waited
    // for that thread without releasing it, neither could go on.
    m_backEnd->reset();
    // A placement still queued from before the reset gets its chance to run here, and must neither
    // add a view nor let the event through.
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(m_events.has(MEDIA_PREPARED));
    EXPECT_FALSE(m_backEnd->awaitsViewPlacement());
    EXPECT_TRUE(m_carrier->subviews().empty());

    // The back end is as good as new afterwards.
    ASSERT_TRUE(prepare(URL("file://" + TestPrograms::playerMedia("clip.mp4"))));
    EXPECT_EQ(m_carrier->subviews().size(), 1u);
}

TEST_F(EngineBackEndTest, SoundOnlyIsPreparedWithoutAView)
{
    ASSERT_TRUE(prepare(URL("file://" + TestPrograms::playerMedia("audio.mp3"))));
    EXPECT_TRUE(m_carrier->subviews().empty());
    std::map<std::string, std::string> metadata = m_backEnd->getMetadata();
    EXPECT_EQ(metadata["a_format"], "mp3float");
    // Looked up with count because the index operator would insert the missing key.
    EXPECT_EQ(metadata.count("v_width"), 0u);
}

}
