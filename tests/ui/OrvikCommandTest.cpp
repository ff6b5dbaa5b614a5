/*
 * Runs the built program as a separate process and judges it from outside, by its exit code, its
 * output and error text, and the PNG it writes. The tests start it through runOrvik, which takes
 * the display variables away. Homes and pictures lie below the sandbox's temporary directory, and
 * two runs given the same home count as an earlier and a later start.
 */
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/UIImage.h"
#include "tests/support/ProgramOutcome.h"
#include "tests/support/TestPrograms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the built program without a display, as on a server.
ProgramOutcome runOrvik(const std::vector<std::string>& arguments)
{
    // The program's path goes first, as its argv[0]; the options follow in the order given.
    std::vector<std::string> argv { TestPrograms::orvik() };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return ProgramOutcome::run(argv, { "DISPLAY", "WAYLAND_DISPLAY" });
}

}

TEST(OrvikCommand, ASnapshotWithoutADisplayWritesTheScreenAsA750By1334PNG)
{
    std::string home = Sandbox::temporaryDirectory() + "/home";
    std::string picture = Sandbox::temporaryDirectory() + "/start.png";
    ProgramOutcome outcome = runOrvik({ "--home", home, "--snapshot", picture, "--open", "app.orvik://news/1" });
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;

    auto decoded = UIImage::imageWithContentsOfFile(picture);
    ASSERT_NE(decoded, nullptr);
    const auto& image = decoded->CGImage();
    // In pixels: a screen of 375 by 667 points at a scale of 2.
    EXPECT_EQ(image->width(), 750);
    EXPECT_EQ(image->height(), 1334);
    // The start-up screen, not the black of an empty screen.
    EXPECT_EQ(image->pixelAt(375, 1300), (CGPixel { 255, 255, 255, 255 }));
}

TEST(OrvikCommand, WithoutADisplayOrASnapshotItSaysWhatItNeedsAndFails)
{
    ProgramOutcome outcome = runOrvik({ "--home", Sandbox::temporaryDirectory() + "/home" });
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_NE(outcome.errors.find("display"), std::string::npos) << outcome.errors;
    EXPECT_NE(outcome.errors.find("--snapshot"), std::string::npos) << outcome.errors;
}

TEST(OrvikCommand, RefusesBadOptionsWithAReason)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    // Each reason is looked for as a part of the error text, so more text around it does no harm.
    // The exit code must be exactly 2, while the start without a display above only has to fail.
    const Case cases[] = {
        { { "--zoom", "3" }, "--zoom takes 1 or 2" },
        { { "--open", "https://example.com/" }, "--open takes an address of the app's scheme" },
        { { "--portal", "ftp://127.0.0.1/" }, "--portal takes an http or https base address" },
        { { "--snapshot" }, "--snapshot needs a value" },
        { { "--fly" }, "unknown option --fly" },
    };
    for (const auto& c : cases) {
        ProgramOutcome outcome = runOrvik(c.arguments);
        EXPECT_EQ(outcome.exitCode, 2) << c.arguments.front();
        EXPECT_NE(outcome.errors.find(c.reason), std::string::npos) << outcome.errors;
    }
}

TEST(OrvikCommand, PrintsItsVersionAndHelp)
{
    EXPECT_EQ(runOrvik({ "--version" }).output, "orvik " + NSBundle::mainBundle()->shortVersionString() + "\n");
    ProgramOutcome help = runOrvik({ "--help" });
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : { "--snapshot", "--home", "--zoom", "--open", "--portal", "--inspect" })
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
}

TEST(OrvikCommand, AnEntryLinkOpenedAtALaterStartStaysOnTopOfTheLaunchedApp)
{
    std::string home = Sandbox::temporaryDirectory() + "/again";
    // Runs the program on the shared home and returns the decoded picture. The check inside is an
    // EXPECT because an ASSERT returns without a value, which a lambda with a result can't do.
    auto snapshot = [&](const std::string& name, std::vector<std::string> extra) {
        std::string picture = Sandbox::temporaryDirectory() + "/" + name + ".png";
        std::vector<std::string> arguments { "--home", home, "--snapshot", picture };
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        ProgramOutcome outcome = runOrvik(arguments);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
        return UIImage::imageWithContentsOfFile(picture);
    };
    // The first start shows the guide; the later ones launch straight away.
    ASSERT_TRUE(snapshot("first", {}));
    // The order matters: the run before this one has used up the guide, so these two differ only
    // in the link.
    auto front = snapshot("front", {});
    auto gifts = snapshot("gifts", { "--open", "app.orvik://topic/giftentry" });
    ASSERT_TRUE(front && gifts);
    const auto& frontImage = front->CGImage();
    const auto& giftsImage = gifts->CGImage();
    bool differs = false;
    // Compares every eighth pixel each way, 94 x 167 points of a 750 x 1334 picture, and stops at
    // the first difference. The bounds come from the front picture alone, so both must have the
    // same size.
    for (int y = 0; y < frontImage->height() && !differs; y += 8) {
        for (int x = 0; x < frontImage->width() && !differs; x += 8)
            differs = !(frontImage->pixelAt(x, y) == giftsImage->pixelAt(x, y));
    }
    EXPECT_TRUE(differs) << "the gift list was lost behind the front page";
}
