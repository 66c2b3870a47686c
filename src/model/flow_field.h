// What the flow and the reactive transport hand to each other.
#pragma once

#include <vector>

#include "model/fluid.h"

namespace quarzel {

/// The fluid in an element at the end of a step.
struct ElementFlow {
    double pressure = 0;           // P, Pa
    double temperature = 0;        // T, degrees C
    double liquid_saturation = 0;  // SL
    double liquid_density = 0;     // kg/m3; 0 without liquid
    ByComponent<double> gas_mass_fraction{};
    double liquid_co2_fraction = 0;       // of the liquid's mass, dissolved
    double co2_fugacity_coefficient = 1;  // FUGCO2
    double active_fracture_factor = 1;    // AFMFAC
    double solid_saturation = 0;          // SS, of precipitated salt
};

/// The kg of a m3 of liquid that the chemistry counts as water: all but the CO2 that the liquid has
/// dissolved, which the chemistry holds as carbon. The salt counts as water, as in the first
/// waters, whose totals a litre holds as many times as it weighs kg of brine.
inline double brine_density(const ElementFlow& fluid) {
    return fluid.liquid_density * (1 - fluid.liquid_co2_fraction);
}

/// The flows through a connection, positive from its second element into its first.
struct ConnectionFlow {
    double heat = 0;                   // FLOH, W
    ByPhase<double> mass{};            // FLO, kg/s
    ByPhase<double> darcy_flux{};      // DARCY, m/s
    ByPhase<double> pore_velocity{};   // VEL, m/s
    double advection_area_factor = 0;  // AFACC2, of the liquid
    double diffusion_area_factor = 0;  // AFACC, of the liquid
};

/// What a sink or source did in the step.
struct SourceFlow {
    double rate = 0;                     // GRATE_STEP, kg/s or W; negative for production
    double enthalpy = 0;                 // GENTH, J/kg
    double bottomhole_pressure = 0;      // PWB, Pa
    ByPhase<double> flowing_fraction{};  // FF: each phase's share of the produced fluid
    double liquid_production = 0;        // kg/s of the element's own liquid taken out, not negative
};

/// The result of a converged flow step, in the order of the mesh and of the sources.
struct FlowField {
    std::vector<ElementFlow> elements;
    std::vector<ConnectionFlow> connections;
    std::vector<SourceFlow> sources;
};

/// What the minerals of an element release to the fluid over a step, in kg per m3 of medium. It is
/// an amount, not a rate, so that the flow takes it up whole over a step of any length.
struct ReactionSource {
    double co2 = 0;    // qco2r times the step's length
    double water = 0;  // qh2or times the step's length

    friend ReactionSource operator+(ReactionSource a, ReactionSource b) {
        return {.co2 = a.co2 + b.co2, .water = a.water + b.water};
    }
    friend ReactionSource operator-(ReactionSource a, ReactionSource b) {
        return {.co2 = a.co2 - b.co2, .water = a.water - b.water};
    }
};

/// Which reaction sources enter the flow equations (IRXSRC).
enum class ReactionFeedback { none, co2, co2_and_water };

}  // namespace quarzel
