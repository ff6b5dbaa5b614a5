#include "Controller/Features.h"

#include "Controller/Comment/CommentFeature.h"
#include "Controller/Game/GameFeature.h"

void registerFeatures()
{
    registerCommentFeature();
    registerGameFeature();
}
