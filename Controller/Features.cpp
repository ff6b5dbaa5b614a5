#include "Controller/Features.h"

#include "Controller/Comment/CommentFeature.h"

void registerFeatures()
{
    registerCommentFeature();
}
