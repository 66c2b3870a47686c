// What the plot and time-series files are written from.
#pragma once

#include <span>

#include "chemistry/block.h"
#include "chemistry/chemical_system.h"
#include "chemistry/solute_options.h"
#include "model/flow_field.h"
#include "model/fluid.h"
#include "model/mesh.h"

namespace quarzel::transport {

/// What holds for the whole run. The system and the options must outlive the writers.
struct OutputSetting {
    const chemistry::ChemicalSystem& system;
    const chemistry::OutputOptions& options;
    FluidModule module;
    int digits = 0;  // KREACT(7)
};

/// One block at the time of the output. Values that an empty list does not give print as 0.
struct BlockView {
    const Element& element;
    const ElementFlow& flow;
    const chemistry::BlockState& state;
    double porosity = 0;       // to show: PHI, or PHI_CHEM when the change is only monitored
    double permeability = 0;   // to show, likewise: of direction 2, m2
    double flow_porosity = 0;  // PHI
    std::span<const double> saturation_indices;     // siblk, by mineral
    std::span<const double> kinetic_rates;          // rateblk, by kinetic mineral, mol/(kg s)
    std::span<const double> reactive_areas;         // arkinb, by kinetic mineral, m2/kg of water
    std::span<const double> fugacity_coefficients;  // fcoeb, by gas
    std::span<const double> swollen_molar_volumes;  // by mineral; empty unless minerals swell
};

}  // namespace quarzel::transport
