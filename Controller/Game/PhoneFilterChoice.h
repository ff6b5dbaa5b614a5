#pragma once

#include "platform/foundation/Value.h"

#include <string>

class NSIndexPath;
class QGGameListRequest;

// The find-games filter of the mobile-game lists: the option groups
// (score, category, single-player or online, sort; each option a one-entry
// dictionary {title: code}), the row chosen in each, what the choice asks
// for and the rows of the filter panel.
class PhoneFilterChoice {
public:
    const Array& items() const { return m_items; }
    void setItems(Array items) { m_items = std::move(items); }
    const Array& selection() const { return m_selection; }
    void setSelection(Array selection) { m_selection = std::move(selection); }

    // The code of the chosen option of a group; `fallback` without one.
    long chosenValue(size_t group, long fallback) const;
    // The find-games address path (false) or cache key (true).
    std::string urlORcacheKey(bool cacheKey) const;
    // Points the find-games request at the choice.
    void aim(QGGameListRequest& request) const;

    long numberOfSections() const { return static_cast<long>(m_items.size()); }
    long numberOfRowsInSection(long section) const;
    std::string titleForRowAtIndexPath(const NSIndexPath& indexPath) const;

private:
    Array m_items;
    Array m_selection { 0, 0, 0, 0 };
};
