/*
 * Registers a section's game id and name as properties under the fields' own names.
 */
#include "Model/Video/LiveSection.h"

const ModelClass& LiveSection::classInfo()
{
    static const ModelClass& info = ModelClass::define<LiveSection, ModelBase>("LiveSection", {
        ModelProperty::make("gameId", &LiveSection::gameId),
        ModelProperty::make("gameName", &LiveSection::gameName),
    });
    return info;
}
