#pragma once

#include <string>

// What a comment input tells its owner; every method optional. The owner
// hears of the text as soon as it is sent, so that it can show the comment
// before the service has it.
class SendCommentDelegate {
public:
    virtual ~SendCommentDelegate() = default;

    // The text as the user typed it (untrimmed).
    virtual void sendButtonClickedWithString(const std::string&) { }
    // The input closed.
    virtual void hideSendCommentView() { }
    // The post's outcome, when the service answered.
    virtual void sendCommentFinished(bool) { }
};

// The same protocol under the name the video screens know it by.
using VideoSendDelegate = SendCommentDelegate;
