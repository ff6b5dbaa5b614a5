// JSON reading and writing of Value against nlohmann::json on a feed-like
// document of about 1 MB: news items with big integer ids, Chinese titles,
// addresses full of slashes, nested dictionaries, doubles, bools and nulls.
//
// Both run in the allocator state of the program once it has freed a large
// block (a decoded picture such as the splash's full-screen one, a long
// reply body): glibc then keeps freed memory of a few megabytes for reuse.
// In a process that never freed a large block, glibc hands the freed tree
// back to the system after every parse and faults it in again on the next;
// `--cold-allocator` measures that state.

#include "platform/foundation/JSON.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A fixed linear congruential generator, so every run measures the same text.
class Generator {
public:
    uint64_t next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return m_state >> 33;
    }
    uint64_t below(uint64_t bound) { return next() % bound; }

private:
    uint64_t m_state = 20240601;
};

const char* const kTitleWords[] = { "游戏", "新闻", "攻略", "视频", "直播", "礼包", "玩家", "版本", "更新", "评测", "手游", "赛事" };

std::string title(Generator& random)
{
    std::string text;
    size_t words = 4 + random.below(8);
    for (size_t i = 0; i < words; ++i)
        text += kTitleWords[random.below(std::size(kTitleWords))];
    return text + " " + std::to_string(random.below(1000));
}

Value newsItem(Generator& random, int index)
{
    std::string path = "/news/" + std::to_string(2024 + index % 3) + "/" + std::to_string(random.below(100000));
    Dictionary stats {
        { "views", static_cast<int64_t>(random.below(10000000)) },
        { "score", static_cast<double>(random.below(100000)) / 997.0 },
        { "hot", random.below(2) == 0 },
    };
    Array pictures;
    for (uint64_t i = 0, count = 1 + random.below(3); i < count; ++i)
        pictures.push_back(Value("https://img.example.com/pic" + path + "/" + std::to_string(i) + ".jpg"));
    Array tags;
    for (uint64_t i = 0, count = random.below(4); i < count; ++i)
        tags.push_back(Value(kTitleWords[random.below(std::size(kTitleWords))]));
    return Value::dictionary({
        { "id", static_cast<int64_t>(6000000000000000000LL + static_cast<int64_t>(random.next() * random.next() % 1000000000000000000ULL)) },
        { "title", title(random) },
        { "summary", title(random) + "，" + title(random) },
        { "url", "https://news.example.com" + path + ".html?from=feed&pos=" + std::to_string(index) },
        { "type", static_cast<int64_t>(random.below(12)) },
        { "pictures", Value(std::move(pictures)) },
        { "stats", Value(std::move(stats)) },
        { "tags", Value(std::move(tags)) },
        { "video", random.below(3) == 0 ? Value::dictionary({ { "duration", 12.5 + static_cast<double>(random.below(600)) }, { "m3u8", "https://v.example.com" + path + "/index.m3u8" } }) : Value() },
        { "publishTime", static_cast<int64_t>(1700000000 + random.below(30000000)) },
        { "author", random.below(4) == 0 ? Value() : Value("编辑" + std::to_string(random.below(50))) },
    });
}

const std::string& feedText()
{
    static const std::string text = [] {
        Generator random;
        Array items;
        for (int index = 0; index < 1800; ++index)
            items.push_back(newsItem(random, index));
        Value feed = Value::dictionary({
            { "code", 0 },
            { "message", "ok" },
            { "data", Value::dictionary({ { "list", Value(std::move(items)) }, { "page", Value::dictionary({ { "index", 1 }, { "hasMore", true } }) } }) },
        });
        return *JSON::write(feed, false);
    }();
    return text;
}

void reportBytes(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}

void ParseIntoValue(benchmark::State& state)
{
    const std::string& text = feedText();
    for (auto _ : state) {
        JSON::ParseResult result = JSON::parse(text);
        benchmark::DoNotOptimize(result);
    }
    reportBytes(state, text.size());
}

void WriteValueCompact(benchmark::State& state)
{
    Value value = JSON::parse(feedText()).value;
    for (auto _ : state) {
        auto text = JSON::write(value, false);
        benchmark::DoNotOptimize(text);
    }
    reportBytes(state, feedText().size());
}

void NlohmannParse(benchmark::State& state)
{
    const std::string& text = feedText();
    for (auto _ : state) {
        auto json = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    reportBytes(state, text.size());
}

void NlohmannDump(benchmark::State& state)
{
    auto json = nlohmann::json::parse(feedText());
    for (auto _ : state) {
        std::string text = json.dump();
        benchmark::DoNotOptimize(text);
    }
    reportBytes(state, feedText().size());
}

} // namespace

BENCHMARK(ParseIntoValue);
BENCHMARK(WriteValueCompact);
BENCHMARK(NlohmannParse);
BENCHMARK(NlohmannDump);

namespace {

// A picture the size of the splash's, 640 x 1136 at four bytes a pixel,
// decoded and dropped.
void decodeAndDropTheSplashPicture()
{
    void* bitmap = std::malloc(640 * 1136 * 4);
    benchmark::DoNotOptimize(bitmap);
    std::free(bitmap);
}

}

int main(int argc, char** argv)
{
    std::vector<char*> arguments;
    bool cold = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cold-allocator") == 0)
            cold = true;
        else
            arguments.push_back(argv[i]);
    }
    if (!cold)
        decodeAndDropTheSplashPicture();
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
