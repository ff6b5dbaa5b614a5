#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One picture group of a strategy zone or a picture list.
class StrategyImageGrp : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    // Favourites, kept by the personal store under `picGroupId`.
    bool setFavorite(bool favorite) const;
    bool isFavorite() const;
    static std::vector<std::shared_ptr<StrategyImageGrp>> getFavoritePhotos();
    static long getFavoritePhotosCount();
    static bool clearFavoritePhotos();

    std::string title;
    std::string picUrl;
    int32_t picGroupId = 0;
    int32_t width = 0;
    int32_t height = 0;
    double orderts = 0;
    int32_t strategyId = 0;
    int32_t picNumber = 0;
    // The group's picture list, kept with a favourite.
    std::string photos;
};
