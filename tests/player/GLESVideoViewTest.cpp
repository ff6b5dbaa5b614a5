#include "platform/ui/CGImage.h"
#include "player/gl/GLESSpareContext.h"
#include "player/gl/GLESVideoView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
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

// A view made on the spare context (its program linked and its drawing
// compiled ahead, on another thread) draws as one that made its own.
class GLESVideoViewContextTest : public testing::TestWithParam<bool> { };

TEST_P(GLESVideoViewContextTest, DrawsAYUVPictureWithTheFullRangeConversion)
{
    bool onSpare = GetParam();
    GLESSpareContext::take();
    if (onSpare)
        std::thread(GLESSpareContext::prepare).join();
    const int left[3] = { 128, 77, 204 };
    const int right[3] = { 60, 200, 90 };
    YUVPicture picture(64, 32, left, right);
    auto view = GLESVideoView::create(64, 32, true, 64, 32);
    ASSERT_TRUE(view);
    EXPECT_FALSE(GLESSpareContext::take()) << "a view takes the spare context when one is held";
    view->render_andWidth_andHeight(picture.pointers, 64, 32);
    std::shared_ptr<CGImage> contents = view->contents();
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->width(), 64);
    EXPECT_EQ(contents->height(), 32);
    expectPixel(*contents, 8, 2, fromYUV(left[0], left[1], left[2]));
    expectPixel(*contents, 56, 29, fromYUV(right[0], right[1], right[2]));
    EXPECT_EQ(view->presentedCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Contexts, GLESVideoViewContextTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "OnTheSpareContext" : "OnAContextOfItsOwn"; });

TEST(GLESVideoView, AnOddSizedPictureKeepsItsChromaInPlace)
{
    // With chroma rows of w / 2 the colours would slide sideways row by row.
    const int left[3] = { 90, 60, 220 };
    const int right[3] = { 170, 200, 60 };
    YUVPicture picture(33, 17, left, right);
    auto view = GLESVideoView::create(33, 17, true, 33, 17);
    ASSERT_TRUE(view);
    view->render_andWidth_andHeight(picture.pointers, 33, 17);
    std::shared_ptr<CGImage> contents = view->contents();
    ASSERT_TRUE(contents);
    for (int row : { 1, 8, 15 }) {
        expectPixel(*contents, 2, row, fromYUV(left[0], left[1], left[2]));
        expectPixel(*contents, 30, row, fromYUV(right[0], right[1], right[2]));
    }
}

TEST(GLESVideoView, DrawsAnRGBPictureAspectFitWithBlackBars)
{
    // The first rows (the top half) orange, the others blue.
    std::vector<uint8_t> rgb(static_cast<size_t>(64 * 32 * 3));
    for (size_t i = 0; i < rgb.size(); i += 3) {
        bool top = i < rgb.size() / 2;
        rgb[i] = top ? 250 : 20;
        rgb[i + 1] = top ? 120 : 40;
        rgb[i + 2] = top ? 10 : 230;
    }
    const uint8_t* planes[1] = { rgb.data() };
    auto view = GLESVideoView::create(64, 64, false, 64, 32);
    ASSERT_TRUE(view);
    view->setContentMode(UIViewContentMode::ScaleAspectFit);
    view->render_andWidth_andHeight(planes, 64, 32);
    std::shared_ptr<CGImage> contents = view->contents();
    ASSERT_TRUE(contents);
    expectPixel(*contents, 32, 4, { 0, 0, 0 });
    expectPixel(*contents, 32, 20, { 250, 120, 10 });
    expectPixel(*contents, 32, 44, { 20, 40, 230 });
    expectPixel(*contents, 32, 60, { 0, 0, 0 });
    // Content mode before any picture changes the vertices and draws nothing.
    auto fresh = GLESVideoView::create(64, 64, false, 64, 32);
    ASSERT_TRUE(fresh);
    fresh->setContentMode(UIViewContentMode::ScaleAspectFit);
    EXPECT_EQ(fresh->presentedCount(), 0);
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
