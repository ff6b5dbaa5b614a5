#pragma once

#include "platform/ui/NSIndexPath.h"

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// Where the rows (items) of a list go in a batch of updates. Deleted and
// reloaded sections and rows are given by their old index paths, inserted
// ones by their new index paths, moves by both; every other row keeps its
// order. make() checks that the data source's new counts follow from the
// old ones and the batch, as the platform insists; when they do not, the
// list reloads everything instead of trusting either.
class IndexPathMap {
public:
    struct Updates {
        std::vector<long> deletedSections;
        std::vector<long> insertedSections;
        std::vector<long> reloadedSections;
        std::vector<NSIndexPath> deletedRows;
        std::vector<NSIndexPath> insertedRows;
        std::vector<NSIndexPath> reloadedRows;
        std::vector<std::pair<NSIndexPath, NSIndexPath>> movedRows;

        bool empty() const;
    };

    static std::optional<IndexPathMap> make(const std::vector<long>& oldCounts, const std::vector<long>& newCounts, const Updates& updates);

    // The new place of an old row whose view can stay; nothing for a row
    // that was deleted or reloaded.
    std::optional<NSIndexPath> newIndexPath(const NSIndexPath& old) const;
    // The new index of an old section that stays (reloaded ones do not).
    std::optional<long> newSection(long old) const;

private:
    std::vector<long> m_sections;
    std::vector<std::vector<long>> m_rows;
    std::set<long> m_reloadedSections;
    std::set<NSIndexPath> m_reloadedRows;
    std::map<NSIndexPath, NSIndexPath> m_moves;
};
