#pragma once

#include <compare>
#include <cstddef>
#include <functional>

// A position in a sectioned list: a section and a row (tables) or an item
// (collection views), which are the same number. A plain value; index paths
// sort by section, then row.
class NSIndexPath {
public:
    constexpr NSIndexPath() = default;
    constexpr NSIndexPath(long section, long row)
        : m_section(section)
        , m_row(row)
    {
    }

    static constexpr NSIndexPath indexPathForRow_inSection(long row, long section) { return { section, row }; }
    static constexpr NSIndexPath indexPathForItem_inSection(long item, long section) { return { section, item }; }

    constexpr long section() const { return m_section; }
    constexpr long row() const { return m_row; }
    constexpr long item() const { return m_row; }

    constexpr auto operator<=>(const NSIndexPath&) const = default;

private:
    long m_section { 0 };
    long m_row { 0 };
};

template<>
struct std::hash<NSIndexPath> {
    size_t operator()(const NSIndexPath& path) const noexcept
    {
        return std::hash<long>()(path.section()) * 31 + std::hash<long>()(path.row());
    }
};
