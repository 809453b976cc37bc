#include "market/MarketRules.h"

MarketRules& MarketRules::Get() {
    static MarketRules rules;
    return rules;
}

HookToken MarketRules::SubscribeBenchmarkProduct(BenchmarkProduct add) { return Get()._benchmark->Set(0, std::move(add)); }

void MarketRules::AddBenchmarkProduct(int officeID, int company, int productNumber, const NewsComponent& record) {
    // A copy: the benchmarks may go while they add.
    if (auto add = Get()._benchmark->Get(0)) add(officeID, company, productNumber, record);
}
