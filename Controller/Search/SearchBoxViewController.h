/*
 * Declares a controller that is at once the delegate of its text field and the data source and
 * delegate of its list, so text input, row content and row taps meet in one object. The rows come
 * from one vector of strings, m_searchDataArray, which subclasses can replace through a protected
 * setter. The owner supplies the hot words, the list's parent view and origin and the search type
 * through setters that only store the value, so they change nothing already on screen by
 * themselves. The parent view and the delegate are held weakly and must be kept alive elsewhere.
 */
#pragma once

#include "Controller/Search/SearchType.h"
#include "Controller/Search/SearchWordView.h"
#include "platform/foundation/NotificationObserver.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITextField.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Forward declarations are enough because the class holds these types only through smart pointers;
// code that calls their members must include the full headers.
class HotWord;
class SearchBoxDelegate;
class UIButton;
class UIImageView;
class UITableView;

// The search box of the search screens: a rounded field with a button
// beside it (the magnifier, "取消" while editing) and, while editing, a list
// under it in the owner's view: the search history for an empty field, the
// suggestion words of the typed text otherwise, the matching hot words
// first. A search trims the keyword, cuts it to 20 GB18030 bytes, keeps it
// in the history and hands it to the delegate.
class SearchBoxViewController : public BaseUIViewController, public UITextFieldDelegate, public UITableViewDataSource,
                                public UITableViewDelegate {
public:
    static constexpr CGFloat kBarHeight = 44;
    static constexpr CGFloat kRowHeight = 45;
    // Exactly kFullListRows rows of kRowHeight: 5 * 45 = 225. Change the three together.
    static constexpr CGFloat kMaxListHeight = 225;
    static constexpr long kFullListRows = 5;
    // Counted in GB18030 bytes, not characters: 20 bytes hold 20 ASCII letters or 10 common
    // Chinese characters of two bytes each.
    static constexpr int64_t kMaxKeywordBytes = 20;
    static constexpr int kHistoryType = 0;

    SearchBoxViewController();
    ~SearchBoxViewController() override;

    void loadView() override;
    void viewDidLoad() override;

    const std::vector<std::shared_ptr<HotWord>>& hotKeywordArray() const { return m_hotKeywordArray; }
    void setHotKeywordArray(std::vector<std::shared_ptr<HotWord>> words) { m_hotKeywordArray = std::move(words); }
    // Null when no view was set or the view is gone, so check the result before use.
    std::shared_ptr<UIView> tableParentView() const { return m_tableParentView.lock(); }
    void setTableParentView(const std::shared_ptr<UIView>& view) { m_tableParentView = view; }
    CGPoint tableViewOrigin() const { return m_tableViewOrigin; }
    void setTableViewOrigin(CGPoint origin) { m_tableViewOrigin = origin; }
    const std::string& placeHolder() const { return m_placeHolder; }
    void setPlaceHolder(const std::string& placeHolder);
    std::shared_ptr<SearchBoxDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SearchBoxDelegate> delegate) { m_delegate = std::move(delegate); }
    SearchType nowSearchType() const { return m_nowSearchType; }
    void setNowSearchType(SearchType type) { m_nowSearchType = type; }
    bool isEditingWords() const { return m_isEditingWords; }
    // The reference follows the member: setSearchDataArray changes the words under it, so copy a
    // word that must outlive an update.
    const std::vector<std::string>& searchDataArray() const { return m_searchDataArray; }

    const std::shared_ptr<UITextField>& searchTextField() const { return m_searchTextField; }
    const std::shared_ptr<UIButton>& cancelButton() const { return m_cancelButton; }
    const std::shared_ptr<SearchWordView>& searchWordView() const { return m_searchWordView; }
    const std::shared_ptr<UITableView>& searchTableView() const { return m_searchTableView; }

    void searchWithKeyword(const std::string& keyword);
    void resignSearchTextField();
    // The optional keeps "no text" apart from an empty string.
    virtual void updateSearchDataArrayWithKeyword(const std::optional<std::string>& keyword);
    void hiddenSearchBarTableView_dataCount(bool hidden, long count);
    void enterEdit(bool editing);
    virtual void updateBackgroundImageViewWithIsEditing(bool editing);
    virtual void buttonPressed();

    void textFieldDidBeginEditing(UITextField& field) override;
    void textFieldDidEndEditing(UITextField& field) override;
    bool textFieldShouldClear(UITextField& field) override;
    bool textFieldShouldReturn(UITextField& field) override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    // The suggestion words of `text` with the hot words that contain it
    // moved to the front in hot-list order, none twice.
    std::vector<std::string> suggestionsWithHotWordsFirst(const std::string& text) const;
    // Replaces the words without touching the table. Reload the table afterwards, or its rows no
    // longer match the vector.
    void setSearchDataArray(std::vector<std::string> words) { m_searchDataArray = std::move(words); }

private:
    void observeNotifications();
    void keyboardWillShow(const Value& userInfo);
    void textDidChange();
    void showButtonTitle(bool editing);

    std::vector<std::shared_ptr<HotWord>> m_hotKeywordArray;
    // Weak, so the search box does not keep its owner's view alive.
    std::weak_ptr<UIView> m_tableParentView;
    CGPoint m_tableViewOrigin { 0, 0 };
    std::string m_placeHolder;
    std::weak_ptr<SearchBoxDelegate> m_delegate;
    SearchType m_nowSearchType = SearchTypes::None;
    bool m_isEditingWords = false;
    std::vector<std::string> m_searchDataArray;
    CGFloat m_keyboardHeight = 0;

    std::shared_ptr<UIView> m_searchView;
    std::shared_ptr<UIImageView> m_backgroundImageView;
    std::shared_ptr<UITextField> m_searchTextField;
    std::shared_ptr<UIButton> m_cancelButton;
    std::shared_ptr<SearchWordView> m_searchWordView;
    std::shared_ptr<UITableView> m_searchTableView;
    // Declared after the views and the data, so the three observers are destroyed first, while the
    // members above still exist. Keep state that a notification handler uses above them.
    NotificationObserver m_keyboardWillShowObserver;
    NotificationObserver m_keyboardWillHideObserver;
    NotificationObserver m_textDidChangeObserver;
};
