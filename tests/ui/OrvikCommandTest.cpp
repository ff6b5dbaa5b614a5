#include "platform/foundation/NSBundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/UIImage.h"

#include <gtest/gtest.h>
#include <glib.h>

#include <cstdlib>
#include <sys/wait.h>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int exitCode { -1 };
    std::string output;
    std::string errors;
};

// Runs the built program without a display, as on a server.
Outcome runOrvik(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv { ORVIK_BINARY };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argvPointers;
    for (auto& argument : argv)
        argvPointers.push_back(argument.data());
    argvPointers.push_back(nullptr);

    gchar** environment = g_get_environ();
    environment = g_environ_unsetenv(environment, "DISPLAY");
    environment = g_environ_unsetenv(environment, "WAYLAND_DISPLAY");

    Outcome outcome;
    gchar* output = nullptr;
    gchar* errors = nullptr;
    gint status = 0;
    GError* error = nullptr;
    bool ran = g_spawn_sync(nullptr, argvPointers.data(), environment, G_SPAWN_DEFAULT, nullptr, nullptr, &output, &errors, &status, &error);
    g_strfreev(environment);
    if (!ran) {
        ADD_FAILURE() << "cannot run " << ORVIK_BINARY << ": " << error->message;
        g_clear_error(&error);
        return outcome;
    }
    outcome.output = output ? output : "";
    outcome.errors = errors ? errors : "";
    g_free(output);
    g_free(errors);
    outcome.exitCode = g_spawn_check_wait_status(status, nullptr) ? 0 : (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return outcome;
}

}

TEST(OrvikCommand, ASnapshotWithoutADisplayWritesTheScreenAsA750By1334PNG)
{
    std::string home = Sandbox::temporaryDirectory() + "/home";
    std::string picture = Sandbox::temporaryDirectory() + "/start.png";
    Outcome outcome = runOrvik({ "--home", home, "--snapshot", picture, "--open", "app.orvik://news/1" });
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;

    auto decoded = UIImage::imageWithContentsOfFile(picture);
    ASSERT_NE(decoded, nullptr);
    const auto& image = decoded->CGImage();
    EXPECT_EQ(image->width(), 750);
    EXPECT_EQ(image->height(), 1334);
    // The start-up screen, not the black of an empty screen.
    EXPECT_EQ(image->pixelAt(375, 1300), (CGPixel { 255, 255, 255, 255 }));
}

TEST(OrvikCommand, WithoutADisplayOrASnapshotItSaysWhatItNeedsAndFails)
{
    Outcome outcome = runOrvik({ "--home", Sandbox::temporaryDirectory() + "/home" });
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
    const Case cases[] = {
        { { "--zoom", "3" }, "--zoom takes 1 or 2" },
        { { "--open", "https://example.com/" }, "--open takes an address of the app's scheme" },
        { { "--portal", "ftp://127.0.0.1/" }, "--portal takes an http or https base address" },
        { { "--snapshot" }, "--snapshot needs a value" },
        { { "--fly" }, "unknown option --fly" },
    };
    for (const auto& c : cases) {
        Outcome outcome = runOrvik(c.arguments);
        EXPECT_EQ(outcome.exitCode, 2) << c.arguments.front();
        EXPECT_NE(outcome.errors.find(c.reason), std::string::npos) << outcome.errors;
    }
}

TEST(OrvikCommand, PrintsItsVersionAndHelp)
{
    EXPECT_EQ(runOrvik({ "--version" }).output, "orvik " + NSBundle::mainBundle()->shortVersionString() + "\n");
    Outcome help = runOrvik({ "--help" });
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : { "--snapshot", "--home", "--zoom", "--open", "--portal" })
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
}
