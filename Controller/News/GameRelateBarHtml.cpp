/*
 * Turns an offer into a list item for the article page and wraps finished markup in a script call.
 * createItemHtml_index has itemOf reduce the model to a picture, texts and a button, then writes
 * these out, escaped for HTML. loadAdvListScript later escapes the whole markup a second time, for
 * the script string that carries it.
 */
#include "Controller/News/GameRelateBarHtml.h"

#include "Controller/News/NewsDetailHtml.h"
#include "Model/Activity/ActivityListModel.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Gift/Gift.h"
#include "Model/Gift/GiftList.h"
#include "Model/PCGame/PCGameModel.h"
#include "foundation/Model/StrategyBasicInfo.h"
#include "foundation/Utility.h"
#include "platform/foundation/URLEncoding.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr const char* kOrange = "#ffb108";
constexpr const char* kRed = "#f06239";
constexpr const char* kGrey = "#dddddd";
constexpr const char* kGreen = "#52ca8d";

// The common shape that the different offer kinds are reduced to. colour and label are set
// together; a null label makes createItemHtml_index write the bare frame.
struct Item {
    std::string picture;
    // Affects just the spacing before the alt attribute: one space if true, two if false.
    bool gamePicture = false;
    std::string name;
    // Marks after the name (markup of our own).
    std::string nameMarks;
    std::string text;
    const char* colour = nullptr;
    const char* label = nullptr;
};

std::string escape(const std::string& text)
{
    return NewsDetailHtml::escapeHtml(text);
}

// The address is escaped here because nameMarks later enters the item as markup, without another
// escape.
std::string markImage(const std::string& address)
{
    return R"(<img style="margin-top=10px;width:15px;heigh:15px;" src=")" + escape(address) + R"("/>)";
}

// Tries the known model kinds in turn. An unknown kind gives nullopt and a gift list without a
// first gift an Item without label; both end as the bare frame.
std::optional<Item> itemOf(const ModelBase& offer, const GameRelateBarHtml::Marks& marks)
{
    if (auto* activity = dynamic_cast<const ActivityListModel*>(&offer))
        return Item { activity->imageUrl, false, activity->name, "", activity->introduction, kOrange, "有奖活动" };
    if (auto* game = dynamic_cast<const PCGameModel*>(&offer)) {
        Item item { game->logoPicUrl, false, game->gameName, "", game->gameIntro, kOrange, "了解详情" };
        // An online game keeps the orange button set above. One that is not online gets red while
        // it still needs subscribing, grey afterwards.
        if (!game->isOnline()) {
            bool subscribed = !game->isNeedSubscribe();
            item.colour = subscribed ? kGrey : kRed;
            item.label = subscribed ? "已订阅" : "订阅游戏";
        }
        return item;
    }
    if (auto* zone = dynamic_cast<const StrategyBasicInfo*>(&offer)) {
        std::string zoneMarks = (zone->isHasGift ? markImage(marks.gift) : "") + (zone->isHasLive ? markImage(marks.live) : "");
        return Item { zone->iconUrl, false, zone->name, zoneMarks, zone->introduce, kOrange, "进入攻略" };
    }
    if (auto* game = dynamic_cast<const QGGameDetail*>(&offer)) {
        Item item { game->logo, true, game->gameName, "", game->introduce, kGrey, "已订阅" };
        // Starts as already subscribed. Otherwise a store address decides between download and
        // subscribe, and the download case also replaces the introduction: a gameSize of 52428800
        // makes the text start with "50.00 M | ".
        if (game->isNeedSubscribe()) {
            bool store = !game->storeURL.empty();
            item.colour = store ? kGreen : kRed;
            item.label = store ? "下载" : "订阅游戏";
            if (store)
                item.text = GameRelateBarHtml::sizeText(game->gameSize) + " | " + Utility::subscribeCountStringWithCount(game->downloadCount) + "次";
        }
        return item;
    }
    if (auto* gifts = dynamic_cast<const GiftList*>(&offer)) {
        auto gift = gifts->objectAtIndex<Gift>(0);
        if (!gift)
            return Item {};
        return Item { gift->gameLogo, false, gift->gameName, "", gift->gameIntro, kRed, "领取礼包" };
    }
    return std::nullopt;
}

} // namespace

std::string GameRelateBarHtml::sizeText(int64_t bytes)
{
    char text[48];
    double size = static_cast<double>(bytes);
    // Negative counts also land in the first branch. The last one drops the partial kilobyte
    // before dividing: 1054600 bytes are 1029.88 KB, cut to 1029, and print as "1.00 M" rather
    // than "1.01 M".
    if (bytes < 100)
        std::snprintf(text, sizeof text, "%.0f B", size);
    else if (bytes < 1048576)
        std::snprintf(text, sizeof text, "%.2f KB", size / 1024);
    else
        std::snprintf(text, sizeof text, "%.2f M", std::trunc(size / 1024) / 1024);
    return text;
}

std::string GameRelateBarHtml::createItemHtml_index(const ModelBase& offer, int index, const Marks& marks)
{
    std::string number = std::to_string(index);
    // The "~" delimiters are needed because the markup itself contains a parenthesis followed by a
    // quote, which would end a plain raw string.
    std::string html = R"~(<figure><ul class="warp"><li><div class="libao-link" onclick="gameRelate()~" + number + R"~()">)~";
    auto item = itemOf(offer, marks);
    if (item && item->label) {
        std::string spacing = item->gamePicture ? " " : "  ";
        html += R"(<em class="libao-img"><img src=")" + escape(item->picture) + R"(" onerror="this.src="teshuzifu+teshuzifu"")" + spacing
            + R"(alt="" /></em>)";
        // Escaping comes first and percent-encoding second, so once decoded the name is still text
        // inside the markup. The picture and the button stay unencoded.
        html += URLEncoding::encodeComponent(R"(<div class="libao-det"><h3>)" + escape(item->name) + item->nameMarks + "</h3>");
        html += URLEncoding::encodeComponent("<p>" + escape(item->text) + "</p></div>");
        html += R"(<a herf="#" class="libao-a"></a></div><div class="libao-lingqu" style="background-color:)" + std::string(item->colour)
            + R"~(;" onclick="gameRelateClick()~" + number + R"~()" >)~" + item->label + "</div>";
    }
    return html + "</li></ul></figure>";
}

std::string GameRelateBarHtml::javaScriptStringContent(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        std::string_view rest(text.data() + i, text.size() - i);
        // The UTF-8 bytes of U+2028 and U+2029, which older JavaScript engines take as line ends
        // inside a string. They differ in the third byte alone.
        if (rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9")) {
            escaped += rest[2] == '\xA8' ? "\\u2028" : "\\u2029";
            // Together with the loop's own step this passes all three bytes.
            i += 2;
            continue;
        }
        // "</script>" would end the page's script element.
        if (rest.starts_with("</")) {
            // A script reads "\/" as a plain slash, so the page receives the markup unchanged.
            escaped += "<\\/";
            ++i;
            continue;
        }
        // Working byte by byte is fine for UTF-8: the bytes of other multi-byte characters are all
        // above 0x7F and match no case here.
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\'': escaped += "\\'"; break;
        case '"': escaped += "\\\""; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

std::string GameRelateBarHtml::loadAdvListScript(const std::string& html, size_t count)
{
    return "Comment.loadAdvList('" + javaScriptStringContent(html) + "'," + std::to_string(count) + ");";
}
