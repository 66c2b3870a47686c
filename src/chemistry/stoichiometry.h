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

/// Adds `factor` times what the surface complexes and the exchanger of a block hold.
inline void add_surface_components(std::span<double> totals, const ChemicalSystem& system,
                                   const BlockState& block, double factor) {
    add_components(totals, system.surface_complexes, block.sorbed, factor);
    for (std::size_t i = 0; i < system.exchanger.cations.size(); ++i) {
        totals[system.exchanger.cations[i].primary] += factor * block.exchanged[i];
    }
}

}  // namespace quarzel::chemistry
