/*
 * Describes the list class to the model layer and names Version as the class of its elements.
 */
#include "shell/Model/VersionList.h"

#include "shell/Model/Version.h"

const ModelClass& VersionList::classInfo()
{
    static const ModelClass& info = ModelClass::define<VersionList, ModelList>("VersionList", {});
    return info;
}

const ModelClass& VersionList::elementClass() const
{
    return Version::classInfo();
}
