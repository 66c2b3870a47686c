// The waters of chemical.inp, speciated.
#pragma once

#include <map>
#include <vector>

#include "chemistry/input/chemical/water_input.h"
#include "chemistry/input/solute/solute_input.h"
#include "chemistry/output/solver_reports.h"

namespace quarzel::chemistry {

struct Waters {
    std::map<int, Speciation> initial;          // by type
    std::vector<std::vector<double>> boundary;  // the totals of each, in the order of the input
    std::vector<double> last_gas_pressures;     // of the water that was speciated last
    std::vector<int> iterations;                // of each that was speciated

    /// Speciates and dumps a water; one that cannot be solved ends the run.
    void add(const WaterInput& input, const SoluteInput& solute, SolverReports reports);
};

}  // namespace quarzel::chemistry
