#include "devportal/PortalShowcase.h"

#include "devportal/DevPortal.h"
#include "devportal/PortalUserState.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URLEncoding.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

constexpr long kFirstGameId = 5001;
constexpr long kFirstNewsId = 9001;
constexpr size_t kNewsCount = 40;
// The message centre's messages, each telling of one of the first news.
constexpr size_t kMessageCount = 15;
constexpr long kFirstPictureGroupId = 3101;
constexpr size_t kPictureGroupCount = 20;
constexpr long kFirstVideoId = 8001;
constexpr size_t kVideoCount = 12;
constexpr long kFirstGiftId = 76001;
constexpr size_t kGiftCount = 20;
constexpr size_t kGamePageSize = 15;
constexpr size_t kBrokenIconGame = 13;
constexpr long long kHourMillis = 3600000LL;
constexpr long long kDaySeconds = 86400;

const std::array<const char*, 30> kGameNames = {
    "剑影江湖", "星海远航", "幻城物语", "龙渊秘录", "山河画卷", "云梦仙踪", "机甲黎明", "萌宠小镇", "疾风车手", "三国列阵",
    "海岛物语", "魔塔勇者", "雪原猎人", "星际矿工", "水墨棋局", "喵喵消消乐", "铁骑征途", "天空守卫", "深海探险队", "古城谜案",
    "像素农场", "灵狐传", "战舰黎明", "魔法学徒", "沙漠驼铃", "节奏方块", "武林新秀", "琴韵江南", "末日方舟", "竹林小馆"
};

const std::array<const char*, 8> kCategories = { "角色扮演", "动作冒险", "休闲益智", "策略塔防", "赛车竞速", "模拟经营", "飞行射击", "音乐节奏" };

const std::array<const char*, 8> kNewsTemplates = {
    "《%s》新版本今日上线，全新玩法抢先看",
    "《%s》开发者访谈：我们想做一款慢下来的游戏",
    "《%s》十二月活动汇总，登录就送限定外观",
    "《%s》新手入门：前十级最该做的五件事",
    "《%s》职业平衡调整说明",
    "《%s》周末双倍经验开启，别错过",
    "《%s》玩家同人画作精选",
    "《%s》跨服联赛报名开始",
};

const std::array<const char*, 6> kParagraphs = {
    "本次更新的重点是新地图“落霞谷”，玩家在三十级之后即可前往探索。地图中藏有十二处隐藏宝箱，开启后可以获得限定称号。",
    "制作组表示，新版本对战斗节奏做了细致的调整：技能的前摇缩短了约两成，连招的手感更加顺滑，新手也能很快上手。",
    "活动期间每日登录可领取体力补给，累计登录七天还将获得一套冬季主题外观。活动截止到本月三十一日。",
    "社区里已经有不少玩家分享了自己的通关心得，其中“先升级装备再挑战首领”的思路得到了最多的认同。",
    "从测试服的反馈来看，新职业的输出能力稍强，正式上线时会略作下调，制作组承诺会持续关注平衡性。",
    "如果你在游戏中遇到问题，可以在设置页面中找到“客服中心”，提交问题后一般会在一个工作日内得到回复。",
};

const std::array<const char*, 12> kNicknames = {
    "风行者", "夜半听雨", "阿木木", "小鹿乱撞", "一只咸鱼", "南山南", "橘子汽水", "北极星", "晴天娃娃", "老猫", "山间清风", "糖醋排骨"
};

const std::array<const char*, 8> kComments = {
    "这个版本的平衡性调整得不错，期待下次更新。",
    "画面真的很用心，每张地图都能截图当壁纸。",
    "新手引导有点长，希望能加个跳过按钮。",
    "活动奖励很良心，已经领到外观了。",
    "组队副本的匹配速度比以前快多了。",
    "有没有一起玩的？我在二区。",
    "剧情比想象的好，尤其是第三章。",
    "希望能多出一些休闲玩法。",
};

const std::array<const char*, 6> kPictureGroupTitles = {
    "当你的队友开始挂机", "那些年我们追过的首领", "游戏里最难的关卡", "截图党的日常", "玩家自制表情包", "冬日里的游戏风景"
};

// The content is dated from when the stand-in started, so that its news,
// comments and messages are as fresh as a running portal's: the newest news
// came a quarter of an hour before, on a whole minute, and stays that for
// every request of the run.
long long newestMillis()
{
    static const long long newest = [] {
        long long now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        return now / 60000 * 60000 - 15 * 60000;
    }();
    return newest;
}

// Seconds since 1970, `days` from the newest news (negative: before it).
long secondsFromNewest(double days)
{
    return static_cast<long>(newestMillis() / 1000 + static_cast<long long>(days * kDaySeconds));
}

