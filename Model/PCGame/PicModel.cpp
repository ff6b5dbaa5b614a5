/*
 * Describes a picture by its title, its address and a 32-bit orderts, each under its own name.
 */
#include "Model/PCGame/PicModel.h"

const ModelClass& PicModel::classInfo()
{
    static const ModelClass& info = ModelClass::define<PicModel, ModelBase>("PicModel", {
        ModelProperty::make("orderts", &PicModel::orderts),
        ModelProperty::make("title", &PicModel::title),
        ModelProperty::make("picUrl", &PicModel::picUrl),
    });
    return info;
}
