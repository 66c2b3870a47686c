// The initial and boundary waters of chemical.inp.
#pragma once

#include <vector>

#include "chemistry/chemical_system.h"
#include "chemistry/input/input_file.h"
#include "chemistry/speciation_dump.h"
#include "chemistry/water_solver.h"

namespace quarzel::chemistry {

struct WaterInput {
    WaterLabel label;
    double temperature = 0;               // degrees C
    std::vector<Constraint> constraints;  // by primary; the totals are per kg of water
    Location where;
};

/// The initial waters, then the boundary waters.
std::vector<WaterInput> read_waters(Reader& in, const ChemicalSystem& system, InputLogs logs);

}  // namespace quarzel::chemistry
