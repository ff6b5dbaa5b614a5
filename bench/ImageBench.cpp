// The image loader: a memory hit through an image view's setImageWithURL,
// a disk-cache hit of a ~100 KB JPEG decoded and delivered on the main run
// loop against a bare libjpeg-turbo decode of the same bytes, and 200 image
// views on 50 addresses served by the in-process stand-in.
#include "devportal/DevPortal.h"
#include "devportal/PortalPictures.h"
#include "foundation/ApplicationNotifications.h"
#include "foundation/imageloader/KVImageCache.h"
#include "foundation/imageloader/KVWebImageDownloader.h"
#include "foundation/imageloader/KVWebImageManager.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Noise at quality 80 makes a JPEG of about 100 KB at this size.
const Bytes& largeJPEG()
{
    // Made once and shared, so the disk benchmark and the bare decode work on identical bytes.
    static const Bytes bytes = PortalPictures::jpeg(540, 400, 0x806040, 80, false, true);
    return bytes;
}

// Built on first use and never deleted, so no destructor of it runs at process exit. Its one route
// answers each picture number with a generated JPEG.
DevPortal& portal()
{
    static DevPortal* shared = [] {
        auto* created = new DevPortal;
        std::string error;
        created->addRoute(JSON::parseOrNull(R"({"path": "/bench/pictures/{n}", "picture": {"format": "jpeg", "width": 640, "height": 480,
            "color": "#336699", "noise": true, "quality": 60}})"),
            error);
        created->start();
        return created;
    }();
    return *shared;
}

void memoryHitThroughImageView(benchmark::State& state)
{
    std::string address = "http://img.example/list/cover.jpg";
    // The last argument keeps the picture off the disk, so only the memory cache can supply it.
    KVImageCache::sharedImageCache()->storeImage_forKey_toDisk(UIImage::imageWithData(largeJPEG()), address, false);
    auto placeholder = UIImage::imageWithData(PortalPictures::png(4, 4, 0xffcccccc));
    auto view = std::make_shared<UIImageView>(CGRect { 0, 0, 100, 75 });
    for (auto _ : state) {
        setImageWithURL_placeholderImage(*view, address, placeholder);
        benchmark::DoNotOptimize(view->image());
    }
    // No run loop turns in this benchmark, so a view still holding the placeholder means the
    // picture was not delivered within the call itself.
    if (view->image() == placeholder)
        state.SkipWithError("not a memory hit");
}

// Receives the outcome of a cache query. Both callbacks set `answered`, so a miss ends the
// caller's wait as well; only a hit sets `image`.
class QueryAnswer : public KVImageCacheDelegate {
public:
    void imageCache_didFindImage_forKey_userInfo(KVImageCache&, const std::shared_ptr<UIImage>& found, const std::string&,
        const std::shared_ptr<KVWebImageRequestInfo>&) override
    {
        image = found;
        answered = true;
    }
    void imageCache_didNotFindImageForKey_userInfo(KVImageCache&, const std::string&, const std::shared_ptr<KVWebImageRequestInfo>&) override
    {
        answered = true;
    }

    std::shared_ptr<UIImage> image;
    bool answered = false;
};

void diskHitDecoded(benchmark::State& state)
{
    auto& cache = *KVImageCache::sharedImageCache();
    std::string address = "http://img.example/news/large.jpg";
    // Written straight to the path the cache uses for this key, so the file holds the original
    // JPEG bytes and no decoded picture enters memory.
    FileSystem::writeFileAtomically(cache.cachePathForKey(address), largeJPEG());
    auto answer = std::make_shared<QueryAnswer>();
    for (auto _ : state) {
        // Without this, a picture kept in memory by the previous iteration could answer the query,
        // and the disk read and decode would go unmeasured.
        cache.clearMemory();
        // Left set, it would end the wait below at once, before this iteration's answer.
        answer->answered = false;
        cache.queryDiskCacheForKey_delegate_userInfo(address, answer, nullptr);
        RunLoop::main().runUntil([&] { return answer->answered; }, 10);
        if (!answer->image)
            state.SkipWithError("no picture from disk");
    }
    state.counters["KB"] = static_cast<double>(largeJPEG().size()) / 1024;
}

