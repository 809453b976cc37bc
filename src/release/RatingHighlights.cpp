/*
 * Builds the texts of a product presentation: highlights 0 and 1 and title/text rows 0 to 5, from
 * stored product values. Compose runs steps that compete for the same slots, strongest claims
 * first: technology above the market, a low price, good components, levels above the market, then
 * whatever is left. _h0, _h1 and _row record which slots are taken and _used which characteristics
 * were shown, so the outcome of a step depends on those before it. Row 5 is kept for the price or
 * licence, and FillIn pads the rows still open.
 */
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/StoredNames.h"
#include "core/LanguageController.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "core/PhraseFormat.h"
#include "release/Rating.h"

namespace {

// What one call works with: the product's levels and the line's tables, and the running fill state.
class Highlights {
public:
    // Members are initialised in declaration order, and _values is loaded through _key and _id, so
    // those two must stay declared before it.
    Highlights(int officeID, int id)
        : _line(officeID),
          _key(Variables::OfficeKeys[static_cast<size_t>(officeID)]),
          _id(std::to_string(id)),
          _values(Data::GetIntArray(_key + "Values" + _id)),
          _keys(Variables::ComponentKeys(officeID)),
          _imp(Variables::CHAR_IMPORTANCE()[static_cast<size_t>(officeID)]) {}

    // The order sets the priorities. Price sits between the two passes, so at most one new
    // technology gets a row ahead of it. FillIn must follow every step that advances _row, because
    // it pads and shifts rows by the final count.
    Rating::PresentationHighlights Compose() {
        const int T = Data::GetInt(_key + "TechnologyRate" + _id, 0);
        TechnologyLead(T);
        std::vector<int> newTechs = NewTechnologies();
        FirstPass(newTechs);
        Price();
        SecondPass(newTechs);
        if (_line == 0 || _line == 1) Components();
        AboveMarket();
        Remaining();
        LastRow();
        FillIn(T);
        return _result;
    }

private:
    static std::string Coloured(std::string_view text) { return CustomMath::ColorString(text, Rating::HighlightColor); }
    static std::string Cap(std::string_view key) { return LanguageController::GetCapString(key); }
    static std::string Up(std::string_view key) { return LanguageController::GetUpperString(key); }
    static std::string Format(const std::string& format, const std::vector<std::string>& args) {
        try {
            return PhraseFormat::Format(format, args);
        } catch (const PhraseFormatError&) {
            return format;  // a translation that does not fit its arguments shows as it is
        }
    }

    // A characteristic the product has a level for (a short stored list has none for the later keys).
    bool Usable(int k) const { return k >= 0 && k < static_cast<int>(_values.size()) && k < static_cast<int>(_keys.size()); }
    bool Used(int k) const { return std::find(_used.begin(), _used.end(), k) != _used.end(); }
    // This and the helpers below index _keys and _values directly, so k must have passed Usable.
    std::string CapK(int k) const { return Cap(_keys[static_cast<size_t>(k)]); }
    std::string UpK(int k) const { return Up(_keys[static_cast<size_t>(k)]); }
    std::string Val(int k) const { return Data::ComponentStringValue(_line, k, _values[static_cast<size_t>(k)]); }
    std::string NewTitle(int k) const { return Coloured("NEW") + " " + UpK(k); }
    std::string RowValue(int k) const { return CapK(k) + ": " + Coloured(Val(k)); }
    std::string AccentText(const char* titleKey, int k) const {
        return Coloured(Cap(titleKey)) + "\n" + CapK(k) + ": " + Val(k);
    }
    std::string NewText(int k) const { return Coloured("NEW") + " " + CapK(k) + ": " + Val(k); }
    // Has no bound check: callers keep _row at 4 or less, which also leaves row 5 to LastRow.
    void Row(std::string title, std::string text) {
        _result.titles[static_cast<size_t>(_row)] = std::move(title);
        _result.texts[static_cast<size_t>(_row)] = std::move(text);
        ++_row;
    }

    // A tie with the market's best is not a lead and leaves highlight 1 open for later steps.
    void TechnologyLead(int T) {
        if (T <= Data::GetInt(_key + "MaxTechRate", 0)) return;
        const char* phrase = _line == 3 ? "most_technologically_advanced_2" : "most_technologically_advanced_1";
        _result.highlights[1] = Coloured(Format(Rating::GetCapString(phrase), {Variables::ComponentTitle(_line, false)})) + "\n" +
                                Cap("technology_rate") + ": " + std::to_string(T);
        _h1 = true;
    }

