#include "devportal/PortalShowcase.h"

#include "devportal/DevPortal.h"
#include "devportal/PortalUserState.h"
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
#include <map>
#include <memory>

namespace {

constexpr long kFirstGameId = 5001;
constexpr long kFirstNewsId = 9001;
constexpr size_t kNewsCount = 40;
constexpr long kFirstPictureGroupId = 3101;
constexpr size_t kPictureGroupCount = 20;
constexpr long kFirstVideoId = 8001;
constexpr size_t kVideoCount = 12;
constexpr long kFirstGiftId = 76001;
constexpr size_t kGiftCount = 20;
constexpr size_t kGamePageSize = 15;
constexpr size_t kBrokenIconGame = 13;
// 2014-12-14 08:00 in milliseconds: the newest news of the front page.
constexpr long long kNewestMillis = 1418515200000LL;
constexpr long long kHourMillis = 3600000LL;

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

// The fields every mobile-game list of the game service shares.
Value gameListItem(const PortalShowcase::Game& game, size_t index)
{
    Value item;
    item.set("gameId", game.id);
    item.set("gameName", game.name);
    // One game's icon is on a picture address that fails, as some do.
    item.set("pic", index == kBrokenIconGame ? std::string("{{portal}}/pictures/missing.png") : PortalShowcase::artwork("icon", 120, 120, game.name, "png"));
    item.set("gameSize", game.size);
    item.set("categoryName", game.category);
    item.set("gameType", game.category);
    item.set("commentScore", game.score / 10);
    item.set("commentCount", 120 + static_cast<long>(index) * 17);
    item.set("downloadCount", game.downloads);
    item.set("weekDownCount", static_cast<long>(index % 5) + 1);
    item.set("gameScore", game.score);
    item.set("isBindGift", index % 3 == 0 ? 1 : 0);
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
    item.set("isExistGift", index % 3 == 0 ? 1 : 0);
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

Value pagedGameList(size_t page, size_t pageCount, Value list)
{
    return gameServiceReply(Value::dictionary({
        { "pageInfo", Value::dictionary({ { "page", static_cast<long>(page) }, { "pageCount", static_cast<long>(pageCount) } }) },
        { "list", std::move(list) } }));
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
    detail.set("evaluationTitle", game.name + "评测：" + game.category + "的新尝试");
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
    Value videos = Value::array();
    for (size_t video = 0; video < 2; ++video) {
        std::string title = game.name + (video == 0 ? "新手攻略" : "首领打法详解");
        videos.append(Value::dictionary({ { "id", kFirstVideoId + static_cast<long>((index + video) % kVideoCount) }, { "title", title },
            { "picUrl", PortalShowcase::artwork("scene", 320, 180, title) } }));
    }
    detail.set("videos", videos);
    detail.set("liveVideos", Value::array());
    detail.set("testList", Value::array({ Value::dictionary({ { "testTime", "1418515200" }, { "testStatusName", "公测" }, { "testIschk", "0" } }) }));
    detail.set("serverList", Value::array({
        Value::dictionary({ { "serverName", "一区 晨曦" }, { "serverTime", "1418428800" }, { "serverStatus", 2 }, { "serverStatusName", "火爆" } }),
        Value::dictionary({ { "serverName", "二区 暮光" }, { "serverTime", "1418515200" }, { "serverStatus", 1 }, { "serverStatusName", "新服" } }) }));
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
    gift.set("giftImg", PortalShowcase::artwork("icon", 120, 120, game.name, "png"));
    gift.set("gameCode", game.id);
    gift.set("gameName", game.name);
    gift.set("operatorId", 11);
    gift.set("operators", std::string(game.name) + "运营团队");
    gift.set("sendTime", 1700000000);
    gift.set("startTime", state == 2 ? 1900000000 : state == 3 ? 1500000000 : 1700000000);
    gift.set("endTime", state == 3 ? 1600000000 : 2000000000);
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
    gift.set("taoStartTime", state == 1 ? 1700000000 : 0);
    gift.set("taoEndTime", state == 1 ? 2000000000 : 0);
    gift.set("strategyId", 301);
    gift.set("subscribeCount", 800 + static_cast<long>(index) * 37);
    return gift;
}

Value giftList()
{
    Value list = Value::array();
    for (size_t index = 0; index < kGiftCount; ++index)
        list.append(giftItem(index));
    return gameServiceReply(Value::dictionary({
        { "pageInfo", Value::dictionary({ { "page", 1 }, { "pageSize", 20 }, { "total", static_cast<long>(kGiftCount) }, { "pageCount", 1 } }) },
        { "list", list } }));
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
    news.set("orderts", kNewestMillis - static_cast<long long>(index) * kHourMillis);
    news.set("uri", "/ops/news/");
    news.set("addTime", "2014-12-14");
    if (index % 6 == 2) {
        Value pictures = Value::array();
        for (int picture = 1; picture <= 3; ++picture)
            pictures.append(PortalShowcase::artwork("scene", 240, 180, title + " " + std::to_string(picture)));
        news.set("contentPicList", pictures);
    } else {
        news.set("picUrl", PortalShowcase::artwork("scene", 240, 180, title));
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
        { "orderts", kNewestMillis - static_cast<long long>(index) * kHourMillis }, { "uri", "/ops/news/" }, { "adList", Value::array({ ad }) } });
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
    return Value::dictionary({ { "appRecTs", kNewestMillis }, { "appRecRemind", 1 }, { "result", result } });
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
    result.set("addTime", std::to_string(kNewestMillis));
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
        long long orderts = kNewestMillis - static_cast<long long>(column * 7 + static_cast<long>(index)) * kHourMillis;
        content.append(Value::dictionary({ { "id", kFirstColumnNewsId + column * 100 + static_cast<long>(index) }, { "title", title },
            { "newsTitle", title }, { "orderts", orderts }, { "addTime", "2014-12-14 08:00:00" }, { "newsClass", "3" }, { "newsChannel", "10" },
            { "gameType", 1 }, { "property", 3 }, { "picUrl", PortalShowcase::artwork("scene", 240, 180, title) }, { "topicId", 0 }, { "uri", "/ops/news/" } }));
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

// The article of a news of the front page or of a column; nothing for
// other ids.
std::optional<Value> articleFor(long id)
{
    if (id >= kFirstNewsId && id < kFirstNewsId + static_cast<long>(kNewsCount))
        return article(id, newsTitleOf(static_cast<size_t>(id - kFirstNewsId)));
    if (auto place = columnNewsOf(id))
        return article(id, columnNewsTitleOf(place->first, place->second));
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
        { "appRecTs", kNewestMillis }, { "appRecRemind", 1 }, { "news", news },
        { "live", Value::array({ Value::dictionary({ { "id", 301 }, { "liveId", "301" }, { "gameName", game.name } }) }) },
        { "video", Value::array({ Value::dictionary({ { "id", kFirstVideoId }, { "title", game.name + "新手教学" } }) }) },
        { "jiongtu", Value::array({ Value::dictionary({ { "ID", kFirstPictureGroupId }, { "Title", "今日囧图" } }) }) },
        { "titleAppRec", Value::array({ Value::dictionary({ { "id", game.id }, { "name", game.name }, { "pic", PortalShowcase::artwork("icon", 120, 120, game.name, "png") },
                                            { "url", storeUrlOf(game) }, { "ts", kNewestMillis } }) }) } }) } });
}

