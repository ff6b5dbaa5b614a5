/*
 * Keeps a conversation in three places that must agree: the rows in m_dataSourceArray, the archive
 * file and the newest id in user defaults. A send adds a row marked as sending and registers its
 * request with that row in m_sendRequests; the request callbacks look the row up by the request's
 * address, set its flags and only then archive it. A successful send stores its id, appends a
 * greeting and asks for replies, which a repeating timer also does. A retry or deletion takes the
 * entry out of the archive as well as out of the list.
 */
#include "Controller/Personal/FeedBack/FeedBackViewController.h"

#include "Controller/Personal/FeedBack/MessageCell.h"
#include "Controller/Personal/FeedBack/MessageFrame.h"
#include "Protocol/Personal/FeedBackReply.h"
#include "Protocol/Personal/SendFeedBackRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UINavigationItem+margin.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/Timer.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

#include <algorithm>

namespace {

// The table gets the height minus 50 and the bar the rest: in a 568 high view the table ends at
// 518, where the bar starts.
constexpr CGFloat kInputBarHeight = 50;

// The sending flag is not stored, since a row reaches the archive only once its outcome is known.
Value entryOf(const MessageFrame& row)
{
    const Message& message = row.message();
    return Value::dictionary({ { "time", message.time }, { "content", message.content }, { "type", message.type }, { "ifFail", row.showFail } });
}

// Time and content identify a row; the failure flag is left out so that an entry is still found
// after the row's flags have changed.
bool sameRow(const Value& entry, const MessageFrame& row)
{
    return entry["time"].stringValue() == row.message().time && entry["content"].stringValue() == row.message().content;
}

// A missing or unreadable archive, or one without the expected array, counts as an empty history.
Array archivedEntries()
{
    auto archived = KeyedArchive::readValue(FeedBackViewController::historyPath(), FeedBackViewController::kArchiveKey);
    if (!archived || !(*archived)["driveArray"].isArray())
        return {};
    return (*archived)["driveArray"].asArray();
}

} // namespace

FeedBackViewController::FeedBackViewController() = default;

FeedBackViewController::~FeedBackViewController()
{
    if (m_timer)
        m_timer->invalidate();
}

// The text is exact to the second and part of a row's identity in the archive, so two rows with
// the same content made within one second share one entry.
std::string FeedBackViewController::now()
{
    return DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(Date::now());
}

// ---- Stored state ------------------------------------------------------------

int64_t FeedBackViewController::lastpreId(const std::string& key)
{
    // A key that was never written reads as 0, which getReplyFromSever takes as nothing to ask for
    // yet.
    return NSUserDefaults::standardUserDefaults()->integerForKey(key);
}

// The stored id goes out with the next send and is the point from which replies are fetched.
void FeedBackViewController::setLastPreId(int64_t lastId)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setInteger_forKey(static_cast<int32_t>(lastId), kLastIdKey);
}

void FeedBackViewController::savaUnSendMessage(const std::string& text)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject_forKey(Value(text), kUnsentKey);
}

std::optional<std::string> FeedBackViewController::getUnSendMessage()
{
    return NSUserDefaults::standardUserDefaults()->stringForKey(kUnsentKey);
}

void FeedBackViewController::removeLastMessage()
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->removeObjectForKey(kUnsentKey);
}

std::string FeedBackViewController::historyPath()
{
    return Sandbox::cachesDirectory() + "/feedBackList";
}

