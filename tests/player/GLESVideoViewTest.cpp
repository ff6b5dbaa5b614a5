#include "platform/foundation/RunLoop.h"
#include "platform/media/GLContext.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "player/gl/GLESVideoView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Colour {
    int red;
    int green;
    int blue;
};

// The YUV renderer's full-range conversion, as its shader does it.
Colour fromYUV(int y, int u, int v)
{
    double luma = y / 255.0;
    double cb = u / 255.0 - 0.5;
    double cr = v / 255.0 - 0.5;
    auto channel = [](double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    return { channel(luma + 1.402 * cr), channel(luma - 0.344 * cb - 0.714 * cr), channel(luma + 1.772 * cb) };
}

void expectPixel(const CGImage& image, int x, int y, Colour expected)
{
    CGPixel pixel = image.pixelAt(x, y);
    EXPECT_NEAR(pixel.red, expected.red, 3) << "at " << x << "," << y;
    EXPECT_NEAR(pixel.green, expected.green, 3) << "at " << x << "," << y;
    EXPECT_NEAR(pixel.blue, expected.blue, 3) << "at " << x << "," << y;
}

// A planar 4:2:0 picture of one colour in its left half and another in its
// right half, with chroma planes of (w + 1) / 2 x (h + 1) / 2.
struct YUVPicture {
    YUVPicture(int width, int height, const int left[3], const int right[3])
    {
        int chromaWidth = (width + 1) / 2;
        int chromaHeight = (height + 1) / 2;
        planes[0].assign(static_cast<size_t>(width * height), 0);
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x)
                planes[0][static_cast<size_t>(row * width + x)] = static_cast<uint8_t>(x < width / 2 ? left[0] : right[0]);
        }
        for (int plane = 1; plane < 3; ++plane) {
            planes[plane].assign(static_cast<size_t>(chromaWidth * chromaHeight), 0);
            for (int row = 0; row < chromaHeight; ++row) {
                for (int x = 0; x < chromaWidth; ++x)
                    planes[plane][static_cast<size_t>(row * chromaWidth + x)] = static_cast<uint8_t>(x < width / 4 ? left[plane] : right[plane]);
            }
        }
        for (int plane = 0; plane < 3; ++plane)
            pointers[plane] = planes[plane].data();
    }

    std::vector<uint8_t> planes[3];
    const uint8_t* pointers[3] {};
};

struct Probe {
    int x;
    int y;
    Colour colour;
};

struct DrawCase {
    const char* name;
    int backingWidth;
    int backingHeight;
    UIViewContentMode mode;
    int pictureWidth;
    int pictureHeight;
    bool isYUV;
    std::vector<Probe> probes;
};

void PrintTo(const DrawCase& draw, std::ostream* stream)
{
    *stream << draw.name;
}

const int kLeft[3] = { 128, 77, 204 };
const int kRight[3] = { 60, 200, 90 };
const Colour kLeftColour = fromYUV(kLeft[0], kLeft[1], kLeft[2]);
const Colour kRightColour = fromYUV(kRight[0], kRight[1], kRight[2]);
const Colour kBlack { 0, 0, 0 };
const Colour kOrange { 250, 120, 10 };
const Colour kBlue { 20, 40, 230 };

// An RGB24 picture whose top half is orange and bottom half blue.
std::vector<uint8_t> twoBandRGB(int width, int height)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(width * height * 3));
    for (size_t i = 0; i < rgb.size(); i += 3) {
        Colour colour = i < rgb.size() / 2 ? kOrange : kBlue;
        rgb[i] = static_cast<uint8_t>(colour.red);
        rgb[i + 1] = static_cast<uint8_t>(colour.green);
        rgb[i + 2] = static_cast<uint8_t>(colour.blue);
    }
    return rgb;
}

// A view's first picture is drawn on the processor while its GL context is
// made; the same picture drawn through GL afterwards looks the same: the
// full-range conversion, the picture's place and the black bars.
class GLESVideoViewDrawTest : public testing::TestWithParam<DrawCase> { };

