/*
 * Ties the package list to QGGameDownloadInfo as its element class and adds no properties of its
 * own.
 */
#include "Model/Game/QGGameDownloadInfoList.h"

#include "Model/Game/QGGameDownloadInfo.h"

const ModelClass& QGGameDownloadInfoList::classInfo()
{
    static const ModelClass& info = ModelClass::define<QGGameDownloadInfoList, ModelList>("QGGameDownloadInfoList", {});
    return info;
}

const ModelClass& QGGameDownloadInfoList::elementClass() const
{
    return QGGameDownloadInfo::classInfo();
}
