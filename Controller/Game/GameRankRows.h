#pragma once

#include <string>

class Game;
class GameTableViewCell;

// The rows of the mobile-game rank lists and the library's lists: a game's
// name with its gift, live and recommend badges, its score and size, then
// either its comment and download counts or its rise in the weekly rank,
// and, for ranked rows, "NO." with a corner badge; and what a tap on the
// row's button does.
class GameRankRows {
public:
    enum class BottomLine {
        Counts,
        WeeklyRise,
    };

    // Rows from 0 to 98 are ranked with "NO." and a corner badge unless a
    // style says otherwise.
    static constexpr long kRankedRows = 99;

    struct Style {
        // Gap between the icon and the texts.
        double textGap = 7;
        // Added to the name's width, and the width it may not pass.
        double nameExtra = 5;
        double nameMaximum = 130;
        // The font size the name's width is measured in.
        double nameFontSize = 14;
        // Between the name and its gift and live marks.
        double markGap = 0;
        bool ranked = true;
        // Rows from 0 to rankedRows - 1 are ranked.
        long rankedRows = kRankedRows;
        BottomLine bottomLine = BottomLine::Counts;
    };

    // Fills the row's button, icon, rank text, labels and badges and asks
    // it to redraw.
    static void fill(GameTableViewCell& cell, const Game& game, long row, const Style& style);

    // The row's button: nothing while selected; a store link counts and
    // reports the download and opens the store; otherwise, online, the game
    // is subscribed (the button then reads "已订阅"). `position` is the
    // report's position text.
    static void downloadOrSubscribe(GameTableViewCell& cell, const Game& game, const std::string& position);
};
