/*
 * Adapts the shared search box to the gift search: suggestions for non-empty text, an empty list
 * otherwise, and plain white backgrounds. searchText lets the owning screen read the field.
 */
#include "Controller/Gift/GiftSearchBoxViewController.h"

#include "platform/ui/UITableView.h"

void GiftSearchBoxViewController::viewDidLoad()
{
    SearchBoxViewController::viewDidLoad();
    // No separator lines below the last suggestion.
    searchTableView()->setTableFooterView(std::make_shared<UIView>(CGRectZero));
}

void GiftSearchBoxViewController::updateSearchDataArrayWithKeyword(const std::optional<std::string>& keyword)
{
    // Under the Strategy search type the suggestion array and the table both stay as they are.
    if (nowSearchType() == SearchTypes::Strategy)
        return;
    setSearchDataArray(keyword && !keyword->empty() ? suggestionsWithHotWordsFirst(*keyword) : std::vector<std::string> {});
    searchTableView()->reloadData();
}

void GiftSearchBoxViewController::updateBackgroundImageViewWithIsEditing(bool)
{
    view()->setBackgroundColor(UIColor::whiteColor());
    searchTableView()->setBackgroundColor(UIColor::whiteColor());
}

std::string GiftSearchBoxViewController::searchText() const
{
    return searchTextField() ? searchTextField()->text() : std::string();
}
