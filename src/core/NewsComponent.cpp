/*
 * Hands out a record's levels, an empty array becoming nullopt, and its text form.
 */
#include "core/NewsComponent.h"

std::optional<std::vector<int>> NewsComponent::Values() const {
    if (valuesArr.value.empty()) return std::nullopt;
    return valuesArr.value;
}

std::string NewsComponent::ToString() const { return ToJsonText(*this); }
