/*
 * Keeps an article page's comment area, comment count and input in step, reaching the page only
 * through scripts run by the host. loadComment replays the cached answer, then starts a topic
 * lookup whose answer is cached, handed to the page and read into the list and count. Comments
 * written in the input or on the list screen both pass through newsCommentSuccessWith. setArticle
 * has to come before loadComment, since the cache key and the lookup use its values. The section
 * must be held by a shared_ptr, because it hands out weak pointers to itself as delegate.
 */
#include "Controller/Comment/NewsDetailCommentSection.h"

#include "Controller/Comment/NewsCommentViewController.h"
#include "Controller/Comment/SendCommentView.h"
#include "Controller/ZRSDK/ZRSDK.h"
#include "Controller/ZRSDK/ZRShareAPI.h"
#include "Model/Comment/CommentList.h"
#include "Protocol/Comment/ProtocolComment.h"
#include "foundation/AnimationTools.h"
#include "foundation/Category/NSString+Extension.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/OperationQueue.h"
#include "shell/Analytics/DataReporter.h"

#include <cmath>

namespace {

// Equal to shownComments, so one lookup can fill the whole comment area.
constexpr long kTopicPageSize = 5;
constexpr double kInputFadeDuration = 0.3;

}

NewsDetailCommentSection::NewsDetailCommentSection(Host host)
    : m_host(std::move(host))
    , m_operationQueue(std::make_unique<OperationQueue>())
{
}

NewsDetailCommentSection::~NewsDetailCommentSection()
{
    m_operationQueue->cancelAllOperations();
    // The input is a subview of the screen and may live longer than the section, so its delegate
    // is cleared.
    if (m_sendCommentView)
        m_sendCommentView->setDelegate({});
}

void NewsDetailCommentSection::setArticle(int64_t newsId, std::string title, std::string topicSourceId)
{
    m_newsId = newsId;
    m_title = std::move(title);
    m_topicSourceId = std::move(topicSourceId);
}

std::string NewsDetailCommentSection::cacheKey(int64_t newsId)
{
    return "newsDetailComment_" + std::to_string(newsId);
}

std::string NewsDetailCommentSection::updateScript(const std::string& answerText)
{
    // The text goes into the script unquoted and becomes a script value, so it must be JSON.
    // "null" gives Comment.update(null,"refresh");
    return "Comment.update(" + answerText + ",\"refresh\");";
}

std::optional<Value> NewsDetailCommentSection::cachedAnswer() const
{
    auto stored = ProtocolComment().getProtocolCacheDataWithKey(cacheKey(m_newsId));
    if (!stored)
        return std::nullopt;
    Value answer = JSON::parseOrNull(stored->stringValue());
    // A stored text that isn't a dictionary, such as "null", counts as no copy.
    if (!answer.isDictionary())
        return std::nullopt;
    return answer;
}

void NewsDetailCommentSection::storeCopy(const std::string& text) const
{
    ProtocolComment().cacheProtocol_withKey(Value(text), cacheKey(m_newsId));
}

void NewsDetailCommentSection::startRequest(const std::shared_ptr<ZRBaseRequest>& request)
{
    if (request)
        m_operationQueue->addOperation(request);
}

// "0" until a topic answer or the cache named the topic. Before that the
// input has no topic to post to and the list screen looks the topic up.
std::optional<std::string> NewsDetailCommentSection::knownTopicId() const
{
    if (m_topicId.empty() || m_topicId == "0")
        return std::nullopt;
    return m_topicId;
}

void NewsDetailCommentSection::tellCount()
{
    // Host callbacks are optional; calling an empty std::function would throw.
    if (m_host.commentCountChanged)
        m_host.commentCountChanged(m_totalCount);
}

// The page first gets the cached copy, or null when there is none, so that
// it shows at once what the last visit saw.
void NewsDetailCommentSection::loadComment()
{
    m_pageIndex = 1;
    auto cached = cachedAnswer();
    // Called even without a cached copy, so that comments of an earlier load are cleared.
    getCommentListWithData(cached.value_or(Value()));
    // The cached topic id lets the input and the list screen use the topic before the lookup
    // answers. Without a copy it falls back to "0", so an earlier article's topic isn't kept.
    m_topicId = cached ? std::to_string((*cached)["topic_id"].longValue()) : "0";
    std::string text = cached ? JSON::write(*cached).value_or("null") : "null";
    if (m_host.evaluateScript)
        m_host.evaluateScript(updateScript(text));
    tellCount();

    auto api = ZRSDK::getInstance()->shareApi();
    startRequest(api->getTopicInfo_TopicTitle_TopicSourceId_TopicKeywords_TopicDesc_OrderBy_LayoutStyle_PageSize_RequestDelegate(m_title, m_title,
        m_topicSourceId, std::nullopt, std::nullopt, std::nullopt, std::nullopt, kTopicPageSize, weak_from_this()));
}

void NewsDetailCommentSection::getCommentListWithData(const Value& answer)
{
    // m_pageIndex stays 1 in this class, so each answer replaces the list instead of adding to it.
    if (m_pageIndex == 1)
        m_commentsArray.clear();
    for (auto& comment : CommentList::commentsOfAnswer(answer, "")) {
        if (m_commentsArray.size() >= shownComments)
            break;
        m_commentsArray.push_back(std::move(comment));
    }
    // The count is the service's total, not the list's size: it can be 120 while five comments are
    // held.
    m_totalCount = answer["cmt_sum"].intValue();
}

