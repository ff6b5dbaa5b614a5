/*
 * Registers the list with the model system and names ZRReportDataItem as the class of its
 * elements.
 */
#include "player/ZRReportDataItemList.h"

#include "player/ZRReportDataItem.h"

const ModelClass& ZRReportDataItemList::classInfo()
{
    static const ModelClass& info = ModelClass::define<ZRReportDataItemList, ZRModelList>("ZRReportDataItemList", {});
    return info;
}

const ModelClass& ZRReportDataItemList::elementClass() const
{
    return ZRReportDataItem::classInfo();
}
