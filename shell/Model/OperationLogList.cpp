/*
 * Describes the list class to the model layer: its own class record, plus the record of the class
 * its elements belong to.
 */
#include "shell/Model/OperationLogList.h"

#include "shell/Model/OperationLog.h"

const ModelClass& OperationLogList::classInfo()
{
    static const ModelClass& info = ModelClass::define<OperationLogList, ModelList>("OperationLogList", {});
    return info;
}

const ModelClass& OperationLogList::elementClass() const
{
    return OperationLog::classInfo();
}
