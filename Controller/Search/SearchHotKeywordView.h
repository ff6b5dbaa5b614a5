#pragma once

#include "platform/ui/UIView.h"

#include <memory>
#include <vector>

class HotWord;
class SearchHotKeywordDelegate;
class UIButton;

// The cloud of hot words under the search box: rows of word buttons 35
// points high, 15 apart, each row shifted by a little chance (even rows
// lean left, odd rows right), promoted words in orange. Rows stop above the
// last 150 points of the screen.
class SearchHotKeywordView : public UIView {
public:
    static constexpr double kRowHeight = 35;
    static constexpr double kGap = 15;
    static constexpr double kFirstRowTop = 25;

    explicit SearchHotKeywordView(const CGRect& frame);

    // An empty list leaves the cloud as it is.
    void layoutHotKeyViewWithKeywordArray(const std::vector<std::shared_ptr<HotWord>>& words);
    void keywordButtonPressed(UIButton& button);

    std::weak_ptr<SearchHotKeywordDelegate> delegate;
};
