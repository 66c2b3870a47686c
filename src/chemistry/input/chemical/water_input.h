// The initial and boundary waters of chemical.inp.
#pragma once

#include <functional>
#include <vector>

#include "chemistry/chemical_system.h"
#include "chemistry/input/input_file.h"
#include "chemistry/output/speciation_dump.h"
#include "chemistry/water_solver.h"

namespace quarzel::chemistry {

struct WaterInput {
    WaterLabel label;
    double temperature = 0;               // degrees C
    std::vector<Constraint> constraints;  // by primary; the totals are per kg of water
    Location where;
};

using TakeWater = std::function<void(const WaterInput&)>;

/// Hands on each water as soon as it is read: the initial waters, then the boundary waters, which
/// are speciated only with `speciate_boundary_waters` (IBWINIT 1).
void read_waters(Reader& in, const ChemicalSystem& system, bool speciate_boundary_waters,
                 InputLogs logs, const TakeWater& take);

}  // namespace quarzel::chemistry
