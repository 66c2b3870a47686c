// What the chemical solvers leave in the version log.
#pragma once

#include "chemistry/chemical_system.h"
#include "chemistry/solute_options.h"
#include "records/version_log.h"

namespace quarzel::chemistry {

/// Note the program units behind speciate_water, equilibrate_exchanger and BlockSolver::solve.
void note_water_units(VersionLog& versions, const ChemicalSystem& system);
void note_exchange_unit(VersionLog& versions);
void note_block_units(VersionLog& versions, const ChemicalSystem& system,
                      const SolverLimits& limits);

}  // namespace quarzel::chemistry
