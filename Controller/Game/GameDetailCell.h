/*
 * Declares a table cell that lays out its sections by integer tag. The same 64-bit tag keys the
 * frames in m_tagFrameMap and the views in m_tagEntityMap, so a section's place and its views are
 * found with one value. The cell is also the listener type of the tile strips, which is how a tap
 * on a live or video tile can come back to it through didSelectItem_atIndex. News of expanding
 * goes on to its own delegate, which it holds weakly.
 */
#pragma once

#include "Controller/Game/GameDetailCellDelegate.h"
#include "Controller/Game/GameDetailTagFrameMap.h"
#include "Controller/Game/GameDetailVideoMoreButtonDelegate.h"
#include "platform/ui/UITableViewCell.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Forward declarations are enough because these types appear here only behind shared pointers and
// references; code that calls their members has to include their headers.
class GameDetailVideoMoreButton;
class QGGameDetail;
class UIButton;
class UILabel;
class UIScrollView;

// A self-contained table cell for a game record: its present sections
// (screenshots, test schedule, review, introduction, developer, lives,
// videos) stacked by their tags, each at the fixed height of its frame
// asset; the introduction expands. Every record set on it shows whole, a
// reused cell included. Taps open the picture viewer, the players and the
// game's strategy screens on the app's navigation controller.
class GameDetailCell : public UITableViewCell, public GameDetailVideoMoreButtonDelegate {
public:
    static constexpr const char* kReuseIdentifier = "GameDetailCell";
    static constexpr long kPictureTagBase = 1000000;
    static constexpr CGFloat kPictureStep = 113;
    static constexpr CGFloat kPictureLeft = 12;

    // A cell ready for a table: sections built, nothing shown yet.
    static std::shared_ptr<GameDetailCell> loadFromXib();
    explicit GameDetailCell(const std::string& reuseIdentifier);
    void awakeFromNib();

    // The row height for a record; 0 for none.
    static CGFloat heightForObject_isExpand(const std::shared_ptr<QGGameDetail>& detail, bool expand);

    void setObject(const std::shared_ptr<QGGameDetail>& detail);
    void layoutSubviews() override;

    bool isExpanding() const { return m_isExpanding; }
    // Null once the listener is gone or when none was set; holding the returned pointer keeps the
    // listener alive during a call.
    std::shared_ptr<GameDetailCellDelegate> delegate() const { return m_delegate.lock(); }
    // The cell does not keep the listener alive; something else has to own it.
    void setDelegate(std::weak_ptr<GameDetailCellDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<QGGameDetail>& gameDetail() const { return m_gameDetail; }
    // The const covers the map only: the asset pointers it hands out are mutable, so offsetting
    // one changes the very frames this cell holds.
    const GameDetailTagFrameMap& tagFrameMap() const { return m_tagFrameMap; }
    int64_t tagType() const { return m_tagType; }

    const std::shared_ptr<UIScrollView>& scrollViewPicture() const { return m_scrollViewPicture; }
    const std::shared_ptr<UIView>& gameTestView() const { return m_gameTestView; }
    const std::shared_ptr<UILabel>& gameTestTimeLabel() const { return m_gameTestTimeLabel; }
    const std::shared_ptr<UILabel>& gameTestStatusLabel() const { return m_gameTestStatusLabel; }
    const std::shared_ptr<UILabel>& gameTestchkLabel() const { return m_gameTestchkLabel; }
    const std::shared_ptr<UIView>& evaluationView() const { return m_evaluationView; }
    const std::shared_ptr<UIButton>& btnEvaluation() const { return m_btnEvaluation; }
    const std::shared_ptr<UIView>& introductionView() const { return m_introductionView; }
    const std::shared_ptr<UILabel>& lbIntroduction() const { return m_lbIntroduction; }
    const std::shared_ptr<UIButton>& btnExpand() const { return m_btnExpand; }
    const std::shared_ptr<UIView>& companyView() const { return m_companyView; }
    const std::shared_ptr<UILabel>& lbCompany() const { return m_lbCompany; }
    const std::shared_ptr<GameDetailVideoMoreButton>& liveView() const { return m_liveView; }
    const std::shared_ptr<UIButton>& liveMoreBtn() const { return m_liveMoreBtn; }
    const std::shared_ptr<GameDetailVideoMoreButton>& videoView() const { return m_videoView; }
    const std::shared_ptr<UIButton>& videoMoreBtn() const { return m_videoMoreBtn; }

    void didTappedPicture(CGFloat xInStrip);
    // The live and video strips have the same type and share this callback, so sender is what
    // tells them apart.
    void didSelectItem_atIndex(GameDetailVideoMoreButton& sender, long index) override;
    void btnLiveViewClicked(UIButton& sender);
    void btnVideoViewClicked(UIButton& sender);
    void liveMoreClick();
    void videoMoreClick();
    void btnEvaluationClicked();
    void btnCollapseClicked();

private:
    void buildSections();
    std::shared_ptr<UIView> makeSection(int64_t tag, const std::string& title);
    using ButtonAction = std::function<void(GameDetailCell&, UIButton&)>;
    // The action is handed the cell and the button when it runs, so a lambda passed here needs no
    // captured pointer to the cell.
    std::shared_ptr<UIButton> makeButton(const CGRect& frame, const std::string& title, ButtonAction action);
    void showSection(int64_t tag, bool shown);
    void fillScreenshots();
    void fillTests();
    void fillStrips();

    // One tag can have several views, hence the vector.
    std::map<int64_t, std::vector<std::shared_ptr<UIView>>> m_tagEntityMap;
    // Held by value, so each cell has assets of its own and offsets set for one row do not move
    // the sections of another.
    GameDetailTagFrameMap m_tagFrameMap;
    // Starts at 0, which is no section's flag. The flags share no bits, so one integer can hold
    // several: 1 | 4096 is 4097.
    int64_t m_tagType = 0;
    bool m_isExpanding = false;
    // Weak, because a listener that owns the table would otherwise be kept alive by the table's
    // own cells.
    std::weak_ptr<GameDetailCellDelegate> m_delegate;
    std::shared_ptr<QGGameDetail> m_gameDetail;

    std::shared_ptr<UIScrollView> m_scrollViewPicture;
    std::shared_ptr<UIView> m_gameTestView;
    std::shared_ptr<UILabel> m_gameTestTimeLabel;
    std::shared_ptr<UILabel> m_gameTestStatusLabel;
    std::shared_ptr<UILabel> m_gameTestchkLabel;
    std::shared_ptr<UIView> m_evaluationView;
    std::shared_ptr<UIButton> m_btnEvaluation;
    std::shared_ptr<UIView> m_introductionView;
    std::shared_ptr<UILabel> m_lbIntroduction;
    std::shared_ptr<UIButton> m_btnExpand;
    std::shared_ptr<UIView> m_companyView;
    std::shared_ptr<UILabel> m_lbCompany;
    std::shared_ptr<GameDetailVideoMoreButton> m_liveView;
    std::shared_ptr<UIButton> m_liveMoreBtn;
    std::shared_ptr<GameDetailVideoMoreButton> m_videoView;
    std::shared_ptr<UIButton> m_videoMoreBtn;
};
