#pragma once

#include <string>
#include <vector>

// The article page's text work, apart from the screen: the rewriting of the
// article body for the page's lazy pictures, the picture links and video
// tags found in it, the ad banner, and the links the page hands back.
class NewsDetailHtml {
public:
    // The template's placeholders filled in; `body` is already rewritten
    // and the only HTML: title, date and author go in as text. The bridge
    // token goes into the page's own script, which sends it with every call.
    struct Article {
        std::string title;
        std::string dateTime;
        std::string body;
        std::string author;
        std::string bridgeToken;
    };
    static std::string fillTemplate(const std::string& templateText, const Article& article);
    // A fresh token for one rendering of the page.
    static std::string newBridgeToken();
    // Text made safe as HTML text and inside quoted attribute values.
    static std::string escapeHtml(const std::string& text);

    // Pictures become lazy placeholders whose "data-src" the page loads; a
    // picture right after a link to an ".m3u8" video becomes a video
    // placeholder. Fixed sizes of pictures are dropped.
    static std::string replacePersonLink(const std::string& body);
    // The video anchor tags of the body (their id lists the definitions).
    static std::vector<std::string> videoQualityTags(const std::string& body);
    // The picture addresses the body links to (a viewer page's "?url="
    // target counts as its picture), in order.
    static std::vector<std::string> findPicHerfUrlFromString(const std::string& body);
    // The ad banner at the end of the body; tapping it calls clickAd(10).
    // The ad's picture, title and mark go in as text, never as markup.
    static std::string advertisementHtml(const std::string& pictureUrl, const std::string& fallbackPicture, const std::string& title,
        const std::string& markAddress);

    // What playing a video link needs: its definitions (the id of the last
    // anchor tag that holds the link, as literal text) and the video id (the
    // digits before "-N.m3u8" or "-N.mp4").
    struct VideoLink {
        std::string definitions;
        std::string videoId;
    };
    static VideoLink videoLinkOf(const std::string& link, const std::vector<std::string>& qualityTags);

    // The bridge call of a page address "anything::<JSON>": the JSON object
    // after the first "::", percent escapes removed; nothing unless the
    // address has "::" (then `isBridge` is false) or the JSON is an object
    // with at least two keys.
    struct BridgeCall {
        bool isBridge = false;
        bool valid = false;
        std::string method;
        std::string args;
        std::string token;
    };
    static BridgeCall bridgeCallOf(const std::string& address);

    // The path extension of an address's last component ("png", "PNG").
    static std::string pathExtension(const std::string& address);
};
