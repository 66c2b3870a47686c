// The fatal stop that goes with the plain elimination. The program does not call it.
#pragma once

#include "chemistry/output/solver_reports.h"

namespace quarzel::chemistry {

/// Ends the run with an Error for a block whose matrix factorise_plainly has refused.
[[noreturn]] void report_zero_pivot(SolverReports reports, const BlockLabel& block,
                                    const Speciation& speciation, int iterations);

}  // namespace quarzel::chemistry
