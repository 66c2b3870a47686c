// From the waters and zones of chemical.inp to the chemistry of each block at the start of a run.
#pragma once

#include <span>

#include "chemistry/input/chemical/zone_input.h"
#include "chemistry/input/chemistry_input.h"
#include "chemistry/input/solute/solute_input.h"
#include "chemistry/input/waters.h"
#include "chemistry/output/solver_reports.h"

namespace quarzel::chemistry {

/// `porosity` and `flow` are by block.
InitialChemistry fill_blocks(const SoluteInput& solute, const Waters& waters, const Zones& zones,
                             std::span<const double> porosity, std::span<const ElementFlow> flow,
                             SolverReports reports);

}  // namespace quarzel::chemistry
