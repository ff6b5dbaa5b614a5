#pragma once

#include <string>

class UIButton;

// The look of the game button of the front page's news and ad rows (46 x
// 51): a title over a small icon and a count.
enum TodayNewsButtonStyle : int {
    TodayNewsButtonDownload = 0,
    TodayNewsButtonSubscribe = 1,
    TodayNewsButtonSubscribed = 2,
};

static constexpr long kTodayNewsTitleTag = 1214;
static constexpr long kTodayNewsIconTag = 1215;
static constexpr long kTodayNewsCountTag = 1216;

// Adds the title, icon and count views in the download look.
void setBasicStyleButton(UIButton& button);
void setIfSubscibeStyle_withTitle_withNum(UIButton& button, int style, const std::string& title, const std::string& count);
