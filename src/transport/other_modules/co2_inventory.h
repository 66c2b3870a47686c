// An account of the CO2 in each element. The program does not call it.
#pragma once

#include <span>

#include "records/printer.h"
#include "transport/grid/grid_state.h"

namespace quarzel::transport {

struct PhaseContent {
    double saturation = 0;
    double density = 0;       // kg/m3
    double co2_fraction = 0;  // the second mass fraction, which is CO2 in a module without salt
};

/// The CO2 of an element in kg per m3 of medium (CO2_INVENTORY).
double co2_inventory(double porosity, std::span<const PhaseContent> phases);

/// The inventory of every element but the first, with its first gas's pressure and the CO2 that
/// its minerals released in the step (WRITE_CO2_INVENTORY). `steps_run` is KC.
void print_co2_inventory(Printer& run_log, int steps_run, std::span<const double> inventory,
                         const GridState& state);

}  // namespace quarzel::transport
