/*
 * Runs a search bar with a text field, one button and a drop-down list that sits in the view given
 * by tableParentView. History, hot words and suggestions fill m_searchDataArray, from which the
 * table draws its rows, and hiddenSearchBarTableView_dataCount sizes the list to end above the
 * keyboard. The start and end of editing switch the button's role and fill or clear the array. The
 * return key, the button and a tapped row all lead to searchWithKeyword, which cleans the word,
 * may record it and tells the delegate. loadView makes the views, and viewDidLoad connects them
 * before giving the field the focus.
 */
#include "Controller/Search/SearchBoxViewController.h"

#include "Controller/Search/SearchBoxDelegate.h"
#include "Controller/Search/SearchHistoryManager.h"
#include "Controller/Search/SearchHistoryTableViewCell.h"
#include "Controller/Search/SearchWordView.h"
#include "Model/Search/HotWord.h"
#include "Model/Search/SearchKeyword.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/NSValue+UIGeometry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

#include <algorithm>

namespace {

constexpr CGFloat kSearchButtonWidth = 50;
constexpr CGFloat kFieldInset = 10;
constexpr CGFloat kFieldHeight = 30;
constexpr unsigned kButtonStates[] = { UIControlStateNormal, UIControlStateHighlighted, UIControlStateSelected };

UIColor boxGrey()
{
    return colorWithHexString("#ececec").value_or(UIColor::lightGrayColor());
}

} // namespace

SearchBoxViewController::SearchBoxViewController()
    : BaseUIViewController("SearchBoxViewController")
{
    setDisableGesturesSwiple(true);
}

SearchBoxViewController::~SearchBoxViewController()
{
    // The list hangs in the parent's view and not in this controller's own, so it would stay there
    // after the controller is gone. It is null if the view was never loaded.
    if (m_searchWordView)
        m_searchWordView->removeFromSuperview();
}

void SearchBoxViewController::loadView()
{
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, width, kBarHeight));
    root->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);

    m_searchView = std::make_shared<UIView>(root->bounds());
    m_searchView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    root->addSubview(m_searchView);

    // On a screen 320 wide the field area runs from 10 to 260 and the button from 265 to 315,
    // which leaves a gap of 5 between them.
    CGRect fieldArea = CGRectMake(kFieldInset, (kBarHeight - kFieldHeight) / 2, width - kFieldInset * 2 - kSearchButtonWidth, kFieldHeight);
    m_backgroundImageView = std::make_shared<UIImageView>(fieldArea);
    m_backgroundImageView->setBackgroundColor(UIColor::whiteColor());
    m_backgroundImageView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_searchView->addSubview(m_backgroundImageView);

    // The text starts 12 points inside the white background, which viewDidLoad gives round ends.
    m_searchTextField = std::make_shared<UITextField>(CGRectInset(fieldArea, 12, 0));
    m_searchTextField->setFont(UIFont::systemFontOfSize(14));
    m_searchTextField->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    m_searchTextField->setReturnKeyType(UIReturnKeyType::Search);
    m_searchTextField->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_searchView->addSubview(m_searchTextField);

    m_cancelButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_cancelButton->setFrame(CGRectMake(width - kFieldInset / 2 - kSearchButtonWidth, (kBarHeight - kFieldHeight) / 2, kSearchButtonWidth, kFieldHeight));
    m_cancelButton->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    m_cancelButton->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    for (unsigned state : kButtonStates)
        m_cancelButton->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.35, 1), state);
    m_searchView->addSubview(m_cancelButton);

    // The height stays 0 until viewDidLoad knows the parent and the origin; the table's height is
    // set each time the list is shown with rows.
    m_searchWordView = std::make_shared<SearchWordView>(CGRectMake(0, 0, width, 0));
    m_searchWordView->setHidden(true);
    // A touch beside the list puts it away, showing what it covered.
    std::weak_ptr<SearchBoxViewController> weak = std::dynamic_pointer_cast<SearchBoxViewController>(sharedController());
    // The controller owns this view, so the callback holds it weakly to avoid a cycle.
    m_searchWordView->setTouchedBeside([weak] {
        if (auto self = weak.lock())
            self->resignSearchTextField();
    });
    m_searchTableView = std::make_shared<UITableView>(CGRectMake(0, 0, width, 0));
    m_searchTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_searchTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_searchWordView->addSubview(m_searchTableView);
    setView(root);
}

void SearchBoxViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto me = std::dynamic_pointer_cast<SearchBoxViewController>(sharedController());
    m_backgroundImageView->setCornerRadius(16);
    m_backgroundImageView->setClipsToBounds(true);
    m_searchView->setBackgroundColor(boxGrey());
    view()->setBackgroundColor(boxGrey());
    m_searchTextField->setDelegate(me);
    m_searchTableView->setDataSource(me);
    m_searchTableView->setDelegate(me);
    auto pressed = whileAlive(&SearchBoxViewController::buttonPressed);
    m_cancelButton->addTarget_action_forControlEvents(this, [pressed](UIControl&) { pressed(); }, UIControlEventTouchUpInside);
    showButtonTitle(false);
    m_searchTextField->setPlaceholder(m_placeHolder);
    m_searchTextField->setText(std::string());
    // The list reaches from its origin to the bottom of the screen: with an origin of y 64 on a
    // screen 568 high it is 504 high. Without a parent it is not put on screen.
    if (auto parent = tableParentView()) {
        CGFloat screenHeight = UIScreen::mainScreen().bounds().size.height;
        m_searchWordView->setFrame(CGRectMake(m_tableViewOrigin.x, m_tableViewOrigin.y, UIScreen::mainScreen().bounds().size.width,
            screenHeight - m_tableViewOrigin.y));
        parent->addSubview(m_searchWordView);
    }
    observeNotifications();
    updateBackgroundImageViewWithIsEditing(false);
    // Focus comes last because it sets off the begin-editing call and the keyboard notification.
    // Both the field's delegate and the observers must be in place by then, or the first list
    // would not appear.
    m_searchTextField->becomeFirstResponder();
}

void SearchBoxViewController::observeNotifications()
{
    // The notification centre holds these blocks, so a strong pointer in them would keep the
    // controller alive.
    std::weak_ptr<SearchBoxViewController> weak = std::dynamic_pointer_cast<SearchBoxViewController>(sharedController());
    auto& center = NSNotificationCenter::defaultCenter();
    m_keyboardWillShowObserver = center.addObserver(UIKeyboardWillShowNotification, nullptr, [weak](const NSNotification& note) {
        if (auto self = weak.lock())
            self->keyboardWillShow(note.userInfo);
    });
    // Only the view is hidden here; the array is cleared when editing ends.
    m_keyboardWillHideObserver = center.addObserver(UIKeyboardWillHideNotification, nullptr, [weak](const NSNotification&) {
        if (auto self = weak.lock())
            self->hiddenSearchBarTableView_dataCount(true, 0);
    });
    // Passing the field as the object limits this to its own changes, so typing in other fields
    // does not touch the list.
    m_textDidChangeObserver = center.addObserver(UITextFieldTextDidChangeNotification, m_searchTextField.get(), [weak](const NSNotification&) {
        if (auto self = weak.lock())
            self->textDidChange();
    });
}

void SearchBoxViewController::setPlaceHolder(const std::string& placeHolder)
{
    // The text is kept because this may be called before the view is loaded; viewDidLoad then
    // hands it to the field.
    m_placeHolder = placeHolder;
    if (m_searchTextField)
        m_searchTextField->setPlaceholder(placeHolder);
}

void SearchBoxViewController::keyboardWillShow(const Value& userInfo)
{
    // The height is stored first because the call below uses it to work out how much room the list
    // has.
    m_keyboardHeight = CGRectValue(userInfo[UIKeyboardFrameEndUserInfoKey]).size.height;
    hiddenSearchBarTableView_dataCount(false, static_cast<long>(m_searchDataArray.size()));
}

