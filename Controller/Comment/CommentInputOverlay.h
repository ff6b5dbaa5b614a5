#pragma once

#include "Controller/Comment/SendCommentDelegate.h"
#include "Controller/Comment/ZRVariableHeightTextView.h"
#include "Controller/ZRSDK/ZRRequestDelegate.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <optional>
#include <string>

class OperationQueue;
class UIButton;

// What the two comment inputs share: a full-size overlay over the owner's
// screen holding the comment bar, keeping the text that was not sent, and
// posting a comment to its topic through the comment-service client on its
// own queue. The owner hears of the text at once and the user sees the
// post's outcome as a toast. A tap on the overlay above the bar cancels.
//
// Owner's order: loadFromXib, addTextView, set delegate, size it to the
// screen, set topicId; for each comment textViewBecomeFirstResponder and
// fade it in. Going away cancels a post still under way. Main thread.
class CommentInputOverlay : public UIView, public ZRVariableHeightTextViewDelegate, public ZRRequestDelegate {
public:
    static constexpr double hideDuration = 0.25;
    static constexpr CGFloat openedBarHeight = 130;
    static constexpr double showDuration = 0.3;

    CommentInputOverlay();
    ~CommentInputOverlay() override;

    std::shared_ptr<SendCommentDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SendCommentDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::optional<std::string>& topicId() const { return m_topicId; }
    void setTopicId(std::optional<std::string> topicId) { m_topicId = std::move(topicId); }
    const std::string& lastStr() const { return m_lastStr; }
    void setLastStr(std::string text) { m_lastStr = std::move(text); }
    const std::shared_ptr<ZRVariableHeightTextView>& variableHeightTextView() const { return m_bar; }
    int32_t keybordHeight() const { return m_keybordHeight; }

    // Once: the bar at the overlay's bottom, the unsent text and the queue.
    void addTextView();
    // Opens the bar and puts the keyboard on it.
    void textViewBecomeFirstResponder();
    // The owner's order in one: the bar made, the delegate set, the overlay
    // over the whole of `owner`, see-through until shown.
    void attachTo_delegate(UIView& owner, std::weak_ptr<SendCommentDelegate> delegate);
    // For one comment to `topicId`: the keyboard on the bar and the overlay
    // faded in.
    void showWithTopicId(std::optional<std::string> topicId);
    // Takes the keyboard away and fades the overlay out.
    virtual void hiddenKeyBoard();
    // Keeps the text for next time, hides, tells the owner.
    void cancelButtonClicked();
    void startRequest(const std::shared_ptr<ZRBaseRequest>& request);

    void keyboardChangeHeight_withTime(double change, float duration) override;
    void variableHeightTextViewDidStart(ZRVariableHeightTextView& bar) override;
    void variableHeightTextViewDidSend_text(ZRVariableHeightTextView& bar, const std::string& text) override;
    void variableHeightTextView_willChangeHeight(ZRVariableHeightTextView& bar, double height) override;

    void onZRRequestSucceeded_JsonData(ZRBaseRequest& request, const Value& jsonData) override;
    void onZRRequestFailed_Error(ZRBaseRequest* request, const NSError& error) override;

protected:
    // Where the bar's bottom rests before the keyboard first moves it.
    virtual CGFloat restingBarBottom() const { return bounds().size.height; }
    virtual void editingDidStart() { }
    virtual void postDidFinish(bool) { }

private:
    void placeBar(double duration);
    void postComment(const std::string& trimmed, const std::string& typed);
    void fadeOutAndTell();

    std::weak_ptr<SendCommentDelegate> m_delegate;
    std::shared_ptr<ZRVariableHeightTextView> m_bar;
    std::shared_ptr<UIButton> m_cancelArea;
    std::unique_ptr<OperationQueue> m_operationQueue;
    std::string m_lastStr;
    std::optional<std::string> m_topicId;
    int32_t m_keybordHeight { 0 };
};
