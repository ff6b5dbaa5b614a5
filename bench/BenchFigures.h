#pragma once

#include <cstddef>
#include <vector>

// Summary of repeated measurements.
class BenchFigures {
public:
    explicit BenchFigures(std::vector<double> figures);

    size_t count() const { return m_sorted.size(); }
    double median() const;
    // The figure that `fraction` (0.99 for the 99th percentile) of them do
    // not exceed.
    double percentile(double fraction) const;
    double max() const;
    size_t countOver(double limit) const;

private:
    std::vector<double> m_sorted;
};
