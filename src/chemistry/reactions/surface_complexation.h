// The amounts of the surface complexes, without and with the potential of a diffuse layer.
#pragma once

#include <cstddef>
#include <optional>

#include "chemistry/newton/dense_system.h"
#include "chemistry/reactions/aqueous_phase.h"
#include "chemistry/solute_options.h"

namespace quarzel::chemistry {

/// The primary XOH, if the system has it.
std::optional<std::size_t> free_site_of(const ChemicalSystem& system);

/// Sets `solution.sorbed` by mass action at a given potential term, in log10 units (CD_CP0; with a
/// potential of 0, ADMODEL0).
void sorb_at_potential(const ChemicalSystem& system, double potential, Solution& solution);

/// Enters the sorbed amounts in the mass balances, with their derivatives at a fixed potential
/// (DCD_DCP).
void add_sorbed(const ChemicalSystem& system, const Solution& solution, DenseSystem& equations);

/// The surface of one block in the diffuse-layer model.
struct DiffuseLayer {
    double sites = 0;         // sitet
    double sorbent_area = 0;  // sarea
    double potential = 0;     // psis, log10 units: the iterate

    /// Iterates on the free sites and the potential, and leaves them and the sorbed amounts in the
    /// solution (ADSORPTION). Returns the number of passes, or nothing if it did not converge.
    std::optional<int> equilibrate(const ChemicalSystem& system, const SolverLimits& limits,
                                   std::size_t free_site, Solution& solution);
};

}  // namespace quarzel::chemistry
