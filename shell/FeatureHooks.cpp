/*
 * Holds the process-wide table of calls that other parts of the app fill in, and can empty it or
 * name entries left unfilled.
 */
#include "shell/FeatureHooks.h"

FeatureHooks& FeatureHooks::shared()
{
    // Allocated once and never freed, so hooks can still be reached during process exit.
    static auto* hooks = new FeatureHooks;
    return *hooks;
}

void FeatureHooks::reset()
{
    // Assigns into the same object, so references from shared() stay valid.
    shared() = FeatureHooks {};
}

std::vector<std::string> FeatureHooks::emptyEntries() const
{
    std::vector<std::string> empty;
    // Generic because the entries have different signatures; an empty std::function tests as
    // false.
    auto check = [&](const auto& entry, const char* name) {
        if (!entry)
            empty.emplace_back(name);
    };
    check(clickAd, "clickAd");
    check(updateSuggestionDatabase, "updateSuggestionDatabase");
    check(initPassportSDK, "initPassportSDK");
    check(setUpCommentService, "setUpCommentService");
    check(lastFeedbackReplyId, "lastFeedbackReplyId");
    check(makeFeedBackReply, "makeFeedBackReply");
    check(getFeedBackReply, "getFeedBackReply");
    check(pauseAllDownload, "pauseAllDownload");
    check(resumeDownloadVideo, "resumeDownloadVideo");
    check(resumeCurrentDownloadQueue, "resumeCurrentDownloadQueue");
    check(downloadingCount, "downloadingCount");
    check(makeNetWarnView, "makeNetWarnView");
    check(cancelNetWarn, "cancelNetWarn");
    check(selectServerTestSegment, "selectServerTestSegment");
    check(isShowingGiftDetail, "isShowingGiftDetail");
    return empty;
}