std::string localTimeText(long long millis, const char* format = "%Y-%m-%d %H:%M:%S")
{
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm local {};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// The full content moves the dates of the fixture replies it answers with
// by as much as lies between the moment they were written as at and its
// newest news, so that the dates keep their order and their distance from
// each other and from now: a stage that began that day began today, a
// video of two days before is two days old. This is that much for a moment
// of local time.
long long dateShiftFrom(int year, int month, int day, int hour)
{
    std::tm written {};
    written.tm_year = year - 1900;
    written.tm_mon = month - 1;
    written.tm_mday = day;
    written.tm_hour = hour;
    written.tm_isdst = -1;
    return newestMillis() - static_cast<long long>(std::mktime(&written)) * 1000;
}

// Most fixtures were written as on the morning of 1 June 2015, the day of
// their newest dates.
long long fixtureDateShiftMillis()
{
    static const long long shift = dateShiftFrom(2015, 6, 1, 10);
    return shift;
}

// A date or time text as the fixtures write them ("2015-06-01",
// "2015-06-01 10:00:00") moved by `shift`, in its own form; nothing for
// other texts.
std::optional<std::string> dateTextFromNow(const std::string& text, long long shift)
{
    for (const char* format : { "%Y-%m-%d %H:%M:%S", "%Y-%m-%d" }) {
        std::tm local {};
        const char* end = text.size() == 10 || text.size() == 19 ? strptime(text.c_str(), format, &local) : nullptr;
        if (!end || *end)
            continue;
        local.tm_isdst = -1;
        return localTimeText(static_cast<long long>(std::mktime(&local)) * 1000 + shift, format);
    }
    return std::nullopt;
}

// The fixtures' times as numbers lie between May 2014 and July 2017, in
// seconds or in milliseconds since 1970; their ids and counts are far
// smaller.
constexpr long long kFixtureEraStart = 1400000000;
constexpr long long kFixtureEraEnd = 1500000000;

// A time of the fixtures as a number of seconds or milliseconds moved by
// `shift`; nothing for other numbers.
std::optional<long long> timeFromNow(long long number, long long shift)
{
    if (number >= kFixtureEraStart && number < kFixtureEraEnd)
        return number + shift / 1000;
    if (number >= kFixtureEraStart * 1000 && number < kFixtureEraEnd * 1000)
        return number + shift;
    return std::nullopt;
}

bool isDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The number in a path after `before` (".../live/<id>/list" after "live").
long numberAfter(const std::string& path, const std::string& before)
{
    auto segments = TextUtil::componentsSeparatedByString(path, "/");
    auto found = std::find(segments.begin(), segments.end(), before);
    return found != segments.end() && found + 1 != segments.end() ? Value(*(found + 1)).longValue() : -1;
}

// A page of `items` (the newest first) older than `cursor` by their
// `stamp` (0 for the newest), of the "size" asked, counting the older
// items: a list paged by the time of its last item shown differs from page
// to page and ends.
Value pageOlderThan(const Value& items, const char* stamp, long long cursor, const std::string& sizeAsked)
{
    size_t size = static_cast<size_t>(std::clamp(sizeAsked.empty() ? 20L : Value(sizeAsked).longValue(), 1L, 50L));
    Value content = Value::array();
    size_t older = 0;
    for (const auto& item : items.asArray()) {
        if (cursor > 0 && item[stamp].longLongValue() >= cursor)
            continue;
        if (++older <= size)
            content.append(item);
    }
    return Value::dictionary({ { "result", Value::dictionary({ { "rowCount", static_cast<long>(older) }, { "more", older > size ? 1 : 0 },
        { "content", content } }) } });
}

// `value` with every date of the fixtures moved by `shift` (that of the
// fixtures' day unless told: see fixtureDateShiftMillis), each in its own
// form: a date text, a number, or a number written as text.
Value datedFromNow(const Value& value, long long shift = fixtureDateShiftMillis())
{
    if (value.isString()) {
        const std::string& text = value.asString();
        auto moved = isDigits(text) ? timeFromNow(Value(text).longLongValue(), shift) : std::nullopt;
        if (moved)
            return Value(std::to_string(*moved));
        auto movedText = dateTextFromNow(text, shift);
        return movedText ? Value(*movedText) : value;
    }
    if (value.isNumber() && !value.isBool()) {
        auto moved = timeFromNow(value.longLongValue(), shift);
        return moved ? Value(*moved) : value;
    }
    if (value.isArray()) {
        Value list = Value::array();
        for (const auto& item : value.asArray())
            list.append(datedFromNow(item, shift));
        return list;
    }
    if (!value.isDictionary())
        return value;
    Value copy;
    for (const auto& [key, item] : value.asDictionary())
        copy.set(key, datedFromNow(item, shift));
    return copy;
}

std::string formatted(const char* pattern, const std::string& value)
{
    std::string text = pattern;
    auto at = text.find("%s");
    return at == std::string::npos ? text : text.replace(at, 2, value);
}

std::string jsonText(const Value& value)
{
    return JSON::write(value).value_or("{}");
}

// The eleventh news has a title too long for one line, as some do.
constexpr size_t kLongTitleNews = 10;

std::string newsTitleOf(size_t index)
{
    std::string title = formatted(kNewsTemplates[index % kNewsTemplates.size()], kGameNames[(index * 7) % kGameNames.size()]);
    if (index == kLongTitleNews)
        title += "：从新地图、新职业到跨服联赛，制作组在长达两个小时的直播中一口气公布了冬季版本的全部内容";
    return title;
}

std::string storeUrlOf(const PortalShowcase::Game& game)
{
    return "https://apps.apple.example/app/id" + std::to_string(game.id);
}

// Gifts go to the games in list order, one each, as far as they reach.
bool hasGifts(size_t gameIndex)
{
    return gameIndex < kGiftCount;
}

// A game's icon: its first character on its own colour.
std::string gameIcon(const std::string& name)
{
    return PortalShowcase::artwork("icon", 120, 120, name, "png");
}

// The fields every mobile-game list of the game service shares.
Value gameListItem(const PortalShowcase::Game& game, size_t index)
{
    Value item;
    item.set("gameId", game.id);
    item.set("gameName", game.name);
    // One game's icon is on a picture address that fails, as some do.
    item.set("pic", index == kBrokenIconGame ? std::string("{{portal}}/pictures/missing.png") : gameIcon(game.name));
    item.set("gameSize", game.size);
    item.set("categoryName", game.category);
    item.set("gameType", game.category);
    item.set("commentScore", game.score / 10);
    item.set("commentCount", 120 + static_cast<long>(index) * 17);
    item.set("downloadCount", game.downloads);
    item.set("weekDownCount", static_cast<long>(index % 5) + 1);
    // The values the rank lists show beside each game, falling down the
    // list as the ranks do.
    item.set("gameHot", 9860 - static_cast<long>(index) * 157);
    item.set("expect", 8800 - static_cast<long>(index) * 133);
    item.set("gameScore", game.score);
    // The gift mark goes with the gifts the game has.
    item.set("isBindGift", hasGifts(index) ? 1 : 0);
    item.set("isBindLive", index % 4 == 0 ? 1 : 0);
    item.set("isBindRecommend", index % 5 == 0 ? 1 : 0);
    item.set("packageUrl", storeUrlOf(game));
    item.set("iTunesUrl", storeUrlOf(game));
    bool paid = index % 9 == 4;
    item.set("chargeMode", paid ? 3 : 0);
    item.set("chargeModeName", paid ? "付费" : "免费");
    item.set("chargeKind", paid ? "6" : "");
    item.set("price", paid ? "6" : "");
    item.set("introduce", game.name + "：" + game.category + "新作，轻松上手，越玩越有味道。");
    item.set("gameIntro", game.name + "：" + game.category + "新作。");
    item.set("appPic", PortalShowcase::artwork("scene", 640, 360, game.name));
    item.set("posterImg", PortalShowcase::artwork("scene", 640, 360, game.name));
    item.set("isExistGift", hasGifts(index) ? 1 : 0);
    return item;
}

Value gameServiceReply(Value data)
{
    return Value::dictionary({ { "errno", 0 }, { "message", "" }, { "data", std::move(data) } });
}

Value gameList(size_t from, size_t count)
{
    Value list = Value::array();
    const auto& games = PortalShowcase::games();
    for (size_t index = from; index < from + count && index < games.size(); ++index)
        list.append(gameListItem(games[index], index));
    return list;
}

// The recommended apps (the front page's and the my page's): the first
// games, each with the store page the store stand-in answers for, its game
// code and its kind (1, a mobile game) after the address as the portal
// writes them.
Value recommendedApps()
{
    constexpr size_t kRecommendedApps = 6;
    Value list = Value::array();
    const auto& games = PortalShowcase::games();
    for (size_t index = 0; index < kRecommendedApps && index < games.size(); ++index) {
        const auto& game = games[index];
        list.append(Value::dictionary({ { "id", static_cast<long>(index + 1) }, { "name", game.name },
            { "pic", PortalShowcase::artwork("cover", 560, 314, game.name) },
            { "url", storeUrlOf(game) + "?id=" + std::to_string(game.id) + "&type=1" }, { "info", game.category }, { "ts", newestMillis() } }));
    }
    return Value::dictionary({ { "result", list } });
}

Value pagedGameList(size_t page, size_t pageCount, Value list)
{
    return gameServiceReply(Value::dictionary({
        { "pageInfo", Value::dictionary({ { "page", static_cast<long>(page) }, { "pageCount", static_cast<long>(pageCount) } }) },
        { "list", std::move(list) } }));
}

// Live rooms: one for every fourth game (those bound to live rooms), and a
// second room of the first game whose show has ended, as some rooms a list
// still names have. A room's live-site id is its id.
constexpr long kFirstLiveId = 401;
constexpr size_t kLiveGameStep = 4;
constexpr size_t kLiveRoomCount = 9;
constexpr size_t kEndedRoom = 8;

size_t gameIndexOfRoom(size_t room)
{
    return room == kEndedRoom ? 0 : room * kLiveGameStep;
}

Value liveRoom(size_t index)
{
    const auto& game = PortalShowcase::games()[gameIndexOfRoom(index)];
    long id = kFirstLiveId + static_cast<long>(index);
    std::string roomId = std::to_string(id);
    std::string title = game.name + (index == kEndedRoom ? " 深夜档" : " 直播间");
    // A still of the stream, without the title the lists lay over it.
    std::string picture = PortalShowcase::artwork("cover", 320, 180, title);
    bool ended = index == kEndedRoom;
    return Value::dictionary({ { "id", id }, { "liveId", id }, { "liveRoomId", roomId }, { "liveTitle", title }, { "normalImg", picture }, { "liveImg", picture },
        { "nickname", kNicknames[index % kNicknames.size()] }, { "viewSum", ended ? 0 : 2100 + id * 13 }, { "gameName", game.name }, { "gameId", game.id },
        { "gameType", 1 }, { "gameCode", game.id }, { "liveType", static_cast<long>(index % 2) }, { "masterId", "master" + roomId },
        { "liveUrl", std::string("{{portal}}/media/live/") + (ended ? "ended" : "live") + ".m3u8?room=" + roomId }, { "liveStatus", ended ? 0 : 1 } });
}

// The rooms of the game `gameId` ("0": every room), in list order.
Value liveRoomsOf(long gameId)
{
    Value rooms = Value::array();
    for (size_t index = 0; index < kLiveRoomCount; ++index) {
        Value room = liveRoom(index);
        if (gameId == 0 || room["gameCode"].longValue() == gameId)
            rooms.append(std::move(room));
    }
    return rooms;
}

std::string reviewTitleOf(const PortalShowcase::Game& game)
{
    return game.name + "评测：" + game.category + "的新尝试";
}

Value gameDetail(const PortalShowcase::Game& game, size_t index)
{
    Value detail = gameListItem(game, index);
    detail.set("scoreLevel", game.score);
    detail.set("gameScore", game.score / 10.0);
    detail.set("developerCompany", std::string(kGameNames[(index + 11) % kGameNames.size()]).substr(0, 6) + "工作室");
    detail.set("typeId", static_cast<long>(index % kCategories.size()) + 1);
    detail.set("introduce", game.name + "是一款" + game.category + "游戏。" + kParagraphs[index % kParagraphs.size()] + kParagraphs[(index + 1) % kParagraphs.size()]);
    detail.set("storeUrl", storeUrlOf(game));
    detail.set("packageName", "com.example.game" + std::to_string(game.id));
    Value shots = Value::array();
    for (int shot = 1; shot <= 4; ++shot)
        shots.append(PortalShowcase::artwork("scene", 360, 640, game.name + " 截图" + std::to_string(shot)));
    detail.set("screenShots", shots);
    detail.set("shareLink", "http://www.orvik.example/game/" + std::to_string(game.id) + ".html");
    detail.set("evaluationTitle", reviewTitleOf(game));
    detail.set("version", "1." + std::to_string(index % 7) + "." + std::to_string(index % 3));
    detail.set("subscribeCount", 300 + static_cast<long>(index) * 41);
    detail.set("commentId", "");
    detail.set("strategyCode", 301);
    Value gifts = Value::array();
    for (long gift : PortalShowcase::giftIds()) {
        if ((gift - kFirstGiftId) % static_cast<long>(kGameNames.size()) == static_cast<long>(index))
            gifts.append(Value::dictionary({ { "giftId", gift } }));
    }
    detail.set("giftDispatching", gifts);
    // Every fourth game has no videos.
    Value videos = Value::array();
    for (size_t video = 0; video < (index % 4 == 3 ? 0 : 2); ++video) {
        std::string title = game.name + (video == 0 ? "新手攻略" : "首领打法详解");
        videos.append(Value::dictionary({ { "id", kFirstVideoId + static_cast<long>((index + video) % kVideoCount) }, { "title", title },
            { "picUrl", PortalShowcase::artwork("scene", 320, 180, title) } }));
    }
    detail.set("videos", videos);
    detail.set("liveVideos", liveRoomsOf(game.id));
    detail.set("testList", Value::array({ Value::dictionary({ { "testTime", std::to_string(secondsFromNewest(-2)) }, { "testStatusName", "公测" }, { "testIschk", "0" } }) }));
    detail.set("serverList", Value::array({
        Value::dictionary({ { "serverName", "一区 晨曦" }, { "serverTime", std::to_string(secondsFromNewest(-1)) }, { "serverStatus", 2 }, { "serverStatusName", "火爆" } }),
        Value::dictionary({ { "serverName", "二区 暮光" }, { "serverTime", std::to_string(secondsFromNewest(1)) }, { "serverStatus", 1 }, { "serverStatusName", "新服" } }) }));
    return gameServiceReply(detail);
}

// Gifts cycle through the states a person meets: open to grab, grabbed
// out with codes to pick up, not started yet, ended, and gone entirely.
Value giftItem(size_t index)
{
    const auto& games = PortalShowcase::games();
    const auto& game = games[index % games.size()];
    static const std::array<const char*, 5> kinds = { "新手礼包", "节日礼包", "独家礼包", "公测礼包", "回归礼包" };
    std::string name = game.name + kinds[index % kinds.size()];
    int state = static_cast<int>(index % 5);
    Value gift;
    gift.set("giftId", kFirstGiftId + static_cast<long>(index));
    gift.set("giftName", name);
    gift.set("giftImg", gameIcon(game.name));
    gift.set("gameCode", game.id);
    gift.set("gameName", game.name);
    gift.set("operatorId", 11);
    gift.set("operators", std::string(game.name) + "运营团队");
    gift.set("sendTime", secondsFromNewest(-10));
    gift.set("startTime", secondsFromNewest(state == 2 ? 30 : state == 3 ? -60 : -10));
    gift.set("endTime", secondsFromNewest(state == 3 ? -30 : 60));
    gift.set("rate", 1 + static_cast<long>(index % 3));
    gift.set("captcha", index % 4 == 1 ? 1 : 0);
    gift.set("giftTag", 5);
    gift.set("typeId", 1 + static_cast<long>(index % 2));
    gift.set("osType", 2);
    gift.set("terminalType", 1);
    gift.set("qiangResidue", state == 0 ? 500 - static_cast<long>(index) * 20 : 0);
    gift.set("qiangStockAll", 500);
    gift.set("gameType", 2);
    gift.set("giftContent", "<p>金币x" + std::to_string(1000 + index * 100) + "，体力药水x5，" + kinds[index % kinds.size()] + "专属头像框</p>");
    gift.set("useRule", "<p>进入游戏后点击头像，选择“设置-兑换码”，输入礼包码即可领取。</p>");
    gift.set("taoStockAll", state == 1 ? 80 : 0);
    gift.set("iosUrl", storeUrlOf(game));
    gift.set("qiangShow", 1);
    gift.set("taoShow", state == 1 ? 1 : 0);
    gift.set("taoStartTime", state == 1 ? secondsFromNewest(-10) : 0);
    gift.set("taoEndTime", state == 1 ? secondsFromNewest(60) : 0);
    gift.set("strategyId", 301);
    gift.set("subscribeCount", 800 + static_cast<long>(index) * 37);
    return gift;
}

// A gift as the site answers it now: the codes people grabbed are no
// longer left.
Value giftNow(const PortalUserState& users, size_t index)
{
    Value gift = giftItem(index);
    long left = gift["qiangResidue"].longValue() - users.codesClaimed(gift["giftId"].longValue(), "qiang");
    gift.set("qiangResidue", std::max(0L, left));
    return gift;
}

// A news row's small picture: a still without a drawn title, as the row
// writes the title beside it.
std::string newsThumbnail(const std::string& title)
{
    return PortalShowcase::artwork("cover", 240, 180, title);
}

Value newsItem(size_t index)
{
    long id = kFirstNewsId + static_cast<long>(index);
    std::string title = newsTitleOf(index);
    Value news;
    news.set("id", id);
    news.set("newsClass", "1");
    news.set("newsChannel", "10009");
    news.set("title", title);
    long long sent = newestMillis() - static_cast<long long>(index) * kHourMillis;
    news.set("orderts", sent);
    news.set("uri", "/ops/news/");
    news.set("addTime", localTimeText(sent, "%Y-%m-%d"));
    if (index % 6 == 2) {
        Value pictures = Value::array();
        for (int picture = 1; picture <= 3; ++picture)
            pictures.append(newsThumbnail(title + " " + std::to_string(picture)));
        news.set("contentPicList", pictures);
    } else {
        news.set("picUrl", newsThumbnail(title));
    }
    return news;
}

// An ad among the news, as the feed places it at its position.
Value newsAd(size_t index)
{
    const auto& game = PortalShowcase::games()[index % PortalShowcase::games().size()];
    std::string title = game.name + " 冬季盛典";
    Value ad = Value::dictionary({ { "id", 5100 + static_cast<long>(index) }, { "actionType", 1 }, { "picUrl", PortalShowcase::artwork("banner", 640, 250, title) },
        { "adName", title }, { "iosUrl", storeUrlOf(game) } });
    return Value::dictionary({ { "id", 7900 + static_cast<long>(index) }, { "newsClass", "1" }, { "newsChannel", "10009" }, { "title", "推广" },
        { "orderts", newestMillis() - static_cast<long long>(index) * kHourMillis }, { "uri", "/ops/news/" }, { "adList", Value::array({ ad }) } });
}

Value todaysNews()
{
    Value result = Value::array();
    for (size_t index = 0; index < kNewsCount; ++index) {
        // An ad at every tenth place, from the fifth on.
        if (index % 10 == 4)
            result.append(newsAd(index));
        result.append(newsItem(index));
    }
    return Value::dictionary({ { "appRecTs", newestMillis() }, { "appRecRemind", 1 }, { "result", result } });
}

std::string articleHtml(long id, const std::string& title)
{
    size_t seed = static_cast<size_t>(id);
    std::string html = "<p>" + title + "。" + kParagraphs[seed % kParagraphs.size()] + "</p>";
    html += "<p><img src=\"" + PortalShowcase::artwork("scene", 600, 400, title) + "\" width=\"600\" height=\"400\" /></p>";
    html += "<p>" + std::string(kParagraphs[(seed + 1) % kParagraphs.size()]) + "</p>";
    html += "<p>" + std::string(kParagraphs[(seed + 2) % kParagraphs.size()]) + "</p>";
    std::string tall = title + " 角色立绘";
    html += "<p><a href=\"" + PortalShowcase::artwork("scene", 400, 600, tall) + "\"><img src=\"" + PortalShowcase::artwork("scene", 400, 600, tall) + "\" /></a></p>";
    html += "<p>" + std::string(kParagraphs[(seed + 3) % kParagraphs.size()]) + "</p>";
    html += "<p><a id=\"1,2\" href=\"{{portal}}/media/video/clip-1.m3u8\"><img src=\"" + PortalShowcase::artwork("scene", 600, 338, "视频：" + title) + "\" /></a></p>";
    html += "<p>更多内容请关注官方公告。</p>";
    return html;
}

Value article(long id, const std::string& title)
{
    Value result;
    result.set("id", std::to_string(id));
    result.set("title", title);
    result.set("newsTitle", title);
    result.set("content", articleHtml(id, title));
    result.set("author", std::string("编辑：") + kNicknames[static_cast<size_t>(id) % kNicknames.size()]);
    result.set("addTime", std::to_string(newestMillis()));
    result.set("newsClass", "3");
    result.set("newsChannel", "10");
    result.set("newsUrl", "http://www.orvik.example/news/" + std::to_string(id) + ".html");
    result.set("bigPicUrl", PortalShowcase::artwork("banner", 640, 250, title));
    result.set("gameCode", std::to_string(PortalShowcase::games()[static_cast<size_t>(id) % PortalShowcase::games().size()].id));
    result.set("gameType", 1);
    result.set("keyword", "手游,新闻");
    result.set("lead", title);
    return Value::dictionary({ { "result", result } });
}

// A news column's own items: ids from 20000 + column * 100, twenty-five
// in all, the newest first, so that its pages differ and its third ends
// it.
constexpr long kFirstColumnNewsId = 20000;
constexpr size_t kColumnNewsCount = 25;

std::string columnNewsTitleOf(long column, size_t index)
{
    return newsTitleOf(static_cast<size_t>(column) * 3 + index) + (column % 2 ? "" : "（专题）");
}

Value columnNewsPage(long column, long page, long size)
{
    Value content = Value::array();
    for (size_t index = static_cast<size_t>((page - 1) * size); index < kColumnNewsCount && content.size() < static_cast<size_t>(size); ++index) {
        std::string title = columnNewsTitleOf(column, index);
        long long orderts = newestMillis() - static_cast<long long>(column % 7 + static_cast<long>(index) * 3) * kHourMillis;
        content.append(Value::dictionary({ { "id", kFirstColumnNewsId + column * 100 + static_cast<long>(index) }, { "title", title },
            { "newsTitle", title }, { "orderts", orderts }, { "addTime", localTimeText(orderts) }, { "newsClass", "3" }, { "newsChannel", "10" },
            { "gameType", 1 }, { "property", 3 }, { "picUrl", newsThumbnail(title) }, { "topicId", 0 }, { "uri", "/ops/news/" } }));
    }
    bool more = static_cast<size_t>(page * size) < kColumnNewsCount;
    return Value::dictionary({ { "result", Value::dictionary({ { "rowCount", static_cast<long>(kColumnNewsCount) }, { "more", more ? 1 : 0 }, { "content", content } }) } });
}

// The column and place of a column news id; nothing for other ids.
std::optional<std::pair<long, size_t>> columnNewsOf(long id)
{
    long offset = id - kFirstColumnNewsId;
    if (offset < 0 || offset % 100 >= static_cast<long>(kColumnNewsCount))
        return std::nullopt;
    return std::pair { offset / 100, static_cast<size_t>(offset % 100) };
}

// The PC games of the fixture's lists, by their code: the records of the
// lists that name them.
using PCGames = std::map<std::string, Value>;

// A PC game's own news: six, numbered from the game's code apart from the
// columns' news (their places in a hundred are past a column's).
constexpr long kFirstPCGameNewsId = 500050;
constexpr size_t kPCGameNewsCount = 6;

long pcGameNewsId(long code, size_t index)
{
    return kFirstPCGameNewsId + code * 100 + static_cast<long>(index);
}

std::string pcGameNewsTitleOf(const Value& game, size_t index)
{
    return formatted(kNewsTemplates[(index + static_cast<size_t>(game["gameCode"].longValue())) % kNewsTemplates.size()], game["gameName"].stringValue());
}

// One news of a game's own list; `uri` says which of the content API's
// paths opens it.
Value gameNewsEntry(long id, const std::string& title, long long sent, long gameType, bool withPicture, const std::string& uri)
{
    return Value::dictionary({ { "id", id }, { "title", title }, { "newsTitle", title }, { "orderts", sent }, { "addTime", localTimeText(sent) },
        { "newsClass", "3" }, { "newsChannel", "10" }, { "gameType", gameType }, { "property", 0 },
        { "picUrl", withPicture ? newsThumbnail(title) : std::string() }, { "bigPicUrl", "" }, { "topicId", 0 }, { "uri", uri } });
}

// The news of the PC game, the newest first, as its detail and its news
// list give them.
Value pcGameNews(const Value& game, const std::string& uri)
{
    Value list = Value::array();
    long code = game["gameCode"].longValue();
    for (size_t index = 0; index < kPCGameNewsCount; ++index) {
        long long sent = newestMillis() - static_cast<long long>(code % 5 + static_cast<long>(index) * 9) * kHourMillis;
        list.append(gameNewsEntry(pcGameNewsId(code, index), pcGameNewsTitleOf(game, index), sent, 2, index % 2 == 0, uri));
    }
    return list;
}

// A mobile game's review, which its detail names, is an article of its
// own: one id a game, from 300000 by the game's place.
constexpr long kFirstGameReviewId = 300000;

// A mobile game's news, as its review page lists them: its review, then
// the front page's news about it, the newest first.
Value mobileGameNews(size_t gameIndex)
{
    const auto& game = PortalShowcase::games()[gameIndex];
    Value list = Value::array();
    list.append(gameNewsEntry(kFirstGameReviewId + static_cast<long>(gameIndex), reviewTitleOf(game), newestMillis(), 1, true, "/cont/popgame/news/"));
    for (size_t index = 0; index < kNewsCount; ++index) {
        std::string title = newsTitleOf(index);
        if (title.find(game.name) == std::string::npos)
            continue;
        long long sent = newestMillis() - static_cast<long long>(index) * kHourMillis;
        list.append(gameNewsEntry(kFirstNewsId + static_cast<long>(index), title, sent, 1, true, "/cont/popgame/news/"));
    }
    return list;
}

// The place of the mobile game of `code` in the content; nothing for a
// code it does not hold.
std::optional<size_t> mobileGameIndexOf(long code)
{
    const auto& games = PortalShowcase::games();
    for (size_t index = 0; index < games.size(); ++index) {
        if (games[index].id == code)
            return index;
    }
    return std::nullopt;
}

// The article of a news of the front page, of a column, of a PC game or
// of a mobile game's review; nothing for other ids.
std::optional<Value> articleFor(long id, const PCGames& pcGames)
{
    if (id >= kFirstNewsId && id < kFirstNewsId + static_cast<long>(kNewsCount))
        return article(id, newsTitleOf(static_cast<size_t>(id - kFirstNewsId)));
    if (id >= kFirstGameReviewId && id < kFirstGameReviewId + static_cast<long>(PortalShowcase::games().size()))
        return article(id, reviewTitleOf(PortalShowcase::games()[static_cast<size_t>(id - kFirstGameReviewId)]));
    if (auto place = columnNewsOf(id))
        return article(id, columnNewsTitleOf(place->first, place->second));
    long offset = id - kFirstPCGameNewsId;
    auto game = offset >= 0 ? pcGames.find(std::to_string(offset / 100)) : pcGames.end();
    if (game != pcGames.end() && offset % 100 < static_cast<long>(kPCGameNewsCount))
        return article(id, pcGameNewsTitleOf(game->second, static_cast<size_t>(offset % 100)));
    return std::nullopt;
}

Value titleContent()
{
    Value news = Value::array();
    for (size_t index = 0; index < 3; ++index) {
        std::string title = newsTitleOf(index + 20);
        news.append(Value::dictionary({ { "id", kFirstNewsId + static_cast<long>(index) + 20 }, { "newsClass", "1" }, { "newsChannel", "10009" }, { "title", title },
            { "newsTitle", title }, { "contentPicList", PortalShowcase::artwork("banner", 640, 250, title) }, { "uri", "/ops/news/" } }));
    }
    const auto& game = PortalShowcase::games()[0];
    return Value::dictionary({ { "result", Value::dictionary({
        { "appRecTs", newestMillis() }, { "appRecRemind", 1 }, { "news", news },
        { "live", Value::array({ liveRoom(0) }) },
        { "video", Value::array({ Value::dictionary({ { "id", kFirstVideoId }, { "title", game.name + "新手教学" } }) }) },
        { "jiongtu", Value::array({ Value::dictionary({ { "ID", kFirstPictureGroupId }, { "Title", "今日囧图" } }) }) },
        { "titleAppRec", Value::array({ Value::dictionary({ { "id", game.id }, { "name", game.name }, { "pic", gameIcon(game.name) },
                                            { "url", storeUrlOf(game) }, { "ts", newestMillis() } }) }) } }) } });
}

Value cmsAd(const std::string& key, long id, const std::string& title, const std::string& picture, const std::string& url, int actionType)
{
    return Value::dictionary({ { "key", key }, { "startTime", secondsFromNewest(-10) * 1000LL }, { "endTime", secondsFromNewest(60) * 1000LL },
        { "data", Value::array({ Value::dictionary({ { "id", id }, { "actionType", actionType }, { "picUrl", picture }, { "adName", title }, { "adWord", title }, { "iosUrl", url } }) }) } });
}

Value cmsAds()
{
    Value ads = Value::array();
    static const std::array<const char*, 4> focus = { "头条:轮播图:home_focus_AD_0001", "头条:轮播图:home_focus_AD_0002", "头条:轮播图:home_focus_AD_0003", "头条:轮播图:home_focus_AD_0004" };
    for (size_t index = 0; index < focus.size(); ++index) {
        const auto& game = PortalShowcase::games()[index * 3];
        std::string title = "《" + game.name + "》" + (index % 2 ? "全平台公测" : "冬季版本上线");
        ads.append(cmsAd(focus[index], 300 + static_cast<long>(index), title, PortalShowcase::artwork("banner", 750, 290, title), "app.orvik://gl/game?gamecode=" + std::to_string(game.id) + "&gametype=1", 4));
    }
    const auto& pick = PortalShowcase::games()[4];
    std::string title = "每日推荐：" + pick.name;
    ads.append(cmsAd("头条:每日推荐:home_banner_AD_0009", 309, title, PortalShowcase::artwork("banner", 640, 250, title), storeUrlOf(pick), 2));
    return Value::dictionary({ { "ad", ads } });
}

Value hyAd(const std::string& name, long id, const std::string& title, const std::string& picture, const std::string& url)
{
    return Value::dictionary({ { "chan", Value::dictionary({ { "name", name }, { "tfid", id },
        { "sc", "{{portal}}/ad/track/show?c=" + std::to_string(id) }, { "cc", "{{portal}}/ad/track/click?c=" + std::to_string(id) },
        { "custom", Value::dictionary({ { "ad_type", "pic" }, { "ad_url", picture }, { "ad_title", title }, { "ad_duration", "3" }, { "redirect_type", "2" }, { "redirect_url", url } }) } }) } });
}

Value adGroup()
{
    std::string focus = "冬日暖阳 新游嘉年华";
    std::string startup = "新游嘉年华 开幕";
    return Value::dictionary({ { "root", Value::array({
        hyAd("头条|轮播图|home_focus_AD_0001", 1201, focus, PortalShowcase::artwork("banner", 750, 290, focus), "{{portal}}/web/tg/huodong/hd13001.html"),
        hyAd("开机|全屏|home_full_AD_0009", 1301, startup, PortalShowcase::artwork("banner", 640, 960, startup), "{{portal}}/web/tg/huodong/hd13001.html") }) } });
}

Value entry(const std::string& name, const std::string& key, const std::string& host)
{
    return Value::dictionary({ { "name", name }, { "image", PortalShowcase::artwork("icon", 80, 80, name, "png") }, { "url", "app.orvik://gl/" + host }, { "key", key } });
}

// The system properties of the fixture, with the front page's entries
// filled (eight entries, each with its picture) and every part of a
// released build turned on.
std::optional<std::string> sysProperty(const std::string& fixturesDirectory)
{
    auto text = FileSystem::readTextFile(fixturesDirectory + "/bodies/content/sys-property.json");
    if (!text)
        return std::nullopt;
    Value entries = Value::array({ entry("新闻", "xinwen", "newsentry"), entry("视频", "shipin", "videoentry"), entry("排行", "paihang", "rankentry"),
        entry("开测", "kaice", "gametestentry"), entry("囧图", "jiongtu", "jiongentry"), entry("礼包", "libao", "giftentry"),
        entry("游戏库", "youxiku", "gamelibraryentry"), entry("活动", "huodong", "activityentry") });
    std::string dailyPicks = "每日精品 天天有好游";
    Value gamePage = Value::dictionary({ { "pic", PortalShowcase::artwork("banner", 750, 264, dailyPicks) }, { "name", "游戏必玩" } });
    // What a released build shows: video downloads, the local ads' places,
    // the download buttons, the gift and game entries, every category of
    // the search results and the daily picks' picture closing the games tab.
    std::vector<std::pair<std::string, std::string>> released = { { "eight_entry", jsonText(entries) }, { "guanggao_local", "false" },
        { "AppDownload", "1" }, { "hide_down_btn", "false" }, { "show_download", "true" }, { "qita", "1" }, { "game", "1" }, { "libao", "1" },
        { "search", "true" }, { "game_page", jsonText(gamePage) } };
    Value reply = JSON::parseOrNull(*text);
    Value result = Value::array();
    long nextId = 1;
    for (const auto& property : reply["result"].asArray()) {
        Value copy = property;
        auto setting = std::find_if(released.begin(), released.end(), [&](const auto& item) { return item.first == property["key"].stringValue(); });
        if (setting != released.end()) {
            copy.set("value", setting->second);
            released.erase(setting);
        }
        nextId = std::max(nextId, property["id"].longValue() + 1);
        result.append(copy);
    }
    for (const auto& [key, value] : released)
        result.append(Value::dictionary({ { "id", nextId++ }, { "key", key }, { "value", value }, { "plat", 2 }, { "version", "3.1" }, { "type", 1 }, { "status", 1 } }));
    reply.set("result", result);
    return jsonText(reply);
}

Value topGames()
{
    Value list = Value::array();
    for (size_t index = 0; index < 10; ++index) {
        const auto& game = PortalShowcase::games()[index];
        list.append(Value::dictionary({ { "gameId", std::to_string(game.id) }, { "gameName", game.name },
            { "gameIconImageUrl", gameIcon(game.name) }, { "storeUrl", storeUrlOf(game) }, { "downloadCount", game.downloads } }));
    }
    return Value::dictionary({ { "errno", 0 }, { "msg", "" }, { "data", Value::dictionary({ { "list", list } }) } });
}

Value blockList()
{
    static const std::array<const char*, 3> blocks = { "热门推荐", "新游速递", "小编精选" };
    Value list = Value::array();
    for (size_t block = 0; block < blocks.size(); ++block)
        list.append(Value::dictionary({ { "name", blocks[block] }, { "datalist", gameList(block * 8, 8) } }));
    return gameServiceReply(Value::dictionary({ { "list", list } }));
}

Value photoGroup(size_t index)
{
    long id = kFirstPictureGroupId + static_cast<long>(index);
    std::string title = std::string(kPictureGroupTitles[index % kPictureGroupTitles.size()]) + (index < kPictureGroupTitles.size() ? "" : " 第" + std::to_string(index / kPictureGroupTitles.size() + 1) + "弹");
    return Value::dictionary({ { "ID", id }, { "Title", title }, { "Type", 1 }, { "Content", "" },
        { "MiddleCover", PortalShowcase::artwork("scene", 320, 240, title) }, { "BigCover", PortalShowcase::artwork("scene", 640, 480, title) },
        { "Count", 6 }, { "ViewCount", 1200 + static_cast<long>(index) * 33 }, { "RantCount", 3 }, { "CommentCount", 5 + static_cast<long>(index) },
        { "DingCount", 10 + static_cast<long>(index) }, { "CaiCount", 1 }, { "HaveRead", false }, { "Hot", index % 4 == 0 }, { "New", index < 3 }, { "AD", false },
        { "Editor", "囧图君" }, { "PublicDate", secondsFromNewest(-static_cast<double>(index) / 24) }, { "LastUpdateTime", secondsFromNewest(-static_cast<double>(index) / 24) },
        { "Section", Value::dictionary({ { "ID", 11 }, { "Title", "今日囧图" } }) } });
}

// A page of the picture groups: those published before `before` (0 for
// the newest), `size` at most; "Total" counts them all.
Value photosPage(long before, long size)
{
    Value list = Value::array();
    for (size_t index = 0; index < kPictureGroupCount && static_cast<long>(list.size()) < size; ++index) {
        Value group = photoGroup(index);
        if (before <= 0 || group["PublicDate"].longValue() < before)
            list.append(group);
    }
    return Value::dictionary({ { "Data", Value::dictionary({ { "Total", static_cast<long>(kPictureGroupCount) }, { "List", list } }) } });
}

// Tall, wide and square photos, and an animated one; stills without a drawn
// title, as the viewer writes each photo's title and text over it.
Value photosDetail(long groupId)
{
    struct Shape {
        int width;
        int height;
        const char* kind;
        const char* extension;
    };
    static const std::array<Shape, 6> shapes = { { { 400, 640, "cover", "jpg" }, { 640, 360, "cover", "jpg" }, { 480, 480, "cover", "jpg" },
        { 320, 240, "motion", "gif" }, { 360, 640, "cover", "jpg" }, { 640, 400, "cover", "jpg" } } };
    static const std::array<const char*, 6> captions = { "开局一把刀", "装备全靠打", "然后", "队友：我马上到", "五分钟后", "全剧终" };
    Value list = Value::array();
    for (size_t index = 0; index < shapes.size(); ++index) {
        const auto& shape = shapes[index];
        std::string title = std::string(captions[index]) + " " + std::to_string(groupId);
        std::string picture = PortalShowcase::artwork(shape.kind, shape.width, shape.height, title, shape.extension);
        list.append(Value::dictionary({ { "ID", groupId * 10 + static_cast<long>(index) }, { "Type", 1 }, { "IndexOrder", static_cast<long>(index) + 1 },
            { "Title", captions[index] }, { "Content", kComments[index % kComments.size()] }, { "MiddleUrl", picture }, { "MiddleWidth", shape.width / 2 },
            { "MiddleHeight", shape.height / 2 }, { "BigUrl", picture }, { "BigWidth", shape.width }, { "BigHeight", shape.height }, { "OriginalUrl", picture },
            { "VideoCoverUrl", "" }, { "ViewCount", 10 }, { "CommentCount", 0 }, { "DingCount", 2 }, { "CaiCount", 0 }, { "LastUpdateTime", secondsFromNewest(0) } }));
    }
    return Value::dictionary({ { "Data", Value::dictionary({ { "Total", static_cast<long>(shapes.size()) }, { "List", list } }) } });
}

std::string videoTitleOf(size_t index)
{
    static const std::array<const char*, 4> kinds = { "新手教学", "首领打法详解", "高手对决精彩集锦", "新版本前瞻" };
    return std::string(kGameNames[(index * 5) % kGameNames.size()]) + kinds[index % kinds.size()];
}

constexpr size_t kCarouselVideos = 4;

// A video of the content: `title` the index of its title, sent `hours`
// before the newest news; the newest of a list (`place` below
// kCarouselVideos) lead its carousel with a big picture, a still without a
// drawn title, as the carousel writes the title over it.
Value videoOf(long id, size_t title, long hours, size_t place)
{
    std::string name = videoTitleOf(title);
    const auto& game = PortalShowcase::games()[(title * 5) % PortalShowcase::games().size()];
    long long sent = newestMillis() - static_cast<long long>(hours) * kHourMillis;
    Value hls = Value::array();
    for (const char* quality : { "1", "2", "4" })
        hls.append(Value::dictionary({ { "url", std::string("{{portal}}/media/video/clip-") + quality + ".m3u8" }, { "quality", quality } }));
    return Value::dictionary({ { "id", id }, { "title", name }, { "picUrl", PortalShowcase::artwork("cover", 320, 180, name) },
        { "duration", "00:06" }, { "playedTimes", 1100 + static_cast<long>(title % 40) * 257 }, { "gameName", game.name },
        { "gameCode", std::to_string(game.id) }, { "vts", sent }, { "orderts", sent }, { "addTime", localTimeText(sent) }, { "m3u8Info", hls },
        { "bigPicUrl", place < kCarouselVideos ? PortalShowcase::artwork("cover", 640, 320, name) : std::string() } });
}

Value video(size_t index)
{
    return videoOf(kFirstVideoId + static_cast<long>(index), index, static_cast<long>(index), index);
}

// A video column's own videos (a strategy zone's menu has those of column
// zone * 10 + menu): ids from 40000 + column * 100, thirty in all, the
// newest first, two hours apart.
constexpr long kFirstColumnVideoId = 40000;
constexpr size_t kColumnVideoCount = 30;

Value columnVideo(long column, size_t index)
{
    return videoOf(kFirstColumnVideoId + column * 100 + static_cast<long>(index), static_cast<size_t>(column) * 7 + index,
        column % 5 + static_cast<long>(index) * 2, index);
}

Value columnVideos(long column)
{
    Value list = Value::array();
    for (size_t index = 0; index < kColumnVideoCount; ++index)
        list.append(columnVideo(column, index));
    return list;
}

// The video of an id of the content, its own or a column's; nothing for
// other ids.
std::optional<Value> videoRecordOf(long id)
{
    if (id >= kFirstVideoId && id < kFirstVideoId + static_cast<long>(kVideoCount))
        return video(static_cast<size_t>(id - kFirstVideoId));
    long offset = id - kFirstColumnVideoId;
    if (offset < 100 || offset % 100 >= static_cast<long>(kColumnVideoCount))
        return std::nullopt;
    return columnVideo(offset / 100, static_cast<size_t>(offset % 100));
}

// A video's related ones: the next four of its own list (the content's
// videos, or its column's); none for a video the content does not hold.
Value relatedVideos(long id)
{
    Value list = Value::array();
    if (!videoRecordOf(id))
        return Value::dictionary({ { "result", list } });
    bool own = id < kFirstColumnVideoId;
    long first = own ? kFirstVideoId : id - (id - kFirstColumnVideoId) % 100;
    long count = static_cast<long>(own ? kVideoCount : kColumnVideoCount);
    for (long step = 1; step <= 4; ++step)
        list.append(*videoRecordOf(first + (id - first + step) % count));
    return Value::dictionary({ { "result", list } });
}

std::optional<Value> videoDetail(long id)
{
    auto detail = videoRecordOf(id);
    if (!detail)
        return std::nullopt;
    std::string address = "http://www.orvik.example/v/" + std::to_string(id) + ".html";
    detail->set("content", (*detail)["title"].stringValue() + "。" + kParagraphs[static_cast<size_t>(id) % kParagraphs.size()]);
    detail->set("keyword", "手游,视频");
    detail->set("videoUrl", address);
    detail->set("iosUrl", address);
    return Value::dictionary({ { "result", *detail } });
}

// Each item has a topic of its own, numbered from the item's number that
// its source id starts with (an address by its hash), with three to
// fourteen comments or, for every eleventh topic, none yet; another topic
// id has none.
constexpr long kFirstTopic = 7100;
constexpr long kTopicCount = 800;

long topicOfItem(const std::string& key)
{
    size_t digits = std::min(key.find_first_not_of("0123456789"), key.size());
    long number = digits > 0 ? Value(key.substr(0, digits)).longValue() : static_cast<long>(std::hash<std::string> {}(key) % kTopicCount);
    return kFirstTopic + number % kTopicCount;
}

size_t commentCountOf(long topic)
{
    if (topic < kFirstTopic || topic >= kFirstTopic + kTopicCount || topic % 11 == 0)
        return 0;
    return static_cast<size_t>(3 + topic % 12);
}

Value comment(long topic, size_t index, bool withReplies)
{
    size_t seed = static_cast<size_t>(topic) + index;
    Value replies = Value::array();
    size_t replyCount = withReplies && seed % 3 == 0 ? 2 : 0;
    for (size_t reply = 0; reply < replyCount; ++reply)
        replies.append(comment(topic, index + reply + 50, false));
    return Value::dictionary({ { "comment_id", topic * 100 + static_cast<long>(index) }, { "create_time", newestMillis() - static_cast<long long>(index) * 600000 },
        { "content", kComments[seed % kComments.size()] }, { "ip_location", "广东省广州市" }, { "from", "orvik" },
        { "support_count", static_cast<long>((seed * 7) % 30) }, { "oppose_count", 0 }, { "reply_count", static_cast<long>(replyCount) },
        { "passport", Value::dictionary({ { "passport_id", "p-" + std::to_string(2000 + seed) }, { "user_id", 5200000 + static_cast<long>(seed) }, { "platform_id", 2 },
                          { "nickname", kNicknames[seed % kNicknames.size()] }, { "img_url", PortalShowcase::artwork("avatar", 80, 80, kNicknames[seed % kNicknames.size()], "png") } }) },
        { "comments", replies } });
}

// A page of the comments of `topic` ("page_no" from 1, "page_size"), with
// the topic's own facts when it is loaded.
Value comments(long topic, const RecordedRequest& request, bool load)
{
    size_t count = commentCountOf(topic);
    size_t page = static_cast<size_t>(std::max(1L, Value(request.queryValue("page_no")).longValue()));
    size_t size = static_cast<size_t>(std::clamp(Value(request.queryValue("page_size")).longValue(), 1L, 50L));
    if (request.queryValue("page_size").empty())
        size = 15;
    Value list = Value::array();
    for (size_t index = (page - 1) * size; index < count && list.size() < size; ++index)
        list.append(comment(topic, index, true));
    Value reply = Value::dictionary({ { "topic_id", topic }, { "cmt_sum", static_cast<long>(count) }, { "comments", list } });
    if (load) {
        reply.set("mode", 1);
        reply.set("topic_request_key", "trk-" + std::to_string(topic));
        reply.set("share_sum", 4);
        reply.set("outer_cmt_sum", 0);
        reply.set("participation_sum", static_cast<long>(count) * 2);
        reply.set("like_sum", 12);
    }
    return reply;
}

// Every third message tells of a gift, the others of news.
std::string messageTitleOf(size_t index)
{
    return index % 3 == 0 ? giftItem(index)["giftName"].stringValue() + "开抢啦" : newsTitleOf(index);
}

Value messages()
{
    Value content = Value::array();
    for (size_t index = 0; index < kMessageCount; ++index) {
        std::string title = messageTitleOf(index);
        content.append(Value::dictionary({ { "id", "p" + std::to_string(3100 + index) }, { "title", title }, { "content", kParagraphs[index % kParagraphs.size()] },
            { "sendDate", localTimeText(newestMillis() - static_cast<long long>(index) * 5 * kHourMillis) },
            { "keyValue", Value::dictionary({ { "URL", "{{portal}}/content/cms/v3/rest/cont/news/page/" + std::to_string(kFirstNewsId + static_cast<long>(index)) } }) } }));
    }
    return Value::dictionary({ { "page", Value::dictionary({ { "content", content }, { "curPage", 1 }, { "rowCount", kMessageCount }, { "pageCount", 1 } }) } });
}

// The web page a message opens, under the message's own title.
std::string newsPage(size_t index)
{
    std::string title = messageTitleOf(index);
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" + title
        + "</title><style>body{font-family:sans-serif;margin:0;padding:16px;color:#333;line-height:1.6}h1{font-size:20px}img{max-width:100%;height:auto}</style>"
          "</head><body><h1>"
        + title + "</h1>" + articleHtml(kFirstNewsId + static_cast<long>(index), title) + "</body></html>";
}

// The fixtures' own pictures are flat colours or on hosts that do not
// answer; the full content draws them instead, with what the item is
// called.
bool isFlatPicture(const std::string& text)
{
    return text.starts_with("{{portal}}/pictures/") || text.starts_with("http://img.orvik.example/");
}

std::string nameOfItem(const Value& item, const std::string& fallback)
{
    for (const char* field : { "name", "title", "gameName", "Title", "words", "adName", "ad_title", "description", "liveTitle", "nickname", "giftName" }) {
        std::string text = item[field].stringValue();
        if (!text.empty())
            return text;
    }
    return fallback;
}

std::string lowercased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The field of a wide picture over or under which the program writes the
// item's title itself (the activity list, the strategy page's slides and a
// zone's carousel): drawn wide, and like every list picture without a
// title of its own.
constexpr const char* kCaptionedPictureField = "imageurl";

std::string drawnPictureFor(const std::string& field, const std::string& title)
{
    std::string lower = lowercased(field);
    if (lower == kCaptionedPictureField)
        return PortalShowcase::artwork("cover", 640, 320, title);
    if (lower.find("icon") != std::string::npos || lower.find("logo") != std::string::npos)
        return PortalShowcase::artwork("icon", 120, 120, title, "png");
    if (lower.find("avatar") != std::string::npos || lower.find("head") != std::string::npos || lower == "img_url")
        return PortalShowcase::artwork("avatar", 80, 80, title, "png");
    if (lower.find("focus") != std::string::npos || lower.find("banner") != std::string::npos || lower.find("ad_url") != std::string::npos)
        return PortalShowcase::artwork("banner", 640, 250, title);
    // A list's pictures: stills without a drawn title, as the lists write
    // each item's title beside or over its picture.
    return PortalShowcase::artwork("cover", 320, 200, title);
}

// `value` with every flat picture replaced by a drawn one; `title` names the
// item a picture belongs to, `field` the key that holds it.
Value withDrawnPictures(const Value& value, const std::string& title, const std::string& field)
{
    if (value.isString())
        return isFlatPicture(value.asString()) ? Value(drawnPictureFor(field, title)) : value;
    if (value.isArray()) {
        Value list = Value::array();
        for (const auto& item : value.asArray())
            list.append(withDrawnPictures(item, title, field));
        return list;
    }
    if (!value.isDictionary())
        return value;
    std::string name = nameOfItem(value, title);
    bool carouselSlide = lowercased(field).find("focus") != std::string::npos;
    Value copy;
    for (const auto& [key, item] : value.asDictionary())
        copy.set(key, withDrawnPictures(item, name, carouselSlide ? kCaptionedPictureField : key));
    return copy;
}

// Records the fixture routes that are gone, so that a rename shows.
// How far the dates of a fixture reply the full content passes on are
// moved (see dateShiftFrom), by the moment the reply was written as at:
// those of the fixtures' day (the PC-game library, the videos, the picture
// sections, the live site's history, and the articles and videos of the
// fixtures' own ids); the activity list, written as in December 2014; the
// comments' replies, in May 2014; the daily promotions and the fixtures'
// own game record, in December 2015. Nothing for the other replies, which
// hold no date the program shows.
std::optional<long long> fixtureDateShiftOf(const std::string& route)
{
    static const std::map<std::string, long long> shifts = [] {
        std::map<std::string, long long> byRoute;
        auto writtenAt = [&byRoute](long long shift, std::initializer_list<const char*> routes) {
            for (const char* name : routes)
                byRoute.emplace(name, shift);
        };
        writtenAt(fixtureDateShiftMillis(), { "content.popgamePictures", "content.relatedVideos", "content.moreLikeVideos", "content.videoColumns",
            "content.newsTree", "content.strategyPicGroups", "picture.sectionList", "picture.photosQuick", "live.playLog", "content.newsArticle",
            "content.newsPopGameArticle", "content.newsStrategyArticle", "content.videoDetail", "content.videoPopGameDetail", "content.videoStrategyDetail" });
        writtenAt(dateShiftFrom(2014, 12, 14, 10), { "content.activityList" });
        writtenAt(dateShiftFrom(2014, 5, 14, 10), { "comment.replies", "comment.userReplies" });
        writtenAt(dateShiftFrom(2015, 12, 14, 18), { "mgame.home.dailyPromotions.1", "mgame.home.dailyPromotions.2", "mgame.games.gameInfo.1201" });
        return byRoute;
    }();
    auto found = shifts.find(route);
    return found != shifts.end() ? std::optional(found->second) : std::nullopt;
}

// A fixture reply as the full content shows it: with drawn pictures and
// its dates from now; a body that is not JSON as it is.
std::string shownFixtureBody(const PortalRoute& route)
{
    auto parsed = JSON::parse(route.body);
    if (!parsed.ok())
        return route.body;
    Value shown = withDrawnPictures(parsed.value, route.name, "");
    if (auto shift = fixtureDateShiftOf(route.name))
        shown = datedFromNow(shown, *shift);
    return shown == parsed.value ? route.body : jsonText(shown);
}

struct Installer {
    DevPortal& portal;
    std::vector<std::string> missing;

    void add(const std::string& route, const Value& body, const PortalRoute::Captures& placeholders = {}, const PortalRoute::QueryItems& query = {})
    {
        addText(route, jsonText(body), placeholders, query);
    }
    void addText(const std::string& route, std::string body, const PortalRoute::Captures& placeholders = {}, const PortalRoute::QueryItems& query = {})
    {
        if (!portal.addVariant(route, std::move(body), placeholders, query))
            missing.push_back(route);
    }
    // Answers with `answer`'s record, or with the fixture's own reply (as
    // shown) for the ids the fixture holds, or with the fixture's "not
    // found" reply.
    void respondByFixture(const std::string& route, std::function<std::optional<Value>(const RecordedRequest&, const PortalRoute::Captures&)> answer)
    {
        PortalRoute fixture;
        std::string notFound;
        for (const auto& known : portal.fixtureRoutes()) {
            if (known.name == route) {
                fixture = known;
                fixture.body = shownFixtureBody(known);
            }
            if (known.name == route + ".unknown")
                notFound = known.body;
        }
        reply(route, [answer = std::move(answer), fixture, notFound](const RecordedRequest& request, const PortalRoute::Captures& captures) {
            if (auto record = answer(request, captures))
                return jsonText(*record);
            auto held = captures;
            return fixture.knowsIdOf(request, held) || notFound.empty() ? fixture.body : notFound;
        });
    }
    // Answers the requests of `route`, a path's last route, with `answer`'s
    // reply, or as the first fixture route of that path that takes the
    // request when it has none.
    void respondElseFixture(const std::string& route, std::function<std::optional<Value>(const RecordedRequest&)> answer)
    {
        std::vector<PortalRoute> ofPath;
        for (const auto& known : portal.fixtureRoutes()) {
            if (known.name == route) {
                for (const auto& other : portal.fixtureRoutes()) {
                    if (other.pathPattern == known.pathPattern)
                        ofPath.push_back(other);
                }
            }
        }
        reply(route, [answer = std::move(answer), ofPath](const RecordedRequest& request, const PortalRoute::Captures&) {
            if (auto made = answer(request))
                return jsonText(*made);
            for (const auto& fixture : ofPath) {
                PortalRoute::Captures captures;
                if (fixture.matches(request.method, request.path, request.queryItems, captures) && fixture.bodyMatches(request.bodyText())
                    && fixture.knowsIdOf(request, captures))
                    return fixture.bodyWithCaptures(captures);
            }
            return std::string("{}");
        });
    }
    void respond(const std::string& route, std::function<Value(const RecordedRequest&)> answer)
    {
        reply(route, [answer = std::move(answer)](const RecordedRequest& request, const PortalRoute::Captures&) { return jsonText(answer(request)); });
    }
    // Answers the requests of `route` with what `responder` makes, headers
    // and all.
    void reply(const std::string& route, PortalRoute::Responder responder)
    {
        if (!portal.addResponder(route, std::move(responder)))
            missing.push_back(route);
    }
};

void installFrontPage(Installer& installer, const std::string& fixturesDirectory)
{
    installer.add("content.todaysNews", todaysNews());
    installer.add("content.todaysNewsLocalAd", todaysNews());
    installer.add("content.titleContent", titleContent());
    installer.add("content.cmsAds", cmsAds());
    installer.add("ad.group", adGroup());
    installer.add("mgame.topGames", topGames());
    if (auto properties = sysProperty(fixturesDirectory))
        installer.addText("content.sysProperty", *properties);
    else
        installer.missing.push_back("content.sysProperty");
}

// Each news the content lists opens its own article, on each path that
// opens articles.
void installArticles(Installer& installer, const PCGames& pcGames)
{
    for (const char* route : { "content.newsArticle", "content.newsPopGameArticle", "content.newsStrategyArticle" }) {
        installer.respondByFixture(route, [pcGames](const RecordedRequest&, const PortalRoute::Captures& captures) {
            return articleFor(Value(captures.at("id")).longValue(), pcGames);
        });
    }
}

// The store's page of a game, found by the id its store link carries.
Value storeProduct(const PortalShowcase::Game& game, size_t index)
{
    Value detail = gameDetail(game, index)["data"];
    bool paid = detail["chargeMode"].longValue() == 3;
    Value product = Value::dictionary({ { "trackId", game.id }, { "trackName", game.name }, { "sellerName", detail["developerCompany"] },
        { "formattedPrice", paid ? "¥6.00" : "免费" }, { "description", detail["introduce"] }, { "trackViewUrl", storeUrlOf(game) } });
    return Value::dictionary({ { "resultCount", 1 }, { "results", Value::array({ product }) } });
}

// The daily picks: one game a day, today's first, over two pages, each
// with the store link its detail gives.
constexpr size_t kDailyPickCount = 7;
constexpr size_t kDailyPicksPerPage = 5;

Value dailyPicksPage(size_t page)
{
    const auto& games = PortalShowcase::games();
    Value list = Value::array();
    for (size_t day = (page - 1) * kDailyPicksPerPage; day < std::min(page * kDailyPicksPerPage, kDailyPickCount); ++day) {
        size_t index = (day * 4 + 1) % games.size();
        Value pick = gameListItem(games[index], index);
        pick.set("gameId", std::to_string(games[index].id));
        pick.set("publishTime", secondsFromNewest(-static_cast<double>(day)));
        pick.set("charge_mode_name", pick["chargeModeName"]);
        pick.set("packageName", "com.example.game" + std::to_string(games[index].id));
        pick.set("storeUrl", storeUrlOf(games[index]));
        list.append(std::move(pick));
    }
    size_t pages = (kDailyPickCount + kDailyPicksPerPage - 1) / kDailyPicksPerPage;
    return pagedGameList(page, pages, list);
}

void installGames(Installer& installer)
{
    const auto& games = PortalShowcase::games();
    size_t pages = (games.size() + kGamePageSize - 1) / kGamePageSize;
    installer.add("mgame.games.homeList", pagedGameList(1, pages, gameList(0, kGamePageSize)));
    installer.add("content.appRec", recommendedApps());
    installer.add("mgame.games.homeList.2", pagedGameList(2, pages, gameList(kGamePageSize, kGamePageSize)));
    installer.add("mgame.games.recommendGames", pagedGameList(1, 1, gameList(5, 12)));
    for (const char* rank : { "mgame.games.rankMain", "mgame.games.rankRise", "mgame.games.rankAwait", "mgame.games.rankNinenine" })
        installer.add(rank, pagedGameList(1, 1, gameList(0, games.size())));
    installer.add("mgame.home.blockList", blockList());
    installer.add("mgame.home.dailyRecommendations", gameServiceReply(Value::dictionary({ { "list", gameList(2, 1) } })));
    installer.add("mgame.home.beFun", gameServiceReply(Value::dictionary({ { "list", gameList(10, 8) } })));
    installer.add("mgame.home.dailyPromotions.1", dailyPicksPage(1));
    installer.add("mgame.home.dailyPromotions.2", dailyPicksPage(2));
    for (size_t index = 0; index < games.size(); ++index) {
        installer.add("mgame.gameInfo", gameDetail(games[index], index), {}, { { "gameCode", std::to_string(games[index].id) } });
        installer.add("appstore.lookup", storeProduct(games[index], index), {}, { { "id", std::to_string(games[index].id) } });
    }
}

// The index of a gift of the full content from its id as a request sends
// it; nothing for an id the content does not hold.
std::optional<size_t> giftIndexOf(const std::string& id)
{
    long number = Value(id).longValue();
    if (number < kFirstGiftId || number >= kFirstGiftId + static_cast<long>(kGiftCount))
        return std::nullopt;
    return static_cast<size_t>(number - kFirstGiftId);
}

Value giftNotFound()
{
    return Value::dictionary({ { "errno", 101 }, { "message", "礼包可能已被下架或不存在" } });
}

Value giftPage(Value list)
{
    long count = static_cast<long>(list.size());
    return gameServiceReply(Value::dictionary({
        { "pageInfo", Value::dictionary({ { "page", 1 }, { "pageSize", 20 }, { "total", count }, { "pageCount", count ? 1 : 0 } }) },
        { "list", std::move(list) } }));
}

// The gifts whose record passes `keep`, in list order.
Value giftsWhere(const PortalUserState& users, const std::function<bool(const Value&)>& keep)
{
    Value list = Value::array();
    for (size_t index = 0; index < kGiftCount; ++index) {
        Value gift = giftNow(users, index);
        if (keep(gift))
            list.append(std::move(gift));
    }
    return list;
}

Value codeReply(const std::string& code)
{
    return gameServiceReply(Value::dictionary({ { "list", Value::array({ Value::dictionary({ { "account", code }, { "password", "" } }) }) } }));
}

// A claim by a visitor, or for a gift that cannot be had.
Value claimRefusal(const std::string& user, const Value& gift, const std::string& kind)
{
    if (user.empty())
        return Value::dictionary({ { "errno", 2 }, { "message", "请先登录" } });
    bool open = kind == "tao" ? gift["taoShow"].longValue() == 1 : gift["qiangResidue"].longValue() > 0;
    if (!open)
        return Value::dictionary({ { "errno", 3 }, { "message", kind == "tao" ? "淘号未开始或已结束" : "礼包已被抢完" } });
    return {};
}

void installGifts(Installer& installer, const std::shared_ptr<PortalUserState>& users, std::optional<PortalScrambledBodyCheck> grabBody)
{
    installer.respond("gift.list", [users](const RecordedRequest&) { return giftPage(giftsWhere(*users, [](const Value&) { return true; })); });
    installer.respond("gift.search", [users](const RecordedRequest& request) {
        std::string keyword = request.queryValue("key");
        return giftPage(giftsWhere(*users, [&](const Value& gift) { return !keyword.empty() && gift["giftName"].stringValue().find(keyword) != std::string::npos; }));
    });
    installer.respond("gift.game", [users](const RecordedRequest& request) {
        long gameCode = Value(request.queryValue("gameCode")).longValue();
        return giftPage(giftsWhere(*users, [&](const Value& gift) { return gift["gameCode"].longValue() == gameCode; }));
    });
    installer.respond("gift.info", [users](const RecordedRequest& request) {
        auto index = giftIndexOf(request.queryValue("giftId"));
        if (!index)
            return giftNotFound();
        Value gift = giftNow(*users, *index);
        if (auto code = users->heldCode(PortalUserState::userOf(request), gift["giftId"].longValue()))
            gift.set("account", *code);
        return gameServiceReply(Value::dictionary({ { "list", Value::array({ gift }) } }));
    });
    auto claim = [users](const RecordedRequest& request, const std::optional<std::string>& giftId, const std::string& kind) {
        auto index = giftId ? giftIndexOf(*giftId) : std::nullopt;
        if (!index)
            return giftNotFound();
        Value gift = giftNow(*users, *index);
        std::string user = PortalUserState::userOf(request);
        if (auto code = users->heldCode(user, gift["giftId"].longValue()))
            return codeReply(*code);
        if (Value refusal = claimRefusal(user, gift, kind); !refusal.isNull())
            return refusal;
        return codeReply(users->claimCode(user, gift["giftId"].longValue(), kind));
    };
    installer.respond("gift.qiang", [claim, grabBody](const RecordedRequest& request) {
        auto body = grabBody ? grabBody->unscramble(request.bodyText()) : std::nullopt;
        return claim(request, body ? std::optional((*body)["giftId"].stringValue()) : std::nullopt, "qiang");
    });
    installer.respond("gift.tao", [claim](const RecordedRequest& request) { return claim(request, request.bodyField("giftId"), "tao"); });
    installer.respond("gift.mine", [users](const RecordedRequest& request) {
        Value list = Value::array();
        for (const auto& code : users->giftBox(PortalUserState::userOf(request))) {
            Value gift = giftNow(*users, static_cast<size_t>(code.giftId - kFirstGiftId));
            gift.set("account", code.code);
            list.append(std::move(gift));
        }
        return giftPage(std::move(list));
    });
}

bool containsKeyword(const std::string& text, const std::string& keyword)
{
    return !keyword.empty() && text.find(keyword) != std::string::npos;
}

// The page a search asks for ("page" from 1, "size") of `items`.
Value pageOf(const std::vector<Value>& items, const RecordedRequest& request)
{
    long page = std::max(1L, Value(request.queryValue("page")).longValue());
    long size = std::clamp(Value(request.queryValue("size")).longValue(), 1L, 50L);
    Value list = Value::array();
    for (size_t index = static_cast<size_t>((page - 1) * size); index < items.size() && list.size() < static_cast<size_t>(size); ++index)
        list.append(items[index]);
    return list;
}

Value searchReply(const char* category, Value list)
{
    return Value::dictionary({ { "result", Value::dictionary({ { category, std::move(list) } }) } });
}

// The hot words of each search category: names of games that have news,
// videos and gifts, so that a tapped word finds something on every tab of
// the results.
Value hotWordsOf(const std::string& category)
{
    static const std::set<std::string> categories = { "game", "news", "video", "gift" };
    Value content = Value::array();
    if (!categories.contains(category))
        return content;
    // Every fifth game has videos; the first twenty have gifts.
    for (size_t index = 0; index < 4; ++index) {
        content.append(Value::dictionary({ { "id", static_cast<long>(index + 1) }, { "word", kGameNames[index * 5] }, { "suggestWord", index == 0 ? 1 : 0 },
            { "isAd", index == 1 ? 1 : 0 }, { "type", 1 }, { "status", 1 }, { "reqCount", 520 - static_cast<long>(index) * 60 } }));
    }
    return content;
}

// Searches answer what holds the keyword, a page at a time, or nothing.
void installSearch(Installer& installer)
{
    installer.respond("search.game", [](const RecordedRequest& request) {
        std::string keyword = request.queryValue("keyword");
        std::vector<Value> found;
        const auto& games = PortalShowcase::games();
        for (size_t index = 0; index < games.size(); ++index) {
            if (!containsKeyword(games[index].name, keyword))
                continue;
            Value game = gameListItem(games[index], index);
            game.set("type", 1);
            game.set("storeUrl", storeUrlOf(games[index]));
            game.set("strategyId", 0);
            found.push_back(std::move(game));
        }
        return searchReply("game", pageOf(found, request));
    });
    installer.respond("search.news", [](const RecordedRequest& request) {
        std::string keyword = request.queryValue("keyword");
        std::vector<Value> found;
        for (size_t index = 0; index < kNewsCount; ++index) {
            if (!containsKeyword(newsTitleOf(index), keyword))
                continue;
            Value news = newsItem(index);
            news.set("contentPicList", "");
            found.push_back(std::move(news));
        }
        return searchReply("news", pageOf(found, request));
    });
    installer.respond("search.video", [](const RecordedRequest& request) {
        std::string keyword = request.queryValue("keyword");
        std::vector<Value> found;
        for (size_t index = 0; index < kVideoCount; ++index) {
            if (!containsKeyword(videoTitleOf(index), keyword))
                continue;
            Value item = video(index);
            item.set("uri", "/ops/video/");
            found.push_back(std::move(item));
        }
        return searchReply("video", pageOf(found, request));
    });
    installer.respond("search.picture", [](const RecordedRequest& request) {
        std::string keyword = request.queryValue("keyword");
        std::vector<Value> found;
        for (size_t index = 0; index < kPictureGroupCount; ++index) {
            Value group = photoGroup(index);
            if (!containsKeyword(group["Title"].stringValue(), keyword))
                continue;
            found.push_back(Value::dictionary({ { "picGroupId", group["ID"] }, { "title", group["Title"] }, { "picUrl", group["MiddleCover"] },
                { "width", 580 }, { "height", 400 }, { "picNumber", group["Count"] } }));
        }
        return searchReply("picture", pageOf(found, request));
    });
    installer.respond("search.hotWords", [](const RecordedRequest& request) {
        std::string category = request.path.substr(request.path.rfind('/') + 1);
        return Value::dictionary({ { "result", Value::dictionary({ { "content", hotWordsOf(category) } }) } });
    });
}

// A category of the game library: its own games ("id" is the category's
// number, from 1), ten a page, and its last page ends the list. Its picture
// fills a tile of the categories grid, wider than high, under the tile's
// own caption of the category's name.
void installGameCategories(Installer& installer)
{
    Value categories = Value::array();
    for (size_t index = 0; index < kCategories.size(); ++index)
        categories.append(Value::dictionary({ { "id", static_cast<long>(index) + 1 }, { "title", kCategories[index] },
            { "image", PortalShowcase::artwork("cover", 300, 174, kCategories[index]) } }));
    installer.add("mgame.games.classifyNewTypes", gameServiceReply(Value::dictionary({ { "list", categories } })));
    installer.respond("mgame.games.classifyNewList", [](const RecordedRequest& request) {
        constexpr size_t pageSize = 10;
        long category = Value(request.queryValue("id")).longValue();
        const auto& games = PortalShowcase::games();
        std::vector<size_t> members;
        for (size_t index = 0; index < games.size(); ++index) {
            if (static_cast<long>(index % kCategories.size()) + 1 == category)
                members.push_back(index);
        }
        size_t pages = (members.size() + pageSize - 1) / pageSize;
        size_t page = static_cast<size_t>(std::max(1L, Value(request.queryValue("page")).longValue()));
        Value list = Value::array();
        for (size_t at = (page - 1) * pageSize; at < members.size() && at < page * pageSize; ++at)
            list.append(gameListItem(games[members[at]], members[at]));
        return pagedGameList(page, pages, std::move(list));
    });
}

void installPicturesAndVideos(Installer& installer)
{
    installer.respond("picture.photosList", [](const RecordedRequest& request) {
        return photosPage(Value(request.queryValue("maxPublicDate")).longValue(), std::clamp(Value(request.queryValue("pageSize")).longValue(), 1L, 50L));
    });
    for (long id : PortalShowcase::pictureGroupIds())
        installer.add("picture.photosDetail", photosDetail(id), {}, { { "photosID", std::to_string(id) } });
    // ".../column/<id>/video", paged by the "vts" of the last video shown.
    installer.respond("content.videoColumnList", [](const RecordedRequest& request) {
        return pageOlderThan(columnVideos(numberAfter(request.path, "column")), "vts", Value(request.bodyField("vts").value_or("0")).longLongValue(),
            request.bodyField("size").value_or(""));
    });
    installer.respond("content.videoStrategyMenuList", [](const RecordedRequest& request) {
        long column = numberAfter(request.path, "strategy") * 10 + numberAfter(request.path, "menu");
        return pageOlderThan(columnVideos(column), "orderts", Value(request.queryValue("orderts")).longLongValue(), request.queryValue("size"));
    });
    // ".../tools/relatedVideo/<id>" and ".../search/video/<id>/morelike".
    installer.respond("content.relatedVideos", [](const RecordedRequest& request) { return relatedVideos(numberAfter(request.path, "relatedVideo")); });
    installer.respond("content.moreLikeVideos", [](const RecordedRequest& request) { return relatedVideos(numberAfter(request.path, "video")); });
    for (const char* route : { "content.videoDetail", "content.videoPopGameDetail", "content.videoStrategyDetail" }) {
        installer.respondByFixture(route, [](const RecordedRequest&, const PortalRoute::Captures& captures) {
            return videoDetail(Value(captures.at("id")).longValue());
        });
    }
}

// Each item's topic: loaded by its source id, or by its address (the
// PC-game detail page names its topic so), its comments listed by the
// topic's id, and the counts of the sources asked.
void installComments(Installer& installer)
{
    installer.respond("comment.topicCount", [](const RecordedRequest& request) {
        Value counts = Value::dictionary();
        for (const auto& source : TextUtil::componentsSeparatedByString(request.queryValue("topic_source_id"), ",")) {
            if (size_t count = commentCountOf(topicOfItem(source)))
                counts.set(source, Value::dictionary({ { "sum", static_cast<long>(count) } }));
        }
        return Value::dictionary({ { "result", counts } });
    });
    auto load = [](const RecordedRequest& request) {
        std::string source = request.queryValue("topic_source_id");
        return comments(topicOfItem(source.empty() ? request.queryValue("topic_url") : source), request, true);
    };
    installer.respond("comment.topicLoad", load);
    for (const auto& route : installer.portal.fixtureRoutes()) {
        if (route.name != "comment.topicLoad")
            continue;
        PortalRoute byAddress = route;
        byAddress.name = "comment.topicLoadByUrl";
        byAddress.query = { { "topic_url", "*" } };
        byAddress.responder = [load](const RecordedRequest& request, const PortalRoute::Captures&) { return jsonText(load(request)); };
        installer.portal.addRoute(std::move(byAddress));
    }
    installer.respond("comment.topicComments", [](const RecordedRequest& request) {
        return comments(Value(request.queryValue("topic_id")).longValue(), request, false);
    });
    installer.add("push.listPush.all", messages());
    for (size_t index = 0; index < kMessageCount; ++index)
        installer.addText("content.newsPage", newsPage(index), { { "id", std::to_string(kFirstNewsId + static_cast<long>(index)) } });
}

long long nowMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The fixture route called `route`, checks and all.
std::optional<PortalRoute> fixtureRoute(const DevPortal& portal, const std::string& route)
{
    for (const auto& known : portal.fixtureRoutes()) {
        if (known.name == route)
            return known;
    }
    return std::nullopt;
}

// The fixture's reply of `route`, as a value.
Value fixtureReply(const DevPortal& portal, const std::string& route)
{
    auto known = fixtureRoute(portal, route);
    return known ? JSON::parseOrNull(known->body) : Value();
}

// The fixture's reply of `route` as the full content shows it (see
// shownFixtureBody).
Value shownFixtureReply(const DevPortal& portal, const std::string& route)
{
    auto known = fixtureRoute(portal, route);
    return known ? JSON::parseOrNull(shownFixtureBody(*known)) : Value();
}

// Answers `route` as its fixture does, after `change` kept what the request
// changed for its user.
void respondChanging(Installer& installer, const std::string& route, std::function<void(const RecordedRequest&)> change)
{
    Value reply = fixtureReply(installer.portal, route);
    installer.respond(route, [reply, change = std::move(change)](const RecordedRequest& request) {
        change(request);
        return reply;
    });
}

// The profile of `account` as the passport gives it, with what its user
// changed since.
Value profileOf(const PortalUserState& users, const PortalUserState::Account& account, Value profile)
{
    if (profile["uid"].stringValue() != account.uid) {
        profile.set("uid", account.uid);
        profile.set("username", account.mobile);
        profile.set("mobile", account.mobile);
        profile.set("nickname", "玩家" + account.mobile.substr(account.mobile.size() - std::min<size_t>(4, account.mobile.size())));
        profile.set("isBindMobile", true);
        profile.set("email", "");
        profile.set("isBindEmail", false);
    }
    if (auto nickname = users.nickname(account.uid))
        profile.set("nickname", *nickname);
    for (const auto& [name, value] : users.profileFields(account.uid))
        profile.set(name, value);
    return profile;
}

// The bound phone and e-mail and the avatar of each user.
void installProfileServices(Installer& installer, const std::shared_ptr<PortalUserState>& users)
{
    // Binding sets the user's address and its flag; unbinding clears both.
    auto binding = [users](std::string field, std::string flag, bool bound) {
        return [users, field, flag, bound](const RecordedRequest& request) {
            std::string user = request.queryValue("uid");
            users->setProfileField(user, field, bound ? request.queryValue(field) : "");
            users->setProfileField(user, flag, bound);
        };
    };
    respondChanging(installer, "passport.bindMobile", binding("mobile", "isBindMobile", true));
    respondChanging(installer, "passport.unbindMobile", binding("mobile", "isBindMobile", false));
    // The service mails a link to confirm; the stand-in takes it as followed.
    respondChanging(installer, "passport.bindEmail", binding("email", "isBindEmail", true));
    respondChanging(installer, "passport.unbindEmail", binding("email", "isBindEmail", false));
    auto uploads = std::make_shared<std::atomic<long>>(0);
    respondChanging(installer, "avatar.upload", [users, uploads](const RecordedRequest& request) {
        std::string user = PortalUserState::userOf(request);
        if (!user.empty())
            users->setProfileField(user, "avatar", "{{portal}}/avatar/img/" + user + "-" + std::to_string(++*uploads) + ".png");
    });
    // Until a user uploads one, the avatar is drawn with the first character
    // of the user's nickname, which stands out on the my page's header. The
    // passport's avatars are 120 by 160, the face in their middle square,
    // which is what the program cuts out to show.
    Value avatar = fixtureReply(installer.portal, "avatar.get");
    Value profile = JSON::parseOrNull(FileSystem::readTextFile(installer.portal.fixturesDirectory() + "/bodies/passport/profile.json").value_or(""))["data"];
    installer.respond("avatar.get", [users, avatar, profile](const RecordedRequest& request) {
        Value reply = avatar;
        std::string user = request.queryValue("uid");
        auto account = users->findAccount([&](const auto& held) { return held.uid == user; });
        std::string nickname = account ? profileOf(*users, *account, profile)["nickname"].stringValue() : users->nickname(user).value_or(profile["nickname"].stringValue());
        auto fields = users->profileFields(user);
        auto uploaded = fields.find("avatar");
        Value picture = uploaded != fields.end() ? uploaded->second : Value(PortalShowcase::artwork("avatar", 120, 160, nickname, "png"));
        reply.set("data", Value::dictionary({ { "avatar", picture } }));
        return reply;
    });
}

// The brief records of the games asked: the fixture's (its logos drawn, as
// every picture of the full content) and every game of the content, of
// which the route keeps those asked.
void installGameBriefs(Installer& installer)
{
    Value reply = shownFixtureReply(installer.portal, "mgame.top.gamesBriefInfo");
    Value list = reply["data"]["list"];
    const auto& games = PortalShowcase::games();
    for (size_t index = 0; index < games.size(); ++index) {
        Value brief = gameListItem(games[index], index);
        brief.set("gameCode", games[index].id);
        brief.set("logo", brief["pic"]);
        brief.set("storeUrl", storeUrlOf(games[index]));
        list.append(Value::dictionary({ { std::to_string(games[index].id), brief } }));
    }
    Value data = reply["data"];
    data.set("list", list);
    reply.set("data", data);
    installer.add("mgame.top.gamesBriefInfo", reply);
}

Value tokenOf(const PortalUserState::Account& account, Value reply)
{
    Value data = reply["data"];
    data.set("uid", account.uid);
    data.set("ppinforvik", account.token);
    data.set("pprdigorvik", "pprdig-" + account.uid);
    data.set("ppmdigorvik", "ppmdig-" + account.uid);
    data.set("client_key", account.clientKey);
    reply.set("data", data);
    return reply;
}

// The passport's accounts: a number registered through the stand-in logs in
// with its password as a user of its own, with its own uid, tokens,
// profile and nickname; the fixtures' account is the first. Other logins,
// tokens and uids are answered as the fixtures answer them.
void installAccounts(Installer& installer, const std::shared_ptr<PortalUserState>& users)
{
    Value token = fixtureReply(installer.portal, "passport.login");
    Value profile = fixtureReply(installer.portal, "passport.profile");
    for (const auto& route : installer.portal.fixtureRoutes()) {
        if (route.name != "passport.login")
            continue;
        PortalUserState::Account account { token["data"]["uid"].stringValue(), {}, {}, token["data"]["ppinforvik"].stringValue(),
            token["data"]["client_key"].stringValue() };
        for (const auto& [name, value] : route.query)
            (name == "username" ? account.mobile : account.passwordMD5) = value;
        users->keepAccount(account);
    }
    Value registered = fixtureReply(installer.portal, "passport.register");
    Value taken = fixtureReply(installer.portal, "passport.registerCodeTaken");
    installer.respond("passport.register", [users, registered, taken](const RecordedRequest& request) {
        std::string password = request.bodyField("password").value_or("");
        return users->openAccount(request.bodyField("mobile").value_or(""), Crypto::md5Hex(ByteView(password))) ? registered : taken;
    });
    Value codeSent = fixtureReply(installer.portal, "passport.registerCode");
    installer.respond("passport.registerCode", [users, codeSent, taken](const RecordedRequest& request) {
        std::string mobile = request.queryValue("mobile");
        return users->findAccount([&](const auto& account) { return account.mobile == mobile; }) ? taken : codeSent;
    });
    installer.respondElseFixture("passport.loginRefused", [users, token](const RecordedRequest& request) -> std::optional<Value> {
        auto account = users->findAccount([&](const auto& held) {
            return held.mobile == request.queryValue("username") && held.passwordMD5 == request.queryValue("password");
        });
        return account ? std::optional(tokenOf(*account, token)) : std::nullopt;
    });
    installer.respondElseFixture("passport.refreshTokenRefused", [users, token](const RecordedRequest& request) -> std::optional<Value> {
        auto account = users->findAccount([&](const auto& held) { return held.clientKey == request.queryValue("client_key"); });
        return account ? std::optional(tokenOf(*account, token)) : std::nullopt;
    });
    Value validated = fixtureReply(installer.portal, "passport.validateToken");
    installer.respondElseFixture("passport.validateTokenRefused", [users, validated, profile](const RecordedRequest& request) -> std::optional<Value> {
        auto account = users->findAccount([&](const auto& held) { return held.token == request.queryValue("ppinforvik"); });
        if (!account)
            return std::nullopt;
        Value reply = validated;
        reply.set("data", Value::dictionary({ { "userInfo", profileOf(*users, *account, profile["data"]) } }));
        return reply;
    });
    installer.respondElseFixture("passport.profileUnknown", [users, profile](const RecordedRequest& request) -> std::optional<Value> {
        auto account = users->findAccount([&](const auto& held) { return held.uid == request.queryValue("uid"); });
        if (!account)
            return std::nullopt;
        Value reply = profile;
        reply.set("data", profileOf(*users, *account, profile["data"]));
        return reply;
    });
}

// The value of a request's parameter, from its query or its form body.
std::string parameterOf(const RecordedRequest& request, const std::string& name)
{
    std::string value = request.queryValue(name);
    return value.empty() ? request.bodyField(name).value_or("") : value;
}

Value liveListReply(const Value& rooms)
{
    return Value::dictionary({ { "result", Value::dictionary({ { "rowCount", static_cast<long>(rooms.size()) }, { "more", 0 }, { "content", rooms } }) } });
}

// The rooms of the game `gameId` ("0": every room): the content's and
// those of the fixture's live list.
Value liveRoomsWithFixture(const Value& fixtureRooms, long gameId)
{
    Value rooms = liveRoomsOf(gameId);
    for (const auto& room : fixtureRooms.asArray()) {
        if (gameId == 0 || room["gameCode"].longValue() == gameId)
            rooms.append(room);
    }
    return rooms;
}

// The live rooms of the content and those of the fixture's live list, each
// answered by its own live-site id: the live column's tabs (a game with
// rooms, and one without), a game's rooms, a room's details on the content
// API and on the live site, and which of them are live.
void installLiveRooms(Installer& installer)
{
    Value fixtureRooms = shownFixtureReply(installer.portal, "content.liveList")["result"]["content"];
    auto roomsOf = [fixtureRooms](long gameId) { return liveRoomsWithFixture(fixtureRooms, gameId); };
    auto roomOf = [roomsOf](const std::string& roomId) -> std::optional<Value> {
        Value rooms = roomsOf(0);
        for (const auto& room : rooms.asArray()) {
            if (room["liveRoomId"].stringValue() == roomId)
                return room;
        }
        return std::nullopt;
    };
    const auto& games = PortalShowcase::games();
    Value columns = Value::array({ Value::dictionary({ { "gameId", 0 }, { "gameName", "全部" } }) });
    for (size_t index : { size_t(0), kLiveGameStep, size_t(1) })
        columns.append(Value::dictionary({ { "gameId", games[index].id }, { "gameName", games[index].name } }));
    installer.add("content.liveColumns", Value::dictionary({ { "result", columns } }));
    installer.respond("content.liveList", [roomsOf](const RecordedRequest& request) {
        long page = std::max(1L, Value(request.queryValue("page")).longValue());
        return liveListReply(page == 1 ? roomsOf(numberAfter(request.path, "list")) : Value::array());
    });
    installer.respond("content.liveGameList", [roomsOf](const RecordedRequest& request) {
        long page = std::max(1L, Value(parameterOf(request, "page")).longValue());
        // Game 0 is the column's "全部" section: every room.
        return liveListReply(page == 1 ? roomsOf(numberAfter(request.path, "live")) : Value::array());
    });
    installer.respondByFixture("content.liveRoom", [roomOf](const RecordedRequest& request, const PortalRoute::Captures&) -> std::optional<Value> {
        auto room = roomOf(parameterOf(request, "liveRoomId"));
        return room ? std::optional(Value::dictionary({ { "result", *room } })) : std::nullopt;
    });
    installer.respond("live.roomDetail", [roomOf](const RecordedRequest& request) {
        auto room = roomOf(request.queryValue("liveRoomId"));
        if (!room)
            return Value::dictionary({ { "code", "100001" }, { "msg", "直播间不存在" } });
        Value info = Value::dictionary({ { "live", *room }, { "chatRoom", Value::dictionary({ { "chatRoomId", "c" + (*room)["liveRoomId"].stringValue() } }) } });
        return Value::dictionary({ { "code", "000000" }, { "msg", "" }, { "obj", Value::dictionary({ { "liveInfo", info } }) } });
    });
    Value states = fixtureReply(installer.portal, "live.liveState");
    Value live = states["obj"];
    for (size_t index = 0; index < kLiveRoomCount; ++index)
        live.set(liveRoom(index)["liveRoomId"].stringValue(), liveRoom(index)["liveStatus"].longValue() == 1);
    states.set("obj", live);
    installer.add("live.liveState", states);

}

// The anchors each user follows on the live site: following and leaving
// one, whether the user follows an anchor, and the list of those followed
// with their rooms; a user who never changed them has the fixture's list.
void installFollows(Installer& installer, const std::shared_ptr<PortalUserState>& users)
{
    Value fixtureList = fixtureReply(installer.portal, "live.followedList");
    Value fixtureAnchors = fixtureList["obj"][0]["dataList"];
    std::vector<std::string> seed;
    for (const auto& anchor : fixtureAnchors.asArray())
        seed.push_back(anchor["masterId"].stringValue());
    Value fixtureRooms = shownFixtureReply(installer.portal, "content.liveList")["result"]["content"];
    auto followed = [users, seed](const RecordedRequest& request) {
        return users->followedAnchors(request.queryValue("ppinf")).value_or(seed);
    };
    auto change = [users, seed](bool following) {
        return [users, seed, following](const RecordedRequest& request) {
            if (!request.queryValue("ppinf").empty())
                users->follow(request.queryValue("ppinf"), request.queryValue("subid"), following, seed);
        };
    };
    respondChanging(installer, "live.follow", change(true));
    respondChanging(installer, "live.unfollow", change(false));
    installer.respond("live.followState", [followed](const RecordedRequest& request) {
        auto anchors = followed(request);
        bool following = std::find(anchors.begin(), anchors.end(), request.queryValue("subid")) != anchors.end();
        return Value::dictionary({ { "code", "000000" }, { "msg", "" }, { "obj", Value::dictionary({ { "subStatus", following ? "1" : "0" } }) } });
    });
    installer.respond("live.followedList", [followed, fixtureList, fixtureAnchors, fixtureRooms](const RecordedRequest& request) {
        Value rooms = liveRoomsWithFixture(fixtureRooms, 0);
        Value list = Value::array();
        for (const auto& anchor : followed(request)) {
            auto known = std::find_if(fixtureAnchors.asArray().begin(), fixtureAnchors.asArray().end(), [&](const Value& held) { return held["masterId"].stringValue() == anchor; });
            auto room = std::find_if(rooms.asArray().begin(), rooms.asArray().end(), [&](const Value& held) { return held["masterId"].stringValue() == anchor; });
            if (known != fixtureAnchors.asArray().end())
                list.append(*known);
            else if (room != rooms.asArray().end())
                list.append(Value::dictionary({ { "masterId", anchor }, { "nickname", (*room)["nickname"] }, { "cover", (*room)["liveImg"] },
                    { "liveStatus", (*room)["liveStatus"] }, { "liveRoomId", (*room)["liveRoomId"] } }));
        }
        Value reply = fixtureList;
        reply.set("obj", Value::array({ Value::dictionary({ { "dataList", list } }) }));
        return reply;
    });
}

// A PC game's record with the zone its game content names (none when it
// names no zone), so that every list says the same of a game.
Value withZoneOfGameContent(Value game, const Value& gameContent)
{
    const Value& zone = gameContent[game["gameCode"].stringValue()]["strategy"];
    game.set("strategyId", zone.isDictionary() ? zone["id"].longValue() : 0L);
    return game;
}

// The PC games the fixture's lists name, each with the record of the
// first list that names it.
PCGames listedPCGames(const DevPortal& portal)
{
    PCGames listed;
    Value gameContent = fixtureReply(portal, "content.gameContent")["result"];
    for (const auto& route : portal.fixtureRoutes()) {
        if (route.name == "content.popgameTop" || route.name == "content.popgameTopPage2" || route.name == "content.popgameRank") {
            Value list = JSON::parseOrNull(route.body)["result"]["content"];
            for (const auto& game : list.asArray())
                listed.emplace(game["gameCode"].stringValue(), withZoneOfGameContent(game, gameContent));
        }
    }
    return listed;
}

// The videos of a PC game: two for every game of an odd code, none for the
// others.
Value pcGameVideos(long code)
{
    Value list = Value::array();
    for (size_t index = 0; index < (code % 2 ? 2 : 0); ++index)
        list.append(video((static_cast<size_t>(code) + index) % kVideoCount));
    return list;
}

Value pcGamePage(const Value& list)
{
    return Value::dictionary({ { "result", Value::dictionary({ { "rowCount", static_cast<long>(list.size()) }, { "more", 0 }, { "content", list } }) } });
}

// The library's ranked list of PC games of the operating state asked
// ("operStatus": 0 every game, 3 those in open test, another those in any
// test), in rank order, a page of "size" at a time, counting its rows as
// they are so that its last page ends it.
Value pcGameTopPage(const std::vector<Value>& ranked, const RecordedRequest& request)
{
    long state = Value(request.queryValue("operStatus")).longValue();
    std::vector<Value> games;
    std::copy_if(ranked.begin(), ranked.end(), std::back_inserter(games), [&](const Value& game) {
        std::string stage = game["currTestName"].stringValue();
        return state == 0 || (state == 3 ? stage == "公测" : !stage.empty());
    });
    long page = std::max(1L, Value(request.queryValue("page")).longValue());
    long size = std::clamp(request.queryValue("size").empty() ? 20L : Value(request.queryValue("size")).longValue(), 1L, 50L);
    Value content = Value::array();
    for (size_t index = static_cast<size_t>((page - 1) * size); index < games.size() && content.size() < static_cast<size_t>(size); ++index)
        content.append(games[index]);
    return Value::dictionary({ { "result", Value::dictionary({ { "content", content }, { "curPage", page }, { "rowCount", static_cast<long>(games.size()) } }) } });
}

// A PC game's news list and video list: its own items, on one page; a game
// the content does not hold has none. The ranked list holds every game.
void installPCGameLists(Installer& installer, const PCGames& pcGames)
{
    std::vector<Value> ranked;
    for (const auto& [code, game] : pcGames)
        ranked.push_back(datedFromNow(withDrawnPictures(game, game["gameName"].stringValue(), "")));
    std::stable_sort(ranked.begin(), ranked.end(), [](const Value& one, const Value& other) { return one["rank"].longValue() < other["rank"].longValue(); });
    installer.respond("content.popgameTop", [ranked](const RecordedRequest& request) { return pcGameTopPage(ranked, request); });
    // A category's list holds the fixture's games, each as every list gives it.
    auto route = fixtureRoute(installer.portal, "content.popgameRank");
    Value category = route ? JSON::parseOrNull(shownFixtureBody(*route)) : Value();
    Value games = Value::array();
    for (const auto& game : category["result"]["content"].asArray()) {
        Value shown = game;
        shown.set("strategyId", pcGames.at(game["gameCode"].stringValue())["strategyId"]);
        games.append(std::move(shown));
    }
    Value result = category["result"];
    result.set("content", games);
    category.set("result", result);
    installer.respond("content.popgameRank", [category](const RecordedRequest&) { return category; });

    // ".../popgame/<code>/news"
    auto gameOf = [pcGames](const RecordedRequest& request) -> std::optional<Value> {
        auto game = pcGames.find(std::to_string(numberAfter(request.path, "popgame")));
        return game != pcGames.end() ? std::optional(game->second) : std::nullopt;
    };
    // A mobile game's code asks for its review page's news.
    installer.respond("content.newsPopGameList", [gameOf](const RecordedRequest& request) {
        bool first = Value(request.queryValue("page")).longValue() <= 1;
        if (!first)
            return pcGamePage(Value::array());
        if (auto game = gameOf(request))
            return pcGamePage(pcGameNews(*game, "/cont/popgame/news/"));
        auto mobile = mobileGameIndexOf(numberAfter(request.path, "popgame"));
        return pcGamePage(mobile ? mobileGameNews(*mobile) : Value::array());
    });
    installer.respond("content.videoPopGameList", [gameOf](const RecordedRequest& request) {
        auto game = gameOf(request);
        // A next page is asked from the last video's time.
        bool first = Value(request.queryValue("orderts")).longValue() == 0;
        return pcGamePage(game && first ? pcGameVideos((*game)["gameCode"].longValue()) : Value::array());
    });
}

// Each PC game the fixture's lists name opens its own detail: its name,
// picture, facts, news, videos and live rooms (the fixture's live list has
// those of 1001), with the detail fixture's pictures.
void installPCGames(Installer& installer, const PCGames& listed)
{
    PortalRoute detailRoute;
    for (const auto& route : installer.portal.fixtureRoutes()) {
        if (route.name == "content.popgameDetail")
            detailRoute = route;
    }
    Value fixtureRooms = shownFixtureReply(installer.portal, "content.liveList")["result"]["content"];
    for (const auto& [code, game] : listed) {
        if (std::find(detailRoute.knownIds.begin(), detailRoute.knownIds.end(), code) == detailRoute.knownIds.end())
            continue;
        Value detail = JSON::parseOrNull(TextUtil::replaceOccurrences(detailRoute.body, "{{id}}", code));
        Value result = detail["result"];
        Value info = result["gameInfo"];
        for (const auto& [field, value] : game.asDictionary())
            info.set(field, value);
        result.set("gameInfo", info);
        for (const char* field : { "gameName", "gameIntro" })
            result.set(field, game[field]);
        Value rooms = liveRoomsWithFixture(fixtureRooms, game["gameCode"].longValue());
        result.set("liveList", Value::dictionary({ { "content", rooms }, { "rowCount", static_cast<long>(rooms.size()) } }));
        Value news = pcGameNews(game, "/ops/news/");
        result.set("newsList", Value::dictionary({ { "content", news }, { "rowCount", static_cast<long>(news.size()) } }));
        Value videos = pcGameVideos(game["gameCode"].longValue());
        result.set("videoList", Value::dictionary({ { "content", videos }, { "rowCount", static_cast<long>(videos.size()) } }));
        result.set("newsRelaNum", static_cast<long>(news.size()));
        result.set("videoRelaNum", static_cast<long>(videos.size()));
        detail.set("result", result);
        installer.add("content.popgameDetail", datedFromNow(withDrawnPictures(detail, game["gameName"].stringValue(), "")), { { "id", code } });
    }
}

// A subscribed game's entry as the subscription list gives it.
Value subscribedGame(const Value& entry)
{
    std::string code = entry.isDictionary() ? entry["code"].stringValue() : entry.stringValue();
    std::string type = entry.isDictionary() && entry.contains("type") ? entry["type"].stringValue() : "1";
    std::string name = "游戏" + code;
    for (const auto& game : PortalShowcase::games()) {
        if (std::to_string(game.id) == code)
            name = game.name;
    }
    return Value::dictionary({ { "code", code }, { "name", name }, { "type", type } });
}

// Every strategy zone of the strategy lists, by its game's code, with its
// pictures drawn.
std::map<std::string, Value> zonesByGameCode(const std::string& fixturesDirectory)
{
    std::map<std::string, Value> zones;
    std::function<void(const Value&)> collect = [&](const Value& value) {
        if (value["id"].longValue() > 0 && value["gamecode"].longValue() > 0 && value["name"].isString())
            zones.emplace(value["gamecode"].stringValue(), withDrawnPictures(value, value["name"].stringValue(), ""));
        for (const auto& item : value.asArray())
            collect(item);
        for (const auto& [name, item] : value.asDictionary())
            collect(item);
    };
    for (const char* list : { "recommend", "best", "all" })
        collect(JSON::parseOrNull(FileSystem::readTextFile(fixturesDirectory + "/bodies/content/strategy/" + list + ".json").value_or("")));
    return zones;
}

// What each game code asked stands for, as the subscription pages ask it:
// the fixture's record of the code (its pictures drawn), else the zone of
// the strategy lists, with its subscriber count when the request asks for
// counts, otherwise a game without a zone. Codes not asked get nothing.
void installSubscribedContent(Installer& installer, const std::map<std::string, Value>& zones)
{
    Value known = shownFixtureReply(installer.portal, "content.gameContent")["result"];
    installer.respond("content.gameContent", [known, zones](const RecordedRequest& request) {
        Value result = Value::dictionary();
        Value body = JSON::parseOrNull(request.bodyText());
        bool countsAsked = body["gameSubCount"].stringValue() == "1";
        for (const auto& asked : body["gameCodes"].asArray()) {
            std::string code = asked.stringValue();
            auto zone = zones.find(code);
            if (known[code].isDictionary()) {
                result.set(code, known[code]);
            } else if (zone == zones.end()) {
                result.set(code, Value::dictionary({ { "strategy", 0 } }));
            } else {
                Value entry = Value::dictionary({ { "strategy", zone->second } });
                if (countsAsked)
                    entry.set("gameSubCount", zone->second["externalSub"]);
                result.set(code, entry);
            }
        }
        return Value::dictionary({ { "result", result } });
    });
}

// The zones of `zones` of one tab of the strategy lists: type 1 the
// mobile games', 2 the PC games'.
Value zonesOfType(const Value& zones, const std::string& type)
{
    Value kept = Value::array();
    for (const auto& zone : zones.asArray()) {
        if (zone["type"].stringValue() == type)
            kept.append(zone);
    }
    return kept;
}

// A zone's menus as the portal lists them: without the reserved kinds (5
// and 6), which open nothing.
void installZoneMenus(Installer& installer)
{
    Value menus = shownFixtureReply(installer.portal, "content.strategy.menus");
    Value offered = Value::array();
    for (const auto& menu : menus["result"]["menu"].asArray()) {
        long kind = menu["type"].longValue();
        if (kind != 5 && kind != 6)
            offered.append(menu);
    }
    Value result = menus["result"];
    result.set("menu", offered);
    menus.set("result", result);
    installer.add("content.strategy.menus", menus);
}

// The strategy tab's lists answer with the zones of the tab asked; the
// recommendation list's subscribed zones are those of the games the
// request names.
void installStrategyLists(Installer& installer, const std::map<std::string, Value>& zones)
{
    Value recommended = shownFixtureReply(installer.portal, "content.strategy.recommend");
    installer.respond("content.strategy.recommend", [recommended, zones](const RecordedRequest& request) {
        Value body = JSON::parseOrNull(request.bodyText());
        std::string type = body["type"].stringValue();
        Value subscribed = Value::array();
        for (const auto& asked : body["gameCodes"].asArray()) {
            auto zone = zones.find(asked.stringValue());
            if (zone != zones.end() && zone->second["type"].stringValue() == type)
                subscribed.append(zone->second);
        }
        Value result = recommended["result"];
        result.set("subStrategy", subscribed);
        for (const char* list : { "gameRecStrategy", "recStrategy" })
            result.set(list, zonesOfType(result[list], type));
        Value reply = recommended;
        reply.set("result", result);
        return reply;
    });
    for (const char* route : { "content.strategy.best", "content.strategy.all" }) {
        Value list = shownFixtureReply(installer.portal, route);
        installer.respond(route, [list](const RecordedRequest& request) {
            Value zonesShown = zonesOfType(list["strategy"], request.queryValue("type"));
            Value reply = list;
            reply.set("total", static_cast<long>(zonesShown.size()));
            reply.set("strategy", zonesShown);
            return reply;
        });
    }
}

// The games each user subscribed; a user who never changed them has the
// fixture's list.
void installSubscriptions(Installer& installer, const std::shared_ptr<PortalUserState>& users)
{
    Value seed = fixtureReply(installer.portal, "content.subscribe.fetch")["datas"]["subscribe"];
    auto report = [users, seed](bool subscribed) {
        return [users, seed, subscribed](const RecordedRequest& request) {
            Value body = JSON::parseOrNull(request.bodyText());
            std::string user = body["passport"].stringValue();
            if (user.empty() || !body["gameCodes"].isArray())
                return;
            // The latest goes first: the service's list is taken up from its end.
            if (!users->subscriptions(user) && seed.isArray()) {
                for (auto game = seed.asArray().rbegin(); game != seed.asArray().rend(); ++game)
                    users->subscribe(user, *game);
            }
            for (const auto& entry : body["gameCodes"].asArray()) {
                Value game = subscribedGame(entry);
                if (subscribed)
                    users->subscribe(user, game);
                else
                    users->unsubscribe(user, game["code"].stringValue());
            }
        };
    };
    respondChanging(installer, "content.subscribe.add", report(true));
    respondChanging(installer, "content.subscribe.del", report(false));
    installer.respond("content.subscribe.fetch", [users, seed](const RecordedRequest& request) {
        auto held = users->subscriptions(request.queryValue("passportId"));
        Value list = seed;
        if (held)
            list = Value(Array(held->begin(), held->end()));
        return Value::dictionary({ { "datas", Value::dictionary({ { "subscribe", list } }) } });
    });
}

// The passport nickname a user set, and feedback answered after it was
// sent. The live-show name is another name: it is confirmed as given and
// leaves the passport's nickname as it is.
void installUserServices(Installer& installer, const std::shared_ptr<PortalUserState>& users)
{
    installer.respond("content.user.nickname", [](const RecordedRequest& request) {
        return Value::dictionary({ { "code", "000000" }, { "obj", request.bodyField("name").value_or("") } });
    });
    installer.respond("passport.changeNickname", [users](const RecordedRequest& request) {
        users->setNickname(request.queryValue("uid"), request.queryValue("nickname"));
        return Value::dictionary({ { "status", 1 }, { "msg", "昵称修改成功" } });
    });
    installer.respond("content.feedback.send", [users](const RecordedRequest& request) {
        return Value::dictionary({ { "id", users->addFeedback(request.bodyField("content").value_or(""), nowMillis()) } });
    });
    installer.respond("content.feedback.reply", [users](const RecordedRequest& request) {
        // ".../feedback/<id>/reply"
        std::string path = request.path.substr(0, request.path.rfind('/'));
        long id = Value(path.substr(path.rfind('/') + 1)).longValue();
        Value list = Value::array();
        // Staff answer a minute after a message, or, asked sooner, just
        // now: a reply is never dated ahead of the clock.
        if (auto sent = users->feedbackSentMillis(id)) {
            list.append(Value::dictionary({ { "id", id * 10 + 1 }, { "content", "感谢您的反馈，我们会尽快处理。" },
                { "createDate", localTimeText(std::min(*sent + 60000, nowMillis())) } }));
        }
        return Value::dictionary({ { "list", list } });
    });
}

// The start of the local day of `seconds` since 1970.
long long localDayStart(long long seconds)
{
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local {};
    localtime_r(&time, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&local));
}

