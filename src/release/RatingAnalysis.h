#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One contribution to a rating: its value and the range it could take.
struct AnalysisEntry {
    float value = 0;
    float maximum = 0;
    float minimum = 0;
    bool operator==(const AnalysisEntry&) const = default;
};

// The contributions of one rating in the order they were added; that order is the order of the
// stored text and of the analysis panel's rows.
class RatingAnalysis {
public:
    using Entry = std::pair<std::string, AnalysisEntry>;

    // Adds a contribution, or replaces the triple of a key already listed (keeping its place).
    void Add(const std::string& key, float value, float maximum, float minimum);
    bool Has(std::string_view key) const;
    const AnalysisEntry* Find(std::string_view key) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

    bool operator==(const RatingAnalysis&) const = default;

private:
    std::vector<Entry> entries_;
};

// How one row of the analysis panel shows a contribution.
struct AnalysisRowView {
    std::string valueLabel;  // "0.25 / 1", "+0.25" or "-0.05"
    float fill = 0;          // bar fill 0..1
    float color[4] = {1, 1, 1, 1};
    float roundedValue = 0;
};

