/*
 * Describes a PC game's summary: its texts and three integer counts, each under its own name.
 */
#include "Model/PCGame/PopGameDetail.h"

const ModelClass& PopGameDetail::classInfo()
{
    // newsRelaNum, videoRelaNum and picRelaNum are integers, whereas PCDetailModel holds its video
    // and picture counts as text, so the values cannot be copied across without conversion.
    static const ModelClass& info = ModelClass::define<PopGameDetail, ModelBase>("PopGameDetail", {
        ModelProperty::make("gameCode", &PopGameDetail::gameCode),
        ModelProperty::make("gameName", &PopGameDetail::gameName),
        ModelProperty::make("gameIntro", &PopGameDetail::gameIntro),
        ModelProperty::make("gameTypeName", &PopGameDetail::gameTypeName),
        ModelProperty::make("primarySpName", &PopGameDetail::primarySpName),
        ModelProperty::make("showPicUrl", &PopGameDetail::showPicUrl),
        ModelProperty::make("newsRelaNum", &PopGameDetail::newsRelaNum),
        ModelProperty::make("videoRelaNum", &PopGameDetail::videoRelaNum),
        ModelProperty::make("picRelaNum", &PopGameDetail::picRelaNum),
    });
    return info;
}
