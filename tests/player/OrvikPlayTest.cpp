#include "devportal/DevPortal.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/UIImage.h"
#include "tests/player/MediaServer.h"
#include "tests/support/NeedsDisplay.h"
#include "tests/support/ProgramOutcome.h"
#include "tests/support/TestPrograms.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

ProgramOutcome runPlay(const std::vector<std::string>& arguments, const std::vector<std::string>& unset = {})
{
    std::vector<std::string> argv { TestPrograms::orvikPlay() };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return ProgramOutcome::run(argv, unset);
}

// The summary the comparison script and people read: always the last line.
struct Summary {
    long framesDecoded { -1 };
    long framesShown { -1 };
};

Summary lastLineSummary(const std::string& output)
{
    if (output.empty() || output.back() != '\n')
        return {};
    size_t lineBreak = output.rfind('\n', output.size() - 2);
    std::string line = output.substr(lineBreak == std::string::npos ? 0 : lineBreak + 1);
    Summary summary;
    long dropped = 0;
    double firstPicture = 0, drift = 0, elapsed = 0;
    char end = 0;
    int fields = std::sscanf(line.c_str(), "frames_decoded=%ld frames_shown=%ld frames_dropped=%ld first_picture_ms=%lf max_av_drift_ms=%lf elapsed_s=%lf%c",
        &summary.framesDecoded, &summary.framesShown, &dropped, &firstPicture, &drift, &elapsed, &end);
    return fields == 7 && end == '\n' ? summary : Summary {};
}

long framesDrawnInTheWindow(const std::string& output)
{
    size_t found = output.find(" window ");
    long drawn = -1;
    if (found == std::string::npos || std::sscanf(output.c_str() + found, " window %ld frames drawn", &drawn) != 1)
        return -1;
    return drawn;
}

}

// At its pace and as fast as it decodes: a throughput run starts decoding
// before its GL view exists, and still draws and keeps a picture.
TEST(OrvikPlay, HeadlessPlaysAClipToItsEndSummarisesAndKeepsTheLastPicture)
{
    for (bool fast : { false, true }) {
        SCOPED_TRACE(fast ? "--fast" : "at its pace");
        std::string picture = Sandbox::temporaryDirectory() + "/last.png";
        std::vector<std::string> arguments { "--headless", "--size", "160x120", "--snapshot", picture, TestPrograms::playerMedia("clip.mp4") };
        if (fast)
            arguments.insert(arguments.begin(), "--fast");
        ProgramOutcome outcome = runPlay(arguments, { "DISPLAY", "WAYLAND_DISPLAY" });
        ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
        EXPECT_NE(outcome.output.find(" prepared 320x240 2000 ms\n"), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find(" playbackComplete\n"), std::string::npos) << outcome.output;
        Summary summary = lastLineSummary(outcome.output);
        EXPECT_GT(summary.framesShown, 0) << outcome.output;
        EXPECT_GE(summary.framesDecoded, summary.framesShown);

        auto decoded = UIImage::imageWithContentsOfFile(picture);
        ASSERT_NE(decoded, nullptr);
        const auto& image = decoded->CGImage();
        EXPECT_EQ(image->width(), 160);
        EXPECT_EQ(image->height(), 120);
        // The middle of the test picture is a bright bar, not the black screen.
        CGPixel middle = image->pixelAt(80, 60);
        EXPECT_GT(middle.red + middle.green + middle.blue, 200);
    }
}

// A run that finds no GL driver learns it after its first pictures (drawn
// on the processor while the driver loads) and ends with the video error,
// rather than decoding for nobody, at its pace as fast as it decodes.
TEST(OrvikPlay, ARunWithoutAGLDriverFailsWithTheVideoError)
{
    for (bool fast : { false, true }) {
        SCOPED_TRACE(fast ? "--fast" : "at its pace");
        std::vector<std::string> command { "/usr/bin/env", "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/vendor.json", TestPrograms::orvikPlay(), "--headless",
            TestPrograms::playerMedia("clip.mp4") };
        if (fast)
            command.insert(command.begin() + 3, "--fast");
        ProgramOutcome outcome = ProgramOutcome::run(command, { "DISPLAY", "WAYLAND_DISPLAY" });
        EXPECT_EQ(outcome.exitCode, 1) << outcome.errors;
        EXPECT_NE(outcome.output.find(" error 3000\n"), std::string::npos) << outcome.output;
        EXPECT_EQ(outcome.output.find(" playbackComplete\n"), std::string::npos) << outcome.output;
    }
}

TEST(OrvikPlay, AnAddressThatCannotPlayFailsWithTheErrorAndStillSummarises)
{
    ProgramOutcome outcome = runPlay({ "--headless", Sandbox::temporaryDirectory() + "/missing.mp4" });
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.output.find(" error 1000\n"), std::string::npos) << outcome.output;
    EXPECT_EQ(lastLineSummary(outcome.output).framesShown, 0) << outcome.output;
}