// The mobile games' tests and openings of a day ("time": yesterday, today
// or tomorrow) are the fixture's, moved by whole days so that the first of
// each list falls on the day asked at the fixture's hour: today's are
// today, tomorrow's from tomorrow on, yesterday's from yesterday back.
void installDayLists(Installer& installer)
{
    struct DayList {
        const char* route;
        const char* field;
        int days;
    };
    static const std::array<DayList, 6> lists { {
        { "mgame.games.test.yesterday", "testTime", -1 },
        { "mgame.games.test.today", "testTime", 0 },
        { "mgame.games.test.tomorrow", "testTime", 1 },
        { "mgame.games.service.yesterday", "serverTime", -1 },
        { "mgame.games.service.today", "serverTime", 0 },
        { "mgame.games.service.tomorrow", "serverTime", 1 },
    } };
    for (const auto& list : lists) {
        Value reply = fixtureReply(installer.portal, list.route);
        Value items = reply["data"]["list"];
        if (items.empty()) {
            installer.missing.push_back(list.route);
            continue;
        }
        long long shift = localDayStart(secondsFromNewest(list.days)) - localDayStart(Value(items[0][list.field].stringValue()).longLongValue());
        Value moved = Value::array();
        for (const auto& item : items.asArray()) {
            Value copy = item;
            copy.set(list.field, std::to_string(Value(item[list.field].stringValue()).longLongValue() + shift));
            // The lists show each game by its icon.
            copy.set("pic", gameIcon(item["gameName"].stringValue()));
            moved.append(std::move(copy));
        }
        Value data = reply["data"];
        data.set("list", moved);
        reply.set("data", data);
        installer.add(list.route, withDrawnPictures(reply, list.route, ""));
    }
}