TEST_P(GLESVideoViewDrawTest, DrawsThePictureTheSameBeforeAndAfterGLTakesOver)
{
    const DrawCase& draw = GetParam();
    YUVPicture yuv(draw.pictureWidth, draw.pictureHeight, kLeft, kRight);
    std::vector<uint8_t> rgb = twoBandRGB(draw.pictureWidth, draw.pictureHeight);
    const uint8_t* rgbPlanes[1] = { rgb.data() };
    const uint8_t* const* planes = draw.isYUV ? yuv.pointers : rgbPlanes;

    auto view = GLESVideoView::create(draw.backingWidth, draw.backingHeight, draw.isYUV, draw.pictureWidth, draw.pictureHeight);
    ASSERT_TRUE(view);
    view->setContentMode(draw.mode);
    for (const char* path : { "on the processor", "through GL" }) {
        SCOPED_TRACE(path);
        view->render_andWidth_andHeight(planes, draw.pictureWidth, draw.pictureHeight);
        std::shared_ptr<CGImage> contents = view->contents();
        ASSERT_TRUE(contents);
        EXPECT_EQ(contents->width(), draw.backingWidth);
        EXPECT_EQ(contents->height(), draw.backingHeight);
        for (const Probe& probe : draw.probes)
            expectPixel(*contents, probe.x, probe.y, probe.colour);
        ASSERT_TRUE(view->waitForGL()) << "the first picture starts making the GL context";
    }
    EXPECT_EQ(view->presentedCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Pictures, GLESVideoViewDrawTest,
    testing::Values(DrawCase { "YUVAtItsOwnSize", 64, 32, UIViewContentMode::ScaleAspectFit, 64, 32, true,
                        { { 8, 2, kLeftColour }, { 56, 29, kRightColour } } },
        // With chroma rows of w / 2 the colours would slide sideways row by row.
        DrawCase { "OddSizedYUVKeepsItsChromaInPlace", 33, 17, UIViewContentMode::ScaleAspectFit, 33, 17, true,
            { { 2, 1, kLeftColour }, { 30, 1, kRightColour }, { 2, 8, kLeftColour }, { 30, 8, kRightColour }, { 2, 15, kLeftColour }, { 30, 15, kRightColour } } },
        DrawCase { "YUVScaledUpWithBlackBars", 128, 128, UIViewContentMode::ScaleAspectFit, 64, 32, true,
            { { 64, 10, kBlack }, { 16, 64, kLeftColour }, { 112, 64, kRightColour }, { 64, 118, kBlack } } },
        DrawCase { "YUVFillingTheViewIsCut", 32, 32, UIViewContentMode::ScaleAspectFill, 64, 32, true,
            { { 3, 16, kLeftColour }, { 28, 16, kRightColour } } },
        DrawCase { "RGBWithBlackBars", 64, 64, UIViewContentMode::ScaleAspectFit, 64, 32, false,
            { { 32, 4, kBlack }, { 32, 20, kOrange }, { 32, 44, kBlue }, { 32, 60, kBlack } } }),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

// The picture drawn on the processor goes into the GL textures when GL takes
// over, so that a redraw for a new size (a paused video turned, say) draws
// it rather than nothing.
TEST(GLESVideoView, ARedrawAfterGLTakesOverDrawsThePictureDrawnBefore)
{
    YUVPicture picture(64, 32, kLeft, kRight);
    auto view = GLESVideoView::create(64, 32, true, 64, 32);
    ASSERT_TRUE(view);
    view->render_andWidth_andHeight(picture.pointers, 64, 32);
    ASSERT_TRUE(view->waitForGL());
    view->setContentScaleFactor(2);
    std::shared_ptr<CGImage> contents = view->contents();
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->width(), 128);
    expectPixel(*contents, 16, 32, kLeftColour);
    expectPixel(*contents, 112, 32, kRightColour);
    EXPECT_EQ(view->presentedCount(), 2);
}

// A new picture asks for a frame, but the screen has not changed for it: a
// screen that only plays a video is at rest.
TEST(GLESVideoView, ANewPictureAsksForAFrameWithoutChangingTheScreen)
{
    YUVPicture picture(64, 32, kLeft, kRight);
    auto view = GLESVideoView::create(64, 32, true, 64, 32);
    ASSERT_TRUE(view);
    RunLoop::main().runUntilIdle();
    UIWindow::clearDisplayRequest();
    view->render_andWidth_andHeight(picture.pointers, 64, 32);
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(UIWindow::displayRequested());
    EXPECT_FALSE(UIWindow::changeRequested());
    UIWindow::clearDisplayRequest();
}

// Off a display nothing sees a picture until the window is rendered on
// purpose (a snapshot): the pictures after the first are counted as
// presented without being drawn, and rendering the window draws the newest
// one, once. A host showing the windows has every picture drawn as it comes.
TEST(GLESVideoView, OffADisplayDrawsTheNewestPictureOnlyWhenTheWindowIsRendered)
{
    const int kGrey[3] = { 128, 128, 128 };
    YUVPicture first(64, 32, kGrey, kGrey);
    YUVPicture earlier(64, 32, kRight, kRight);
    YUVPicture newest(64, 32, kLeft, kLeft);
    constexpr int kLaterPictures = 10;
    for (bool shownOnDisplay : { false, true }) {
        SCOPED_TRACE(shownOnDisplay ? "shown on a display" : "off a display");
        UIScreen::mainScreen().reset();
        if (shownOnDisplay)
            UIWindow::setDisplayRequestHandler([] {});
        auto window = std::make_shared<UIWindow>();
        auto view = GLESVideoView::create(64, 32, true, 64, 32);
        ASSERT_TRUE(view);
        window->addSubview(view);
        window->makeKeyAndVisible();

        view->render_andWidth_andHeight(first.pointers, 64, 32);
        ASSERT_TRUE(view->waitForGL());
        for (int i = 1; i < kLaterPictures; ++i)
            view->render_andWidth_andHeight(earlier.pointers, 64, 32);
        view->render_andWidth_andHeight(newest.pointers, 64, 32);
        EXPECT_EQ(view->presentedCount(), 1 + kLaterPictures);
        EXPECT_EQ(view->drawingCount(), shownOnDisplay ? 1 + kLaterPictures : 1);

        Renderer renderer;
        double scale = UIScreen::mainScreen().scale();
        for (int rendering = 0; rendering < 2; ++rendering) {
            std::shared_ptr<CGImage> frame = renderer.renderImage();
            ASSERT_TRUE(frame);
            expectPixel(*frame, static_cast<int>(16 * scale), static_cast<int>(16 * scale), kLeftColour);
            expectPixel(*frame, static_cast<int>(48 * scale), static_cast<int>(16 * scale), kLeftColour);
        }
        EXPECT_EQ(view->drawingCount(), shownOnDisplay ? 1 + kLaterPictures : 2) << "the newest picture is drawn once, when first asked for";
        EXPECT_EQ(view->presentedCount(), 1 + kLaterPictures);

        UIWindow::hideAllWindows();
        UIWindow::setDisplayRequestHandler(nullptr);
        RunLoop::main().runUntilIdle();
        UIWindow::clearDisplayRequest();
    }
}

TEST(GLESVideoView, AContentModeBeforeAnyPictureDrawsNothing)
{
    auto view = GLESVideoView::create(64, 64, false, 64, 32);
    ASSERT_TRUE(view);
    view->setContentMode(UIViewContentMode::ScaleAspectFit);
    EXPECT_EQ(view->presentedCount(), 0);
    EXPECT_FALSE(view->waitForGL()) << "no picture asked for a GL context";
}

struct QuadCase {
    int backingWidth;
    int backingHeight;
    UIViewContentMode mode;
    float halfWidth;
    float halfHeight;
};

class GLESVideoViewQuadTest : public testing::TestWithParam<QuadCase> { };

TEST_P(GLESVideoViewQuadTest, ScalesTheQuadByContentMode)
{
    const QuadCase& quad = GetParam();
    auto view = GLESVideoView::create(quad.backingWidth, quad.backingHeight, true, 640, 360);
    ASSERT_TRUE(view);
    view->setContentMode(quad.mode);
    std::vector<float> vertices = view->vertices();
    std::vector<float> expected = { -quad.halfWidth, -quad.halfHeight, quad.halfWidth, -quad.halfHeight, -quad.halfWidth, quad.halfHeight, quad.halfWidth, quad.halfHeight };
    ASSERT_EQ(vertices.size(), expected.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        EXPECT_NEAR(vertices[i], expected[i], 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Modes, GLESVideoViewQuadTest,
    testing::Values(QuadCase { 640, 360, UIViewContentMode::ScaleAspectFit, 1, 1 }, QuadCase { 640, 360, UIViewContentMode::ScaleAspectFill, 1, 1 },
        QuadCase { 640, 480, UIViewContentMode::ScaleAspectFit, 1, 0.75f }, QuadCase { 640, 480, UIViewContentMode::ScaleAspectFill, 4.0f / 3.0f, 1 }));

}

// The process's first context is asked while the GL driver cannot be found
// (it failed to load): the next one, with the driver back, is made. A video
// asked for during the failure has no pictures; every video after it has.
TEST(GLContext, IsMadeOnceTheDriverLoadsAfterAFailedFirstTry)
{
    constexpr const char* driversVariable = "LIBGL_DRIVERS_PATH";
    const char* set = std::getenv(driversVariable);
    std::optional<std::string> drivers = set ? std::optional<std::string>(set) : std::nullopt;
    setenv(driversVariable, "/nonexistent", 1);
    std::unique_ptr<GLContext> withoutDriver = GLContext::create();
    if (drivers)
        setenv(driversVariable, drivers->c_str(), 1);
    else
        unsetenv(driversVariable);
    if (withoutDriver)
        GTEST_SKIP() << "the GL driver loaded without its search path (another test of this process made a context first)";
    EXPECT_NE(GLContext::create(), nullptr) << "a driver that failed to load once keeps every later video without pictures";
}