Value cmsAd(const std::string& key, long id, const std::string& title, const std::string& picture, const std::string& url, int actionType)
{
    return Value::dictionary({ { "key", key }, { "startTime", 1418000000000LL }, { "endTime", 1900000000000LL },
        { "data", Value::array({ Value::dictionary({ { "id", id }, { "actionType", actionType }, { "picUrl", picture }, { "adName", title }, { "adWord", title }, { "iosUrl", url } }) }) } });
}

Value cmsAds()
{
    Value ads = Value::array();
    static const std::array<const char*, 4> focus = { "头条:轮播图:home_focus_AD_0001", "头条:轮播图:home_focus_AD_0002", "头条:轮播图:home_focus_AD_0003", "头条:轮播图:home_focus_AD_0004" };
    for (size_t index = 0; index < focus.size(); ++index) {
        const auto& game = PortalShowcase::games()[index * 3];
        std::string title = "《" + game.name + "》" + (index % 2 ? "全平台公测" : "冬季版本上线");
        ads.append(cmsAd(focus[index], 300 + static_cast<long>(index), title, PortalShowcase::artwork("banner", 750, 290, title), "app.orvik://game?id=" + std::to_string(game.id), 4));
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
        hyAd("头条|轮播图|home_focus_AD_0001", 1201, focus, PortalShowcase::artwork("banner", 750, 290, focus), "http://www.orvik.example/act/winter"),
        hyAd("开机|全屏|home_full_AD_0009", 1301, startup, PortalShowcase::artwork("banner", 640, 960, startup), "http://www.orvik.example/act/winter") }) } });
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
    // What a released build shows: video downloads, the local ads' places,
    // the download buttons, the gift and game entries.
    std::vector<std::pair<std::string, std::string>> released = { { "eight_entry", jsonText(entries) }, { "guanggao_local", "false" },
        { "AppDownload", "1" }, { "hide_down_btn", "false" }, { "show_download", "true" }, { "qita", "1" }, { "game", "1" }, { "libao", "1" } };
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
            { "gameIconImageUrl", PortalShowcase::artwork("icon", 120, 120, game.name, "png") }, { "storeUrl", storeUrlOf(game) }, { "downloadCount", game.downloads } }));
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
        { "Editor", "囧图君" }, { "PublicDate", 1418515200 - static_cast<long>(index) * 3600 }, { "LastUpdateTime", 1418515200 - static_cast<long>(index) * 3600 },
        { "Section", Value::dictionary({ { "ID", 11 }, { "Title", "今日囧图" } }) } });
}

