/*
 * Renders small view trees and checks single pixels where a mistake in clipping, blending,
 * stacking or scaling would show. The renderer is given no window: it draws those that are shown,
 * so the tests show a window and fill it before asking for a frame. Frames are in pixels, and the
 * fixture's at() turns points into them. One test goes round the renderer and draws a view into an
 * image context of its own.
 */
#include "UITestCase.h"

#include "platform/foundation/Sandbox.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

namespace {

// Draws a red diagonal from the top left corner of its bounds to 50 points past the bottom right
// one. The part that sticks out makes missing clipping visible.
class CrossView : public UIView {
public:
    using UIView::UIView;

    void drawRect(const CGRect& rect) override
    {
        CGContext* context = UIGraphicsGetCurrentContext();
        context->setStrokeColor(UIColor::redColor());
        context->setLineWidth(4);
        context->moveToPoint(rect.origin.x, rect.origin.y);
        context->addLineToPoint(CGRectGetMaxX(rect) + 50, CGRectGetMaxY(rect) + 50);
        context->strokePath();
    }
};

std::shared_ptr<UIView> coloredView(CGRect frame, UIColor color)
{
    auto view = std::make_shared<UIView>(frame);
    view->setBackgroundColor(color);
    return view;
}

}

class RenderTest : public UITestCase {
protected:
    CGPixel at(const CGImage& image, CGFloat x, CGFloat y)
    {
        // Points to pixels at the screen's scale of 2.
        return image.pixelAt(static_cast<int>(x * 2), static_cast<int>(y * 2));
    }

    Renderer renderer;
};

TEST_F(RenderTest, DrawsWindowsAtThePixelSizeOfTheScreen)
{
    auto window = shownWindow();
    window->setBackgroundColor(UIColor::whiteColor());
    window->addSubview(coloredView(CGRectMake(10, 10, 100, 50), UIColor::blueColor()));

    auto scroller = coloredView(CGRectMake(0, 100, 200, 100), UIColor::greenColor());
    scroller->setClipsToBounds(true);
    // The bounds origin works as a scroll offset. The red child at 100 inside appears at 100 + 100
    // - 50 = 150 in the window and would reach to 350, but the scroller ends at 200. So 120 is
    // green, 160 red and 230 white.
    scroller->setBounds(CGRectMake(0, 50, 200, 100));
    scroller->addSubview(coloredView(CGRectMake(0, 100, 50, 200), UIColor::redColor()));
    window->addSubview(scroller);

    auto rounded = coloredView(CGRectMake(250, 10, 100, 100), UIColor::blackColor());
    // Half the side of 100, which makes the square a circle. Its border covers y 10..12 at the
    // top, where 10.5 is read.
    rounded->setCornerRadius(50);
    rounded->setBorderWidth(2);
    rounded->setBorderColor(UIColor::redColor());
    window->addSubview(rounded);

    auto faded = coloredView(CGRectMake(10, 300, 100, 100), UIColor::blackColor());
    faded->setAlpha(0.5);
    // Black on black at the same place: were alpha applied to each view by itself, this corner
    // would come out near 64 and not 128.
    faded->addSubview(coloredView(CGRectMake(0, 0, 50, 50), UIColor::blackColor()));
    window->addSubview(faded);

    // The line runs on to (300, 400) in the window, so (260, 360) is on its way but outside the
    // view, which ends at (250, 350).
    auto cross = std::make_shared<CrossView>(CGRectMake(200, 300, 50, 50));
    window->addSubview(cross);

    // A window of its own, not a subview: it takes part once it is no longer hidden, and its level
    // puts it above the main one.
    auto popup = std::make_shared<UIWindow>(CGRectMake(0, 500, 375, 167));
    popup->setWindowLevel(UIWindowLevelAlert);
    popup->setBackgroundColor(UIColor::yellowColor());
    popup->setHidden(false);

    const CGImage& frame = renderer.renderFrame();
    ASSERT_EQ(frame.width(), 750);
    ASSERT_EQ(frame.height(), 1334);
    EXPECT_EQ(at(frame, 5, 5), (CGPixel { 255, 255, 255, 255 }));
    EXPECT_EQ(at(frame, 50, 30), (CGPixel { 0, 0, 255, 255 }));
    // The red child is scrolled up by 50 and clipped at the scroller's bottom.
    EXPECT_EQ(at(frame, 20, 160), (CGPixel { 255, 0, 0, 255 }));
    EXPECT_EQ(at(frame, 20, 120), (CGPixel { 0, 255, 0, 255 }));
    EXPECT_EQ(at(frame, 20, 230), (CGPixel { 255, 255, 255, 255 }));
    // A circle: corners stay white, the edge is the border colour.
    EXPECT_EQ(at(frame, 252, 12), (CGPixel { 255, 255, 255, 255 }));
    EXPECT_EQ(at(frame, 300, 60), (CGPixel { 0, 0, 0, 255 }));
    EXPECT_EQ(at(frame, 300, 10.5), (CGPixel { 255, 0, 0, 255 }));
    // Alpha applies to the view and its child as one picture: no darker overlap.
    EXPECT_EQ(at(frame, 20, 310), at(frame, 80, 380));
    EXPECT_NEAR(at(frame, 20, 310).red, 128, 1);
    // drawRect is clipped to the view's bounds.
    EXPECT_EQ(at(frame, 220, 320).red, 255);
    EXPECT_EQ(at(frame, 260, 360), (CGPixel { 255, 255, 255, 255 }));
    // The alert-level window is drawn on top.
    EXPECT_EQ(at(frame, 100, 600), (CGPixel { 255, 255, 0, 255 }));

    popup->setHidden(true);
    auto image = renderer.renderImage();
    // With the popup hidden, the white of the window below shows at the same place.
    EXPECT_EQ(at(*image, 100, 600), (CGPixel { 255, 255, 255, 255 }));

    std::string path = Sandbox::temporaryDirectory() + "/screen.png";
    ASSERT_TRUE(renderer.writePNG(path));
    auto written = UIImage::imageWithContentsOfFile(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->CGImage()->width(), 750);
    // Read in pixels without at(): (100, 60) is the point (50, 30) in the blue view.
    EXPECT_EQ(written->CGImage()->pixelAt(100, 60), (CGPixel { 0, 0, 255, 255 }));
}

