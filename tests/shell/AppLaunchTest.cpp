#include "AppLaunchTest.h"

#include "platform/foundation/JSON.h"
#include "platform/ui/CGContext.h"
#include "shell/Analytics/DODurodozi.h"
#include "shell/Analytics/ZRALogFile.h"
#include "platform/ui/UIGraphics.h"

std::shared_ptr<UIImage> AppLaunchTest::pictureOfPixels(CGFloat width, CGFloat height, const UIColor& color)
{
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
    auto record = [this](const char* name) { return [this, name](auto&&...) { calls.emplace_back(name); }; };
    hooks.createRouter = record("createRouter");
    hooks.initApplicationPush = record("initApplicationPush");
    hooks.dealPushOrSchemeWhenAppLaunched = record("dealPushOrSchemeWhenAppLaunched");
    hooks.dealOpenUrlWithUrl = record("dealOpenUrlWithUrl");
    hooks.updateSuggestionDatabase = record("updateSuggestionDatabase");
    hooks.initPassportSDK = record("initPassportSDK");
    hooks.setUpCommentService = record("setUpCommentService");
    hooks.registerSharePlatforms = record("registerSharePlatforms");
    hooks.installShareCredential = record("installShareCredential");
    hooks.pauseAllDownload = record("pauseAllDownload");
    hooks.resumeDownloadVideo = record("resumeDownloadVideo");
    hooks.resumeCurrentDownloadQueue = record("resumeCurrentDownloadQueue");
}

std::vector<std::string> AppLaunchTest::analyticsEvents()
{
    DODurodozi& library = DODurodozi::sharedInstance();
    library.waitUntilSendCyclesFinished();
    std::vector<std::string> events;
    if (!library.logFile())
        return events;
    for (const Value& record : library.logFile()->records()) {
        std::string kind = record["currevent"].stringValue();
        if (kind == "define")
            events.push_back("define " + record["defineid"].stringValue());
        else if (kind == "module")
            events.push_back(record["moduleid"].stringValue() + " " + JSON::write(JSON::parseOrNull(record["modulecnt"].stringValue())).value_or(""));
    }
    return events;
}