Value photosList()
{
    Value list = Value::array();
    for (size_t index = 0; index < kPictureGroupCount; ++index)
        list.append(photoGroup(index));
    return Value::dictionary({ { "Data", Value::dictionary({ { "Total", static_cast<long>(kPictureGroupCount) }, { "List", list } }) } });
}

// Tall, wide and square photos, and an animated one.
Value photosDetail(long groupId)
{
    struct Shape {
        int width;
        int height;
        const char* kind;
        const char* extension;
    };
    static const std::array<Shape, 6> shapes = { { { 400, 640, "scene", "jpg" }, { 640, 360, "scene", "jpg" }, { 480, 480, "scene", "jpg" },
        { 320, 240, "motion", "gif" }, { 360, 640, "scene", "jpg" }, { 640, 400, "scene", "jpg" } } };
    static const std::array<const char*, 6> captions = { "开局一把刀", "装备全靠打", "然后", "队友：我马上到", "五分钟后", "全剧终" };
    Value list = Value::array();
    for (size_t index = 0; index < shapes.size(); ++index) {
        const auto& shape = shapes[index];
        std::string title = std::string(captions[index]) + " " + std::to_string(groupId);
        std::string picture = PortalShowcase::artwork(shape.kind, shape.width, shape.height, title, shape.extension);
        list.append(Value::dictionary({ { "ID", groupId * 10 + static_cast<long>(index) }, { "Type", 1 }, { "IndexOrder", static_cast<long>(index) + 1 },
            { "Title", captions[index] }, { "Content", kComments[index % kComments.size()] }, { "MiddleUrl", picture }, { "MiddleWidth", shape.width / 2 },
            { "MiddleHeight", shape.height / 2 }, { "BigUrl", picture }, { "BigWidth", shape.width }, { "BigHeight", shape.height }, { "OriginalUrl", picture },
            { "VideoCoverUrl", "" }, { "ViewCount", 10 }, { "CommentCount", 0 }, { "DingCount", 2 }, { "CaiCount", 0 }, { "LastUpdateTime", 1418515200 } }));
    }
    return Value::dictionary({ { "Data", Value::dictionary({ { "Total", static_cast<long>(shapes.size()) }, { "List", list } }) } });
}

std::string videoTitleOf(size_t index)
{
    static const std::array<const char*, 4> kinds = { "新手教学", "首领打法详解", "高手对决精彩集锦", "新版本前瞻" };
    return std::string(kGameNames[(index * 5) % kGameNames.size()]) + kinds[index % kinds.size()];
}

constexpr size_t kCarouselVideos = 4;

Value video(size_t index)
{
    long id = kFirstVideoId + static_cast<long>(index);
    std::string title = videoTitleOf(index);
    const auto& game = PortalShowcase::games()[(index * 5) % PortalShowcase::games().size()];
    Value hls = Value::array();
    for (const char* quality : { "1", "2", "4" })
        hls.append(Value::dictionary({ { "url", std::string("{{portal}}/media/video/clip-") + quality + ".m3u8" }, { "quality", quality } }));
    return Value::dictionary({ { "id", id }, { "title", title }, { "picUrl", PortalShowcase::artwork("cover", 320, 180, title) },
        { "duration", "00:06" }, { "playedTimes", 1100 + static_cast<long>(index) * 257 }, { "gameName", game.name }, { "gameCode", std::to_string(game.id) },
        { "vts", kNewestMillis - static_cast<long long>(index) * kHourMillis }, { "orderts", kNewestMillis - static_cast<long long>(index) * kHourMillis },
        { "addTime", "2014-12-14 08:00:00" }, { "m3u8Info", hls },
        // The newest videos lead a column's carousel with a big picture.
        { "bigPicUrl", index < kCarouselVideos ? PortalShowcase::artwork("banner", 640, 320, title) : std::string() } });
}

