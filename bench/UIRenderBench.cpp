// Drawing speed of a list screen: a navigation bar and 20 rows, each with a
// picture, a title, a subtitle, a time and a separator, rendered to the
// 750 x 1334 screen bitmap. The layout is done once; each iteration draws a
// whole frame, as the window host does when anything on screen changes.

#include "platform/render/Renderer.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

#include <benchmark/benchmark.h>

#include <string>

// Each row gets a hue of its own, index / 20.0, so row 5 has 0.25. At scale 2 the bitmap is 96 x
// 60 pixels, and the image must be taken before the context ends.
static std::shared_ptr<UIImage> thumbnail(int index)
{
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(48, 30), true, 2);
    CGContext* context = UIGraphicsGetCurrentContext();
    context->setFillColor(UIColor::colorWithHue_saturation_brightness_alpha(index / 20.0, 0.6, 0.9, 1));
    context->fillRect(CGRectMake(0, 0, 48, 30));
    context->setFillColor(UIColor(1, 1, 1, 0.5));
    context->fillEllipseInRect(CGRectMake(14, 5, 20, 20));
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

// Inside the function the local variable hides the function's own name.
static std::shared_ptr<UILabel> label(CGRect frame, const std::string& text, const UIFont& font, const UIColor& color)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

// Builds the whole view tree once with fixed frames in points. The bar takes 64 and the list 603,
// together 667, which is 1334 pixels at scale 2.
static std::shared_ptr<UIWindow> listScreen()
{
    auto window = std::make_shared<UIWindow>();
    window->setBackgroundColor(UIColor::colorWithWhite_alpha(0.96, 1));
    auto bar = std::make_shared<UIView>(CGRectMake(0, 0, 375, 64));
    bar->setBackgroundColor(UIColor(0.85, 0.2, 0.2, 1));
    // Starts 20 points down and is 44 high, so the title is centred in the lower part of the bar
    // and ends at its edge.
    auto title = label(CGRectMake(0, 20, 375, 44), "游戏资讯", UIFont::boldSystemFontOfSize(18), UIColor::whiteColor());
    title->setTextAlignment(NSTextAlignment::Center);
    bar->addSubview(title);
    window->addSubview(bar);

    auto list = std::make_shared<UIView>(CGRectMake(0, 64, 375, 603));
    list->setClipsToBounds(true);
    // Twenty rows of 30 points make 600, so all of them fit in the 603-point list and every one is
    // drawn in each frame.
    for (int row = 0; row < 20; ++row) {
        auto cell = std::make_shared<UIView>(CGRectMake(0, row * 30.0, 375, 30));
        cell->setBackgroundColor(UIColor::whiteColor());
        auto picture = std::make_shared<UIImageView>(CGRectMake(10, 3, 38, 24));
        picture->setImage(thumbnail(row));
        // Filling 38 x 24 from a 48 x 30 picture takes the larger of the scales 0.79 and 0.8,
        // giving 38.4 x 24. The extra 0.4 point of width is what the clipping cuts off, so drawing
        // includes both scaling and clipping.
        picture->setContentMode(UIViewContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        cell->addSubview(picture);
        cell->addSubview(label(CGRectMake(56, 2, 250, 15), "第" + std::to_string(row + 1) + "条：新版本今日开服，限时礼包免费领取",
            UIFont::systemFontOfSize(13), UIColor::blackColor()));
        cell->addSubview(label(CGRectMake(56, 17, 250, 11), "来源：游戏频道 · 评论 " + std::to_string(row * 37), UIFont::systemFontOfSize(9),
            UIColor::grayColor()));
        // The frame ends at 365, leaving ten points on the right, and starts after the title and
        // subtitle, which end at 306.
        auto time = label(CGRectMake(310, 8, 55, 14), std::to_string(row + 1) + "分钟前", UIFont::systemFontOfSize(10), UIColor::lightGrayColor());
        time->setTextAlignment(NSTextAlignment::Right);
        cell->addSubview(time);
        // Half a point is one pixel at scale 2, placed in the last half point of the row.
        auto separator = std::make_shared<UIView>(CGRectMake(10, 29.5, 365, 0.5));
        separator->setBackgroundColor(UIColor::colorWithWhite_alpha(0.85, 1));
        cell->addSubview(separator);
        list->addSubview(cell);
    }
    window->addSubview(list);
    window->makeKeyAndVisible();
    return window;
}

static void BM_RenderListScreen(benchmark::State& state)
{
    auto window = listScreen();
    Renderer renderer;
    // An untimed first frame takes the one-time work, such as the first layout, out of the
    // figures.
    renderer.renderFrame();
    // Nothing in the tree changes between passes, so each one draws the same content.
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.renderFrame().data());
    // Takes the window off the screen again, as the function may be called more than once in a
    // run.
    window->setHidden(true);
}
BENCHMARK(BM_RenderListScreen)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