    // Compares characteristic by characteristic with its own stored best, such as MaxTechRate3 for
    // k = 3, not with the product-wide MaxTechRate. The list is in index order; the passes walk it
    // by importance.
    std::vector<int> NewTechnologies() const {
        std::vector<int> list;
        for (int k = 0; k < static_cast<int>(_values.size()); ++k) {
            if (!Usable(k)) continue;
            if (Data::ComponentTechnologyRate(_line, k, _values[static_cast<size_t>(k)]) >
                Data::GetInt(_key + "MaxTechRate" + std::to_string(k), 0))
                list.push_back(k);
        }
        return list;
    }

    static bool Take(std::vector<int>& list, int k) {
        const auto at = std::find(list.begin(), list.end(), k);
        if (at == list.end()) return false;
        list.erase(at);
        return true;
    }

    // Fills highlight 1, then highlight 0, then row 0, and stops there. If TechnologyLead already
    // holds highlight 1, the second new technology reaches row 0; otherwise the third does. Those
    // not reached stay in newTechs for SecondPass.
    void FirstPass(std::vector<int>& newTechs) {
        for (int k : _imp) {
            if (!Take(newTechs, k)) continue;
            _used.push_back(k);
            // Read before the branches change the flags, so it is true just for the item that goes
            // to row 0.
            const bool last = _h1 && _h0;
            if (!_h1) {
                _result.highlights[1] = AccentText("innovational_technology", k);
            } else if (!_h0) {
                _result.highlights[0] = NewText(k);
                _h0 = true;
            } else {
                _result.titles[0] = NewTitle(k);
                _result.texts[0] = RowValue(k);
                _row = 1;
            }
            _h1 = true;
            if (last) break;
        }
    }

    void Price() {
        const int P = Data::GetInt(_key + "Price" + _id, 0);
        const double rate = Data::GetInt(_key + "TechnologyRate" + _id, 1);
        const double priceToTech = Data::GetFloat(_key + "PriceToTech" + std::to_string(Variables::PriceCategory(_line, P)), 1.0f);
        // Price per technology point relative to the stored figure of the price category: 750 at
        // rate 1000 against 1.0 gives q = 0.75, shown as 25%.
        const double q = (static_cast<double>(P) / rate) / priceToTech;
        // Requires a price at least 10% lower. The negated form also returns on NaN, which a price
        // and rate of 0 would give.
        if (!(q - 1.0 <= -0.1)) return;
        const std::string pct = std::to_string(static_cast<int>(std::trunc(100.0 - 100.0 * q))) + "%";
        const std::string phrase = Rating::GetCapString("presentation.cheaper_than_competitors");
        if (_h1) {
            Row(Up("best_price"), Format(phrase, {Coloured(pct)}));
        } else {
            _result.highlights[1] = Coloured(Cap("best_price")) + "\n" + Format(phrase, {pct});
        }
        _h1 = true;
    }

    // Leftovers mean that FirstPass stopped with both highlights and row 0 taken, so they go to
    // the rows after the price.
    void SecondPass(std::vector<int>& newTechs) {
        for (int k : _imp) {
            if (!Take(newTechs, k)) continue;
            // Marked even when no row is free, so that AboveMarket and Remaining skip it.
            _used.push_back(k);
            if (!_h0) {
                _result.highlights[0] = NewText(k);
            } else if (!_h1) {
                _result.highlights[1] = AccentText("innovational_technology", k);
                _h1 = true;
            } else {
                if (_row <= 4) Row(NewTitle(k), RowValue(k));
                _h1 = true;
            }
            _h0 = true;
        }
    }

    void Components() {
        if (_row > 3) return;
        const auto ids = Data::GetIntArray(_key + "ComponentIDs" + _id);
        const auto companies = Data::GetIntArray(_key + "ComponentCompanies" + _id);
        if (ids.size() < 2 || companies.size() < 2) return;  // no processor and system recorded
        static constexpr int lines[2] = {2, 3};
        for (size_t s = 0; s < 2 && _row < 4; ++s) {
            const int line = lines[s];
            const int number = ids[s];
            const int company = companies[s];
            float rating = 0.0f;
            std::string name;
            if (company < 0) {
                const std::string key(Variables::OfficeKeys[static_cast<size_t>(line)]);
                rating = Data::GetFloat(key + "Rating" + std::to_string(number), 0.0f);
                name = Data::GetString(key + "Name" + std::to_string(number));
            } else {
                try {
                    const auto& record = Data::GetNewComponent(line, company, number);
                    rating = record.rating;
                    name = record.name;
                } catch (const std::exception&) {
                    continue;  // a rival's record that is not in the table: no row
                }
            }
            // A missing stored rating defaults to 0 and so gets no row either.
            if (!(rating >= 7.0f)) continue;
            const std::string stars = Rating::FormatNumber(CustomMath::Round(rating, 1)) + "\u2605";
            Row(Coloured(stars) + " " + Up(Variables::ComponentTitleKeys[static_cast<size_t>(line)]), name);
        }
    }