Value videoList()
{
    Value content = Value::array();
    for (size_t index = 0; index < kVideoCount; ++index)
        content.append(video(index));
    return Value::dictionary({ { "result", Value::dictionary({ { "more", 0 }, { "rowCount", static_cast<long>(kVideoCount) }, { "content", content } }) } });
}

Value videoDetail(size_t index)
{
    Value detail = video(index);
    long id = kFirstVideoId + static_cast<long>(index);
    detail.set("content", videoTitleOf(index) + "。" + kParagraphs[index % kParagraphs.size()]);
    detail.set("keyword", "手游,视频");
    detail.set("videoUrl", "http://www.orvik.example/v/" + std::to_string(id) + ".html");
    detail.set("iosUrl", "http://www.orvik.example/v/" + std::to_string(id) + ".html");
    return Value::dictionary({ { "result", detail } });
}

Value comment(size_t index, bool withReplies)
{
    Value replies = Value::array();
    size_t replyCount = withReplies && index % 3 == 0 ? 2 : 0;
    for (size_t reply = 0; reply < replyCount; ++reply)
        replies.append(comment(index + reply + 5, false));
    return Value::dictionary({ { "comment_id", 881000 + static_cast<long>(index) }, { "create_time", kNewestMillis - static_cast<long long>(index) * 600000 },
        { "content", kComments[index % kComments.size()] }, { "ip_location", "广东省广州市" }, { "from", "orvik" },
        { "support_count", static_cast<long>((index * 7) % 30) }, { "oppose_count", 0 }, { "reply_count", static_cast<long>(replyCount) },
        { "passport", Value::dictionary({ { "passport_id", "p-" + std::to_string(2000 + index) }, { "user_id", 5200000 + static_cast<long>(index) }, { "platform_id", 2 },
                          { "nickname", kNicknames[index % kNicknames.size()] }, { "img_url", PortalShowcase::artwork("avatar", 80, 80, kNicknames[index % kNicknames.size()], "png") } }) },
        { "comments", replies } });
}

Value comments(bool load)
{
    Value list = Value::array();
    for (size_t index = 0; index < 15; ++index)
        list.append(comment(index, true));
    Value reply = Value::dictionary({ { "topic_id", 7001 }, { "cmt_sum", 15 }, { "comments", list } });
    if (load) {
        reply.set("mode", 1);
        reply.set("topic_request_key", "trk-7001");
        reply.set("share_sum", 4);
        reply.set("outer_cmt_sum", 0);
        reply.set("participation_sum", 31);
        reply.set("like_sum", 12);
    }
    return reply;
}

Value messages()
{
    Value content = Value::array();
    for (size_t index = 0; index < 15; ++index) {
        std::string title = index % 3 == 0 ? giftItem(index)["giftName"].stringValue() + "开抢啦" : newsTitleOf(index);
        content.append(Value::dictionary({ { "id", "p" + std::to_string(3100 + index) }, { "title", title }, { "content", kParagraphs[index % kParagraphs.size()] },
            { "sendDate", "2014-12-" + std::to_string(14 - index / 3) + " 1" + std::to_string(index % 10) + ":00:00" },
            { "keyValue", Value::dictionary({ { "URL", "{{portal}}/content/cms/v3/rest/cont/news/page/" + std::to_string(kFirstNewsId + static_cast<long>(index)) } }) } }));
    }
    return Value::dictionary({ { "page", Value::dictionary({ { "content", content }, { "curPage", 1 }, { "rowCount", 15 }, { "pageCount", 1 } }) } });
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

std::string drawnPictureFor(const std::string& field, const std::string& title, bool ofVideo)
{
    std::string lower = field;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("icon") != std::string::npos || lower.find("logo") != std::string::npos)
        return PortalShowcase::artwork("icon", 120, 120, title, "png");
    if (lower.find("avatar") != std::string::npos || lower.find("head") != std::string::npos || lower == "img_url")
        return PortalShowcase::artwork("avatar", 80, 80, title, "png");
    if (lower.find("focus") != std::string::npos || lower.find("banner") != std::string::npos || lower.find("ad_url") != std::string::npos)
        return PortalShowcase::artwork("banner", 640, 250, title);
    return PortalShowcase::artwork(ofVideo ? "cover" : "scene", 320, 200, title);
}

