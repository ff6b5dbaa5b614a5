/*
 * Takes one comment from the opened bar to the service and keeps text that did not get through.
 * The bar's callbacks drive it: start restores m_lastStr, a height change moves the bar, and send
 * checks the text, the network and the topic before it posts. m_lastStr carries a draft from one
 * opening to the next, filled by a cancel or a send and emptied by a restore or a posted comment.
 * addTextView must come first, because it makes both the bar and the queue.
 */
#include "Controller/Comment/CommentInputOverlay.h"

#include "Controller/ZRSDK/ZROAuthAPI.h"
#include "Controller/ZRSDK/ZRSDK.h"
#include "foundation/AnimationTools.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr const char* kEmptyCommentToast = "请输入评论内容！";
constexpr const char* kOfflineToast = "哎呀,手机好像是没连上网~";
constexpr const char* kNoTopicToast = "评论失败";
// What the service's answers read as when they name no topic.
constexpr const char* kNoTopicId = "0";
constexpr const char* kPostedToast = "提交成功";
constexpr const char* kPostFailedToast = "评论发布失败，待会再试下吧~";
constexpr double kGrowDuration = 0.3;

}

// Screen-sized, as its interface file has it, so that the bar it adds
// before the owner sizes it keeps its layout.
CommentInputOverlay::CommentInputOverlay()
    : UIView(UIScreen::mainScreen().bounds())
    , m_cancelArea(UIButton::buttonWithType(UIButtonType::Custom))
{
    setBackgroundColor(UIColor(0, 0, 0, 0.3));
    m_cancelArea->setFrame(bounds());
    m_cancelArea->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_cancelArea->addTarget_action_forControlEvents(this, [this](UIControl&) { cancelButtonClicked(); }, UIControlEventTouchUpInside);
    // Added before the bar, so the bar lies above it and a tap on the bar does not land here.
    addSubview(m_cancelArea);
}

CommentInputOverlay::~CommentInputOverlay()
{
    if (m_operationQueue)
        m_operationQueue->cancelAllOperations();
}

void CommentInputOverlay::attachTo_delegate(UIView& owner, std::weak_ptr<SendCommentDelegate> delegate)
{
    addTextView();
    setDelegate(std::move(delegate));
    setFrame(CGRectMake(0, 0, owner.bounds().size.width, owner.bounds().size.height));
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    setAlpha(0);
    owner.addSubview(sharedView());
}

void CommentInputOverlay::showWithTopicId(std::optional<std::string> topicId)
{
    setTopicId(std::move(topicId));
    textViewBecomeFirstResponder();
    AnimationTools::showView_withTime(*this, showDuration);
}

void CommentInputOverlay::addTextView()
{
    // A second call must not replace the bar, as that would also wipe the draft and swap the
    // queue.
    if (m_bar)
        return;
    m_bar = ZRVariableHeightTextView::viewFromNib();
    m_bar->setDelegate(std::dynamic_pointer_cast<ZRVariableHeightTextViewDelegate>(sharedView()));
    CGFloat height = m_bar->frame().size.height;
    m_bar->setFrame(CGRectMake(0, restingBarBottom() - height, bounds().size.width, height));
    m_bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addSubview(m_bar);
    m_lastStr.clear();
    m_operationQueue = std::make_unique<OperationQueue>();
}

void CommentInputOverlay::textViewBecomeFirstResponder()
{
    if (!m_bar)
        return;
    // The bottom edge stays put while the bar grows upward: at y 518 and height 50 it moves to 518
    // + 50 - 130 = 438, and 438 + 130 is again 568. A bar already 130 high does not move.
    CGRect bar = m_bar->frame();
    bar.origin.y += bar.size.height - openedBarHeight;
    bar.size.height = openedBarHeight;
    m_bar->setFrame(bar);
    m_bar->textView()->becomeFirstResponder();
}

void CommentInputOverlay::hiddenKeyBoard()
{
    if (m_bar)
        m_bar->textView()->resignFirstResponder();
    AnimationTools::hiddenView_withTime(*this, hideDuration);
}

