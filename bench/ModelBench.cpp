// Models from a feed reply: 10,000 news items (the thirty-odd fields of the
// news model) read through ModelBase into a model list, against the same
// JSON text read straight into Value.

#include "foundation/Model/ModelBase.h"
#include "foundation/Model/ModelList.h"
#include "platform/foundation/JSON.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// The news model's fields: texts, 64-bit and 32-bit integers, doubles.
class FeedItem : public ModelBase {
public:
    // Describes the class without needing an object, which is how FeedItemList names its element
    // type; modelClass() gives the same description through a live object.
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    // The reply carries the item's number under "id" while the property is called newsId, so this
    // pair joins the two names. The other properties have the same name as their reply key and
    // need no entry. The map is static because the caller receives a pointer to it.
    const ModelKeyMap* dictionaryMap() const override
    {
        static const ModelKeyMap map { { "id", "newsId" } };
        return &map;
    }

    // Needs 64 bits: the reply's ids start at 8,000,000,000, above what a 32-bit integer holds.
    int64_t newsId = 0;
    std::string title, newsTitle, keyword, lead, content, gameCode, newsUrl, newsPicTitle, picUrl, author;
    int64_t property = 0;
    std::string bigPicUrl, bigPicTitle, kindName;
    // The reply sends orderts as a number but nts as numeric text, so filling these two takes both
    // a plain and a converting path.
    double orderts = 0, nts = 0;
    // contentPicList is a text that happens to contain a JSON array. It stays one string here and
    // is not read as a nested list.
    std::string contentPicList, contentVpicList, newsClass, newsChannel, iosUrl;
    int32_t topicId = 0;
    std::string topicName, uri;
    int32_t gameType = 0;
    int64_t isNewsSetTop = 0;
    std::string sid;
    int32_t commentCount = 0;
};

class FeedItemList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    // Names the model for the entries of the list, so the list class itself needs no properties.
    const ModelClass& elementClass() const override { return FeedItem::classInfo(); }
};

// Pairs each of the 29 property names with a member pointer, whose type tells the integer width,
// double or text wanted. A new field needs its member, an entry here and a key in feedReply(), or
// the benchmarks won't exercise it.
const ModelClass& FeedItem::classInfo()
{
    using P = ModelProperty;
    static const ModelClass& info = ModelClass::define<FeedItem, ModelBase>("BenchFeedItem", {
        P::make("newsId", &FeedItem::newsId), P::make("title", &FeedItem::title), P::make("newsTitle", &FeedItem::newsTitle),
        P::make("keyword", &FeedItem::keyword), P::make("lead", &FeedItem::lead), P::make("content", &FeedItem::content),
        P::make("gameCode", &FeedItem::gameCode), P::make("newsUrl", &FeedItem::newsUrl), P::make("newsPicTitle", &FeedItem::newsPicTitle),
        P::make("picUrl", &FeedItem::picUrl), P::make("author", &FeedItem::author), P::make("property", &FeedItem::property),
        P::make("bigPicUrl", &FeedItem::bigPicUrl), P::make("bigPicTitle", &FeedItem::bigPicTitle), P::make("kindName", &FeedItem::kindName),
        P::make("orderts", &FeedItem::orderts), P::make("nts", &FeedItem::nts), P::make("contentPicList", &FeedItem::contentPicList),
        P::make("contentVpicList", &FeedItem::contentVpicList), P::make("newsClass", &FeedItem::newsClass),
        P::make("newsChannel", &FeedItem::newsChannel), P::make("iosUrl", &FeedItem::iosUrl), P::make("topicId", &FeedItem::topicId),
        P::make("topicName", &FeedItem::topicName), P::make("uri", &FeedItem::uri), P::make("gameType", &FeedItem::gameType),
        P::make("isNewsSetTop", &FeedItem::isNewsSetTop), P::make("sid", &FeedItem::sid), P::make("commentCount", &FeedItem::commentCount),
    });
    return info;
}

