// Model names of the rivals' products: each series continues in the manner of its real product family.
#include <sstream>

#include "core/Data.h"
#include "core/Variables.h"
#include "market/News.h"

namespace {

// Cuts at each space, so two spaces in a row give an empty word and an empty string gives one
// empty word. The result therefore has at least one element, which front(), back() and size() - 1
// in GetComponentName rely on.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::string current;
    for (char c : s) {
        if (c == ' ') {
            words.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    words.push_back(current);
    return words;
}

// Joins the half-open range [from, to); an empty range gives an empty string, as head and tail do
// for a one-word series.
std::string Join(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        if (i > from) out += ' ';
        out += words[i];
    }
    return out;
}

}  // namespace

// Reads the release counter but leaves it unchanged; ReleaseComponent calls this before it adds to
// the counter, so a first release sees n = 0.
std::string News::GetComponentName(const ComponentRelease& release) {
    const int c = release.CompanyID;
    const std::string k(Variables::OfficeKeys.at(static_cast<size_t>(release.OfficeID)));
    const std::string& s = release.SeriesName;
    const int scheme = release.ModelNumeration;
    // These schemes count each series by itself. The others share one counter per company and
    // product kind, so sibling models carry the same number.
    const bool perSeries = scheme == 12 || scheme == 13 || scheme == 14 || scheme == 16;
    const std::string counterKey = "Company" + std::to_string(c) + "ReleasesNumber" + k + (perSeries ? s : "");
    const int n = Data::GetInt(counterKey, 0);
    const std::string company = c >= 0 && c < static_cast<int>(Data::COMPANY_NAMES.size())
                                    ? Data::COMPANY_NAMES[static_cast<size_t>(c)]
                                    : std::string();
    const std::vector<std::string> words = Words(s);
    const std::string& first = words.front();
    const std::string& last = words.back();
    const std::string head = Join(words, 0, words.size() - 1);
    const std::string tail = Join(words, 1, words.size());
    const std::string n1 = std::to_string(n + 1);
    const std::string n10 = std::to_string(10 * n + 10);
    const std::string n100 = std::to_string(100 * n + 100);
    // With n = 4, scheme 1 turns "iPhone Pro" into "iPhone 5 Pro", and scheme 3 turns "Galaxy S
    // Ultra" into the company name plus "Galaxy S5 Ultra". Schemes 5, 11 and 15 attach the last
    // word to the number: "Pad S" becomes "Pad 5S". Scheme 8 leaves the series name out.
    switch (scheme) {
        case 0:
        case 16: return n <= 0 ? s : s + " " + n1;
        case 1: return first + (n > 0 ? " " + n1 : "") + " " + tail;
        case 2:
        case 13: return company + " " + s + n1;
        case 3: return company + " " + head + n1 + " " + last;
        case 4:
        case 12: return company + " " + s + (n > 0 ? " " + n1 : "");
        case 5: return company + " " + head + " " + n1 + last;
        case 6:
        case 14: return company + " " + s + n10;
        case 7: return company + " " + head + n10 + " " + last;
        case 8: return company + " " + n1;
        case 9: return company + " " + n1 + " " + s;
        case 10: return company + " " + s + " " + n100;
        case 11: return company + " " + head + " " + n100 + last;
        case 15: return company + " " + head + n1 + last;
        default: return "";
    }
}
