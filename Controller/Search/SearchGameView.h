#pragma once

#include "Controller/Search/SearchCategoryView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameTableViewCell;
class PCGameModel;
class QGGameDetail;
class SearchRequest;
class UIControl;

// The game pane: mobile and PC games matching the keyword, 20 a page; a
// mobile game's button opens its store page. The gift pane suggests games
// with the same rows.
class SearchGameView : public SearchCategoryView {
public:
    static constexpr CGFloat kRowHeight = 83;
    static constexpr const char* kEmptyText = "暂时没找到您想要的游戏";

    SearchGameView();

    void reloadData() override;

    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_accessoryButtonTappedForRowWithIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // The size text of a mobile game: "未知", then KB up to 999, MB, GB
    // and TB, each rounded up (to one decimal above KB).
    static std::string stringWithSize(int64_t bytes);

    // What the game and gift panes share.
    // The records of an answer's "game" array: type 1 a mobile game, type 2
    // a PC game with its test date as a local date; others are left out, as
    // are subscribed games when `withoutSubscribed`.
    static std::vector<std::shared_ptr<ModelBase>> gameRecords(const Value& games, bool withoutSubscribed);
    // The row of a game record; `buttonTapped` gets the row's download button.
    static std::shared_ptr<UITableViewCell> gameCell(UITableView& tableView, const std::shared_ptr<ModelBase>& record,
        const std::function<void(UIControl&)>& buttonTapped);
    // Reports the download of the game at `index` among the games shown and
    // opens its store page.
    static void downloadGame(const QGGameDetail& game, size_t index);
    // The row under a button of the table's rows; none outside every row.
    static std::optional<NSIndexPath> rowOfButton(UITableView& tableView, const UIControl& button);
    static std::string downloadPosition(size_t index);

protected:
    std::string emptyText() const override { return kEmptyText; }
    std::vector<std::shared_ptr<ModelBase>> recordsOfAnswer(const Value& answer) override;
    // Games are searched across every zone.
    void fetchPage(SearchRequest& request) override;

private:
    void btnClicked(UIControl& button);
};
