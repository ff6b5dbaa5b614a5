#pragma once

#include "Controller/Game/GameDetailFrameAsset.h"

#include <cstdint>
#include <map>
#include <memory>

// The sections of the tag-stacked game detail cell by their tag flags (16
// to the power k): screenshots, test schedule, review, introduction,
// developer, lives, videos.
class GameDetailTagFrameMap {
public:
    static constexpr int64_t kScreenshots = 1;
    static constexpr int64_t kTests = 16;
    static constexpr int64_t kReview = 256;
    static constexpr int64_t kIntroduction = 4096;
    static constexpr int64_t kDeveloper = 65536;
    static constexpr int64_t kLives = 1048576;
    static constexpr int64_t kVideos = 16777216;

    GameDetailTagFrameMap();

    // The seven sections' assets.
    void constructMap();
    // Nothing for a tag that is no section.
    std::shared_ptr<GameDetailFrameAsset> frameAssetForTagType(int64_t tag) const;

private:
    std::map<int64_t, std::shared_ptr<GameDetailFrameAsset>> m_assets;
};
