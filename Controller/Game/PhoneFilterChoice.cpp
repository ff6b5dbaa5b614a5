/*
 * Turns the rows chosen in the filter panel into the address and cache key of a find-games
 * request, and gives the panel its row counts and titles. Both uses read the same groups, whose
 * order is fixed: 0 score, 1 category, 2 mode, 3 sort. Until groups are set, each code falls back
 * to 0 and the key is 0_0_0_0.
 */
#include "Controller/Game/PhoneFilterChoice.h"

#include "Protocol/QGGame/QGGameListRequest.h"
#include "platform/ui/NSIndexPath.h"

namespace {

// The one title of an option {title: code}.
const Dictionary::Entry* optionOf(const Value& option)
{
    if (!option.isDictionary() || option.asDictionary().empty())
        return nullptr;
    return &*option.asDictionary().begin();
}

} // namespace

// The selection holds row numbers, not codes; the code is the value in the one-entry dictionary at
// that row. With options {A: 0}, {B: 5}, {C: 7}, row 2 gives 7 and row 3 gives the fallback.
long PhoneFilterChoice::chosenValue(size_t group, long fallback) const
{
    if (group >= m_items.size() || group >= m_selection.size())
        return fallback;
    const Value& options = m_items[group];
    long row = m_selection[group].longValue();
    if (!options.isArray() || row < 0 || static_cast<size_t>(row) >= options.size())
        return fallback;
    const auto* option = optionOf(options[static_cast<size_t>(row)]);
    return option ? option->second.longValue() : fallback;
}

// The key follows the group order, the address does not: codes 3, 5, 1, 2 give the key 3_5_1_2 but
// level=3&type=2&id=5&class=1.
std::string PhoneFilterChoice::urlORcacheKey(bool cacheKey) const
{
    long score = chosenValue(0, 0);
    long category = chosenValue(1, 0);
    long mode = chosenValue(2, 0);
    long sort = chosenValue(3, 0);
    if (cacheKey)
        return std::to_string(score) + "_" + std::to_string(category) + "_" + std::to_string(mode) + "_" + std::to_string(sort);
    return "classify/list?level=" + std::to_string(score) + "&type=" + std::to_string(sort) + "&id=" + std::to_string(category)
        + "&class=" + std::to_string(mode);
}

// Address and key are set together so that both describe the same choice.
void PhoneFilterChoice::aim(QGGameListRequest& request) const
{
    request.url = QGGameListRequest::addressForPath(urlORcacheKey(false));
    request.cacheKey = urlORcacheKey(true);
}

long PhoneFilterChoice::numberOfRowsInSection(long section) const
{
    if (section < 0 || static_cast<size_t>(section) >= m_items.size())
        return 0;
    return static_cast<long>(m_items[static_cast<size_t>(section)].size());
}

std::string PhoneFilterChoice::titleForRowAtIndexPath(const NSIndexPath& indexPath) const
{
    if (indexPath.section() < 0 || static_cast<size_t>(indexPath.section()) >= m_items.size())
        return {};
    const Value& options = m_items[static_cast<size_t>(indexPath.section())];
    if (indexPath.row() < 0 || static_cast<size_t>(indexPath.row()) >= options.size())
        return {};
    const auto* option = optionOf(options[static_cast<size_t>(indexPath.row())]);
    return option ? option->first : std::string();
}
