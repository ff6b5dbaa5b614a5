#pragma once

#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITextView.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FeedBackReply;
class MessageFrame;
class PullTableView;
class SendFeedBackRequest;
class Timer;
class UIButton;
class UILabel;
class Message;

// The feedback conversation ("意见反馈"): the user's messages on the right,
// each posted by its own request and shown sending, sent or failed; the
// service's replies, fetched after the newest known reply id every five
// minutes and after each send, on the left. The conversation is archived
// in Caches ("feedBackList"), the unsent text and the newest reply id in
// user defaults ("list", "lastId").
class FeedBackViewController : public BaseUIViewController, public UITableViewDataSource, public UITableViewDelegate,
                               public UITextViewDelegate, public PullTableViewDelegate, public RequestDelegate,
                               public UIActionSheetDelegate {
public:
    static constexpr const char* kPageName = "个人/意见反馈";
    static constexpr const char* kLastIdKey = "lastId";
    static constexpr const char* kUnsentKey = "list";
    static constexpr const char* kArchiveKey = "Feedback history";
    static constexpr const char* kGreeting = "亲，非常高兴为您服务。orvik APP的问题，请在下面提交反馈我。";
    static constexpr const char* kHint = "说说您要反馈的问题";
    static constexpr size_t kMaxLength = 200;
    static constexpr double kReplyPollInterval = 300;

    FeedBackViewController();
    ~FeedBackViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    static int64_t lastpreId(const std::string& key);
    static void setLastPreId(int64_t lastId);
    static std::string getContentString(const std::string& text);
    void getReplyFromSever();
    void sendMessage();
    void backToSquareView();
    // Posts a failed row again, at the end of the conversation.
    void retry(const std::shared_ptr<MessageFrame>& row);
    void deleteMessage(const std::shared_ptr<MessageFrame>& row);
    void copyMessage(const MessageFrame& row);
    // A long press on a row of the user's own: a menu to delete, copy or,
    // after a failed send, send again.
    void longPress(const std::shared_ptr<MessageFrame>& row);
    void actionSheet_clickedButtonAtIndex(UIActionSheet& sheet, long index) override;

    static void savaUnSendMessage(const std::string& text);
    static std::optional<std::string> getUnSendMessage();
    static void removeLastMessage();

    static std::string historyPath();
    static std::vector<std::shared_ptr<MessageFrame>> loadList();
    // Adds (0) or removes (1) the row's entry in the archive.
    static void saveList_type(const MessageFrame& row, int type);

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void textViewDidChange(UITextView& textView) override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    const std::vector<std::shared_ptr<MessageFrame>>& dataSourceArray() const { return m_dataSourceArray; }
    const std::shared_ptr<UITextView>& messageTextView() const { return m_messageTextView; }
    const std::shared_ptr<UIButton>& sendButton() const { return m_sendButton; }
    const std::shared_ptr<UILabel>& placeholderLable() const { return m_placeholderLable; }
    const std::shared_ptr<PullTableView>& feedBackTableView() const { return m_feedBackTableView; }

private:
    std::shared_ptr<MessageFrame> addRow(std::shared_ptr<const Message> message, bool sending);
    void getMessageFromSever(const std::shared_ptr<MessageFrame>& row);
    void getReplyMessage();
    void reloadAndScroll(bool animated);
    std::shared_ptr<MessageFrame> takeSendRow(RequestHelper& request);
    static std::string now();

    std::shared_ptr<FeedBackReply> m_replyRequest;
    // Every send in flight, each with the row it answers into.
    std::map<RequestHelper*, std::pair<std::shared_ptr<SendFeedBackRequest>, std::shared_ptr<MessageFrame>>> m_sendRequests;
    std::shared_ptr<Timer> m_timer;
    std::shared_ptr<UILabel> m_placeholderLable;
    std::shared_ptr<PullTableView> m_feedBackTableView;
    std::shared_ptr<UIView> m_backView;
    std::shared_ptr<UITextView> m_messageTextView;
    std::shared_ptr<UIButton> m_sendButton;
    std::vector<std::shared_ptr<MessageFrame>> m_dataSourceArray;
    // The row last long-pressed.
    std::shared_ptr<MessageFrame> m_mf;
};
