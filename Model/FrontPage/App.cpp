/*
 * Describes the app record to the model framework: a table of named fields and a map for the JSON
 * keys that differ from them.
 */
#include "Model/FrontPage/App.h"

const ModelClass& App::classInfo()
{
    static const ModelClass& info = ModelClass::define<App, ModelBase>("App", {
        ModelProperty::make("appID", &App::appID),
        ModelProperty::make("updateMark", &App::updateMark),
        ModelProperty::make("name", &App::name),
        ModelProperty::make("img", &App::img),
        ModelProperty::make("url", &App::url),
        ModelProperty::make("info", &App::info),
        ModelProperty::make("vts", &App::vts),
    });
    return info;
}

// Each right-hand name must match a row in classInfo, so renaming a property means changing both.
const ModelKeyMap* App::dictionaryMap() const
{
    static const ModelKeyMap map { { "id", "appID" }, { "pic", "img" }, { "ts", "vts" } };
    return &map;
}
