#pragma once

#include <cstddef>
#include <string>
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

// Prints one figure for scripts/bench on a line of its own: "figure", its
// key and its value, separated by tabs. The key names the figure and its
// unit ("startup.cold.median_ms").
void printFigure(const std::string& key, double value);
