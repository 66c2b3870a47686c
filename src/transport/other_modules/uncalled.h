// Operations of the coupling that no fluid module of this program selects.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "records/printer.h"
#include "transport/grid.h"

namespace quarzel::transport {

/// By element: whether it has a connection shorter than DISTMIN, in m (SKIP_BLOCK).
std::vector<bool> closely_spaced_blocks(const Mesh& mesh, double min_distance);

/// `part` over `whole`, but no more than 1; it is 1 too for a whole next to nothing (RVOLUME).
double volume_ratio(double part, double whole);

/// Takes the reaction sources of one element's gases from its flow residuals (QLOSS_RGASES). The
/// first equation is that of water, and those of the gases follow in their order. `water_source` is
/// 0 unless IRXSRC is 2; sources are in kg per m3 of medium and second.
void subtract_gas_sources(std::span<double> residuals, std::span<const double> gas_sources,
                          double water_source, double step_length);

struct PhaseContent {
    double saturation = 0;
    double density = 0;       // kg/m3
    double co2_fraction = 0;  // the second mass fraction, which is CO2 in a module without salt
};

/// The CO2 of an element in kg per m3 of medium (CO2_INVENTORY).
double co2_inventory(double porosity, std::span<const PhaseContent> phases);

/// The inventory of every element but the first, with its first gas's pressure and its reaction
/// source in the step (WRITE_CO2_INVENTORY). `steps_run` is KC.
void print_co2_inventory(Printer& run_log, int steps_run, double step_length,
                         std::span<const double> inventory, const GridState& state);

}  // namespace quarzel::transport
