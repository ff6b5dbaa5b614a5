/*
 * Describes a picture group's fields to the model base and hands favourites to the personal
 * database manager. An object keeps no favourite flag of its own: isFavorite() asks the store each
 * time by picGroupId, so the answer follows changes made through other copies of the group.
 */
#include "foundation/Model/StrategyImageGrp.h"

#include "foundation/Model/PersonalDatabaseManager.h"

const ModelClass& StrategyImageGrp::classInfo()
{
    static const ModelClass& info = ModelClass::define<StrategyImageGrp, ModelBase>("StrategyImageGrp", {
        ModelProperty::make("title", &StrategyImageGrp::title),
        ModelProperty::make("picUrl", &StrategyImageGrp::picUrl),
        ModelProperty::make("picGroupId", &StrategyImageGrp::picGroupId),
        ModelProperty::make("width", &StrategyImageGrp::width),
        ModelProperty::make("height", &StrategyImageGrp::height),
        ModelProperty::make("orderts", &StrategyImageGrp::orderts),
        ModelProperty::make("strategyId", &StrategyImageGrp::strategyId),
        ModelProperty::make("picNumber", &StrategyImageGrp::picNumber),
        ModelProperty::make("photos", &StrategyImageGrp::photos),
    });
    return info;
}

bool StrategyImageGrp::setFavorite(bool favorite) const
{
    // The store takes a shared model, while this object is const and may not be held by a shared
    // pointer, so a new one is created from it. Later changes to this object need another call to
    // reach the store.
    return PersonalDatabaseManager::sharePersonalDatabaseManager()->setFavorited_withPhotoGroup(favorite, ModelBase::createWithObject<StrategyImageGrp>(*this));
}

bool StrategyImageGrp::isFavorite() const
{
    return PersonalDatabaseManager::sharePersonalDatabaseManager()->photoGroupIsFavoriteWithID(picGroupId);
}

std::vector<std::shared_ptr<StrategyImageGrp>> StrategyImageGrp::getFavoritePhotos()
{
    // When the store gives no list at all the caller gets an empty one, so the two cases look the
    // same from here.
    return PersonalDatabaseManager::sharePersonalDatabaseManager()->getAllFavoritePhotoGroup().value_or(std::vector<std::shared_ptr<StrategyImageGrp>>());
}

long StrategyImageGrp::getFavoritePhotosCount()
{
    return PersonalDatabaseManager::sharePersonalDatabaseManager()->getFavoritePhotoGroupCount();
}

bool StrategyImageGrp::clearFavoritePhotos()
{
    return PersonalDatabaseManager::sharePersonalDatabaseManager()->clearFavoritePhotos();
}