// `value` with every flat picture replaced by a drawn one; `title` names the
// item a picture belongs to, `field` the key that holds it and `ofVideo`
// whether that item is a video (its streams listed beside it).
Value withDrawnPictures(const Value& value, const std::string& title, const std::string& field, bool ofVideo = false)
{
    if (value.isString())
        return isFlatPicture(value.asString()) ? Value(drawnPictureFor(field, title, ofVideo)) : value;
    if (value.isArray()) {
        Value list = Value::array();
        for (const auto& item : value.asArray())
            list.append(withDrawnPictures(item, title, field));
        return list;
    }
    if (!value.isDictionary())
        return value;
    std::string name = nameOfItem(value, title);
    bool video = value.asDictionary().contains("m3u8Info");
    Value copy;
    for (const auto& [key, item] : value.asDictionary())
        copy.set(key, withDrawnPictures(item, name, key, video));
    return copy;
}

// Records the fixture routes that are gone, so that a rename shows.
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
    // Answers with `answer`'s record, or with the fixture's own reply for
    // the ids the fixture holds, or with the fixture's "not found" reply.
    void respondByFixture(const std::string& route, std::function<std::optional<Value>(const RecordedRequest&, const PortalRoute::Captures&)> answer)
    {
        PortalRoute fixture;
        std::string notFound;
        for (const auto& known : portal.fixtureRoutes()) {
            if (known.name == route)
                fixture = known;
            if (known.name == route + ".unknown")
                notFound = known.body;
        }
        auto responder = [answer = std::move(answer), fixture, notFound](const RecordedRequest& request, const PortalRoute::Captures& captures) {
            if (auto record = answer(request, captures))
                return jsonText(*record);
            auto held = captures;
            return fixture.knowsIdOf(request, held) || notFound.empty() ? fixture.body : notFound;
        };
        if (!portal.addResponder(route, std::move(responder)))
            missing.push_back(route);
    }
    void respond(const std::string& route, std::function<Value(const RecordedRequest&)> answer)
    {
        auto responder = [answer = std::move(answer)](const RecordedRequest& request, const PortalRoute::Captures&) { return jsonText(answer(request)); };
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
    for (const char* route : { "content.newsArticle", "content.newsPopGameArticle", "content.newsStrategyArticle" })
        installer.respondByFixture(route, [](const RecordedRequest&, const PortalRoute::Captures& captures) { return articleFor(Value(captures.at("id")).longValue()); });
}

