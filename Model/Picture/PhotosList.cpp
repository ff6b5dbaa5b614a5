/*
 * Names Photos as the element type of a picture-group list that has no own properties.
 */
#include "Model/Picture/PhotosList.h"

#include "Model/Picture/Photos.h"

const ModelClass& PhotosList::classInfo()
{
    static const ModelClass& info = ModelClass::define<PhotosList, ModelList>("PhotosList", {});
    return info;
}

const ModelClass& PhotosList::elementClass() const
{
    return Photos::classInfo();
}
