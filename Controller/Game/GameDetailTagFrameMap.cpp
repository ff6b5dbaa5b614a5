/*
 * Builds the section frames on construction and finds them by flag; all start at y 0, ready to be
 * offset when stacked.
 */
#include "Controller/Game/GameDetailTagFrameMap.h"

GameDetailTagFrameMap::GameDetailTagFrameMap()
{
    constructMap();
}

void GameDetailTagFrameMap::constructMap()
{
    struct Row {
        int64_t tag;
        CGFloat height;
        CGFloat tagHeight;
    };
    const Row rows[] = { { kScreenshots, 203, 18 }, { kTests, 75, 18 }, { kReview, 54, 18 }, { kIntroduction, 133, 28 }, { kDeveloper, 49, 18 },
        { kLives, 160, 18 }, { kVideos, 160, 18 } };
    // Rebuilding makes new assets, so a pointer taken earlier no longer shares its frames with the
    // map.
    m_assets.clear();
    for (const auto& row : rows)
        m_assets[row.tag] = std::make_shared<GameDetailFrameAsset>(row.tag, CGRectMake(0, 0, 320, row.height), CGRectMake(6, 0, 52, row.tagHeight));
}

std::shared_ptr<GameDetailFrameAsset> GameDetailTagFrameMap::frameAssetForTagType(int64_t tag) const
{
    auto found = m_assets.find(tag);
    return found == m_assets.end() ? nullptr : found->second;
}
