/*
 * Prepares article markup for the page and reads the calls the page sends back. The body functions
 * rewrite image tags and collect video tags and picture links from the same body text; the video
 * tags are then what videoLinkOf searches to describe a tapped link. The functions share no state
 * except a per-thread cache of compiled patterns.
 */
#include "Controller/News/NewsDetailHtml.h"

#include "platform/foundation/Crypto.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URLEncoding.h"

#include <algorithm>
#include <cctype>
#include <random>

namespace {

// Compiles a pattern once per thread and finds it again by its pointer, not its text, so callers
// must pass strings that live on, such as literals. The returned reference points into the vector
// and may dangle after a call with a new pattern, so use it at once.
const RegularExpression& expression(const char* pattern)
{
    // Patterns are the code's own literals, so they always compile.
    thread_local std::vector<std::pair<const char*, RegularExpression>> compiled;
    for (const auto& [known, regex] : compiled) {
        if (known == pattern)
            return regex;
    }
    compiled.emplace_back(pattern, *RegularExpression::compile(pattern));
    return compiled.back().second;
}

// The id holds digits and commas. videoLinkOf relies on the seven fixed characters before its
// value.
constexpr const char* kVideoTag = R"~(<a id="([0-9,]+)" href="http://([^>]+)(\.[^>]+)">)~";

struct Replacement {
    const char* pattern;
    const char* replacement;
};

// Applied from top to bottom, each on the result of the one before. The video rule must precede
// the general image rule, which would otherwise take its images; the last rule then turns the
// thumb it wrote into data-src. Replacements ending in an open span tag are closed by the bracket
// that the match left in the body.
const Replacement kReplacements[] = {
    { R"~(width= "[0-9,]+" height="[0-9,]+"[ ]+/)~", "" },
    { R"~(.m3u8"><[iI][mM][gG](?:[^>]+)[sS][rR][cC]=[\"']?http://([^>]+)(\.[^>]+)\s*[\"'] /)~",
        R"~(.m3u8"><span class="imgholder" data-type="video"><img thumb="http://$1$2" /></span)~" },
    { R"~(<[iI][mM][gG](?:[^>]+)[sS][rR][cC]=[\"']?http://([^>]+)(\.[^>]+)\s*[\"'])~", R"~(<span class="imgholder"><img data-src="http://$1$2" alt="" /></span)~" },
    { R"~(<[iI][mM][gG](?:[^>]+)[tT][hH][uU][mM][bB]=[\"']?http://([^>]+)(\.[^>]+)\s*[\"'])~", R"~(<img data-src="http://$1$2" alt="" )~" },
};

std::string lowercase(std::string text)
{
    // The unsigned parameter matters: tolower is undefined for negative values, which a plain char
    // above 0x7F may have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

// Title, date and author are escaped as text. The body and token go in as they are, so the body
// must already be the markup wanted.
std::string NewsDetailHtml::fillTemplate(const std::string& templateText, const Article& article)
{
    std::string page = TextUtil::replaceOccurrences(templateText, "{news_title}", escapeHtml(article.title));
    page = TextUtil::replaceOccurrences(page, "{date_time}", escapeHtml(article.dateTime));
    page = TextUtil::replaceOccurrences(page, "{whatsys}", "ios");
    // The token goes in before the body, so that a body naming its
    // placeholder never learns it.
    page = TextUtil::replaceOccurrences(page, "{bridge_token}", article.bridgeToken);
    // The author goes in after the body, so a body holding "{author}" keeps it.
    page = TextUtil::replaceOccurrences(page, "{content}", article.body);
    return TextUtil::replaceOccurrences(page, "{author}", escapeHtml(article.author));
}

std::string NewsDetailHtml::newBridgeToken()
{
    std::random_device source;
    // Sixteen bytes make a token of 32 hex digits.
    Bytes token(16);
    for (auto& byte : token)
        byte = static_cast<uint8_t>(source());
    return Crypto::hexString(token);
}

// Works in one pass, so the ampersands it writes are not escaped again, but text that is already
// escaped would be. Both quote kinds are covered, which lets the result stand in an attribute.
std::string NewsDetailHtml::escapeHtml(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

std::string NewsDetailHtml::replacePersonLink(const std::string& body)
{
    std::string text = body;
    for (const auto& step : kReplacements)
        text = expression(step.pattern).replace(text, step.replacement);
    return text;
}

std::vector<std::string> NewsDetailHtml::videoQualityTags(const std::string& body)
{
    std::vector<std::string> tags;
    size_t from = 0;
    // A match is longer than one character, so the start moves forward each round and the loop
    // ends.
    while (auto match = expression(kVideoTag).firstMatch(body, from)) {
        tags.push_back(match->whole().text);
        // The next search starts on the last character of this match.
        from = match->whole().end() - 1;
    }
    return tags;
}

std::vector<std::string> NewsDetailHtml::findPicHerfUrlFromString(const std::string& body)
{
    static constexpr std::string_view kStart = "href=\"";
    static constexpr std::string_view kViewer = "?url=";
    std::vector<std::string> pictures;
    size_t at = 0;
    while (true) {
        size_t start = body.find(kStart, at);
        if (start == std::string::npos)
            return pictures;
        start += kStart.size();
        size_t end = body.find('"', start);
        // An unclosed quote ends the search, and the pictures found so far are kept.
        if (end == std::string::npos)
            return pictures;
        std::string link = body.substr(start, end - start);
        size_t viewer = link.find(kViewer);
        // A viewer link such as "view?url=a.png" is reduced to "a.png"; with nothing after "?url="
        // it stays whole.
        if (viewer != std::string::npos && viewer + kViewer.size() < link.size())
            link = link.substr(viewer + kViewer.size());
        // Just the copy used for comparing is lowercased, so "A.JPG" counts as a picture and is
        // returned in its own case.
        std::string extension = lowercase(pathExtension(link));
        if (extension == "jpg" || extension == "gif" || extension == "jpeg" || extension == "png")
            pictures.push_back(link);
        at = end + 1;
    }
}

std::string NewsDetailHtml::advertisementHtml(const std::string& pictureUrl, const std::string& fallbackPicture, const std::string& title,
    const std::string& markAddress)
{
    // The fallback is the app's own address, free of quotes; within the
    // handler's script it stays a plain string.
    return R"~(<div class="AdBanner" onclick="clickAd(10)"><div class="adBannerPic"><img src=")~" + escapeHtml(pictureUrl) + R"~(" onerror="this.src=')~"
        + escapeHtml(fallbackPicture) + R"~('"/>)~" + escapeHtml(title) + R"~(<span><img src=")~" + escapeHtml(markAddress)
        + R"~(" style="width:25px;height:14px;"/></span></div></div><style>.AdBanner span{ float:right;}</style>)~";
}

// Finds the tags that contain the link and takes definitions from the tag's id, videoId from the
// end of the link. For an id of "1,2" and a link ending in "/845-2.mp4" that gives "1,2" and
// "845". If several tags match, the last one sets definitions; if none does, both stay empty.
NewsDetailHtml::VideoLink NewsDetailHtml::videoLinkOf(const std::string& link, const std::vector<std::string>& qualityTags)
{
    VideoLink video;
    bool mp4 = link.ends_with("mp4");
    const char* idPattern = mp4 ? R"~(([0-9]*)-[0-9]{1}.mp4$)~" : R"~(([0-9]*)-[0-9]{1}.m3u8$)~";
    for (const auto& tag : qualityTags) {
        // An empty link would be found in every tag, so it is ruled out first.
        if (link.empty() || tag.find(link) == std::string::npos)
            continue;
        size_t valueEnd = tag.find(R"~(" href=)~");
        // Skips the seven characters before the id value and stops at its closing quote: for "1,2"
        // that quote is at 10, leaving 10 - 7 = 3 characters.
        video.definitions = tag.size() > 7 ? tag.substr(7, valueEnd == std::string::npos ? std::string::npos : valueEnd - 7) : std::string();
        if (auto id = expression(idPattern).firstMatch(link)) {
            std::string matched = id->whole().text;
            video.videoId = matched.substr(0, matched.find('-'));
        }
    }
    return video;
}

// Has three outcomes: no "::" means no bridge call, "::" without a usable JSON object sets
// isBridge alone, and an object with two or more entries sets valid as well. The token is handed
// on as received, with no comparison here.
NewsDetailHtml::BridgeCall NewsDetailHtml::bridgeCallOf(const std::string& address)
{
    BridgeCall call;
    // Decoding comes first because the separators and the JSON may arrive percent-encoded; if it
    // fails, the raw address is searched.
    std::string text = URLEncoding::decodeUTF8(address).value_or(address);
    size_t separator = text.find("::");
    if (separator == std::string::npos)
        return call;
    call.isBridge = true;
    size_t next = text.find("::", separator + 2);
    // The JSON runs to the next "::" or to the end, so it must not contain "::" itself.
    Value json = JSON::parseOrNull(text.substr(separator + 2, next == std::string::npos ? std::string::npos : next - separator - 2));
    if (!json.isDictionary() || json.size() < 2)
        return call;
    call.valid = true;
    call.method = json["method"].stringValue();
    call.args = json["args"].stringValue();
    call.token = json["token"].stringValue();
    return call;
}

// Looks at the last path segment alone, so a dot in a folder name does not count: "a.b/c" gives an
// empty string. A query stays attached, making "a.png?w=1" yield "png?w=1".
std::string NewsDetailHtml::pathExtension(const std::string& address)
{
    size_t slash = address.rfind('/');
    std::string last = slash == std::string::npos ? address : address.substr(slash + 1);
    size_t dot = last.rfind('.');
    return dot == std::string::npos ? std::string() : last.substr(dot + 1);
}
