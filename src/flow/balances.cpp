/*
 * Adds up what the active elements hold into one balance for each rock. The amounts per m3 come
 * from the functions of the accumulation terms, and are scaled by the element's volume before they
 * are added at the index of its rock. The fluids are those of the working state, without
 * perturbations.
 */
#include "flow/balances.h"

#include <cstddef>

#include "flow/accumulation.h"
#include "flow/variant.h"

namespace quarzel::flow {
namespace {

constexpr double boundary_specific_heat = 10000;  // J/(kg K)

Balance balance_of(const Variant& variant, const Conditions& now, std::size_t element) {
    const FluidProperties& fluid = now.fluids[element].base;
    const double volume = now.model.mesh.elements[element].volume;
    const double porosity = holding_porosity(variant, now, element, fluid);
    const Stock per_volume = element_stock(variant, now.model.rock_of(element), porosity, fluid);

    Balance balance;
    for (std::size_t p = 0; p < phase::count; ++p) {
        // An element of 1000 m3 with porosity 0.2 and saturation 0.5 holds 100 m3 of the phase; at
        // 800 kg/m3 that is 80000 kg.
        balance.volume[p] = volume * porosity * fluid.phases[p].saturation;
        balance.mass[p] = balance.volume[p] * fluid.phases[p].density;
        for (std::size_t l = 0; l < equation::count; ++l) {
            balance.held.phases[p][l] = volume * per_volume.phases[p][l];
        }
    }
    balance.held.rock_heat = volume * per_volume.rock_heat;
    return balance;
}

}  // namespace

Balance& Balance::operator+=(const Balance& other) {
    for (std::size_t p = 0; p < phase::count; ++p) {
        volume[p] += other.volume[p];
        mass[p] += other.mass[p];
    }
    held += other.held;
    return *this;
}

std::vector<Balance> balances_by_rock(const Conditions& now) {
    const Variant variant = select_variant(now.model);
    std::vector<Balance> balances(now.model.rocks.size());
    for (std::size_t n = 0; n < now.model.mesh.active_count; ++n) {
        // A specific heat of exactly 10000 is left out too. The entry stays in place with zeros,
        // so indices still match the rocks.
        if (now.model.rock_of(n).specific_heat >= boundary_specific_heat) continue;
        balances[now.model.mesh.elements[n].rock] += balance_of(variant, now, n);
    }
    return balances;
}

}  // namespace quarzel::flow
