#pragma once
// The desktop's list of products on sale as the random events read it: slot i names product
// "SellingId" + i of the line "SellingOffice" + i. A slot naming no product line is skipped.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "core/Data.h"
#include "core/StoreKeys.h"

namespace events_sales {

struct Sale {
    int office = 0;
    int id = 0;
    // The product's key of `field`: "CpuPrice3".
    std::string Key(std::string_view field) const { return store_keys::Product(office, field, id); }
};

inline int Count() { return std::max(Data::GetInt("Sellings", 0), 0); }

inline std::optional<Sale> At(int slot) {
    const std::string n = std::to_string(slot);
    const int office = Data::GetInt("SellingOffice" + n, 0);
    if (office < 0 || office > 3) return std::nullopt;
    return Sale{office, Data::GetInt("SellingId" + n, 0)};
}

// Runs `f` on every product on sale.
template <typename F>
void ForEach(F&& f) {
    const int count = Count();
    for (int i = 0; i < count; ++i)
        if (auto sale = At(i)) f(*sale);
}

}  // namespace events_sales
