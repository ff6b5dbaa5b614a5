/*
 * Keeps a set of measurements sorted from construction on, so that the summaries can read their
 * answers by position. An empty set gives 0 for each of them.
 */
#include "BenchFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

BenchFigures::BenchFigures(std::vector<double> figures)
    : m_sorted(std::move(figures))
{
    std::sort(m_sorted.begin(), m_sorted.end());
}

double BenchFigures::median() const
{
    if (m_sorted.empty())
        return 0;
    size_t middle = m_sorted.size() / 2;
    return m_sorted.size() % 2 ? m_sorted[middle] : (m_sorted[middle - 1] + m_sorted[middle]) / 2;
}

double BenchFigures::percentile(double fraction) const
{
    if (m_sorted.empty())
        return 0;
    // Nearest rank, counted from 1: 0.99 of 50 figures is 49.5, rounded up to the 50th, at index
    // 49. The clamp turns rank 0, from a fraction of 0, into the first figure.
    auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(m_sorted.size())));
    return m_sorted[std::clamp<size_t>(rank, 1, m_sorted.size()) - 1];
}

double BenchFigures::max() const { return m_sorted.empty() ? 0 : m_sorted.back(); }

size_t BenchFigures::countOver(double limit) const
{
    return static_cast<size_t>(std::count_if(m_sorted.begin(), m_sorted.end(), [limit](double figure) { return figure > limit; }));
}

void printFigure(const std::string& key, double value)
{
    std::printf("figure\t%s\t%.6g\n", key.c_str(), value);
}
