/*
 * Describes a feedback page to the model layer: classInfo lists the properties and dictionaryMap
 * pairs each one with a JSON key of the same spelling. The numeric-looking values are kept as
 * strings, as they are declared.
 */
#include "Model/Personal/GetAllFeedBack.h"

const ModelClass& GetAllFeedBack::classInfo()
{
    static const ModelClass& info = ModelClass::define<GetAllFeedBack, ModelBase>("GetAllFeedBack", {
        ModelProperty::make("curPage", &GetAllFeedBack::curPage),
        ModelProperty::make("pageSize", &GetAllFeedBack::pageSize),
        ModelProperty::make("rowCount", &GetAllFeedBack::rowCount),
        ModelProperty::make("content", &GetAllFeedBack::content),
    });
    return info;
}

const ModelKeyMap* GetAllFeedBack::dictionaryMap() const
{
    static const ModelKeyMap map { { "curPage", "curPage" }, { "pageSize", "pageSize" }, { "rowCount", "rowCount" }, { "content", "content" } };
    return &map;
}
