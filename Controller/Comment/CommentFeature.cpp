/*
 * Stores ZRSDK's set-up in the shared hooks for a later call.
 */
#include "Controller/Comment/CommentFeature.h"

#include "Controller/ZRSDK/ZRSDK.h"
#include "shell/FeatureHooks.h"

void registerCommentFeature()
{
    FeatureHooks::shared().setUpCommentService = [] { ZRSDK::setUpWithSettings(); };
}
