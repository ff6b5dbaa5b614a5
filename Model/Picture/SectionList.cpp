/*
 * Sets Section as the element type of the section list, which has no own properties.
 */
#include "Model/Picture/SectionList.h"

#include "Model/Picture/Section.h"

const ModelClass& SectionList::classInfo()
{
    static const ModelClass& info = ModelClass::define<SectionList, ModelList>("SectionList", {});
    return info;
}

const ModelClass& SectionList::elementClass() const
{
    return Section::classInfo();
}