void SearchBoxViewController::textDidChange()
{
    updateSearchDataArrayWithKeyword(m_searchTextField->text());
    hiddenSearchBarTableView_dataCount(false, static_cast<long>(m_searchDataArray.size()));
}

void SearchBoxViewController::searchWithKeyword(const std::string& keyword)
{
    std::optional<std::string> cut;
    if (auto trimmed = trimString(keyword))
        cut = substringWithMaxByteCount(*trimmed, kMaxKeywordBytes);
    // The field then shows exactly the word that is searched. This comes before the check for an
    // empty word, so blank input clears the field and starts no search.
    m_searchTextField->setText(cut.value_or(std::string()));
    if (!cut || cut->empty())
        return;
    // Giving up the focus ends editing, which clears m_searchDataArray and hides the list before
    // the delegate hears of the search.
    resignSearchTextField();
    // Words of a strategy search are not recorded, in line with updateSearchDataArrayWithKeyword,
    // which offers no history for that type.
    if (m_nowSearchType != SearchTypes::Strategy)
        SearchHistoryManager::historyManager().addSearchHistoryWithKeyword_withHistoryType(*cut, kHistoryType);
    if (auto target = delegate())
        target->searchWithKeyword_boxViewController(*cut, *this);
}

void SearchBoxViewController::resignSearchTextField()
{
    if (m_searchTextField)
        m_searchTextField->resignFirstResponder();
}

std::vector<std::string> SearchBoxViewController::suggestionsWithHotWordsFirst(const std::string& text) const
{
    std::vector<std::string> words = SearchKeyword::searchKeywordArrayWithKeyword(text);
    // Going backwards and inserting at the front keeps the hot words in their own order. For the
    // text "a", hot words "ab", "xa", "b" and suggestions "a1", "ab", the loop skips "b", puts
    // "xa" first and then moves "ab" before it, giving "ab", "xa", "a1".
    for (auto hot = m_hotKeywordArray.rbegin(); hot != m_hotKeywordArray.rend(); ++hot) {
        const std::string& word = (*hot)->word;
        // The match is case-sensitive and may be anywhere in the word. An empty text would match
        // every hot word, but the caller uses the history in that case.
        if (word.find(text) == std::string::npos)
            continue;
        words.erase(std::remove(words.begin(), words.end(), word), words.end());
        words.insert(words.begin(), word);
    }
    return words;
}

void SearchBoxViewController::updateSearchDataArrayWithKeyword(const std::optional<std::string>& keyword)
{
    if (m_nowSearchType == SearchTypes::Strategy)
        return;
    if (!keyword || keyword->empty())
        m_searchDataArray = SearchHistoryManager::historyManager().historyArrayWithHistoryType(kHistoryType);
    else
        m_searchDataArray = suggestionsWithHotWordsFirst(*keyword);
    m_searchTableView->reloadData();
}

void SearchBoxViewController::hiddenSearchBarTableView_dataCount(bool hidden, long count)
{
    if (hidden) {
        m_searchWordView->setHidden(true);
        return;
    }
    m_searchWordView->setHidden(false);
    // With no rows the word view still shows, but it is told that it covers nothing and its table
    // is hidden.
    m_searchWordView->setCovering(count > 0);
    if (count == 0) {
        m_searchTableView->setHidden(true);
        return;
    }
    CGFloat parentHeight = tableParentView() ? tableParentView()->bounds().size.height : UIScreen::mainScreen().bounds().size.height;
    // A short list is as high as its rows; from kFullListRows on, the height is fixed and the rest
    // is reached by scrolling.
    CGFloat wanted = count < kFullListRows ? count * kRowHeight : kMaxListHeight;
    CGRect frame = m_searchTableView->frame();
    // The list gets at most the room between its origin and the keyboard. With a parent 568 high,
    // an origin of 64 and a keyboard of 216 that is 288, even if more is wanted. The outer limit
    // of 0 prevents a negative height when no room is left.
    frame.size.height = std::max<CGFloat>(0, std::min(parentHeight - m_tableViewOrigin.y - m_keyboardHeight, wanted));
    m_searchTableView->setFrame(frame);
    m_searchTableView->setHidden(false);
    m_searchTableView->reloadData();
}

