#pragma once

#include <cstdint>
#include <memory>
#include <string>

class ModelBase;

// The article page's game-related bar as page markup: one item per offer
// (picture, name, text and its button), and the script call that puts the
// items into the page. Every text of an offer goes in as text, never as
// markup.
class GameRelateBarHtml {
public:
    // The page addresses of the gift and live marks of zone names.
    struct Marks {
        std::string gift;
        std::string live;
    };

    // The markup of the offer at `index`; head and closing only for an
    // offer of an unknown kind.
    static std::string createItemHtml_index(const ModelBase& offer, int index, const Marks& marks);
    // "99 B", "0.10 KB" (from 100 bytes on), "1.00 M" (from 1048576 on).
    static std::string sizeText(int64_t bytes);
    // "Comment.loadAdvList('<html>',<count>);" with the markup as a script
    // string literal.
    static std::string loadAdvListScript(const std::string& html, size_t count);
    // `text` inside a single-quoted script string: backslashes, quotes,
    // line breaks, U+2028/U+2029 and "</" escaped.
    static std::string javaScriptStringContent(const std::string& text);
};
