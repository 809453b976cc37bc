// Supply contracts: what the player pays for one component of one maker, as a share of its price. They
// live in the wizard while the game screen runs and are written to the save as "Contracts", one
// "office|company|id|multiplier" entry each.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/Variables.h"
#include "design/Creation.h"

namespace {

bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::string Creation::FormatContract(const ContractKey& key, float multiplier) {
    // The shortest text that reads back as the same float, always with "." so a save moved between
    // machines of different locales keeps its contracts.
    return std::to_string(std::get<0>(key)) + "|" + std::to_string(std::get<1>(key)) + "|" +
           std::to_string(std::get<2>(key)) + "|" + CustomMath::RealString(multiplier);
}

std::optional<std::pair<Creation::ContractKey, float>> Creation::ParseContract(std::string_view entry) {
    std::array<std::string_view, 4> parts;
    size_t count = 0;
    for (size_t start = 0;;) {
        const size_t bar = entry.find('|', start);
        if (count == parts.size()) return std::nullopt;  // more than four fields
        parts[count++] = entry.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (count != 4) return std::nullopt;
    int office = 0, company = 0, id = 0;
    if (!ParseInt(parts[0], office) || !ParseInt(parts[1], company) || !ParseInt(parts[2], id)) return std::nullopt;
    // Older saves wrote the multiplier in the machine's locale: "0,85" reads as "0.85".
    std::string number(parts[3]);
    std::replace(number.begin(), number.end(), ',', '.');
    float multiplier = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), multiplier);
    if (number.empty() || error != std::errc{} || end != number.data() + number.size() || !std::isfinite(multiplier))
        return std::nullopt;
    return std::pair{ContractKey{office, company, id}, multiplier};
}

Creation::ContractMap Creation::ReadContracts() {
    ContractMap contracts;
    for (const auto& entry : Data::GetStringArray("Contracts")) {
        const auto contract = ParseContract(entry);
        if (!contract) {
            CustomDebug::Log("Contracts: skipped a malformed entry \"" + entry + "\"");
            continue;
        }
        const auto [office, company, id] = contract->first;
        if (office < 0 || office >= Variables::OfficesCount) {
            CustomDebug::Log("Contracts: skipped an entry of an unknown line \"" + entry + "\"");
            continue;
        }
        // Only components still on sale keep their contract; the next save no longer writes the others.
        const auto onSale = Data::GetIntArray("Company" + std::to_string(company) +
                                              std::string(Variables::OfficeKeys[static_cast<size_t>(office)]) + "OnSale");
        if (std::find(onSale.begin(), onSale.end(), id) == onSale.end()) continue;
        contracts[contract->first] = contract->second;
    }
    return contracts;
}

void Creation::WriteContracts(const ContractMap& contracts) {
    std::vector<std::string> entries;
    entries.reserve(contracts.size());
    for (const auto& [key, multiplier] : contracts) entries.push_back(FormatContract(key, multiplier));
    Data::SetStringArray("Contracts", entries);
}

void Creation::SaveContracts() { WriteContracts(Contracts); }

float Creation::ContractMultiplier(int office, int company, int id) const {
    const auto it = Contracts.find(ContractKey{office, company, id});
    return it == Contracts.end() ? 1.0f : it->second;
}
