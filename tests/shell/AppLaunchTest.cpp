/*
 * Holds the launch fixture's helpers that draw a plain picture and put recorders in place of the
 * feature hooks.
 */
#include "AppLaunchTest.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"

std::shared_ptr<UIImage> AppLaunchTest::pictureOfPixels(CGFloat width, CGFloat height, const UIColor& color)
{
    // At scale 1 a point is a pixel, so 270 x 360 gives exactly that many pixels.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(width, height), true, 1);
    CGContext& context = *UIGraphicsGetCurrentContext();
    context.setFillColor(color);
    context.fillRect(CGRectMake(0, 0, width, height));
    auto picture = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return picture;
}

void AppLaunchTest::recordHooks()
{
    FeatureHooks& hooks = FeatureHooks::shared();
    // The inner lambda takes any arguments, so one recorder fits hooks of different signatures. It
    // holds `this`, so the hooks must be reset before the fixture goes, as TearDown() does.
    auto record = [this](const char* name) { return [this, name](auto&&...) { calls.emplace_back(name); }; };
    hooks.updateSuggestionDatabase = record("updateSuggestionDatabase");
    hooks.initPassportSDK = record("initPassportSDK");
    hooks.setUpCommentService = record("setUpCommentService");
    hooks.pauseAllDownload = record("pauseAllDownload");
    hooks.resumeDownloadVideo = record("resumeDownloadVideo");
    hooks.resumeCurrentDownloadQueue = record("resumeCurrentDownloadQueue");
}
