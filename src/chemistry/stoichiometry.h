// What minerals, gases and surfaces hold, counted in moles of the components.
#pragma once

#include <cstddef>
#include <span>

#include "chemistry/block.h"
#include "chemistry/chemical_system.h"

namespace quarzel::chemistry {

/// Adds the components of so many moles of one species to `totals`.
inline void add_components(std::span<double> totals, const Reaction& reaction, double moles) {
    for (const Term& term : reaction.terms) {
        totals[term.primary] += term.coefficient * moles;
    }
}

/// The same for a list of minerals, gases or surface complexes, with `factor` times their amounts.
template <typename SpeciesList>
void add_components(std::span<double> totals, const SpeciesList& species,
                    std::span<const double> amounts, double factor) {
    for (std::size_t i = 0; i < species.size(); ++i) {
        add_components(totals, species[i].reaction, factor * amounts[i]);
    }
}

/// The moles of H2O in a mole of the species, by its reaction: -1 for CO2(g) = HCO3- + H+ - H2O.
inline double water_held(const ChemicalSystem& system, const Reaction& reaction) {
    double water = 0;
    for (const Term& term : reaction.terms) {
        if (term.primary == system.special.water) water += term.coefficient;
    }
    return water;
}

/// The moles of H2O that so many moles of each gas hold.
inline double water_in_gases(const ChemicalSystem& system, std::span<const double> amounts) {
    double water = 0;
    for (std::size_t g = 0; g < system.gases.size(); ++g) {
        water += water_held(system, system.gases[g].reaction) * amounts[g];
    }
    return water;
}

/// Whether an exchange with a gas moves H2O in the books of the components.
inline bool gases_hold_water(const ChemicalSystem& system) {
    for (const Gas& gas : system.gases) {
        if (water_held(system, gas.reaction) != 0) return true;
    }
    return false;
}

/// Adds `factor` times what the surface complexes and the exchanger of a block hold.
inline void add_surface_components(std::span<double> totals, const ChemicalSystem& system,
                                   const BlockState& block, double factor) {
    add_components(totals, system.surface_complexes, block.sorbed, factor);
    for (std::size_t i = 0; i < system.exchanger.cations.size(); ++i) {
        totals[system.exchanger.cations[i].primary] += factor * block.exchanged[i];
    }
}

}  // namespace quarzel::chemistry
