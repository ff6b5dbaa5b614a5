/*
 * Registers the list type and gives App as the type of its elements.
 */
#include "Model/FrontPage/AppList.h"

#include "Model/FrontPage/App.h"

const ModelClass& AppList::classInfo()
{
    static const ModelClass& info = ModelClass::define<AppList, ModelList>("AppList", {});
    return info;
}

const ModelClass& AppList::elementClass() const
{
    return App::classInfo();
}