// A strategy zone's menu: news of its own (those of a column of the zone
// and menu), paged by the time of the last news shown.
Value strategyMenuNews(long zone, long menu, const RecordedRequest& request)
{
    Value column = columnNewsPage(zone * 10 + menu, 1, static_cast<long>(kColumnNewsCount))["result"]["content"];
    Value all = Value::array();
    for (const auto& item : column.asArray()) {
        Value news = item;
        news.set("uri", "/cont/strategy/news/");
        all.append(std::move(news));
    }
    return pageOlderThan(all, "orderts", Value(request.queryValue("orderts")).longLongValue(), request.queryValue("size"));
}

void installNewsColumns(Installer& installer)
{
    installer.respond("content.newsStrategyMenuList", [](const RecordedRequest& request) {
        return strategyMenuNews(numberAfter(request.path, "strategy"), numberAfter(request.path, "menu"), request);
    });
    installer.respond("content.newsColumnList", [](const RecordedRequest& request) {
        // ".../column/<id>/news"
        std::string path = request.path.substr(0, request.path.rfind('/'));
        long column = Value(path.substr(path.rfind('/') + 1)).longValue();
        long page = std::max(1L, Value(request.bodyField("page").value_or("1")).longValue());
        long size = std::clamp(Value(request.bodyField("size").value_or("20")).longValue(), 1L, 50L);
        return columnNewsPage(column, page, size);
    });
}

