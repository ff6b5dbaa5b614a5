#pragma once

#include "Controller/Game/RotaryCarouselDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>
#include <vector>

class PullTableView;
class RotaryCarousel;
class QGGameDetail;
class QGGameDetailList;
class QGGameListRequest;
class UIButton;
class UIControl;
class UILabel;

// "新游评分": the newly listed games as a rotating carousel of posters with a counter
// of the game in front and, under it, that game's name, score, type, size
// and introduction with a comment and a download button. The list loads
// once; after a failure the empty table's retry tap loads it again. The
// buttons work only while there are games. Main thread.
class GameGradeViewController : public BaseUIViewController, public UITableViewDataSource, public UITableViewDelegate,
                                public PullTableViewDelegate, public RequestDelegate, public RotaryCarouselDelegate {
public:
    static constexpr const char* kDescription = "新游评分/最新上架列表";

    GameGradeViewController();
    ~GameGradeViewController() override;

    // "未知" below a tenth of a megabyte, else "%.1fM".
    static std::string sizeText(int64_t bytes);
    // The introduction's height in 13-point text 270 wide; 0 for none.
    static CGFloat cellHeightWithContent(const std::string& text);
    // A game download unless the store link's query says "type" 2 (an app).
    static bool isGameLink(const std::string& packageURL);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void updateData(const std::shared_ptr<QGGameDetail>& game);
    void goGameDetail(UIControl& sender);
    void goGameComment(UIControl& sender);
    void searchAction();
    long currentItemIndex() const;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    long numberOfItemsInCarousel(RotaryCarousel& carousel) override;
    std::shared_ptr<UIView> carousel_viewForItemAtIndex_reusingView(RotaryCarousel& carousel, long index, const std::shared_ptr<UIView>& reusingView) override;
    // Only the poster in front opens its game.
    void carousel_didSelectItemAtIndex(RotaryCarousel& carousel, long index) override;
    void carouselCurrentItemIndexDidChange(RotaryCarousel& carousel) override;
    CGFloat carousel_valueForOption_withDefault(RotaryCarousel& carousel, Option option, CGFloat value) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override;
    std::string tipMessage() override;
    bool respondsToSelector(std::string_view selector) const override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    const std::shared_ptr<PullTableView>& gameTable() const { return m_gameTable; }
    const std::shared_ptr<QGGameDetailList>& gameArray() const { return m_gameArray; }
    const std::shared_ptr<QGGameDetail>& currGame() const { return m_currGame; }
    const std::shared_ptr<RotaryCarousel>& banner() const { return m_banner; }
    const std::shared_ptr<UILabel>& leftLabel() const { return m_leftLabel; }
    const std::shared_ptr<UILabel>& rightLabel() const { return m_rightLabel; }
    const std::shared_ptr<UILabel>& gameNameLabel() const { return m_gameNameLabel; }
    const std::shared_ptr<UILabel>& gameSizeLabel() const { return m_gameSizeLabel; }
    const std::shared_ptr<UIView>& bodyView() const { return m_bodyView; }
    const std::shared_ptr<UIButton>& commBtn() const { return m_commBtn; }
    const std::shared_ptr<UIButton>& downBtn() const { return m_downBtn; }

private:
    void buildViews();
    void makeBanner();
    void setButtonsEnabled(bool enabled);
    void pushDetail(long initialType);

    std::shared_ptr<QGGameDetailList> m_gameArray;
    std::shared_ptr<RotaryCarousel> m_banner;
    std::string m_navTitle = "新游评分";
    std::shared_ptr<QGGameListRequest> m_gameListRequest;
    std::shared_ptr<QGGameDetail> m_currGame;
    std::shared_ptr<PullTableView> m_gameTable;
    std::shared_ptr<UIView> m_headView;
    std::shared_ptr<UILabel> m_leftLabel;
    std::shared_ptr<UILabel> m_rightLabel;
    std::shared_ptr<UIView> m_bodyView;
    std::shared_ptr<UILabel> m_gameNameLabel;
    std::shared_ptr<UILabel> m_scoreLabel;
    std::shared_ptr<UILabel> m_gameTypeLabel;
    std::shared_ptr<UILabel> m_gameSizeLabel;
    std::shared_ptr<UILabel> m_gameIntroLabel;
    std::shared_ptr<UIButton> m_commBtn;
    std::shared_ptr<UIButton> m_downBtn;
};