TEST_F(RenderTest, AViewClippingToRoundCornersClipsItsOwnDrawingToo)
{
    auto window = shownWindow();
    window->setBackgroundColor(UIColor::whiteColor());
    // A square cross drawn by the view itself, as an image view draws its picture.
    auto avatar = std::make_shared<CrossView>(CGRectMake(20, 20, 100, 100));
    avatar->setBackgroundColor(UIColor::blueColor());
    avatar->setCornerRadius(50);
    avatar->setClipsToBounds(true);
    window->addSubview(avatar);
    auto square = std::make_shared<CrossView>(CGRectMake(200, 20, 100, 100));
    // The same radius but no clipping: rounding alone must not cut what the view draws.
    square->setCornerRadius(50);
    window->addSubview(square);

    const CGImage& frame = renderer.renderFrame();
    // The cross starts in the top left corner: outside the circle it is not drawn.
    EXPECT_EQ(at(frame, 22, 22), (CGPixel { 255, 255, 255, 255 }));
    // The circle's centre, which the diagonal crosses. The corner point (22, 22) is about 68
    // points away from it, outside the radius of 50.
    EXPECT_EQ(at(frame, 70, 70).red, 255);
    // Without clipping the corner keeps the drawing.
    EXPECT_EQ(at(frame, 202, 22).red, 255);
}

TEST_F(RenderTest, RenderInContextDrawsAViewInItsOwnCoordinates)
{
    // The origin lies outside the 40 x 20 context on purpose: if the frame's position were
    // applied, nothing would land in the picture.
    auto card = coloredView(CGRectMake(100, 100, 40, 20), UIColor::redColor());
    card->addSubview(coloredView(CGRectMake(20, 0, 20, 20), UIColor::blueColor()));
    // At a scale of 1 a point is a pixel, so the checks read without doubling. The picture has to
    // be fetched before the context is ended.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(40, 20), true, 1);
    card->renderInContext(*UIGraphicsGetCurrentContext());
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    EXPECT_EQ(image->CGImage()->pixelAt(5, 5), (CGPixel { 255, 0, 0, 255 }));
    EXPECT_EQ(image->CGImage()->pixelAt(35, 5), (CGPixel { 0, 0, 255, 255 }));
}

TEST_F(RenderTest, TheScreensBrightnessDimsThePictureAndStaysWithinItsRange)
{
    auto window = shownWindow();
    window->setBackgroundColor(UIColor::whiteColor());
    struct Case {
        CGFloat asked;
        CGFloat held;
        int red;
    };
    // White keeps a fifth of its light at brightness 0 and grows evenly from there: 51 + 204 x 0.5
    // = 153, and 51 + 204 x 0.25 = 102. Values outside 0..1 are held at the nearer end, so -3 acts
    // as 0 and 7 as 1.
    for (auto [asked, held, red] : { Case { 0.5, 0.5, 153 }, Case { 0, 0, 51 }, Case { -3, 0, 51 }, Case { 7, 1, 255 }, Case { 0.25, 0.25, 102 } }) {
        UIScreen::mainScreen().setBrightness(asked);
        EXPECT_DOUBLE_EQ(UIScreen::mainScreen().brightness(), held) << asked;
        EXPECT_NEAR(at(renderer.renderFrame(), 100, 100).red, red, 1) << asked;
    }
}