void SearchBoxViewController::showButtonTitle(bool editing)
{
    // Title and image exclude each other, and the empty one is set as well so that it clears the
    // look of the other state. The look must follow m_isEditingWords, which decides what a press
    // does.
    auto image = editing ? nullptr : UIImage::imageNamed("nav_search");
    std::optional<std::string> title = editing ? std::optional<std::string>("取消") : std::nullopt;
    for (unsigned state : kButtonStates) {
        m_cancelButton->setTitle_forState(title, state);
        m_cancelButton->setImage_forState(image, state);
    }
}

void SearchBoxViewController::enterEdit(bool editing)
{
    m_isEditingWords = editing;
    if (editing) {
        // Text left from before brings its suggestions back, and an empty field brings the
        // history. The list itself is shown when the keyboard notification or a text change
        // arrives.
        updateSearchDataArrayWithKeyword(m_searchTextField->text());
    } else {
        m_searchDataArray.clear();
        m_searchTableView->reloadData();
    }
    showButtonTitle(editing);
    updateBackgroundImageViewWithIsEditing(editing);
    // Hiding comes after the array is cleared and the table reloaded, so no old rows are left when
    // the list is next shown.
    if (!editing)
        hiddenSearchBarTableView_dataCount(true, 0);
}

void SearchBoxViewController::updateBackgroundImageViewWithIsEditing(bool)
{
    view()->setBackgroundColor(boxGrey());
    m_searchTableView->setBackgroundColor(boxGrey());
}

void SearchBoxViewController::buttonPressed()
{
    // While editing, the button only cancels: losing the focus leads to enterEdit(false), which
    // does the rest. The text stays in the field, so the next press searches for it.
    if (m_isEditingWords) {
        resignSearchTextField();
        return;
    }
    if (!m_searchTextField->text().empty())
        searchWithKeyword(m_searchTextField->text());
}

void SearchBoxViewController::textFieldDidBeginEditing(UITextField&)
{
    enterEdit(true);
}

void SearchBoxViewController::textFieldDidEndEditing(UITextField&)
{
    enterEdit(false);
}

bool SearchBoxViewController::textFieldShouldClear(UITextField&)
{
    // The field still holds its old text at this point, as it clears only after true is returned.
    // The empty keyword is therefore passed directly, which brings up the history.
    updateSearchDataArrayWithKeyword(std::nullopt);
    hiddenSearchBarTableView_dataCount(false, static_cast<long>(m_searchDataArray.size()));
    return true;
}

bool SearchBoxViewController::textFieldShouldReturn(UITextField& field)
{
    // Input that trims to nothing is refused here, so unlike in searchWithKeyword the field keeps
    // its text and the focus.
    if (!trimString(field.text()))
        return false;
    searchWithKeyword(field.text());
    return true;
}

long SearchBoxViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_searchDataArray.size());
}

std::shared_ptr<UITableViewCell> SearchBoxViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<SearchHistoryTableViewCell>(tableView.dequeueReusableCellWithIdentifier(SearchHistoryTableViewCell::kReuseIdentifier));
    // The look is set only when a cell is made; a reused cell keeps it and needs just a new word.
    if (!cell) {
        cell = SearchHistoryTableViewCell::loadFromXib();
        cell->setBackgroundColor(boxGrey());
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    size_t row = static_cast<size_t>(indexPath.row());
    // A row beyond the array gets an empty word instead of reading past its end.
    cell->setWord(row < m_searchDataArray.size() ? m_searchDataArray[row] : std::string());
    return cell;
}

CGFloat SearchBoxViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    // The list's height is worked out from the same constant, so rows of another height would no
    // longer fill it exactly.
    return kRowHeight;
}

void SearchBoxViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    size_t row = static_cast<size_t>(indexPath.row());
    // The search ends editing, which clears m_searchDataArray while the call is still running, so
    // the word is passed as a copy and not as a reference into the array.
    if (row < m_searchDataArray.size())
        searchWithKeyword(std::string(m_searchDataArray[row]));
}