std::vector<std::shared_ptr<MessageFrame>> FeedBackViewController::loadList()
{
    std::vector<std::shared_ptr<MessageFrame>> rows;
    for (const Value& entry : archivedEntries()) {
        auto row = std::make_shared<MessageFrame>();
        // The flag is set before the message is handed over, the same order as in addRow and
        // retry.
        row->showFail = entry["ifFail"].boolValue();
        row->setMessageMothed(Message::create(entry["time"].stringValue(), entry["content"].stringValue(), entry["type"].boolValue()));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Reads the whole archive, changes it and writes it back. Types other than 0 and 1 leave the file
// untouched.
void FeedBackViewController::saveList_type(const MessageFrame& row, int type)
{
    Array entries = archivedEntries();
    auto match = std::find_if(entries.begin(), entries.end(), [&](const Value& entry) { return sameRow(entry, row); });
    if (type == 0) {
        // An entry that already exists is left as it is, including its failure flag. A new outcome
        // for the same row is therefore stored only if the old entry was removed first, as retry
        // does.
        if (match != entries.end())
            return;
        entries.push_back(entryOf(row));
    } else if (type == 1) {
        if (match == entries.end())
            return;
        // The entry is copied because std::erase shifts the elements while it compares; a
        // reference into the array could change its value halfway. All entries equal to the copy
        // go.
        Value first = *match;
        std::erase(entries, first);
    } else {
        return;
    }
    KeyedArchive::writeValue(historyPath(), kArchiveKey, Value::dictionary({ { "driveArray", Value(std::move(entries)) } }));
}

// The limit counts UTF-16 units while the cut is made in bytes. For 250 Chinese characters, one
// unit and three UTF-8 bytes each, unit 200 lies at byte 600; cutting at byte 200 would split the
// 67th character.
std::string FeedBackViewController::getContentString(const std::string& text)
{
    if (TextUtil::utf16Length(text) <= kMaxLength)
        return text;
    return text.substr(0, TextUtil::byteOffsetOfUTF16Index(text, kMaxLength));
}

// ---- Screen ------------------------------------------------------------------

void FeedBackViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto self = sharedController();
    CGRect bounds = view()->bounds();
    view()->setBackgroundColor(UIColor::colorWithWhite_alpha(0.96, 1));
    m_feedBackTableView = std::make_shared<PullTableView>(CGRectMake(0, 0, bounds.size.width, bounds.size.height - kInputBarHeight));
    m_feedBackTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_feedBackTableView->setBackgroundColor(UIColor::clearColor());
    m_feedBackTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    // The screen plays all the roles the table asks for, so the same object is cast to each
    // interface.
    m_feedBackTableView->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(self));
    m_feedBackTableView->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(self));
    m_feedBackTableView->setPullDelegate(std::dynamic_pointer_cast<PullTableViewDelegate>(self));
    // Neither pull view is offered: replies arrive through the timer and after sends.
    m_feedBackTableView->setRefreshViewHidden(true);
    m_feedBackTableView->setLoadMoreViewHidden(true);
    view()->addSubview(m_feedBackTableView);

    m_backView = std::make_shared<UIView>(CGRectMake(0, bounds.size.height - kInputBarHeight, bounds.size.width, kInputBarHeight));
    m_backView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    m_backView->setBackgroundColor(UIColor::whiteColor());
    // In a 320 wide view the field runs from 8 to 248 and the send button from 254 to 312, which
    // leaves a gap of 6 and a margin of 8.
    m_messageTextView = std::make_shared<UITextView>(CGRectMake(8, 7, bounds.size.width - 80, 36));
    m_messageTextView->setFont(UIFont::systemFontOfSize(14));
    m_messageTextView->setBorderColor(UIColor::colorWithWhite_alpha(0.85, 1));
    m_messageTextView->setBorderWidth(1);
    m_messageTextView->setCornerRadius(4);
    m_messageTextView->setDelegate(std::dynamic_pointer_cast<UITextViewDelegate>(self));
    m_backView->addSubview(m_messageTextView);
    m_placeholderLable = std::make_shared<UILabel>(CGRectMake(25, 7, 225, 30));
    m_placeholderLable->setFont(UIFont::systemFontOfSize(14));
    m_placeholderLable->setTextColor(UIColor::colorWithWhite_alpha(0.7, 1));
    m_placeholderLable->setText(kHint);
    // The hint lies on top of the text field, so it must let touches through or a tap on it would
    // not start editing.
    m_placeholderLable->setUserInteractionEnabled(false);
    m_backView->addSubview(m_placeholderLable);
    m_sendButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_sendButton->setFrame(CGRectMake(bounds.size.width - 66, 8, 58, 34));
    m_sendButton->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(240.0 / 255, 98.0 / 255, 57.0 / 255, 1));
    m_sendButton->setCornerRadius(4);
    m_sendButton->setTitle_forState(std::string("发送"), UIControlStateNormal);
    m_sendButton->addTarget_action_forControlEvents(this, [this](UIControl&) { sendMessage(); }, UIControlEventTouchUpInside);
    m_backView->addSubview(m_sendButton);
    view()->addSubview(m_backView);

    // The history is loaded before the first poll below, so that new replies are appended after
    // the old rows.
    m_dataSourceArray = loadList();
    if (m_dataSourceArray.empty()) {
        // The greeting is archived at once, so the next visit finds a history and doesn't greet
        // again here.
        auto greeting = addRow(Message::create(now(), kGreeting, true), false);
        saveList_type(*greeting, 0);
    }
    // A repeating timer that held the screen strongly would keep it alive and polling after it was
    // left.
    std::weak_ptr<UIViewController> weak = self;
    m_timer = Timer::scheduledTimer(kReplyPollInterval, true, [weak](Timer&) {
        if (auto screen = std::dynamic_pointer_cast<FeedBackViewController>(weak.lock()))
            screen->getReplyFromSever();
    });
    // The first poll runs now instead of after the first 300 seconds.
    m_timer->fire();
    // A draft kept by backToSquareView returns to the field, and the hint is cleared so that it
    // doesn't lie over the text.
    if (auto unsent = getUnSendMessage(); unsent && !unsent->empty()) {
        m_messageTextView->setText(*unsent);
        m_placeholderLable->setText("");
    }
    m_messageTextView->becomeFirstResponder();
}

void FeedBackViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(kPageName);
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("意见反馈"));
    setLeftBarButtonItem(*navigationItem(), Utility::navigationBackItemWithTarget_Selector(whileAlive(&FeedBackViewController::backToSquareView)));
    navigationItem()->setRightBarButtonItem(nullptr);
}

void FeedBackViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

void FeedBackViewController::backToSquareView()
{
    const std::string& text = m_messageTextView->text();
    // The text is kept as typed, without trimming or cutting; an empty field also clears an older
    // draft, so that it doesn't come back next time.
    if (!text.empty())
        savaUnSendMessage(text);
    else
        removeLastMessage();
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// Adds the row in memory only. The caller decides when to archive it and when to reload the table.
std::shared_ptr<MessageFrame> FeedBackViewController::addRow(std::shared_ptr<const Message> message, bool sending)
{
    auto row = std::make_shared<MessageFrame>();
    row->showAactive = sending;
    row->setMessageMothed(std::move(message));
    m_dataSourceArray.push_back(row);
    return row;
}

void FeedBackViewController::reloadAndScroll(bool animated)
{
    m_feedBackTableView->reloadData();
    // An empty list has no last row: the index below would be -1. With 12 rows it is 11.
    if (m_dataSourceArray.empty())
        return;
    NSIndexPath last(0, static_cast<long>(m_dataSourceArray.size()) - 1);
    m_feedBackTableView->scrollToRowAtIndexPath_atScrollPosition_animated(last, UITableViewScrollPosition::Bottom, animated);
}

// Both checks come before anything is changed, so after either message the text is still in the
// field and no row has been added.
void FeedBackViewController::sendMessage()
{
    // The text is trimmed before it is cut, so surrounding blanks don't use up the 200 units, and
    // blanks alone count as empty.
    std::string text = getContentString(trimString(m_messageTextView->text()).value_or(""));
    if (text.empty()) {
        ToastPresenter::showMessage("请留下您的意见帮我们做的更好！");
        return;
    }
    if (!Reachability::forInternetConnection()->isReachable()) {
        ToastPresenter::showMessage("消息发送失败，请检查您的网络");
        return;
    }
    removeLastMessage();
    // The row is shown as sending but not archived; the request callbacks store it with its
    // result.
    auto row = addRow(Message::create(now(), text, false), true);
    reloadAndScroll(true);
    getMessageFromSever(row);
    m_messageTextView->setText("");
}

void FeedBackViewController::getMessageFromSever(const std::shared_ptr<MessageFrame>& row)
{
    auto request = std::make_shared<SendFeedBackRequest>();
    request->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    // The map is filled before the request starts, so that its callback finds the row. Holding the
    // request here also keeps it alive, and with it the address used as the key.
    m_sendRequests[request.get()] = { request, row };
    std::string version = NSBundle::mainBundle()->shortVersionString();
    // A bundle without a version sends a single space instead of an empty field.
    if (version.empty())
        version = " ";
    // Cutting again changes nothing for text from sendMessage, but rows from the archive also come
    // through here on a retry.
    request->sendFeedBackMessageToServer_channel_contact_content_preId(version, Config::appChannelID(), std::nullopt,
        getContentString(row->message().content), std::to_string(lastpreId(kLastIdKey)));
}

// Asks the service for nothing: it appends the fixed greeting as an answer from the service's
// side, after each successful send.
void FeedBackViewController::getReplyMessage()
{
    auto greeting = addRow(Message::create(now(), kGreeting, true), false);
    saveList_type(*greeting, 0);
    reloadAndScroll(true);
}

void FeedBackViewController::getReplyFromSever()
{
    int64_t lastId = lastpreId(kLastIdKey);
    // Until an id has been stored there is no point to fetch from, so the timer's ticks end here.
    if (lastId <= 0)
        return;
    // One request object serves all polls, which lets requestSuccessed_result recognise a reply by
    // its address.
    if (!m_replyRequest) {
        m_replyRequest = std::make_shared<FeedBackReply>();
        m_replyRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    m_replyRequest->getFeedBackReply(lastId);
}

// Returns null for a request that is not a registered send, such as the reply poll, and removes
// the entry so that one send is answered once.
std::shared_ptr<MessageFrame> FeedBackViewController::takeSendRow(RequestHelper& request)
{
    auto found = m_sendRequests.find(&request);
    if (found == m_sendRequests.end())
        return nullptr;
    auto row = found->second.second;
    // The request is still reporting: release it once the report is over.
    auto keep = found->second.first;
    // Erasing destroys the map's own references, so the row and the request were copied out
    // beforehand. The empty task then holds the request until the main loop runs it.
    m_sendRequests.erase(found);
    RunLoop::main().post([keep] { });
    return row;
}

void FeedBackViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (&request == m_replyRequest.get()) {
        // A result that isn't an array is dropped before the new-feedback mark is cleared; an
        // empty array does clear it.
        if (!result.value.isArray())
            return;
        Config::setHasNewFeedback(false);
        for (const Value& reply : result.value.asArray()) {
            auto row = addRow(Message::create(reply["createDate"].stringValue(), reply["content"].stringValue(), true), false);
            saveList_type(*row, 0);
            // The id is overwritten for each reply, so the last element decides: replies 41, 42
            // and 43 leave 43, and the next poll starts from there.
            setLastPreId(reply["id"].longValue());
            reloadAndScroll(false);
        }
        return;
    }
    auto row = takeSendRow(request);
    if (!row)
        return;
    // The id must be stored before getReplyFromSever below, which reads it; after a first send it
    // would otherwise find 0 and return.
    setLastPreId(result.value["id"].longValue());
    row->showAactive = false;
    row->showFail = false;
    saveList_type(*row, 0);
    getReplyMessage();
    m_feedBackTableView->reloadData();
    getReplyFromSever();
}

void FeedBackViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    // A failed poll has no row and ends here without a notice; the timer simply tries again later.
    auto row = takeSendRow(request);
    if (!row)
        return;
    row->showAactive = false;
    row->showFail = true;
    // The same message is handed over again after the flags have changed, so that the row takes
    // them into account.
    row->setMessageMothed(row->sharedMessage());
    m_feedBackTableView->reloadData();
    // The failure is archived too, so the row is still marked as failed, and can be sent again,
    // after the screen is reopened.
    saveList_type(*row, 0);
}