// Every fixture reply as the full content shows it (see shownFixtureBody);
// these come after the content made here, which answers first.
void installFixtureReplies(DevPortal& portal)
{
    auto routes = portal.fixtureRoutes();
    // Added routes answer the latest first: add the last fixture first so
    // that they keep the order of the files.
    for (auto route = routes.rbegin(); route != routes.rend(); ++route) {
        std::string shown = shownFixtureBody(*route);
        if (shown == route->body)
            continue;
        PortalRoute drawn = *route;
        drawn.body = std::move(shown);
        portal.addRoute(std::move(drawn));
    }
}

// How the body of the request `route` is scrambled, as its fixture route
// checks it.
std::optional<PortalScrambledBodyCheck> scrambleOf(const DevPortal& portal, const std::string& route)
{
    auto known = fixtureRoute(portal, route);
    return known ? known->requiredScrambledBody : std::nullopt;
}

// The gift site's accounts: binding a phone logs in to that phone's own
// account, whose uid and key come in the cookies the site sets, so that
// each phone bound has its own gift box and a phone bound again has its
// box back.
void installSiteAccounts(Installer& installer, const std::shared_ptr<PortalUserState>& users)
{
    auto bound = fixtureRoute(installer.portal, "user.phoneBind");
    auto scramble = scrambleOf(installer.portal, "user.phoneBind");
    if (!bound || !scramble) {
        installer.missing.push_back("user.phoneBind");
        return;
    }
    installer.reply("user.phoneBind", [users, body = bound->body, scramble](const RecordedRequest& request, const PortalRoute::Captures&) {
        // The route's check has let only bodies through that unscramble.
        Value fields = scramble->unscramble(request.bodyText()).value_or(Value());
        auto account = users->siteAccountOf(fields["phone"].stringValue());
        return PortalRoute::Reply(body, { { "Set-Cookie", "uid=" + account.uid + "; Path=/" }, { "Set-Cookie", "skey=" + account.skey + "; Path=/" } });
    });
}