const ModelClass& FeedItemList::classInfo()
{
    static const ModelClass& info = ModelClass::define<FeedItemList, ModelList>("BenchFeedItemList", {});
    return info;
}

constexpr int kItems = 10000;

// A feed reply as the content API sends it: numbers partly as numbers and
// partly as numeric texts, Chinese titles, addresses.
const std::string& feedReply()
{
    // Built on the first call and kept, so the benchmarks all read the very same text and the cost
    // of making it falls outside their loops.
    static const std::string text = [] {
        Array items;
        items.reserve(kItems);
        for (int index = 0; index < kItems; ++index) {
            std::string n = std::to_string(index);
            std::string path = "/news/2024/" + n;
            // Item 123, for example, gets id 8000000123, gameCode "1123", property 3, nts
            // "1700000123", topicId "26" (123 % 97) and commentCount 123. The largest nts,
            // 1700009999, still fits a 32-bit int.
            items.push_back(Value::dictionary({
                { "id", 8000000000LL + index },
                { "title", "新版本更新公告：玩家攻略与礼包活动 " + n },
                { "newsTitle", "游戏新闻 " + n },
                { "keyword", "攻略,礼包,版本" },
                { "lead", "本周手游新闻汇总，包括版本更新、礼包领取与赛事直播的最新消息。" },
                { "content", "" },
                { "gameCode", std::to_string(1000 + index % 500) },
                { "newsUrl", "https://cms.orvik.example" + path + ".html" },
                { "newsPicTitle", "图集 " + n },
                { "picUrl", "https://img.orvik.example/pic" + path + ".jpg" },
                { "author", "编辑部" },
                { "property", index % 4 },
                { "bigPicUrl", "https://img.orvik.example/big" + path + ".jpg" },
                { "bigPicTitle", "" },
                { "kindName", "新闻" },
                { "orderts", 1700000000.0 + index },
                { "nts", std::to_string(1700000000 + index) },
                { "contentPicList", "[\"https://img.orvik.example/a.jpg\",\"https://img.orvik.example/b.jpg\"]" },
                { "contentVpicList", "" },
                { "newsClass", "1" },
                { "newsChannel", "top" },
                { "iosUrl", "" },
                { "topicId", std::to_string(index % 97) },
                { "topicName", "热门话题" },
                { "uri", "news" + path },
                { "gameType", 1 },
                { "isNewsSetTop", 0 },
                { "sid", "s" + n },
                { "commentCount", index % 300 },
            }));
        }
        return JSON::write(Value::dictionary({ { "result", Value(std::move(items)) } })).value();
    }();
    return text;
}

// The baseline: text to Value with no models. Its distance from BM_ParseFeedIntoModels is what the
// models add. The parsed tree is freed at the end of each pass, so that is timed too.
void BM_ParseFeedIntoValue(benchmark::State& state)
{
    const std::string& text = feedReply();
    for (auto _ : state) {
        auto parsed = JSON::parse(text);
        benchmark::DoNotOptimize(parsed.value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Parses afresh in each pass and then maps the "result" array, so the figure covers the whole way
// from text to models.
void BM_ParseFeedIntoModels(benchmark::State& state)
{
    const std::string& text = feedReply();
    for (auto _ : state) {
        auto parsed = JSON::parse(text);
        auto list = ModelList::createWithArray<FeedItemList>(parsed.value["result"]);
        benchmark::DoNotOptimize(list);
    }
    // Counts the same text bytes as the baseline, which keeps the two throughput figures
    // comparable.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The mapping alone, from a reply parsed once.
void BM_MapParsedFeedToModels(benchmark::State& state)
{
    // Parsed before the loop and const, so each pass maps the same unchanged tree; only building
    // and freeing the list is timed.
    const Value parsed = JSON::parse(feedReply()).value;
    for (auto _ : state) {
        auto list = ModelList::createWithArray<FeedItemList>(parsed["result"]);
        benchmark::DoNotOptimize(list);
    }
}

} // namespace

BENCHMARK(BM_ParseFeedIntoValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFeedIntoModels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapParsedFeedToModels)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