// The row moves to the end with its original time and content. The caller must hold its own
// reference to it, since erasing drops the list's.
void FeedBackViewController::retry(const std::shared_ptr<MessageFrame>& row)
{
    auto found = std::find(m_dataSourceArray.begin(), m_dataSourceArray.end(), row);
    // A row that was deleted meanwhile, or hasn't failed, is not posted again.
    if (found == m_dataSourceArray.end() || !row->showFail)
        return;
    m_dataSourceArray.erase(found);
    // The failed entry has to go first: saveList_type would find it when the new outcome arrives
    // and keep the old failure flag.
    saveList_type(*row, 1);
    row->showAactive = true;
    row->showFail = false;
    row->setMessageMothed(row->sharedMessage());
    m_dataSourceArray.push_back(row);
    m_feedBackTableView->reloadData();
    getMessageFromSever(row);
}

// Does nothing for a row no longer in the list; otherwise the list and the archive lose it
// together.
void FeedBackViewController::deleteMessage(const std::shared_ptr<MessageFrame>& row)
{
    auto found = std::find(m_dataSourceArray.begin(), m_dataSourceArray.end(), row);
    if (found == m_dataSourceArray.end())
        return;
    m_dataSourceArray.erase(found);
    saveList_type(*row, 1);
    m_feedBackTableView->reloadData();
}