    // Compares levels here, not technology rates. A best missing from a short MaxValues list
    // counts as 0.
    void AboveMarket() {
        if (_row == 5 && _h0 && _h1) return;
        const auto maxValues = Data::GetIntArray(_key + "MaxValues");
        auto best = [&](int k) { return k < static_cast<int>(maxValues.size()) ? maxValues[static_cast<size_t>(k)] : 0; };
        const size_t n = std::min(_values.size(), _imp.size());
        for (size_t j = 0; j < n; ++j) {
            const int k = _imp[j];
            if (!Usable(k) || Used(k) || _values[static_cast<size_t>(k)] <= best(k)) continue;
            if (!_h0) {
                _result.highlights[0] = NewText(k);
            } else if (!_h1) {
                _result.highlights[1] = AccentText("technology_upgrade", k);
            } else if (_row <= 4) {
                Row(NewTitle(k), RowValue(k));
            }
            // Must come before _h0 is set below: the item that fills highlight 0 has to leave
            // highlight 1 open for the next one.
            if (_h0) _h1 = true;
            _used.push_back(k);
            _h0 = true;
            if (_row == 5 && _h1) break;
        }
    }

    // Gives open slots to characteristics that do not beat the market, so the rows carry no new
    // mark. It has nothing to do once rows 0 to 4 and both highlights are filled.
    void Remaining() {
        if (!(_row < 5 || !_h0 || !_h1)) return;
        const size_t n = std::min(_values.size(), _imp.size());
        for (size_t j = 0; j < n; ++j) {
            const int k = _imp[j];
            if (!Usable(k) || Used(k)) continue;
            if (!_h0) {
                _result.highlights[0] = CapK(k) + ": " + Coloured(Val(k));
            } else {
                if (!_h1) _result.highlights[1] = Coloured(Cap("technology_upgrade")) + "\n" + CapK(k);
                else if (_row <= 4) Row(UpK(k), RowValue(k));
                _h1 = true;
            }
            _used.push_back(k);
            _h0 = true;
            if (_row == 5 && _h1) break;
        }
    }

    void LastRow() {
        const int P = Data::GetInt(_key + "Price" + _id, 0);
        std::string title = Up("price");
        std::string text = std::to_string(P) + Coloured("$");
        if (_line == 3) {
            const int licence = Data::GetInt("OSLicenseType" + _id, 0);
            if (licence == 0) {
                title = Up("license_type");
                text = Coloured(Up("private"));
            } else if (licence == 1) {
                text = Coloured(Up("free"));
            }
        }
        _result.titles[5] = std::move(title);
        _result.texts[5] = std::move(text);
    }

    // With _row = 4 the date takes row 4; with 3, date and rate take rows 3 and 4. With 2 they
    // take rows 2 and 3, then everything moves down one and the name and company open the list.
    void FillIn(int T) {
        auto& titles = _result.titles;
        auto& texts = _result.texts;
        const auto at = [](int row) { return static_cast<size_t>(row); };
        if (_row <= 4) {
            titles[at(_row)] = Up("release_date");
            texts[at(_row)] = Coloured(TimeController::GetDateString());
        }
        if (_row <= 3) {
            titles[at(_row + 1)] = Up("technology_rate");
            texts[at(_row + 1)] = Coloured(std::to_string(T));
        }
        if (_row <= 2) {
            // Goes from the bottom up so that a row is copied before it is overwritten.
            for (int r = 4; r >= 1; --r) {
                titles[at(r)] = titles[at(r - 1)];
                texts[at(r)] = texts[at(r - 1)];
            }
            titles[0] = Data::GetString(_key + "Name" + _id);
            texts[0] = Coloured(StoredNames::CompanyName());
        }
    }

    const int _line;
    const std::string _key;
    const std::string _id;
    const std::vector<int> _values;
    const std::vector<std::string>& _keys;
    const std::vector<int>& _imp;
    Rating::PresentationHighlights _result;
    bool _h0 = false, _h1 = false;
    // Next free row; 5 means that rows 0 to 4 are full.
    int _row = 0;
    std::vector<int> _used;
};

}  // namespace

Rating::PresentationHighlights Rating::GetPresentationHighlights(int officeID, int id) {
    // The constructor indexes its tables without a check and relies on this one.
    if (officeID < 0 || officeID >= Variables::OfficesCount) return {};
    return Highlights(officeID, id).Compose();
}
