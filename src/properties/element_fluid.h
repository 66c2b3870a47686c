// The secondary parameters (PAR): all that the flow equations need to know of an element's fluid.
#pragma once

#include <array>

#include "model/fluid.h"

namespace quarzel::properties {

struct PhaseProperties {
    double saturation = 0;
    double relative_permeability = 0;
    double viscosity = 1;           // Pa s
    double density = 0;             // kg/m3
    double enthalpy = 0;            // J/kg
    double capillary_pressure = 0;  // Pa, not positive
    double diffusion_factor = 0;    // fluid porosity x tortuosity x density, kg/m3
    double diffusivity_scale = 1;   // for pressure and temperature
    ByComponent<double> mass_fraction{};
};

/// The fluid at one set of primary variables.
struct FluidProperties {
    ByPhase<PhaseProperties> phases;
    double pressure = 0;                // the first primary variable of this set, Pa
    double temperature = 0;             // degrees C
    double gas_pressure = 0;            // Pa; the partial pressure of CO2 where there is no gas
    double permeability_reduction = 1;  // by precipitated salt
};

/// The fluid of an element at its working state, and with each primary variable perturbed in turn.
struct ElementFluid {
    FluidProperties base;
    std::array<FluidProperties, variable::count> perturbed;  // the last is unused without heat
    PrimaryVariables perturbation{};                         // XINC
    double co2_fugacity_coefficient = 1;                     // FUGCO2; kept up for the chemistry
};

}  // namespace quarzel::properties