std::vector<long> idsFrom(long first, size_t count)
{
    std::vector<long> ids;
    for (size_t index = 0; index < count; ++index)
        ids.push_back(first + static_cast<long>(index));
    return ids;
}

}

const std::vector<PortalShowcase::Game>& PortalShowcase::games()
{
    static const std::vector<Game> made = [] {
        std::vector<Game> list;
        for (size_t index = 0; index < kGameNames.size(); ++index) {
            Game game;
            game.id = kFirstGameId + static_cast<long>(index);
            game.name = kGameNames[index];
            game.category = kCategories[index % kCategories.size()];
            game.size = (60 + static_cast<long>(index * 37 % 900)) * 1024 * 1024;
            game.downloads = 1200000 - static_cast<long>(index) * 37000;
            game.score = 96 - static_cast<int>(index * 13 % 30);
            list.push_back(game);
        }
        return list;
    }();
    return made;
}

std::vector<long> PortalShowcase::newsIds()
{
    return idsFrom(kFirstNewsId, kNewsCount);
}

std::vector<long> PortalShowcase::pictureGroupIds()
{
    return idsFrom(kFirstPictureGroupId, kPictureGroupCount);
}

std::vector<long> PortalShowcase::videoIds()
{
    return idsFrom(kFirstVideoId, kVideoCount);
}

