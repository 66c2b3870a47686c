// Brine and gas in equilibrium.
#include <cmath>

#include "properties/polynomial.h"
#include "properties/rock/capillary_pressure.h"
#include "properties/rock/relative_permeability.h"
#include "properties/states/evaluation.h"
#include "properties/states/liquid.h"

namespace quarzel::properties {
namespace {

// Supplies evaluate_sets with the terms of brine and gas together. Each block in update is guarded
// by the variables that enter it; a missing guard would leave a perturbed set with the base's
// value and make that derivative zero.
class TwoPhase {
public:
    struct Terms {
        BrineTerms liquid;
        Co2Properties co2;
        GasEquilibrium gas;
        Partition partition;
        double co2_enthalpy = 0;  // dissolved
        RelativePermeability relative_permeability;
        double capillary_pressure = 0;
    };

    // The table cell and the enthalpy helper are set up once, at the base pressure. The perturbed
    // sets use the same ones, so a small step in pressure does not change the cell between the two
    // ends of a difference.
    TwoPhase(const Setting& setting, double pressure)
        : setting_(setting), cell_(setting.cell_at(pressure)), enthalpy_(setting, pressure) {
        setting.usage.relative_permeability = true;
        if (setting.options.fluid.evaporation_model) setting.usage.steam = true;
    }

    std::optional<Fault> update(Terms& terms, const SetVariables& at, Changes changes) {
        if (!at.thermal->brine) {
            // Too cold for water is too cold for the brine, whose vapour pressure comes first here.
            return Fault{Fault::Kind::brine_vapour_pressure, at.t(), at.salt_fraction};
        }
        // Comes first because the evaporation model and the enthalpy of dissolved CO2 below read
        // terms.liquid.salt.
        if (auto fault = terms.liquid.update(at, changes)) return fault;
        if (changes.pressure) {
            // The density found here enters the gas side of the partition on the next line, so the
            // two stay in this order.
            terms.co2 = cell_.at(at.t(), at.pressure);
            terms.gas = at.thermal->partitioning.gas_at(at.pressure, terms.co2.density);
        }
        // A change of solid alone needs nothing from this block: while solid is present, the salt
        // fraction stays at the solubility, whatever the amount of solid.
        if (changes.pressure || changes.salinity) {
            terms.partition = terms.gas.with_brine(at.salt_fraction);
            if (setting_.options.fluid.evaporation_model) {
                terms.partition.water_in_gas =
                    evaporated_water(terms.liquid.salt, at.t(), terms.co2.density);
            }
            terms.co2_enthalpy = enthalpy_.of(terms.co2.enthalpy, terms.liquid.salt, at);
        }
        // A CO2 variable of 10.3 and a solid saturation of 0.2 give a gas share of 0.3 / 0.8 =
        // 0.375, and the capillary pressure is taken at a liquid share of 0.625.
        if (changes.co2 || changes.solid) {
            // The rock's curves see the pore space that the solid leaves.
            const double gas_share = gas_saturation(at) / (1 - at.solid_saturation);
            terms.relative_permeability = relative_permeability(setting_.rock, gas_share);
            terms.capillary_pressure =
                capillary_pressure(setting_.rock.capillary_pressure, 1 - gas_share, at.t());
        }
        fugacity_coefficient_ = terms.partition.co2_fugacity_coefficient;
        return std::nullopt;
    }

    void write(const Terms& terms, const SetVariables& at, FluidProperties& set) const {
        const double water_in_gas = terms.partition.water_in_gas;
        // The gas carries no salt here, and its CO2 is what the water leaves, so the fractions add
        // up to 1.
        set.phases[phase::gas] = {.saturation = gas_saturation(at),
                                  .relative_permeability = terms.relative_permeability.gas,
                                  .viscosity = terms.co2.viscosity,
                                  .density = terms.co2.density,
                                  .enthalpy = terms.co2.enthalpy,
                                  .mass_fraction = {water_in_gas, 0, 1 - water_in_gas}};
        set.gas_pressure = at.pressure;

        PhaseProperties& liquid = set.phases[phase::aqueous];
        // Assigns the whole phase, so the saturation, relative permeability and capillary pressure
        // have to be set after it.
        liquid =
            aqueous_phase(terms.liquid.brine, {terms.partition.co2_in_liquid, terms.co2_enthalpy},
                          at, setting_.options.fluid);
        liquid.saturation = 1 - gas_saturation(at) - at.solid_saturation;
        liquid.relative_permeability = terms.relative_permeability.liquid;
        liquid.capillary_pressure = terms.capillary_pressure;
        // Comes last because the diffusion factors read the saturations and densities just
        // written.
        if (setting_.options.dimensions.diffusion) {
            add_diffusion(at, set.phases[phase::gas], liquid);
        }
    }

    /// Of the set evaluated last.
    double fugacity_coefficient() const { return fugacity_coefficient_; }

private:
    static double gas_saturation(const SetVariables& at) { return at.co2 - saturation_offset; }

    void add_diffusion(const SetVariables& at, PhaseProperties& gas,
                       PhaseProperties& liquid) const {
        const Rock& rock = setting_.rock;
        const double porosity = at.fluid_porosity(setting_.porosity);
        double gas_tortuosity = 0;
        double liquid_tortuosity = 0;
        // A tortuosity of zero selects a formula in porosity and saturation, the cube root of
        // porosity times the 10/3 power of saturation. A porosity of 0.1 and a gas saturation of
        // 0.5 give about 0.046 for either fluid.
        if (rock.tortuosity == 0) {
            gas_tortuosity = std::cbrt(porosity * gas.saturation) * cube(gas.saturation);
            liquid_tortuosity =
                std::cbrt(porosity * (1 - gas.saturation)) * cube(1 - gas.saturation);
        } else {
            // The curves are entered with a gas saturation, so the solid is counted with the gas
            // to reach the liquid's value: 0.3 of gas and 0.2 of solid are entered as 0.5.
            const double not_liquid = gas.saturation + at.solid_saturation;
            gas_tortuosity = rock.tortuosity * relative_permeability(rock, gas.saturation).gas;
            liquid_tortuosity = rock.tortuosity * relative_permeability(rock, not_liquid).liquid;
        }
        gas.diffusion_factor = porosity * gas_tortuosity * gas.density;
        gas.diffusivity_scale = at.gas_diffusivity_scale();
        liquid.diffusion_factor = porosity * liquid_tortuosity * liquid.density;
    }

    const Setting& setting_;
    Co2Cell cell_;
    DissolvedEnthalpy enthalpy_;
    double fugacity_coefficient_ = 1;
};

}  // namespace

std::optional<Fault> evaluate_two_phase(const Setting& setting, const WorkingState& state,
                                        ElementFluid& fluid) {
    TwoPhase phases(setting, state.x[variable::pressure]);
    auto fault = evaluate_sets(phases, setting, state, fluid);
    // Read after all sets are done, so it belongs to the last one that got through update; it is
    // still 1 if the base itself failed.
    fluid.co2_fugacity_coefficient = phases.fugacity_coefficient();
    return fault;
}

}  // namespace quarzel::properties
