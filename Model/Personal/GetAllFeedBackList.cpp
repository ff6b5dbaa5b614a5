/*
 * Declares the feedback pages as a model list without properties of its own, whose elements are
 * GetAllFeedBack objects.
 */
#include "Model/Personal/GetAllFeedBackList.h"

#include "Model/Personal/GetAllFeedBack.h"

const ModelClass& GetAllFeedBackList::classInfo()
{
    static const ModelClass& info = ModelClass::define<GetAllFeedBackList, ModelList>("GetAllFeedBackList", {});
    return info;
}

const ModelClass& GetAllFeedBackList::elementClass() const
{
    return GetAllFeedBack::classInfo();
}
