/*
 * Registers the news list model and gives ModelList the NewsDetail class as the class of its
 * elements.
 */
#include "foundation/Model/NewsDetailList.h"

#include "foundation/Model/NewsDetail.h"

const ModelClass& NewsDetailList::classInfo()
{
    static const ModelClass& info = ModelClass::define<NewsDetailList, ModelList>("NewsDetailList", {});
    return info;
}

const ModelClass& NewsDetailList::elementClass() const
{
    return NewsDetail::classInfo();
}
