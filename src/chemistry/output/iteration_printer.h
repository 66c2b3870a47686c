// The trace of the iterations of a block in runlog.out.
#pragma once

#include <cstddef>

#include "chemistry/block_solver.h"
#include "records/printer.h"

namespace quarzel::chemistry {

/// An observer that prints every iteration of a block to the run log, for KREACT(3) above 0. It is
/// empty for all blocks but the first and the seventh. `block` counts from 0; the density of the
/// liquid is in kg/m3.
IterationObserver iteration_printer(Printer& run_log, const SolverLimits& limits, std::size_t block,
                                    double gas_saturation, double density);

}  // namespace quarzel::chemistry
