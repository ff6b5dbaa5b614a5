// Scrolling speed of a long list: a 1,000-row table whose subtitle-style
// cells each show a picture, a title and a detail line, moved on by one
// screen per frame (so every row on screen is a reused cell filled anew) and
// drawn whole into the 750 x 1334 screen bitmap, as the window host does on
// every frame of a scroll.

#include "platform/render/Renderer.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr long kRows = 1000;
constexpr CGFloat kRowHeight = 70;

// Draws a 60 x 45 point picture, 120 x 90 pixels at scale 2. The hue is index / 12.0, so index 3
// gives 0.25 and the twelve pictures differ. The image has to be taken before the context is
// ended.
std::shared_ptr<UIImage> thumbnail(int index)
{
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(60, 45), true, 2);
    CGContext* context = UIGraphicsGetCurrentContext();
    context->setFillColor(UIColor::colorWithHue_saturation_brightness_alpha(index / 12.0, 0.6, 0.9, 1));
    context->fillRect(CGRectMake(0, 0, 60, 45));
    context->setFillColor(UIColor(1, 1, 1, 0.5));
    context->fillEllipseInRect(CGRectMake(18, 10, 25, 25));
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

class NewsList : public UITableViewDataSource, public UITableViewDelegate {
public:
    NewsList()
    {
        // Drawn once up front, so scrolling measures showing pictures and not making them. The
        // count must match the row % 12 used when a cell is filled.
        for (int i = 0; i < 12; ++i)
            m_pictures.push_back(thumbnail(i));
    }

    long tableView_numberOfRowsInSection(UITableView&, long) override { return kRows; }

    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override
    {
        // The identifier must equal the one given to new cells below, or none would be found for
        // reuse.
        auto cell = table.dequeueReusableCellWithIdentifier("news");
        if (!cell) {
            cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Subtitle, "news");
            // Looks that are the same for every row are set only when a cell is made; a reused
            // cell keeps them.
            cell->textLabel()->setFont(UIFont::systemFontOfSize(15));
            cell->detailTextLabel()->setTextColor(UIColor::grayColor());
            cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
        }
        // Everything that depends on the row is set each time, since a reused cell still holds its
        // former row. Row 13 gets picture 1, number 14, 481 comments and "14 minutes ago".
        long row = path.row();
        cell->imageView()->setImage(m_pictures[static_cast<size_t>(row % 12)]);
        cell->textLabel()->setText("第" + std::to_string(row + 1) + "条：新版本今日开服，限时礼包免费领取");
        cell->detailTextLabel()->setText("来源：游戏频道 · 评论 " + std::to_string(row * 37) + " · " + std::to_string(row % 60 + 1) + "分钟前");
        return cell;
    }

    CGFloat tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }

private:
    std::vector<std::shared_ptr<UIImage>> m_pictures;
};

void BM_ScrollThousandRowTable(benchmark::State& state)
{
    auto list = std::make_shared<NewsList>();
    auto window = std::make_shared<UIWindow>();
    auto table = std::make_shared<UITableView>(window->bounds());
    table->setDataSource(list);
    table->setDelegate(list);
    window->addSubview(table);
    window->makeKeyAndVisible();
    Renderer renderer;
    // The first frame is drawn outside the timing, so first-time work is not counted.
    renderer.renderFrame();

    CGFloat screen = table->bounds().size.height;
    // The largest offset that still fills the screen: for a table 667 points high, 70,000 - 667 =
    // 69,333.
    CGFloat last = kRows * kRowHeight - screen;
    CGFloat offset = 0;
    for (auto _ : state) {
        // Goes back to the top when a full step would pass the end. With 667 points, the last stop
        // is 68,701, since 69,368 is beyond 69,333.
        offset = offset + screen > last ? 0 : offset + screen;
        table->setContentOffset({ 0, offset });
        const CGImage& frame = renderer.renderFrame();
        benchmark::DoNotOptimize(frame.data());
    }
    // Google Benchmark may call this function several times while it settles the iteration count,
    // so each call hides the window it showed.
    window->setHidden(true);
}

}

BENCHMARK(BM_ScrollThousandRowTable)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