// The baseline for diskHitDecoded: the same bytes decoded with no file, cache or run loop
// involved. The pixel buffer lives outside the loop, so only the first iteration has to allocate
// it.
void bareLibjpegDecode(benchmark::State& state)
{
    const Bytes& bytes = largeJPEG();
    std::vector<uint8_t> pixels;
    for (auto _ : state) {
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        // The output format has to be chosen after the header is read, which sets the defaults,
        // and before decompression starts. This one gives four bytes a pixel, which the buffer
        // size and row offsets below rely on.
        info.out_color_space = JCS_EXT_BGRA;
        jpeg_start_decompress(&info);
        pixels.resize(static_cast<size_t>(info.output_width) * info.output_height * 4);
        while (info.output_scanline < info.output_height) {
            // The library advances output_scanline with each row it delivers, so the target moves
            // along: at a width of 540, row 10 starts at byte 10 * 540 * 4 = 21600.
            JSAMPROW row = pixels.data() + static_cast<size_t>(info.output_scanline) * info.output_width * 4;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
}

// Every iteration starts cold (no memory, no disk) and counts the transfers
// the loader started, and the views that show their picture.
void imageViewsOnFiftyAddresses(benchmark::State& state)
{
    auto& cache = *KVImageCache::sharedImageCache();
    auto& manager = *KVWebImageManager::sharedManager();
    double transfers = 0;
    double peakCost = 0;
    double afterWarning = 0;
    double shown = 0;
    for (auto _ : state) {
        // Emptying the caches and making the views is setup and stays out of the measured time.
        state.PauseTiming();
        cache.clearMemory();
        cache.clearDisk();
        int started = 0;
        auto observer = NSNotificationCenter::defaultCenter().addObserver(KVWebImageDownloader::startNotification, nullptr,
            [&](const NSNotification&) { ++started; });
        std::vector<std::shared_ptr<UIImageView>> views;
        for (int index = 0; index < 200; ++index)
            views.push_back(std::make_shared<UIImageView>(CGRect { 0, 0, 160, 120 }));
        state.ResumeTiming();

        for (int index = 0; index < 200; ++index)
            setImageWithURL(*views[index], portal().baseURL() + "/bench/pictures/" + std::to_string(index % 50) + ".jpg");
        RunLoop::main().runUntil([&] {
            // The condition doubles as a probe: the peak is the highest cost seen at the moments
            // the run loop evaluates it, over all the iterations.
            peakCost = std::max(peakCost, static_cast<double>(cache.memoryCost()));
            return manager.waitingRequestCount() == 0;
        }, 60);

        state.PauseTiming();
        transfers = started;
        shown = static_cast<double>(std::count_if(views.begin(), views.end(), [](const auto& view) { return view->image() != nullptr; }));
        // The count is read right after posting, with no turn of the run loop between, so the
        // cache has to empty itself while the notification is delivered.
        NSNotificationCenter::defaultCenter().postNotification(kApplicationMemoryWarningNotification);
        afterWarning = static_cast<double>(cache.memoryCount());
        state.ResumeTiming();
    }
    state.counters["transfers"] = transfers;
    state.counters["peakMemoryCost"] = peakCost;
    state.counters["costLimit"] = static_cast<double>(KVImageCache::memoryCostLimit);
    state.counters["afterMemoryWarning"] = afterWarning;
    state.counters["viewsShowing"] = shown;
    // Transfers, views and the count after the warning are those of the last iteration, while the
    // peak covers every one.
    if (transfers != 50 || shown != 200 || peakCost > KVImageCache::memoryCostLimit || afterWarning != 0)
        state.SkipWithError("off target: transfers, views showing, memory bound or memory warning");
}

}

BENCHMARK(memoryHitThroughImageView);
BENCHMARK(diskHitDecoded)->Unit(benchmark::kMicrosecond);
BENCHMARK(bareLibjpegDecode)->Unit(benchmark::kMicrosecond);
// A fixed count, since each iteration reloads all the pictures from cold caches.
BENCHMARK(imageViewsOnFiftyAddresses)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    // A sandbox of its own, so the cache starts empty and leaves nothing behind.
    char pattern[] = "/tmp/orvik-imagebench-XXXXXX";
    // mkdtemp writes the final name into `pattern`, which is why the same array names the folder
    // to remove at the end. The variable is set before any benchmark touches the cache.
    if (const char* home = mkdtemp(pattern))
        setenv("ORVIK_HOME", home, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FileSystem::remove(pattern);
    return 0;
}
