// What the chemical solvers have to tell: warnings, fatal stops and version records.
#pragma once

#include <cstddef>

#include "chemistry/block_solver.h"
#include "chemistry/output/speciation_dump.h"
#include "chemistry/water_solver.h"
#include "records/error.h"
#include "records/run_files.h"

namespace quarzel::chemistry {

/// Where the reports go. It is small and is passed by value.
struct SolverReports {
    const ChemicalSystem& system;
    RunFiles files;
    Printer& runlog;
    SpeciationDump& dump;
};

/// Writes the warnings of a block's solve, if it has any. A singular matrix and a failed
/// exchange end the run with an Error.
void report_block(SolverReports reports, const BlockLabel& block, const BlockOutcome& outcome,
                  const Speciation& speciation);

/// Dumps the water. One that is not solved ends the run with an Error that points at `where`.
void report_water(SolverReports reports, const WaterLabel& label, const SpeciatedWater& water,
                  const Location& where);

/// Each ends the run with an Error if its solve has failed, and otherwise does nothing.
void require_solved(SolverReports reports, const InitialExchanger& exchanger,
                    const Location& where);
void require_solved(SolverReports reports, const InitialSurface& surface, const Location& where);

/// Warns of each cation that the exchanger will hold on top of its capacity.
void warn_of_uncounted_cations(SolverReports reports);

/// Ends the run with an Error for a block whose matrix factorise_plainly has refused.
[[noreturn]] void report_zero_pivot(SolverReports reports, const BlockLabel& block,
                                    const Speciation& speciation, int iterations);

/// An observer that prints every iteration of a block to the run log, for KREACT(3) above 0. It is
/// empty for all blocks but the first and the seventh. `block` counts from 0; the density of the
/// liquid is in kg/m3.
IterationObserver iteration_printer(Printer& runlog, const SolverLimits& limits, std::size_t block,
                                    double gas_saturation, double density);

/// Note the program units behind speciate_water, equilibrate_exchanger and BlockSolver::solve.
void note_water_units(VersionLog& versions, const ChemicalSystem& system);
void note_exchange_unit(VersionLog& versions);
void note_block_units(VersionLog& versions, const ChemicalSystem& system,
                      const SolverLimits& limits);

}  // namespace quarzel::chemistry
