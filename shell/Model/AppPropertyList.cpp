/*
 * Makes AppProperty the element class of this list model and adds no properties beyond those of
 * ModelList.
 */
#include "shell/Model/AppPropertyList.h"

#include "shell/Model/AppProperty.h"

const ModelClass& AppPropertyList::classInfo()
{
    static const ModelClass& info = ModelClass::define<AppPropertyList, ModelList>("AppPropertyList", {});
    return info;
}

const ModelClass& AppPropertyList::elementClass() const
{
    return AppProperty::classInfo();
}