void CommentInputOverlay::cancelButtonClicked()
{
    // Holds the overlay until the method returns, in case the owner lets go of it in
    // hideSendCommentView.
    auto keep = sharedView();
    if (m_bar)
        m_lastStr = m_bar->textView()->text();
    hiddenKeyBoard();
    if (auto owner = delegate())
        owner->hideSendCommentView();
}

void CommentInputOverlay::startRequest(const std::shared_ptr<ZRBaseRequest>& request)
{
    // A null request, or one that comes before the queue is made, is dropped silently.
    if (request && m_operationQueue)
        m_operationQueue->addOperation(request);
}

void CommentInputOverlay::placeBar(double duration)
{
    UIView::animateWithDuration_animations(duration, [this] {
        CGRect bar = m_bar->frame();
        // The keyboard's change is added, so a negative one lifts the bar: an overlay 568 high, a
        // change of -216 and a bar of 130 give y 222.
        bar.origin.y = bounds().size.height + m_keybordHeight - bar.size.height;
        m_bar->setFrame(bar);
    });
}

void CommentInputOverlay::keyboardChangeHeight_withTime(double change, float duration)
{
    m_keybordHeight = static_cast<int32_t>(change);
    placeBar(duration);
}

void CommentInputOverlay::variableHeightTextView_willChangeHeight(ZRVariableHeightTextView&, double)
{
    // The announced height is not used; placeBar reads the height from the bar's frame.
    placeBar(kGrowDuration);
}

void CommentInputOverlay::variableHeightTextViewDidStart(ZRVariableHeightTextView& bar)
{
    editingDidStart();
    if (m_lastStr.empty()) {
        bar.sendButton()->setEnabled(false);
        return;
    }
    // The draft moves into the bar and m_lastStr is emptied; a cancel or a send copies the text
    // back.
    bar.textView()->setText(m_lastStr);
    bar.updateCounter();
    bar.sendButton()->setEnabled(true);
    m_lastStr.clear();
}

void CommentInputOverlay::variableHeightTextViewDidSend_text(ZRVariableHeightTextView& bar, const std::string& text)
{
    auto keep = sharedView();
    auto trimmed = trimString(text);
    // Saved before the checks, so an offline or failed post leaves the text for the next opening.
    m_lastStr = trimmed.value_or("");
    if (!trimmed) {
        ToastPresenter::showMessage(kEmptyCommentToast);
    } else if (!Utility::connectedToNetwork()) {
        ToastPresenter::showMessage(kOfflineToast);
    } else if (!m_topicId || m_topicId->empty() || *m_topicId == kNoTopicId) {
        ToastPresenter::showMessage(kNoTopicToast);
        // Without a topic the typed text stays in the bar, so this branch returns before the
        // clearing below.
        bar.sendButton()->setEnabled(true);
        fadeOutAndTell();
        return;
    } else {
        postComment(*trimmed, text);
    }
    bar.textView()->setText("");
    fadeOutAndTell();
}

// Relies on the caller having checked m_topicId. The service gets the trimmed text, while the
// owner gets it as typed and is told without waiting for the answer.
void CommentInputOverlay::postComment(const std::string& trimmed, const std::string& typed)
{
    auto api = ZRSDK::getInstance()->oauthApi();
    startRequest(api->postComment_CommentContent_ShareContent_ReplyCommentId_AttachmentUrl_ShareList_RequestDelegate(m_topicId, trimmed,
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::dynamic_pointer_cast<ZRRequestDelegate>(sharedView())));
    if (auto owner = delegate())
        owner->sendButtonClickedWithString(typed);
}

void CommentInputOverlay::fadeOutAndTell()
{
    AnimationTools::hiddenView_withTime(*this, hideDuration);
    if (auto owner = delegate())
        owner->hideSendCommentView();
}

void CommentInputOverlay::onZRRequestSucceeded_JsonData(ZRBaseRequest&, const Value&)
{
    m_lastStr.clear();
    ToastPresenter::showMessage(kPostedToast);
    postDidFinish(true);
}

void CommentInputOverlay::onZRRequestFailed_Error(ZRBaseRequest*, const NSError&)
{
    // m_lastStr is left as it is, so the next start of editing can offer the text again.
    ToastPresenter::showMessage(kPostFailedToast);
    postDidFinish(false);
}
