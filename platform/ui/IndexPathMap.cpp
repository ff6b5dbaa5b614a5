/*
 * Works out where each old section and row ends up after a batch of updates, and refuses a batch
 * that does not add up. Building goes from sections to rows: bounds and section totals are checked
 * first, then the row changes are gathered per section, and each surviving section gets its own
 * row map. Lookups afterwards only read these maps, with moves and reloads kept apart because they
 * override the plain order.
 */
#include "platform/ui/IndexPathMap.h"

#include <algorithm>

namespace {

bool within(const std::vector<long>& indexes, long count)
{
    return std::all_of(indexes.begin(), indexes.end(), [count](long index) { return index >= 0 && index < count; });
}

// Maps the kept positions of an old sequence onto the free positions of a
// new one, in order; removed positions map to -1.
std::vector<long> walk(long oldCount, const std::set<long>& removed, const std::set<long>& added)
{
    std::vector<long> map(static_cast<size_t>(std::max(0L, oldCount)), -1);
    long next = 0;
    for (long old = 0; old < oldCount; ++old) {
        if (removed.count(old))
            continue;
        while (added.count(next))
            ++next;
        map[static_cast<size_t>(old)] = next++;
    }
    return map;
}

}

bool IndexPathMap::Updates::empty() const
{
    return deletedSections.empty() && insertedSections.empty() && reloadedSections.empty() && deletedRows.empty() && insertedRows.empty()
        && reloadedRows.empty() && movedRows.empty();
}

std::optional<IndexPathMap> IndexPathMap::make(const std::vector<long>& oldCounts, const std::vector<long>& newCounts, const Updates& updates)
{
    long oldSections = static_cast<long>(oldCounts.size());
    long newSections = static_cast<long>(newCounts.size());
    if (!within(updates.deletedSections, oldSections) || !within(updates.reloadedSections, oldSections)
        || !within(updates.insertedSections, newSections))
        return std::nullopt;
    // Sets drop duplicates, so a section listed twice counts once in the total below: 3 sections
    // less 1 deleted plus 2 inserted must make 4.
    std::set<long> deletedSections(updates.deletedSections.begin(), updates.deletedSections.end());
    std::set<long> insertedSections(updates.insertedSections.begin(), updates.insertedSections.end());
    if (newSections != oldSections - static_cast<long>(deletedSections.size()) + static_cast<long>(insertedSections.size()))
        return std::nullopt;

    IndexPathMap map;
    map.m_sections = walk(oldSections, deletedSections, insertedSections);
    map.m_reloadedSections.insert(updates.reloadedSections.begin(), updates.reloadedSections.end());
    map.m_reloadedRows.insert(updates.reloadedRows.begin(), updates.reloadedRows.end());

    std::map<long, std::set<long>> removed;
    std::map<long, std::set<long>> added;
    for (const NSIndexPath& path : updates.deletedRows)
        removed[path.section()].insert(path.row());
    for (const NSIndexPath& path : updates.insertedRows)
        added[path.section()].insert(path.row());
    // A move is a removal at its old place and an addition at its new one, so the other rows close
    // up and make room around it. Its destination is kept in m_moves, as walk() maps the row
    // itself to -1.
    for (const auto& [from, to] : updates.movedRows) {
        removed[from.section()].insert(from.row());
        added[to.section()].insert(to.row());
        map.m_moves[from] = to;
    }
    for (const auto& [section, rows] : removed) {
        // The section is checked before it indexes the counts. The sets are sorted, so their first
        // and last rows bound all the others.
        bool valid = section >= 0 && section < oldSections && (rows.empty() || (*rows.begin() >= 0 && *rows.rbegin() < oldCounts[section]));
        if (!valid)
            return std::nullopt;
    }
    for (const auto& [section, rows] : added) {
        bool valid = section >= 0 && section < newSections && (rows.empty() || (*rows.begin() >= 0 && *rows.rbegin() < newCounts[section]));
        if (!valid)
            return std::nullopt;
    }

    map.m_rows.resize(oldCounts.size());
    for (long old = 0; old < oldSections; ++old) {
        long target = map.m_sections[static_cast<size_t>(old)];
        // A deleted section keeps an empty row map, and its row count needs no check.
        if (target < 0)
            continue;
        const std::set<long>& gone = removed[old];
        const std::set<long>& come = added[target];
        // Example: 5 rows less 2 removed plus 1 added must leave 4.
        long expected = oldCounts[old] - static_cast<long>(gone.size()) + static_cast<long>(come.size());
        if (newCounts[target] != expected)
            return std::nullopt;
        map.m_rows[static_cast<size_t>(old)] = walk(oldCounts[old], gone, come);
    }
    return map;
}

std::optional<long> IndexPathMap::newSection(long old) const
{
    if (old < 0 || old >= static_cast<long>(m_sections.size()) || m_reloadedSections.count(old))
        return std::nullopt;
    long target = m_sections[static_cast<size_t>(old)];
    if (target < 0)
        return std::nullopt;
    return target;
}

std::optional<NSIndexPath> IndexPathMap::newIndexPath(const NSIndexPath& old) const
{
    // Moves come first: the row map holds -1 for a moved row, and its old section may be gone
    // while the row lives on elsewhere.
    auto moved = m_moves.find(old);
    if (moved != m_moves.end())
        return moved->second;
    // Also proves that the old section is in range, which the indexing of m_rows below depends on.
    std::optional<long> section = newSection(old.section());
    if (!section || m_reloadedRows.count(old))
        return std::nullopt;
    const std::vector<long>& rows = m_rows[static_cast<size_t>(old.section())];
    if (old.row() < 0 || old.row() >= static_cast<long>(rows.size()) || rows[static_cast<size_t>(old.row())] < 0)
        return std::nullopt;
    return NSIndexPath(*section, rows[static_cast<size_t>(old.row())]);
}
