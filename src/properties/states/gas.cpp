// CO2 with some water vapour, and no liquid.
#include <cmath>

#include "properties/rock/capillary_pressure.h"
#include "properties/rock/relative_permeability.h"
#include "properties/states/evaluation.h"
#include "properties/states/parameter_sets.h"

namespace quarzel::properties {
namespace {

/// The absent liquid has the capillary pressure of this saturation.
constexpr double liquid_trace = 1e-6;

// Each set uses the same table cell and the same CO2 content of the absent liquid, both fixed in
// the constructor from the given state. As update and write are const, one set leaves nothing in
// this object for the next.
class Gas {
public:
    struct Terms {
        Co2Properties co2;
        double capillary_pressure = 0;
    };

    Gas(const Setting& setting, const WorkingState& state)
        : setting_(setting),
          cell_(setting.cell_at(state.x[variable::pressure])),
          co2_in_liquid_(state.equilibrium.co2_in_liquid) {}

    std::optional<Fault> update(Terms& terms, const SetVariables& at, Changes changes) const {
        // Other changes leave the terms alone, so these must already hold the values for this
        // set's pressure.
        if (changes.pressure) {
            terms.co2 = cell_.at(at.t(), at.pressure);
            terms.capillary_pressure =
                capillary_pressure(setting_.rock.capillary_pressure, liquid_trace, at.t());
        }
        return std::nullopt;
    }

    void write(const Terms& terms, const SetVariables& at, FluidProperties& set) const {
        const double salt = at.salt_fraction;
        // Water, salt and CO2, in that order, add up to 1. The whole phase is replaced, so members
        // not named here return to their defaults.
        set.phases[phase::aqueous] = {
            .capillary_pressure = terms.capillary_pressure,
            .mass_fraction = {1 - salt - co2_in_liquid_, salt, co2_in_liquid_}};
        set.gas_pressure = at.pressure;

        PhaseProperties& gas = set.phases[phase::gas];
        // Viscosity, density and enthalpy are those of CO2 at the full gas pressure; vapour and
        // salt enter only the mass fractions.
        gas = {.saturation = 1 - at.solid_saturation,
               .relative_permeability = 1,
               .viscosity = terms.co2.viscosity,
               .density = terms.co2.density,
               .enthalpy = terms.co2.enthalpy,
               .mass_fraction = {1 - at.co2 - salt, salt, at.co2}};
        if (setting_.options.dimensions.diffusion) {
            gas.diffusion_factor =
                at.fluid_porosity(setting_.porosity) * tortuosity(at) * gas.density;
            gas.diffusivity_scale = at.gas_diffusivity_scale();
        }
    }

private:
    double tortuosity(const SetVariables& at) const {
        const Rock& rock = setting_.rock;
        // A rock tortuosity of 0 selects the cube root of the fluid porosity: a porosity of 0.125
        // gives 0.5.
        if (rock.tortuosity == 0) return std::cbrt(at.fluid_porosity(setting_.porosity));
        setting_.usage.relative_permeability = true;
        // This relative permeability scales diffusion only; the phase itself keeps the 1 that
        // write gives it.
        return rock.tortuosity * relative_permeability(rock, 1 - at.solid_saturation).gas;
    }

    const Setting& setting_;
    Co2Cell cell_;
    double co2_in_liquid_;
};

}  // namespace

std::optional<Fault> evaluate_gas(const Setting& setting, const WorkingState& state,
                                  ElementFluid& fluid) {
    const Gas phases(setting, state);
    fluid.co2_fugacity_coefficient = state.equilibrium.co2_fugacity_coefficient;
    return evaluate_sets(phases, setting, state, fluid);
}

}  // namespace quarzel::properties
