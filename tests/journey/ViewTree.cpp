/*
 * Turns a text listing of an app's windows and views into a flat vector, then answers questions
 * about it. Parsing fills the vector in listing order, linking views by parent index and window
 * number. Text, class and controller lookups, and the loading and motion checks, go through one
 * search that visits the topmost window first. The covering, resting and transition checks also
 * use the stored indices, so a view passed to them must come from the same tree.
 */
#include "tests/journey/ViewTree.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr double kLargestSpinner = 120;

// A quoted value at `position` (just past its opening quote), unescaped;
// `position` ends past its closing quote.
std::string readQuoted(const std::string& line, size_t& position)
{
    // A backslash keeps the next character literally, so an escaped quote does not end the value;
    // only \n becomes a line break. If the closing quote is absent, position ends one past the
    // line's size, which the callers' bounds checks tolerate.
    std::string value;
    while (position < line.size() && line[position] != '"') {
        char c = line[position++];
        if (c == '\\' && position < line.size()) {
            char escaped = line[position++];
            value += escaped == 'n' ? '\n' : escaped;
        } else {
            value += c;
        }
    }
    ++position;
    return value;
}

// "key=value" and bare "key" items after the class name.
void readItems(const std::string& line, size_t position, ListedView& view)
{
    while (position < line.size()) {
        while (position < line.size() && line[position] == ' ')
            ++position;
        // Whichever comes first decides the kind of item: in `opaque text="a b"` the space after
        // opaque makes it a flag, while the equals sign after text starts a value.
        size_t end = line.find_first_of("= ", position);
        std::string key = line.substr(position, end == std::string::npos ? std::string::npos : end - position);
        if (end == std::string::npos || line[end] == ' ') {
            view.animating = view.animating || key == "animating";
            view.opaque = view.opaque || key == "opaque";
            view.moving = view.moving || key == "moving";
            position = end == std::string::npos ? line.size() : end;
            continue;
        }
        position = end + 1;
        std::string value;
        // Only quoted values may hold spaces; a bare one ends at the next space.
        if (position < line.size() && line[position] == '"') {
            ++position;
            value = readQuoted(line, position);
        } else {
            size_t valueEnd = line.find(' ', position);
            value = line.substr(position, valueEnd == std::string::npos ? std::string::npos : valueEnd - position);
            position = valueEnd == std::string::npos ? line.size() : valueEnd;
        }
        if (key == "frame")
            std::sscanf(value.c_str(), "%lf,%lf,%lf,%lf", &view.x, &view.y, &view.width, &view.height);
        else if (key == "controller")
            view.controller = value;
        else if (key == "label")
            view.label = value;
        else if (key == "text" || key == "title")
            view.text = value;
        else if (key == "placeholder")
            view.placeholder = value;
        else if (key == "image")
            view.image = value;
    }
}

}

ViewTree ViewTree::parse(const std::string& listing)
{
    ViewTree tree;
    tree.m_listing = listing;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with("top")) {
            // Offset 4 skips "top " with its space. For `top Home "Hi"` the next space is at 8, so
            // the controller is the four characters "Home", and the title is read from after the
            // quote.
            size_t space = line.find(' ', 4);
            if (line.size() > 4) {
                tree.m_topController = line.substr(4, space == std::string::npos ? std::string::npos : space - 4);
                size_t quote = line.find('"');
                if (quote != std::string::npos) {
                    ++quote;
                    tree.m_topTitle = readQuoted(line, quote);
                }
            }
            continue;
        }
        if (line.starts_with("window")) {
            ++tree.m_windowCount;
            continue;
        }
        size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos)
            continue;
        ListedView view;
        // Two spaces of indent make one level, so four spaces give depth 2.
        view.depth = static_cast<int>(indent / 2);
        view.index = static_cast<int>(tree.m_views.size());
        // The parent is the nearest earlier view of smaller depth. With depths 0, 1, 2, 1 the last
        // view's parent is index 0. Parents therefore have lower indices than their children,
        // which guarantees that the upward walks below end.
        for (int candidate = view.index - 1; candidate >= 0; --candidate) {
            if (tree.m_views[static_cast<size_t>(candidate)].depth < view.depth) {
                view.parent = candidate;
                break;
            }
        }
        view.windowIndex = tree.m_windowCount - 1;
        // The class name runs up to " frame=", so it may contain spaces. Without a frame the rest
        // of the line is the name and no items are read.
        size_t nameEnd = line.find(" frame=", indent);
        view.className = line.substr(indent, nameEnd == std::string::npos ? std::string::npos : nameEnd - indent);
        if (nameEnd != std::string::npos)
            readItems(line, nameEnd + 1, view);
        tree.m_views.push_back(std::move(view));
    }
    return tree;
}

