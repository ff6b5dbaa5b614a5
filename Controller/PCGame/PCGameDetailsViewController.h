#pragma once

#include "Controller/Comment/SendCommentDelegate.h"
#include "Controller/PCGame/GameInforCellDelegate.h"
#include "Controller/ZRSDK/ZRRequestDelegate.h"
#include "UIHelper/PopMenuWatch.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Comment;
class GameGiftListRequest;
class GiftList;
class HYRequester;
class HyAd;
class NewsDetail;
class OperationQueue;
class PCDetailModel;
class PCGameDeatilsModel;
class PCGameDetailRequest;
class PCGameModel;
class PullTableView;
class SendCommentView;
class UIButton;
class ZRBaseRequest;

// The detail page of one PC game: a pull table of the game's header, its
// folding introduction, its subscribe and gift bar, its picture, live and
// video strips, an ad, its first five news items and its first five hot
// comments, over a bar that opens the comment input. The last detail is kept, so the page opened again
// shows it at once and refreshes it. Opened with a model whose gameCode is
// set.
class PCGameDetailsViewController : public BaseUIViewController, public RequestDelegate, public UITableViewDataSource,
                                    public UITableViewDelegate, public PullTableViewDelegate, public ZRRequestDelegate,
                                    public SendCommentDelegate, public GameInforCellDelegate {
public:
    static constexpr long kShownNews = 5;
    static constexpr long kShownComments = 5;
    static constexpr const char* kNoCommentText = "暂时还没有评论哦~快来抢沙发~";
    static constexpr const char* kAdPosition = "libraryDS_banner_AD_0031";

    PCGameDetailsViewController();
    ~PCGameDetailsViewController() override;
    static std::shared_ptr<PCGameDetailsViewController> make(int32_t gameCode);

    void setModel(std::shared_ptr<PCGameModel> model) { m_model = std::move(model); }
    const std::shared_ptr<PCGameModel>& model() const { return m_model; }
    const std::shared_ptr<PCDetailModel>& pcModel() const { return m_pcModel; }
    const std::vector<std::shared_ptr<PCGameDeatilsModel>>& dataSource() const { return m_dataSource; }
    PullTableView* gameDetailTableView() const { return m_gameDetailTableView.get(); }
    const std::shared_ptr<UIButton>& inputButton() const { return m_inputButton; }
    const std::shared_ptr<SendCommentView>& sendCommentView() const { return m_sendCommentView; }
    const std::string& topicId() const { return m_topicId; }
    const std::shared_ptr<HyAd>& hyad() const { return m_hyad; }
    bool isNeedIntro() const { return m_isNeedIntro; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void updateDataSource();
    void commentRequest();
    void getCommentListWithData(const Value& answer);
    void inputMoreComment();
    // Opens the comment input, as the input row does, without reporting.
    void openCommentInput();
    // Takes the news comment counts of a count answer.
    void handleCommentData(const Value& answer);
    const std::map<std::string, long>& newsSids() const { return m_newsSids; }
    void refreshTableViewControllers(bool unfolded) override;
    // The bar's "more" button: a menu whose "首页" item pops to the root.
    void returnBackItemPressed();

    void sendButtonClickedWithString(const std::string& text) override;
    void sendCommentFinished(bool success) override;
    void hideSendCommentView() override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    // The cell of a row record of any kind, the input row (14) included.
    std::shared_ptr<UITableViewCell> cellForRow(UITableView& tableView, const std::shared_ptr<PCGameDeatilsModel>& row);
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    bool respondsToSelector(std::string_view selector) const override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    void onZRRequestSucceeded_JsonData(ZRBaseRequest& request, const Value& jsonData) override;

private:
    void showDetail(std::shared_ptr<PCDetailModel> detail);
    void addRow(long key, Value value, std::shared_ptr<ModelBase> record = nullptr, long height = 0);
    std::shared_ptr<UITableViewCell> noCommentCell(UITableView& tableView, const PCGameDeatilsModel& row);
    std::shared_ptr<UITableViewCell> newsCell(UITableView& tableView, const PCGameDeatilsModel& row);
    template<typename Cell>
    std::shared_ptr<Cell> newsCellOf(UITableView& tableView, const NewsDetail& news, const PCGameDeatilsModel& row);
    std::string commentCountText(const NewsDetail& news) const;
    std::string newsCommentKey() const;
    void requestNewsCommentCounts();
    const PCGameDeatilsModel* rowAt(const NSIndexPath& indexPath) const;
    const std::shared_ptr<PCGameDetailRequest>& pcGameRequest();
    void requestGifts();
    const std::shared_ptr<HYRequester>& hyRequest();
    void takeAds(const std::map<std::string, std::shared_ptr<HyAd>>& ads);
    template<typename Cell>
    std::shared_ptr<Cell> reusedCell(UITableView& tableView);
    void push(const std::shared_ptr<UIViewController>& screen);
    std::function<void(const std::shared_ptr<UIViewController>&)> pusher();

    std::shared_ptr<PCGameModel> m_model;
    std::shared_ptr<PCDetailModel> m_pcModel;
    std::vector<std::shared_ptr<PCGameDeatilsModel>> m_dataSource;
    std::vector<std::shared_ptr<Comment>> m_commentsArray;
    int32_t m_totalCount = 0;
    std::string m_topicId;
    std::shared_ptr<PCGameDetailRequest> m_pcGameRequest;
    std::shared_ptr<PullTableView> m_gameDetailTableView;
    std::shared_ptr<UIButton> m_inputButton;
    std::shared_ptr<SendCommentView> m_sendCommentView;
    std::shared_ptr<GameGiftListRequest> m_gameGiftListRequest;
    std::shared_ptr<GiftList> m_giftArray;
    std::shared_ptr<HYRequester> m_hyRequest;
    std::shared_ptr<HyAd> m_hyad;
    bool m_isNeedIntro = false;
    bool m_isIntro = false;
    PopMenuWatch m_menuWatch;
    // Comments sent from here that the service has not answered yet, the
    // oldest first; each shows from the moment it is sent.
    std::deque<std::shared_ptr<Comment>> m_pendingComments;
    // News source id to its comment count.
    std::map<std::string, long> m_newsSids;
    std::shared_ptr<ZRBaseRequest> m_newsCommentRequest;
    std::unique_ptr<OperationQueue> m_operationQueue;
};
