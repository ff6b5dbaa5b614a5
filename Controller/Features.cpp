/*
 * Runs the features' registrations one after another on the calling thread and keeps no state of
 * its own. A new feature needs both its header included and its call added here, or this function
 * will not register it.
 */
#include "Controller/Features.h"

#include "Controller/Comment/CommentFeature.h"
#include "Controller/FrontPage/FrontPageFeature.h"
#include "Controller/Game/GameFeature.h"
#include "Controller/Gift/GiftFeature.h"
#include "Controller/News/NewsFeature.h"
#include "Controller/PCGame/PCGameFeature.h"
#include "Controller/Personal/PersonalFeature.h"
#include "Controller/Search/SearchFeature.h"
#include "Controller/Strategy/StrategyFeature.h"
#include "Controller/Video/VideoFeature.h"

void registerFeatures()
{
    registerCommentFeature();
    registerFrontPageFeature();
    registerGameFeature();
    registerGiftFeature();
    registerNewsFeature();
    registerPCGameFeature();
    registerPersonalFeature();
    registerVideoFeature();
    registerSearchFeature();
    registerStrategyFeature();
}
