/*
 * Turns the heights of a table's parts into vertical positions and answers which rows and sections
 * lie at a position or in a range. Setting sections, table header or table footer recomputes the
 * positions from the top down, so queries just read stored values. The searches rely on tops that
 * never decrease, which holds as long as the section heights passed in aren't negative.
 */
#include "platform/ui/TableGeometry.h"

#include <algorithm>

void TableGeometry::setSections(std::vector<SectionSizes> sections)
{
    m_sections.clear();
    m_sections.reserve(sections.size());
    for (auto& sizes : sections)
        m_sections.push_back({ std::move(sizes), 0, {} });
    recompute();
}

void TableGeometry::setTableHeaderHeight(CGFloat height)
{
    m_tableHeaderHeight = std::max(0.0, height);
    recompute();
}

void TableGeometry::setTableFooterHeight(CGFloat height)
{
    m_tableFooterHeight = std::max(0.0, height);
    recompute();
}

// Each section's rowTops has one entry more than it has rows, the last being the bottom of the
// rows. With a table header of 10, a section header of 20, two rows of 44 and a footer of 5, the
// tops are 30, 74 and 118, and the next section starts at 123.
void TableGeometry::recompute()
{
    CGFloat y = m_tableHeaderHeight;
    for (Section& section : m_sections) {
        section.top = y;
        y += section.sizes.header;
        section.rowTops.resize(section.sizes.rows.size() + 1);
        for (size_t row = 0; row < section.sizes.rows.size(); ++row) {
            section.rowTops[row] = y;
            y += section.sizes.rows[row];
        }
        section.rowTops.back() = y;
        y += section.sizes.footer;
    }
    m_tableFooterTop = y;
}

long TableGeometry::numberOfRows(long section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return static_cast<long>(m_sections[static_cast<size_t>(section)].sizes.rows.size());
}

std::vector<long> TableGeometry::rowCounts() const
{
    std::vector<long> counts;
    for (const Section& section : m_sections)
        counts.push_back(static_cast<long>(section.sizes.rows.size()));
    return counts;
}

// A section out of range counts no rows, so it fails here without a check of its own.
bool TableGeometry::contains(const NSIndexPath& path) const
{
    return path.row() >= 0 && path.row() < numberOfRows(path.section());
}

CGFloat TableGeometry::sectionTop(long section) const
{
    return m_sections[static_cast<size_t>(section)].top;
}

CGFloat TableGeometry::sectionBottom(long section) const
{
    const Section& s = m_sections[static_cast<size_t>(section)];
    return s.rowTops.back() + s.sizes.footer;
}

CGFloat TableGeometry::headerHeight(long section) const
{
    return m_sections[static_cast<size_t>(section)].sizes.header;
}

CGFloat TableGeometry::footerHeight(long section) const
{
    return m_sections[static_cast<size_t>(section)].sizes.footer;
}

// Not range-checked, like the other position and height getters; check an outside path with
// contains first.
CGFloat TableGeometry::rowTop(const NSIndexPath& path) const
{
    return m_sections[static_cast<size_t>(path.section())].rowTops[static_cast<size_t>(path.row())];
}

CGFloat TableGeometry::rowHeight(const NSIndexPath& path) const
{
    return m_sections[static_cast<size_t>(path.section())].sizes.rows[static_cast<size_t>(path.row())];
}

// The last section starting at or above y (-1 above the first).
long TableGeometry::sectionAt(CGFloat y) const
{
    // Among sections that share a top because some have no height, this finds the last.
    auto after = std::upper_bound(m_sections.begin(), m_sections.end(), y, [](CGFloat value, const Section& s) { return value < s.top; });
    return static_cast<long>(after - m_sections.begin()) - 1;
}

// An empty range works as a point: where two rows meet, the lower one is found. Headers, footers
// and gaps give nothing.
std::optional<NSIndexPath> TableGeometry::rowAt(CGFloat y) const
{
    auto rows = rowsIn(y, y);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Rows that merely touch the range are left out: with rows at 30 to 74 and 74 to 118, the range 40
// to 74 gives the first alone. Rows without height are skipped.
std::vector<NSIndexPath> TableGeometry::rowsIn(CGFloat top, CGFloat bottom) const
{
    std::vector<NSIndexPath> result;
    for (long section = std::max(0L, sectionAt(top)); section < numberOfSections(); ++section) {
        const Section& s = m_sections[static_cast<size_t>(section)];
        if (s.top > bottom || (s.top == bottom && bottom > top))
            break;
        const std::vector<CGFloat>& tops = s.rowTops;
        // The search leaves out the closing entry, so it can't start past the last row.
        auto first = std::upper_bound(tops.begin(), tops.end() - 1, top);
        long row = std::max(0L, static_cast<long>(first - tops.begin()) - 1);
        for (; row < static_cast<long>(s.sizes.rows.size()); ++row) {
            CGFloat rowTop = tops[static_cast<size_t>(row)];
            CGFloat rowBottom = tops[static_cast<size_t>(row) + 1];
            if (rowTop > bottom || (rowTop == bottom && bottom > top))
                break;
            // The starting row may end above the range, as when top lies in the footer.
            bool reaches = rowBottom > top && rowBottom > rowTop;
            if (reaches)
                result.push_back({ section, row });
        }
    }
    return result;
}

// Unlike rows, a section without height is included when it lies strictly inside the range.
std::vector<long> TableGeometry::sectionsIn(CGFloat top, CGFloat bottom) const
{
    std::vector<long> result;
    for (long section = std::max(0L, sectionAt(top)); section < numberOfSections(); ++section) {
        if (sectionTop(section) >= bottom)
            break;
        if (sectionBottom(section) > top)
            result.push_back(section);
    }
    return result;
}
