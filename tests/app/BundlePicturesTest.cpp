#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/UIImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Every picture the app's code asks for by name loads from the bundle, so a
// screen cannot ship with an empty image view. The walk reads the sources as
// a person would look for picture names: the names given to imageNamed(),
// to the helpers that take picture names (a callee named after images,
// icons or badges) or returned by them, every "x.png" or "x.jpg", and the
// names the code builds from a stem and a number, which the table below
// spells out index by index.

namespace {

struct Token {
    enum class Kind { Word, Literal, Punctuation };
    Kind kind;
    std::string text;
};

// Skips a raw string R"delim(...)delim" starting at `at` (the R); returns
// its contents and moves `at` past it.
std::string rawLiteral(const std::string& source, size_t& at)
{
    size_t open = source.find('(', at);
    std::string closing = ")" + source.substr(at + 2, open - at - 2) + "\"";
    size_t close = source.find(closing, open);
    std::string text = source.substr(open + 1, close - open - 1);
    at = close == std::string::npos ? source.size() : close + closing.size();
    return text;
}

std::string quotedLiteral(const std::string& source, size_t& at, char quote)
{
    std::string text;
    for (++at; at < source.size() && source[at] != quote; ++at) {
        if (source[at] == '\\' && at + 1 < source.size())
            ++at;
        text += source[at];
    }
    ++at;
    return text;
}

// Words, string literals and single punctuation marks; comments, character
// literals and numbers are dropped.
std::vector<Token> tokenize(const std::string& source)
{
    std::vector<Token> tokens;
    size_t at = 0;
    while (at < source.size()) {
        char c = source[at];
        if (source.compare(at, 2, "//") == 0) {
            at = source.find('\n', at);
        } else if (source.compare(at, 2, "/*") == 0) {
            size_t end = source.find("*/", at + 2);
            at = end == std::string::npos ? end : end + 2;
        } else if (source.compare(at, 2, "R\"") == 0) {
            tokens.push_back({ Token::Kind::Literal, rawLiteral(source, at) });
        } else if (c == '"') {
            tokens.push_back({ Token::Kind::Literal, quotedLiteral(source, at, '"') });
        } else if (c == '\'') {
            quotedLiteral(source, at, '\'');
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = at;
            while (at < source.size() && (std::isalnum(static_cast<unsigned char>(source[at])) || source[at] == '_'))
                ++at;
            tokens.push_back({ Token::Kind::Word, source.substr(start, at - start) });
        } else {
            if (!std::isspace(static_cast<unsigned char>(c)))
                tokens.push_back({ Token::Kind::Punctuation, std::string(1, c) });
            ++at;
        }
    }
    return tokens;
}

bool isPunctuation(const std::vector<Token>& tokens, size_t index, const char* mark)
{
    return index < tokens.size() && tokens[index].kind == Token::Kind::Punctuation && tokens[index].text == mark;
}

// A literal joined to something else with "+" is a piece of a built name.
bool isPiece(const std::vector<Token>& tokens, size_t index)
{
    return (index > 0 && isPunctuation(tokens, index - 1, "+")) || isPunctuation(tokens, index + 1, "+");
}

bool hasPictureExtension(const std::string& text)
{
    return text.ends_with(".png") || text.ends_with(".jpg");
}

// "name", "name@2x", "name.png": a letter, then letters, digits, "_", "-"
// and parentheses.
bool looksLikePictureName(std::string text)
{
    if (hasPictureExtension(text))
        text.resize(text.size() - 4);
    if (text.ends_with("@2x"))
        text.resize(text.size() - 3);
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front())))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("_-()").find(c) != std::string_view::npos; });
}

// imageNamed() and its kin, and helpers such as setButtonImages(),
// setClaimIcon() or showBadge().
bool takesPictureNames(const std::string& callee)
{
    if (callee == "imageNamed" || callee == "imageNamed2" || callee == "imagesNamed" || callee == "imageFromBundle")
        return true;
    const char* const words[] = { "Image", "Icon", "Badge" };
    return std::any_of(std::begin(words), std::end(words), [&](const char* word) {
        size_t at = callee.find(word);
        return at != std::string::npos && at > 0;
    });
}