void installGames(Installer& installer)
{
    const auto& games = PortalShowcase::games();
    size_t pages = (games.size() + kGamePageSize - 1) / kGamePageSize;
    installer.add("mgame.games.homeList", pagedGameList(1, pages, gameList(0, kGamePageSize)));
    installer.add("mgame.games.homeList.2", pagedGameList(2, pages, gameList(kGamePageSize, kGamePageSize)));
    installer.add("mgame.games.recommendGames", pagedGameList(1, 1, gameList(5, 12)));
    for (const char* rank : { "mgame.games.rankMain", "mgame.games.rankRise", "mgame.games.rankAwait", "mgame.games.rankNinenine" })
        installer.add(rank, pagedGameList(1, 1, gameList(0, games.size())));
    installer.add("mgame.home.blockList", blockList());
    installer.add("mgame.home.dailyRecommendations", gameServiceReply(Value::dictionary({ { "list", gameList(2, 1) } })));
    installer.add("mgame.home.beFun", gameServiceReply(Value::dictionary({ { "list", gameList(10, 8) } })));
    for (size_t index = 0; index < games.size(); ++index)
        installer.add("mgame.gameInfo", gameDetail(games[index], index), {}, { { "gameCode", std::to_string(games[index].id) } });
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
Value giftsWhere(const std::function<bool(const Value&)>& keep)
{
    Value list = Value::array();
    for (size_t index = 0; index < kGiftCount; ++index) {
        Value gift = giftItem(index);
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
    installer.add("gift.list", giftList());
    installer.respond("gift.search", [](const RecordedRequest& request) {
        std::string keyword = request.queryValue("key");
        return giftPage(giftsWhere([&](const Value& gift) { return !keyword.empty() && gift["giftName"].stringValue().find(keyword) != std::string::npos; }));
    });
    installer.respond("gift.game", [](const RecordedRequest& request) {
        long gameCode = Value(request.queryValue("gameCode")).longValue();
        return giftPage(giftsWhere([&](const Value& gift) { return gift["gameCode"].longValue() == gameCode; }));
    });
    installer.respond("gift.info", [users](const RecordedRequest& request) {
        auto index = giftIndexOf(request.queryValue("giftId"));
        if (!index)
            return giftNotFound();
        Value gift = giftItem(*index);
        if (auto code = users->heldCode(PortalUserState::userOf(request), gift["giftId"].longValue()))
            gift.set("account", *code);
        return gameServiceReply(Value::dictionary({ { "list", Value::array({ gift }) } }));
    });
    auto claim = [users](const RecordedRequest& request, const std::optional<std::string>& giftId, const std::string& kind) {
        auto index = giftId ? giftIndexOf(*giftId) : std::nullopt;
        if (!index)
            return giftNotFound();
        Value gift = giftItem(*index);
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
            Value gift = giftItem(static_cast<size_t>(code.giftId - kFirstGiftId));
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
}

// A category of the game library: its own games ("id" is the category's
// number, from 1), ten a page, and its last page ends the list.
void installGameCategories(Installer& installer)
{
    Value categories = Value::array();
    for (size_t index = 0; index < kCategories.size(); ++index)
        categories.append(Value::dictionary({ { "id", static_cast<long>(index) + 1 }, { "title", kCategories[index] },
            { "image", PortalShowcase::artwork("icon", 120, 120, kCategories[index], "png") } }));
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
    installer.add("picture.photosList", photosList());
    for (long id : PortalShowcase::pictureGroupIds())
        installer.add("picture.photosDetail", photosDetail(id), {}, { { "photosID", std::to_string(id) } });
    Value videos = videoList();
    for (const char* route : { "content.videoColumnList", "content.videoPopGameList", "content.videoStrategyMenuList" })
        installer.add(route, videos);
    for (size_t index = 0; index < kVideoCount; ++index) {
        std::string id = std::to_string(kFirstVideoId + static_cast<long>(index));
        for (const char* route : { "content.videoDetail", "content.videoPopGameDetail", "content.videoStrategyDetail" })
            installer.add(route, videoDetail(index), { { "id", id } });
    }
}

// The comment counts of the fixture's sources and of the front page's news
// (every third has none), answered by the sources asked.
Value commentCounts(const DevPortal& portal)
{
    Value counts;
    for (const auto& route : portal.fixtureRoutes()) {
        if (route.name == "comment.topicCount")
            counts = JSON::parseOrNull(route.body)["result"];
    }
    for (size_t index = 0; index < kNewsCount; ++index) {
        if (index % 3 == 2)
            continue;
        std::string sid = std::to_string(kFirstNewsId + static_cast<long>(index)) + "_1_10009";
        counts.set(sid, Value::dictionary({ { "sum", 3 + static_cast<long>(index * 7 % 40) } }));
    }
    return Value::dictionary({ { "result", counts } });
}

// The fixture's PC game 1001 with live rooms, so that its detail page shows
// its live strip and the strip's link to all of the game's rooms.
void installPCGameWithLives(Installer& installer)
{
    for (const auto& route : installer.portal.fixtureRoutes()) {
        if (route.name != "content.popgameDetail")
            continue;
        Value detail = JSON::parseOrNull(TextUtil::replaceOccurrences(route.body, "{{id}}", "1001"));
        Value rooms = Value::array();
        for (long room = 0; room < 3; ++room) {
            long id = 301 + room;
            rooms.append(Value::dictionary({ { "id", id }, { "liveId", id }, { "liveTitle", "天涯明月直播间" + std::to_string(room + 1) },
                { "liveImg", "{{portal}}/pictures/photo.png" }, { "nickname", kNicknames[static_cast<size_t>(room)] }, { "viewSum", 1300 + id },
                { "gameName", "天涯明月" }, { "gameCode", 1001 }, { "liveType", 1 }, { "liveStatus", 1 } }));
        }
        Value result = detail["result"];
        result.set("liveList", Value::dictionary({ { "content", rooms }, { "rowCount", 5 } }));
        detail.set("result", result);
        installer.add("content.popgameDetail", withDrawnPictures(detail, "天涯明月", ""), { { "id", "1001" } });
    }
}

// Pages that name their topic by its address alone (the PC-game detail
// page) load the same topic as the fixture's lookup by source.
void installTopicByAddress(DevPortal& portal, const Value& topic)
{
    for (const auto& route : portal.fixtureRoutes()) {
        if (route.name != "comment.topicLoad")
            continue;
        PortalRoute byAddress = route;
        byAddress.name = "comment.topicLoadByUrl";
        byAddress.query = { { "topic_url", "*" } };
        byAddress.body = jsonText(topic);
        portal.addRoute(std::move(byAddress));
    }
}

void installComments(Installer& installer)
{
    installer.add("comment.topicCount", commentCounts(installer.portal));
    installer.add("comment.topicLoad", comments(true));
    installTopicByAddress(installer.portal, comments(true));
    installer.add("comment.topicComments", comments(false));
    installer.add("push.listPush.all", messages());
}

std::string localTimeText(long long millis)
{
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm local {};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

long long nowMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The fixture's reply of `route`, as a value.
Value fixtureReply(const DevPortal& portal, const std::string& route)
{
    for (const auto& known : portal.fixtureRoutes()) {
        if (known.name == route)
            return JSON::parseOrNull(known.body);
    }
    return Value();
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
    // of the user's nickname, which stands out on the my page's header.
    Value avatar = fixtureReply(installer.portal, "avatar.get");
    Value profile = JSON::parseOrNull(FileSystem::readTextFile(installer.portal.fixturesDirectory() + "/bodies/passport/profile.json").value_or(""));
    std::string fixtureNickname = profile["data"]["nickname"].stringValue();
    installer.respond("avatar.get", [users, avatar, fixtureNickname](const RecordedRequest& request) {
        Value reply = avatar;
        std::string user = request.queryValue("uid");
        auto fields = users->profileFields(user);
        auto uploaded = fields.find("avatar");
        Value picture = uploaded != fields.end() ? uploaded->second : Value(PortalShowcase::artwork("avatar", 160, 160, users->nickname(user).value_or(fixtureNickname), "png"));
        reply.set("data", Value::dictionary({ { "avatar", picture } }));
        return reply;
    });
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

// Every strategy zone of the strategy lists, by its game's code.
std::map<std::string, Value> zonesByGameCode(const std::string& fixturesDirectory)
{
    std::map<std::string, Value> zones;
    std::function<void(const Value&)> collect = [&](const Value& value) {
        if (value["id"].longValue() > 0 && value["gamecode"].longValue() > 0 && value["name"].isString())
            zones.emplace(value["gamecode"].stringValue(), value);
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
// the fixture's records, and for the other codes asked the zone of the
// strategy lists, otherwise a game without a zone. The brief records of
// mobile games answer the codes asked only.
void installSubscribedContent(Installer& installer)
{
    Value known = fixtureReply(installer.portal, "content.gameContent")["result"];
    auto zones = zonesByGameCode(installer.portal.fixturesDirectory());
    installer.respond("content.gameContent", [known, zones](const RecordedRequest& request) {
        // The fixture's records come with every answer, as they always did.
        Value result = known;
        Value body = JSON::parseOrNull(request.bodyText());
        for (const auto& asked : body["gameCodes"].asArray()) {
            std::string code = asked.stringValue();
            auto zone = zones.find(code);
            if (!known[code].isDictionary())
                result.set(code, Value::dictionary({ { "strategy", zone != zones.end() ? zone->second : Value(0) } }));
        }
        return Value::dictionary({ { "result", result } });
    });
    Value briefs = fixtureReply(installer.portal, "mgame.top.gamesBriefInfo");
    installer.respond("mgame.top.gamesBriefInfo", [briefs](const RecordedRequest& request) {
        auto asked = TextUtil::componentsSeparatedByString(request.queryValue("gameCode"), ",");
        Value list = Value::array();
        for (const auto& brief : briefs["data"]["list"].asArray()) {
            for (const auto& [code, game] : brief.asDictionary()) {
                if (std::find(asked.begin(), asked.end(), code) != asked.end())
                    list.append(brief);
            }
        }
        Value reply = briefs;
        reply.set("data", Value::dictionary({ { "list", list } }));
        return reply;
    });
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
    });    installSubscribedContent(installer);
}

// The nickname a user set, and feedback answered after it was sent.
void installUserServices(Installer& installer, const std::shared_ptr<PortalUserState>& users, const std::string& fixturesDirectory)
{
    installer.respond("content.user.nickname", [users](const RecordedRequest& request) {
        std::string name = request.bodyField("name").value_or("");
        users->setNickname(PortalUserState::userOf(request), name);
        return Value::dictionary({ { "code", "000000" }, { "obj", name } });
    });
    installer.respond("passport.changeNickname", [users](const RecordedRequest& request) {
        users->setNickname(request.queryValue("uid"), request.queryValue("nickname"));
        return Value::dictionary({ { "status", 1 }, { "msg", "昵称修改成功" } });
    });
    Value profile = JSON::parseOrNull(FileSystem::readTextFile(fixturesDirectory + "/bodies/passport/profile.json").value_or(""));
    installer.respond("passport.profile", [users, profile](const RecordedRequest& request) {
        Value reply = profile;
        Value data = reply["data"];
        if (auto nickname = users->nickname(request.queryValue("uid")))
            data.set("nickname", *nickname);
        for (const auto& [name, value] : users->profileFields(request.queryValue("uid")))
            data.set(name, value);
        reply.set("data", data);
        return reply;
    });
    installer.respond("content.feedback.send", [users](const RecordedRequest& request) {
        return Value::dictionary({ { "id", users->addFeedback(request.bodyField("content").value_or(""), nowMillis()) } });
    });
    installer.respond("content.feedback.reply", [users](const RecordedRequest& request) {
        // ".../feedback/<id>/reply"
        std::string path = request.path.substr(0, request.path.rfind('/'));
        long id = Value(path.substr(path.rfind('/') + 1)).longValue();
        Value list = Value::array();
        if (auto sent = users->feedbackSentMillis(id)) {
            list.append(Value::dictionary({ { "id", id * 10 + 1 }, { "content", "感谢您的反馈，我们会尽快处理。" },
                { "createDate", localTimeText(*sent + 60000) } }));
        }
        return Value::dictionary({ { "list", list } });
    });
}

void installNewsColumns(Installer& installer)
{
    installer.respond("content.newsColumnList", [](const RecordedRequest& request) {
        // ".../column/<id>/news"
        std::string path = request.path.substr(0, request.path.rfind('/'));
        long column = Value(path.substr(path.rfind('/') + 1)).longValue();
        long page = std::max(1L, Value(request.bodyField("page").value_or("1")).longValue());
        long size = std::clamp(Value(request.bodyField("size").value_or("20")).longValue(), 1L, 50L);
        return columnNewsPage(column, page, size);
    });
}

// Every fixture reply that shows pictures answers with drawn ones; these
// come after the content made here, which answers first.
void installDrawnPictures(DevPortal& portal)
{
    auto routes = portal.fixtureRoutes();
    // Added routes answer the latest first: add the last fixture first so
    // that they keep the order of the files.
    for (auto route = routes.rbegin(); route != routes.rend(); ++route) {
        if (route->body.find("{{portal}}/pictures/") == std::string::npos && route->body.find("http://img.orvik.example/") == std::string::npos)
            continue;
        auto parsed = JSON::parse(route->body);
        if (!parsed.ok())
            continue;
        PortalRoute drawn = *route;
        drawn.body = jsonText(withDrawnPictures(parsed.value, route->name, ""));
        portal.addRoute(std::move(drawn));
    }
}

// How the grab request's body is scrambled, as its fixture route checks it.
std::optional<PortalScrambledBodyCheck> grabCheckOf(const DevPortal& portal)
{
    for (const auto& route : portal.fixtureRoutes()) {
        if (route.name == "gift.qiang")
            return route.requiredScrambledBody;
    }
    return std::nullopt;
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
    installDrawnPictures(portal);
    Installer installer { portal, {} };
    auto users = std::make_shared<PortalUserState>();
    installFrontPage(installer, portal.fixturesDirectory());
    installGames(installer);
    installGameCategories(installer);
    installGifts(installer, users, grabCheckOf(portal));
    installSearch(installer);
    installPicturesAndVideos(installer);
    installPCGameWithLives(installer);
    installComments(installer);
    installUserServices(installer, users, portal.fixturesDirectory());
    installProfileServices(installer, users);
    installSubscriptions(installer, users);
    installNewsColumns(installer);
    return installer.missing;
}
