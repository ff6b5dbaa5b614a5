#include "devportal/PortalTest.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/UIImage.h"
#include "tests/support/ProgramOutcome.h"
#include "tests/support/TestPrograms.h"

#include <string>
#include <vector>

namespace {

// The built program without a display, against the stand-in in this
// process, writing pictures of screens it was opened on.
class OrvikSnapshotTest : public PortalTest {
protected:
    ProgramOutcome snapshot(const std::string& name, const std::vector<std::string>& extra = {})
    {
        std::vector<std::string> argv { TestPrograms::orvik(), "--home", home, "--portal", portal().baseURL(), "--snapshot",
            Sandbox::temporaryDirectory() + "/" + name + ".png" };
        argv.insert(argv.end(), extra.begin(), extra.end());
        return ProgramOutcome::run(argv, { "DISPLAY", "WAYLAND_DISPLAY" });
    }

    std::string home = Sandbox::temporaryDirectory() + "/home";
};

} // namespace

// A live room whose stream plays and a gift's page come to rest: their
// pictures are taken without waiting for a bound.
TEST_F(OrvikSnapshotTest, ARoomPlayingItsStreamAndAGiftsPageComeToRest)
{
    // The first start shows the guide; the later ones open the address.
    ASSERT_EQ(snapshot("first").exitCode, 0);
    for (const char* address : { "app.orvik://topic/gamelive?liveroomid=301", "app.orvik://topic/gift?id=70001&gtype=1&name=gift" }) {
        SCOPED_TRACE(address);
        ProgramOutcome outcome = snapshot("screen", { "--open", address });
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
        EXPECT_EQ(outcome.errors.find("did not come to rest"), std::string::npos) << outcome.errors;
        EXPECT_TRUE(UIImage::imageWithContentsOfFile(Sandbox::temporaryDirectory() + "/screen.png"));
    }
}
