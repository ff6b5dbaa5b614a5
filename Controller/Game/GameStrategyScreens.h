#pragma once

#include <cstdint>
#include <string>

// The per-game screens of the strategy guides that the game detail opens:
// the game's lives, its videos ("游戏视频") and its review articles
// ("评测"). They are made by the strategy feature's router factories and
// pushed, animated, on the app's root navigation controller; without a
// factory nothing opens.
class GameStrategyScreens {
public:
    static void openLives(int64_t gameCode);
    static void openVideos(int64_t gameCode, const std::string& gameName);
    static void openReviews(int64_t gameCode, const std::string& gameName);
};