// Colours ("f06239") go through helpers that make a picture of them.
bool isColour(const std::string& text)
{
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool buildsFrameNames(const std::string& callee)
{
    return callee.ends_with("Names");
}

struct Found {
    std::set<std::string> names;
    // Stems of built names ("pull_"), with the file that builds them.
    std::map<std::string, std::string> stems;
    std::map<std::string, std::string> firstSeenIn;
};

// The literals between the parentheses that open at `open`, not those of
// calls nested in them (a key looked up for the address of a picture).
void collectArguments(const std::vector<Token>& tokens, size_t open, const std::string& file, bool framesOnly, Found& found)
{
    int depth = 0;
    for (size_t index = open; index < tokens.size(); ++index) {
        const Token& token = tokens[index];
        if (token.kind == Token::Kind::Punctuation && token.text == "(")
            ++depth;
        if (token.kind == Token::Kind::Punctuation && token.text == ")" && --depth == 0)
            return;
        if (token.kind != Token::Kind::Literal || depth != 1 || isPunctuation(tokens, index - 1, "[") || !looksLikePictureName(token.text)
            || isColour(token.text))
            continue;
        if (framesOnly || isPiece(tokens, index)) {
            found.stems.emplace(token.text, file);
        } else {
            found.names.insert(token.text);
            found.firstSeenIn.emplace(token.text, file);
        }
    }
}

size_t closingParenthesis(const std::vector<Token>& tokens, size_t open)
{
    int depth = 0;
    for (size_t index = open; index < tokens.size(); ++index) {
        if (isPunctuation(tokens, index, "("))
            ++depth;
        if (isPunctuation(tokens, index, ")") && --depth == 0)
            return index;
    }
    return tokens.size();
}

// A name given by a one-line body, `passedImage() const { return "x"; }`.
void collectReturnedName(const std::vector<Token>& tokens, size_t open, const std::string& file, Found& found)
{
    size_t index = closingParenthesis(tokens, open) + 1;
    while (index < tokens.size() && tokens[index].kind == Token::Kind::Word && tokens[index].text != "return")
        ++index;
    if (!isPunctuation(tokens, index, "{") || index + 3 >= tokens.size() || tokens[index + 1].text != "return")
        return;
    const Token& returned = tokens[index + 2];
    if (returned.kind == Token::Kind::Literal && looksLikePictureName(returned.text) && isPunctuation(tokens, index + 3, ";")) {
        found.names.insert(returned.text);
        found.firstSeenIn.emplace(returned.text, file);
    }
}

void collect(const std::string& source, const std::string& file, Found& found)
{
    std::vector<Token> tokens = tokenize(source);
    for (size_t index = 0; index < tokens.size(); ++index) {
        const Token& token = tokens[index];
        if (token.kind == Token::Kind::Literal && hasPictureExtension(token.text) && looksLikePictureName(token.text) && !isPiece(tokens, index)) {
            found.names.insert(token.text);
            found.firstSeenIn.emplace(token.text, file);
        }
        if (token.kind != Token::Kind::Word || !isPunctuation(tokens, index + 1, "("))
            continue;
        if (takesPictureNames(token.text)) {
            collectArguments(tokens, index + 1, file, false, found);
            collectReturnedName(tokens, index + 1, file, found);
        }
        else if (buildsFrameNames(token.text))
            collectArguments(tokens, index + 1, file, true, found);
    }
}

// The folders of the app's own code; the widget layer under platform/ only
// passes names through.
Found walkSources()
{
    Found found;
    for (const char* folder : { "Controller", "Model", "Protocol", "UIHelper", "shell", "player", "foundation", "ZRUserCenter", "app" }) {
        std::string root = Sandbox::sourceDirectory() + "/" + folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            std::string path = entry.path().string();
            if (!entry.is_regular_file() || !(path.ends_with(".cpp") || path.ends_with(".h")))
                continue;
            if (auto source = FileSystem::readTextFile(path))
                collect(*source, path.substr(Sandbox::sourceDirectory().size() + 1), found);
        }
    }
    return found;
}

// Names the code builds from a stem and a number, with every number it can
// ask for.
struct BuiltName {
    const char* stem;
    int first;
    int last;
};

const BuiltName kBuiltNames[] = {
    { "ShowDuration_", 0, 9 },        // the splash countdown, at most 9 seconds
    { "pull_", 1, 10 },               // the pull-to-refresh face
    { "loading_", 1, 8 },             // its turning frames
    { "loadState", 1, 9 },            // the loading state's frames
    { "tavo_loading_", 1, 6 },        // the player's start logo
    { "rank_", 1, 3 },                // the first three places of a rank list
    { "load", 1, 4 },                 // the code picture's loading
    { "fail_gif_", 1, 7 },            // and its failure
    { "gift_request_loading", 1, 3 }, // a gift request's wait
    { "i32_icon_head_", 1, 8 },       // the older entry cell's eight icons
};

// Search categories name their pictures "<category>_default" and
// "<category>_highlight".
const char* const kCategoryPictures[] = { "category_news", "category_video", "category_picture", "category_game", "category_gift" };

bool loads(const std::string& name)
{
    return UIImage::imageNamed(name) != nullptr;
}

// The user centre's pictures are in its own bundle.
bool loadsFromUserCentre(const std::string& name)
{
    return ZRUCUtil::imageFromBundle(name) != nullptr;
}

} // namespace

TEST(BundlePictures, EveryPictureNamedInTheCodeLoads)
{
    Found found = walkSources();
    ASSERT_GT(found.names.size(), 250u) << "the walk found too few names to be reading the sources";
    std::vector<std::string> missing;
    for (const std::string& name : found.names) {
        bool userCentre = name.starts_with("zruc_");
        if (!(userCentre ? loadsFromUserCentre(name) : loads(name)))
            missing.push_back(name + " (" + found.firstSeenIn[name] + ")");
    }
    EXPECT_TRUE(missing.empty()) << "not in the bundle:\n" << ::testing::PrintToString(missing);
}

TEST(BundlePictures, EveryBuiltNameHasEveryIndex)
{
    Found found = walkSources();
    for (const auto& [stem, file] : found.stems) {
        bool known = std::any_of(std::begin(kBuiltNames), std::end(kBuiltNames), [&](const BuiltName& built) { return stem == built.stem; });
        EXPECT_TRUE(known) << file << " builds picture names from \"" << stem << "\": add them to the table of built names";
    }
    for (const BuiltName& built : kBuiltNames) {
        for (int index = built.first; index <= built.last; ++index)
            EXPECT_TRUE(loads(built.stem + std::to_string(index))) << built.stem << index;
    }
    for (const char* category : kCategoryPictures) {
        for (const char* state : { "_default", "_highlight" })
            EXPECT_TRUE(loads(std::string(category) + state)) << category << state;
    }
}