// Returns copies, whose index and parent still refer to positions in this tree.
std::vector<ListedView> ViewTree::findAll(const std::function<bool(const ListedView&)>& matches) const
{
    // Windows are listed bottom to top: search from the top one down, each
    // in listing order.
    std::vector<ListedView> found;
    for (int window = m_windowCount - 1; window >= 0; --window) {
        for (const auto& view : m_views) {
            if (view.windowIndex == window && matches(view))
                found.push_back(view);
        }
    }
    return found;
}

// The first match is the one from the topmost window, then the earliest listed.
std::optional<ListedView> ViewTree::findWhere(const std::function<bool(const ListedView&)>& matches) const
{
    auto found = findAll(matches);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

std::optional<ListedView> ViewTree::findText(const std::string& text) const
{
    return findWhere([&](const ListedView& view) { return view.text == text; });
}

// Tests the view's midpoint, not its whole frame; the right and bottom edges are excluded, so
// adjoining areas never both claim a view.
std::optional<ListedView> ViewTree::findTextIn(const std::string& text, double x, double y, double w, double h) const
{
    return findWhere([&](const ListedView& view) {
        return view.text == text && view.midX() >= x && view.midX() < x + w && view.midY() >= y && view.midY() < y + h;
    });
}

std::optional<ListedView> ViewTree::findTextContaining(const std::string& part) const
{
    return findWhere([&](const ListedView& view) { return view.text.find(part) != std::string::npos; });
}

// Judges by the view's midpoint alone: a later opaque view over one corner does not count. Views
// in higher windows, or listed later in the same window, are taken as lying above.
bool ViewTree::isCovered(const ListedView& view) const
{
    // A view's own descendants are drawn as part of it, so an opaque label inside a button does
    // not cover the button.
    auto isInside = [&](const ListedView& other) {
        for (int at = other.parent; at >= 0; at = m_views[static_cast<size_t>(at)].parent) {
            if (at == view.index)
                return true;
        }
        return false;
    };
    for (const auto& other : m_views) {
        bool later = other.windowIndex > view.windowIndex || (other.windowIndex == view.windowIndex && other.index > view.index);
        if (later && other.opaque && !isInside(other) && other.x <= view.midX() && view.midX() < other.x + other.width && other.y <= view.midY()
            && view.midY() < other.y + other.height)
            return true;
    }
    return false;
}

bool ViewTree::hasClass(const std::string& className) const
{
    return findWhere([&](const ListedView& view) { return view.className == className; }).has_value();
}

// The controller from the "top" line counts even if no listed view carries it.
bool ViewTree::hasController(const std::string& controller) const
{
    return m_topController == controller || findWhere([&](const ListedView& view) { return view.controller == controller; }).has_value();
}

// A navigation controller's view with two or more direct children that have controllers of their
// own is taken as being mid-transition, with both screens present.
bool ViewTree::isTransitioning() const
{
    for (const auto& navigation : m_views) {
        if (navigation.controller.find("Navigation") == std::string::npos)
            continue;
        auto screens = findAll([&](const ListedView& view) { return view.parent == navigation.index && !view.controller.empty(); });
        if (screens.size() > 1)
            return true;
    }
    return false;
}

bool ViewTree::showsLoading() const
{
    return findWhere([](const ListedView& view) {
        // Spinners and loading frames are small; a large animated picture
        // is content (a GIF).
        bool spins = view.animating && view.width <= kLargestSpinner && view.height <= kLargestSpinner;
        // The size limit applies to both sides and includes 120 itself: an animating 120 by 120
        // view counts, a 121 by 40 one does not. The text checks apply at any size.
        return spins || view.text.find("加载中") != std::string::npos || view.text.find("获取中") != std::string::npos
            || view.text.find("正在刷新") != std::string::npos || view.text.find("正在加载") != std::string::npos || view.text == "Loading...";
    }).has_value();
}

// Needs three things: no moving ancestor, a midpoint inside the outermost ancestor's frame, and no
// moving view at that midpoint. The ancestor walk is needed besides the last check, since a moving
// ancestor's frame need not contain the midpoint.
bool ViewTree::isAtRest(const ListedView& view) const
{
    for (int at = view.parent; at >= 0; at = m_views[static_cast<size_t>(at)].parent) {
        const ListedView& holder = m_views[static_cast<size_t>(at)];
        if (holder.moving)
            return false;
        // A view without a parent is the root of its window, so a midpoint outside it is off
        // screen, as when content has been scrolled away.
        bool isWindow = holder.parent < 0;
        if (isWindow && !(holder.x <= view.midX() && view.midX() < holder.x + holder.width && holder.y <= view.midY() && view.midY() < holder.y + holder.height))
            return false;
    }
    return !movesAt(view.midX(), view.midY());
}

bool ViewTree::isMoving() const
{
    return findWhere([](const ListedView& view) { return view.moving; }).has_value();
}

// Considers moving views in every window, whether or not they are related to what lies at the
// point.
bool ViewTree::movesAt(double x, double y) const
{
    return findWhere([&](const ListedView& view) { return view.moving && view.x <= x && x < view.x + view.width && view.y <= y && y < view.y + view.height; })
        .has_value();
}
