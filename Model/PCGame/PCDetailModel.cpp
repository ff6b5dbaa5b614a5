/*
 * Describes the PC-game detail record through a table that ties text and integer fields to their
 * names. The news, video, live and picture lists are not in that table, so code has to set them on
 * the object directly.
 */
#include "Model/PCGame/PCDetailModel.h"

const ModelClass& PCDetailModel::classInfo()
{
    // A field added to the class stays out of its description until it gets a line here. The
    // strings are the names the fields are known by, and this class declares no key map to
    // translate another spelling, so updateTiem must stay spelled as it is. newsCount and
    // commentCount are integers, while videoCount, liveCount and picCount are text.
    static const ModelClass& info = ModelClass::define<PCDetailModel, ModelBase>("PCDetailModel", {
        ModelProperty::make("gameCode", &PCDetailModel::gameCode),
        ModelProperty::make("gameName", &PCDetailModel::gameName),
        ModelProperty::make("logoPicUrl", &PCDetailModel::logoPicUrl),
        ModelProperty::make("showPicUrl", &PCDetailModel::showPicUrl),
        ModelProperty::make("gameIntro", &PCDetailModel::gameIntro),
        ModelProperty::make("heats", &PCDetailModel::heats),
        ModelProperty::make("rank", &PCDetailModel::rank),
        ModelProperty::make("rankChange", &PCDetailModel::rankChange),
        ModelProperty::make("currTestName", &PCDetailModel::currTestName),
        ModelProperty::make("currTestTime", &PCDetailModel::currTestTime),
        ModelProperty::make("testName", &PCDetailModel::testName),
        ModelProperty::make("updateTiem", &PCDetailModel::updateTiem),
        ModelProperty::make("addTime", &PCDetailModel::addTime),
        ModelProperty::make("gameTypeName", &PCDetailModel::gameTypeName),
        ModelProperty::make("gameStyleName", &PCDetailModel::gameStyleName),
        ModelProperty::make("gameFrameName", &PCDetailModel::gameFrameName),
        ModelProperty::make("gameThemeName", &PCDetailModel::gameThemeName),
        ModelProperty::make("fightModeName", &PCDetailModel::fightModeName),
        ModelProperty::make("devCompanyName", &PCDetailModel::devCompanyName),
        ModelProperty::make("primarySpName", &PCDetailModel::primarySpName),
        ModelProperty::make("newsCount", &PCDetailModel::newsCount),
        ModelProperty::make("commentCount", &PCDetailModel::commentCount),
        ModelProperty::make("videoCount", &PCDetailModel::videoCount),
        ModelProperty::make("liveCount", &PCDetailModel::liveCount),
        ModelProperty::make("picCount", &PCDetailModel::picCount),
        ModelProperty::make("sids", &PCDetailModel::sids),
    });
    return info;
}