void FeedBackViewController::copyMessage(const MessageFrame& row)
{
    auto pasteboard = UIPasteboard::generalPasteboard();
    pasteboard->setPersistent(true);
    pasteboard->setString(row.message().content);
}

void FeedBackViewController::longPress(const std::shared_ptr<MessageFrame>& row)
{
    // The action sheet reports only a button index, so the row it was opened for is remembered
    // here.
    m_mf = row;
    // A type of true marks a message from the service's side, which has no menu.
    if (!row || row->message().type)
        return;
    std::vector<std::string> items { "删除", "复制" };
    // Sending again comes last, so that deleting and copying keep the indices 0 and 1 whether or
    // not it is offered.
    if (row->showFail)
        items.push_back("重发");
    auto sheet = std::make_shared<UIActionSheet>("", std::dynamic_pointer_cast<UIActionSheetDelegate>(sharedController()), std::string("取消"),
        std::nullopt, items);
    sheet->showInView(view().get());
}

void FeedBackViewController::actionSheet_clickedButtonAtIndex(UIActionSheet& sheet, long index)
{
    // The local copy keeps the row alive while deleteMessage or retry takes it out of the list.
    auto row = m_mf;
    // Cancel is tested before the fixed numbers, so that its index is never read as an action.
    if (!row || index == sheet.cancelButtonIndex())
        return;
    if (index == 0)
        deleteMessage(row);
    else if (index == 1)
        copyMessage(*row);
    else if (index == 2)
        retry(row);
}

// ---- Table -------------------------------------------------------------------

long FeedBackViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_dataSourceArray.size());
}

CGFloat FeedBackViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    size_t row = static_cast<size_t>(indexPath.row());
    // An index past the end, possible when the list has shrunk before a reload, gets no height
    // instead of an invalid access.
    return row < m_dataSourceArray.size() ? m_dataSourceArray[row]->cellHeight() : 0;
}

std::shared_ptr<UITableViewCell> FeedBackViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<MessageCell>(tableView.dequeueReusableCellWithIdentifier(MessageCell::kReuseIdentifier));
    // The recogniser is attached only when a cell is created; adding it on each reuse would stack
    // several on one cell.
    if (!cell) {
        cell = std::make_shared<MessageCell>();
        std::weak_ptr<UIViewController> weakScreen = sharedController();
        // The cell owns the recogniser, so a strong reference back to the cell would be a cycle.
        // The row is asked for at the time of the press, which gives the right one even after the
        // cell has been reused.
        std::weak_ptr<UIView> weakCell = cell;
        auto press = std::make_shared<UILongPressGestureRecognizer>([weakScreen, weakCell](UIGestureRecognizer& recognizer) {
            auto screen = std::dynamic_pointer_cast<FeedBackViewController>(weakScreen.lock());
            auto pressed = std::dynamic_pointer_cast<MessageCell>(weakCell.lock());
            // A long press also reports its movement and its end; reacting only to the start opens
            // one menu per press.
            if (screen && pressed && recognizer.state() == UIGestureRecognizerState::Began)
                screen->longPress(pressed->messageFrame());
        });
        press->setMinimumPressDuration(0.1);
        cell->addGestureRecognizer(press);
    }
    size_t row = static_cast<size_t>(indexPath.row());
    // A cell must be returned in any case, so for an index out of range it goes back without a new
    // row.
    if (row >= m_dataSourceArray.size())
        return cell;
    auto frame = m_dataSourceArray[row];
    cell->setMessageFrame(frame);
    cell->updateCellUI();
    return cell;
}

// The hint returns as soon as the field is emptied and disappears with the first character.
void FeedBackViewController::textViewDidChange(UITextView& textView)
{
    if (&textView == m_messageTextView.get())
        m_placeholderLable->setText(textView.text().empty() ? kHint : "");
}