TEST(OrvikPlay, AStartAdPlaysBeforeTheVideo)
{
    DevPortal portal;
    ASSERT_TRUE(portal.loadFixtures());
    portal.addStaticDirectory("/media/player/", TestPrograms::playerMediaDirectory());
    ASSERT_NE(portal.start(), 0);
    ProgramOutcome outcome = runPlay({ "--headless", "--ad", portal.baseURL() + "/playerad/ads/video", TestPrograms::playerMedia("clip.mp4") }, { "DISPLAY", "WAYLAND_DISPLAY" });
    portal.stop();
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    size_t adStarts = outcome.output.find(" startAdStartToPlay\n");
    size_t adEnds = outcome.output.find(" startAdPlaybackComplete\n");
    size_t prepared = outcome.output.find(" prepared ");
    ASSERT_NE(adStarts, std::string::npos) << outcome.output;
    EXPECT_LT(adStarts, adEnds) << outcome.output;
    EXPECT_LT(adEnds, prepared) << outcome.output;
    EXPECT_NE(outcome.output.find(" playbackComplete\n"), std::string::npos) << outcome.output;
}

// The picture goes through the program's window host: the window draws
// when a new picture asks for it, about once per picture. A throughput run's
// view comes after the preparation, and is placed all the same.
TEST(OrvikPlay, InAWindowTheWindowHostDrawsThePictures)
{
    SKIP_WITHOUT_DISPLAY();
    for (bool fast : { false, true }) {
        SCOPED_TRACE(fast ? "--fast" : "at its pace");
        std::vector<std::string> arguments { "--size", "160x120", TestPrograms::playerMedia("clip.mp4") };
        if (fast)
            arguments.insert(arguments.begin(), "--fast");
        ProgramOutcome outcome = runPlay(arguments);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
        Summary summary = lastLineSummary(outcome.output);
        EXPECT_GT(summary.framesShown, 0) << outcome.output;
        long drawn = framesDrawnInTheWindow(outcome.output);
        EXPECT_GT(drawn, 0) << outcome.output;
        EXPECT_LE(drawn, summary.framesShown + 10) << outcome.output;
    }
}

// Media the player meets in the wild, made by the ffmpeg tool: each plays to
// its end or fails with the player's error event well within the bound;
// none crashes, hangs or decodes for ever. A GIF loops on the clock, so it
// is played once without it. One test each: a player start costs seconds
// under load, and fourteen of them in a row came near a test's bound.
namespace {

enum class Ending { Completes, Fails };

struct UnusualMedium {
    const char* name;
    Ending ending;
    bool fast;
};

// How the test's parameter is shown in its name and its failures.
void PrintTo(const UnusualMedium& medium, std::ostream* out)
{
    *out << medium.name;
}

class OrvikPlayUnusual : public testing::TestWithParam<UnusualMedium> { };

TEST_P(OrvikPlayUnusual, PlaysToItsEndOrFailsWithTheErrorEvent)
{
    const UnusualMedium& medium = GetParam();
    std::string name = medium.name;
    MediaServer server(TestPrograms::playerMediaDirectory());
    std::string address = name.starts_with("first-second/") ? server.url("/" + name) : TestPrograms::playerMedia("unusual/" + name);
    std::vector<std::string> arguments { "--headless", "--seconds", "60", address };
    if (medium.fast)
        arguments.insert(arguments.begin(), "--fast");
    ProgramOutcome outcome = runPlay(arguments, { "DISPLAY", "WAYLAND_DISPLAY" });
    ASSERT_NE(outcome.exitCode, -1) << outcome.errors;
    bool completed = outcome.output.find(" playbackComplete\n") != std::string::npos;
    bool failed = outcome.output.find(" error ") != std::string::npos;
    EXPECT_EQ(completed, medium.ending == Ending::Completes) << outcome.output;
    EXPECT_EQ(failed, medium.ending == Ending::Fails) << outcome.output;
    EXPECT_EQ(outcome.exitCode, medium.ending == Ending::Fails ? 1 : 0) << outcome.output << outcome.errors;
    EXPECT_GE(lastLineSummary(outcome.output).framesShown, 0) << outcome.output;
}

// The medium's file name as a test name: letters and digits only.
std::string mediumTestName(const testing::TestParamInfo<UnusualMedium>& info)
{
    std::string name;
    for (char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Media, OrvikPlayUnusual,
    testing::Values(UnusualMedium { "palette.gif", Ending::Completes, true }, UnusualMedium { "palette.mov", Ending::Completes, false },
        UnusualMedium { "h264-444.mp4", Ending::Completes, false }, UnusualMedium { "h264-422.mp4", Ending::Completes, false },
        UnusualMedium { "odd-35x19.mp4", Ending::Completes, false }, UnusualMedium { "tiny-2x2.mp4", Ending::Completes, false },
        UnusualMedium { "audio-only.mp3", Ending::Completes, false }, UnusualMedium { "audio-only.m4a", Ending::Completes, false },
        UnusualMedium { "video-only.mp4", Ending::Completes, false }, UnusualMedium { "empty.mp4", Ending::Fails, false },
        UnusualMedium { "cut.ts", Ending::Completes, false }, UnusualMedium { "noise.mp4", Ending::Fails, false },
        UnusualMedium { "missing-segments.m3u8", Ending::Fails, false }, UnusualMedium { "first-second/stalls.ts", Ending::Fails, false }),
    mediumTestName);

}
