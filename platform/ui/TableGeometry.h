#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/NSIndexPath.h"

#include <optional>
#include <vector>

// The vertical layout of a table: the table header, then each section's
// header, rows and footer, then the table footer, one after another from
// y = 0. Keeps every row's top so that finding the rows of a band of the
// content is a binary search.
class TableGeometry {
public:
    struct SectionSizes {
        CGFloat header { 0 };
        CGFloat footer { 0 };
        std::vector<CGFloat> rows;
    };

    void setSections(std::vector<SectionSizes> sections);
    void setTableHeaderHeight(CGFloat height);
    void setTableFooterHeight(CGFloat height);

    long numberOfSections() const { return static_cast<long>(m_sections.size()); }
    long numberOfRows(long section) const;
    std::vector<long> rowCounts() const;
    bool contains(const NSIndexPath& path) const;

    CGFloat contentHeight() const { return m_tableFooterTop + m_tableFooterHeight; }
    CGFloat tableFooterTop() const { return m_tableFooterTop; }
    CGFloat sectionTop(long section) const;
    CGFloat sectionBottom(long section) const;
    CGFloat headerHeight(long section) const;
    CGFloat footerHeight(long section) const;
    CGFloat rowTop(const NSIndexPath& path) const;
    CGFloat rowHeight(const NSIndexPath& path) const;

    // The row at height y, if any.
    std::optional<NSIndexPath> rowAt(CGFloat y) const;
    // Rows of some height that reach into [top, bottom).
    std::vector<NSIndexPath> rowsIn(CGFloat top, CGFloat bottom) const;
    // Sections that reach into [top, bottom).
    std::vector<long> sectionsIn(CGFloat top, CGFloat bottom) const;

private:
    struct Section {
        SectionSizes sizes;
        CGFloat top { 0 };
        // Tops of the rows, and the end of the last one.
        std::vector<CGFloat> rowTops;
    };

    void recompute();
    long sectionAt(CGFloat y) const;

    std::vector<Section> m_sections;
    CGFloat m_tableHeaderHeight { 0 };
    CGFloat m_tableFooterHeight { 0 };
    CGFloat m_tableFooterTop { 0 };
};