std::vector<long> PortalShowcase::giftIds()
{
    return idsFrom(kFirstGiftId, kGiftCount);
}

std::string PortalShowcase::artwork(const std::string& kind, int width, int height, const std::string& title, const std::string& extension)
{
    return "{{portal}}/art/" + kind + "/" + std::to_string(width) + "x" + std::to_string(height) + "/" + URLEncoding::encodeComponent(title) + "." + extension;
}

std::vector<std::string> PortalShowcase::install(DevPortal& portal)
{
    installFixtureReplies(portal);
    Installer installer { portal, {} };
    auto users = std::make_shared<PortalUserState>();
    auto pcGames = listedPCGames(portal);
    installFrontPage(installer, portal.fixturesDirectory());
    installArticles(installer, pcGames);
    installGames(installer);
    installGameCategories(installer);
    installDayLists(installer);
    installGifts(installer, users, scrambleOf(portal, "gift.qiang"));
    installSiteAccounts(installer, users);
    installSearch(installer);
    installPicturesAndVideos(installer);
    installLiveRooms(installer);
    installPCGames(installer, pcGames);
    installPCGameLists(installer, pcGames);
    installFollows(installer, users);
    installComments(installer);
    installUserServices(installer, users);
    installAccounts(installer, users);
    installProfileServices(installer, users);
    installSubscriptions(installer, users);
    // Read once for the two that answer with the zones.
    auto zones = zonesByGameCode(portal.fixturesDirectory());
    installSubscribedContent(installer, zones);
    installStrategyLists(installer, zones);
    installZoneMenus(installer);
    installGameBriefs(installer);
    installNewsColumns(installer);
    return installer.missing;
}
