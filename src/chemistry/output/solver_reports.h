// What the chemical solvers have to tell: warnings and fatal stops.
#pragma once

#include "chemistry/block_problem.h"
#include "chemistry/output/speciation_dump.h"
#include "chemistry/water_solver.h"
#include "records/error.h"
#include "records/run_files.h"

namespace quarzel::chemistry {

/// Where the reports go. It is small and is passed by value.
struct SolverReports {
    const ChemicalSystem& system;
    RunFiles files;
    Printer& run_log;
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

}  // namespace quarzel::chemistry