void NewsDetailCommentSection::onZRRequestSucceeded_JsonData(ZRBaseRequest&, const Value& jsonData)
{
    if (jsonData.contains("mode")) {
        // If writing fails, "null" is stored, which cachedAnswer later treats as no copy.
        std::string text = JSON::write(jsonData).value_or("null");
        storeCopy(text);
        m_pageIndex = 1;
        m_topicId = std::to_string(jsonData["topic_id"].longValue());
        // An input opened before this answer has no topic to post to, so it gets the id now.
        if (m_sendCommentView)
            m_sendCommentView->setTopicId(knownTopicId());
        if (m_host.evaluateScript)
            m_host.evaluateScript(updateScript(text));
    }
    getCommentListWithData(jsonData);
    tellCount();
}

// Uses the key names of a service answer, so the page can take it through the same script. The
// total and the comment ids are written as strings, the time as a whole number: 99.6 becomes 100.
// There is no topic_id in it, and the comments must not be null.
std::string NewsDetailCommentSection::UpdateCommentsWithModelToJsonString(const std::vector<std::shared_ptr<Comment>>& comments, int32_t totalCount)
{
    Array list;
    for (const auto& comment : comments) {
        list.emplace_back(Value::dictionary({
            { "passport", Value::dictionary({ { "nickname", comment->nickname } }) },
            { "ip_location", comment->IPLocation },
            { "content", comment->content },
            { "create_time", static_cast<int64_t>(std::llround(comment->createTime)) },
            { "comment_id", std::to_string(comment->commentID) },
        }));
    }
    Value copy = Value::dictionary({ { "cmt_sum", std::to_string(totalCount) }, { "comments", Value(std::move(list)) } });
    return JSON::write(copy).value_or("null");
}

void NewsDetailCommentSection::newsCommentSuccessWith(const std::shared_ptr<Comment>& comment)
{
    if (!comment)
        return;
    // The newest comment goes first and the oldest of a full list drops out: with five shown and a
    // total of 12, five remain and the total becomes 13.
    m_commentsArray.insert(m_commentsArray.begin(), comment);
    if (m_commentsArray.size() > shownComments)
        m_commentsArray.resize(shownComments);
    ++m_totalCount;
    // The stored copy holds only what the service said: the comment is not
    // confirmed yet, and the next visit's topic answer brings it if it is.
    std::string text = UpdateCommentsWithModelToJsonString(m_commentsArray, m_totalCount);
    if (m_host.evaluateScript)
        m_host.evaluateScript(updateScript(text));
    tellCount();
}

void NewsDetailCommentSection::sendButtonClickedWithString(const std::string& text)
{
    auto trimmed = trimString(text);
    if (!trimmed)
        return;
    // Takes the same path as a comment from the list screen, so page, list and count change
    // together.
    newsCommentSuccessWith(Comment::localCommentWithContent(*trimmed));
}

void NewsDetailCommentSection::commentButtonClicked(UIView& screen)
{
    // The input is built on the first tap and reused afterwards. It starts fully transparent so
    // that the fade below can bring it in, and its resizing mask keeps it covering the screen when
    // the size changes.
    if (!m_sendCommentView) {
        m_sendCommentView = SendCommentView::loadFromXib();
        m_sendCommentView->addTextView();
        m_sendCommentView->setDelegate(weak_from_this());
        m_sendCommentView->setFrame(CGRectMake(0, 0, screen.bounds().size.width, screen.bounds().size.height));
        m_sendCommentView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        m_sendCommentView->setAlpha(0);
        screen.addSubview(m_sendCommentView);
    }
    DataReporter::trackEventPageStartWithPageName(inputPageName);
    if (m_host.commentInputChanged)
        m_host.commentInputChanged(true);
    // Set on each opening, because the topic may have become known since the input was built.
    m_sendCommentView->setTopicId(knownTopicId());
    m_sendCommentView->textViewBecomeFirstResponder();
    AnimationTools::showView_withTime(*m_sendCommentView, kInputFadeDuration);
    DataReporter::trackEventCommentWithPageName(articlePageName);
}

void NewsDetailCommentSection::hideSendCommentView()
{
    // Closes what commentButtonClicked opened: the input's analytics page and the host's open
    // state.
    DataReporter::trackEventPageEndWithPageName(inputPageName);
    if (m_host.commentInputChanged)
        m_host.commentInputChanged(false);
}

void NewsDetailCommentSection::willRotate()
{
    if (m_sendCommentView)
        m_sendCommentView->hiddenKeyBoard();
}

std::shared_ptr<NewsCommentViewController> NewsDetailCommentSection::makeCommentListScreen(const std::shared_ptr<NewsDetail>& article,
    int64_t newsClientId, int64_t newsColumnID)
{
    auto list = std::make_shared<NewsCommentViewController>();
    list->newsId = m_newsId;
    list->newsDetail = article;
    list->newsClientId = newsClientId;
    list->newsColumnID = newsColumnID;
    // Comments written on the list screen come back through newsCommentSuccessWith. The list holds
    // the section weakly, so it doesn't keep it alive.
    list->delegate = weak_from_this();
    list->NewsTitle = m_title;
    list->topicSourceId = m_topicSourceId;
    // Without a known topic this has no value, and the list screen looks the topic up from the
    // title and source id set above.
    list->topicId = knownTopicId();
    return list;
}
