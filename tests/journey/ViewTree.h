#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The program's listing of what it shows (`views` on its standard input),
// read back: the controller on top and every visible view with its frame
// in window points and what it shows.
struct ListedView {
    int depth { 0 };
    std::string className;
    double x { 0 }, y { 0 }, width { 0 }, height { 0 };
    std::string controller;
    std::string label;
    // A label's or text view's text, a button's title.
    std::string text;
    // A text field's hint while it is empty.
    std::string placeholder;
    std::optional<std::string> image;
    bool animating { false };
    bool opaque { false };
    // A scroll view that moves: a touch on it stops it.
    bool moving { false };
    int windowIndex { 0 };
    // Its place in the listing, and its parent's (-1 for none).
    int index { 0 };
    int parent { -1 };

    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    bool hasPicture() const { return image && *image != "none"; }
};

class ViewTree {
public:
    static ViewTree parse(const std::string& listing);

    const std::string& topController() const { return m_topController; }
    const std::string& topTitle() const { return m_topTitle; }
    const std::vector<ListedView>& views() const { return m_views; }
    const std::string& listing() const { return m_listing; }
    int windowCount() const { return m_windowCount; }

    // The first view showing exactly `text` inside the area (x, y, w, h)
    // (the whole window by default), the topmost window first.
    std::optional<ListedView> findText(const std::string& text) const;
    std::optional<ListedView> findTextIn(const std::string& text, double x, double y, double w, double h) const;
    std::optional<ListedView> findTextContaining(const std::string& part) const;
    std::optional<ListedView> findWhere(const std::function<bool(const ListedView&)>& matches) const;
    std::vector<ListedView> findAll(const std::function<bool(const ListedView&)>& matches) const;
    // Whether a view drawn later (above it), not inside it, covers the
    // middle of `view` with a solid background.
    bool isCovered(const ListedView& view) const;
    bool hasText(const std::string& text) const { return findText(text).has_value(); }
    bool hasTextContaining(const std::string& part) const { return findTextContaining(part).has_value(); }
    bool hasClass(const std::string& className) const;
    bool hasController(const std::string& controller) const;
    // A navigation controller shows two screens at once: one is sliding in
    // over the other, which leaves when the slide ends.
    bool isTransitioning() const;
    // Something on screen tells the person to wait: a spinning indicator,
    // or a text saying it is loading or refreshing.
    bool showsLoading() const;
    // A scroll view under the point (x, y) moves: a touch there would stop
    // it instead of tapping what it shows.
    bool movesAt(double x, double y) const;
    // Some scroll view on screen moves: what it holds is not where the
    // listing saw it.
    bool isMoving() const;
    // A finger can tap `view` where it is now: its middle lies on its window,
    // no scroll view holding it moves, and none moves under that middle. A
    // page still sliding in may list a text beside the window.
    bool isAtRest(const ListedView& view) const;

private:
    std::string m_listing;
    std::string m_topController;
    std::string m_topTitle;
    std::vector<ListedView> m_views;
    int m_windowCount { 0 };
};
