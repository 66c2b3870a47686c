// What the two states with a liquid share.
#pragma once

#include <optional>

#include "properties/states/parameter_sets.h"

namespace quarzel::properties {

/// The brine of one set.
struct BrineTerms {
    SaltEffects salt;
    CompressedWater water;
    BrineProperties brine{};

    std::optional<Fault> update(const SetVariables& at, Changes changes) {
        if (!changes.pressure && !changes.salinity) return std::nullopt;
        const Result<Brine>& isotherm = at.thermal->brine;
        if (!isotherm) return isotherm.fault();
        if (changes.pressure) water = isotherm->water_at(at.pressure);
        if (changes.salinity) {
            const Result<SaltEffects> effects = isotherm->salt_effects(at.salt_fraction);
            if (!effects) return effects.fault();
            salt = *effects;
        }
        brine = isotherm->combine(salt, water);
        return std::nullopt;
    }
};

/// CO2 dissolved in the brine of one set.
struct Solute {
    double mass_fraction = 0;
    double enthalpy = 0;  // HCO2, J/kg
};

/// The aqueous phase, but for what its saturation decides.
inline PhaseProperties aqueous_phase(const BrineProperties& brine, Solute co2,
                                     const SetVariables& at, const FluidOptions& options) {
    const double of_brine = 1 - co2.mass_fraction;
    return {.viscosity = brine.viscosity,
            .density = liquid_density(brine.density, co2.mass_fraction, *at.thermal, options),
            .enthalpy = of_brine * brine.enthalpy + co2.mass_fraction * co2.enthalpy,
            .mass_fraction = {of_brine * (1 - at.salt_fraction), of_brine * at.salt_fraction,
                              co2.mass_fraction}};
}

/// The enthalpy of dissolved CO2. The heat of solution starts from the gas, so where pure CO2 would
/// be liquid, its heat of evaporation is added. The base set decides that for all sets.
class DissolvedEnthalpy {
public:
    DissolvedEnthalpy(const Setting& setting, double base_co2_pressure) {
        const auto line = setting.table.saturation_segment(setting.thermal.t);
        if (!line) return;
        setting.usage.saturation_line = true;
        if (base_co2_pressure < line->at(setting.thermal.t).pressure) return;
        setting.usage.saturated_co2 = true;
        condensed_above_ = line;
    }

    double of(double pure_enthalpy, const SaltEffects& salt, const SetVariables& at) const {
        const double enthalpy = pure_enthalpy + at.thermal->heat_of_solution.at(salt.molality);
        if (!condensed_above_) return enthalpy;
        const SaturationSegment::Point saturated = condensed_above_->at(at.t());
        return enthalpy + (saturated.gas.enthalpy - saturated.liquid.enthalpy);
    }

private:
    std::optional<SaturationSegment> condensed_above_;
};

/// The evaporation model: the gas holds vapour as dense as that over the brine.
inline double evaporated_water(const SaltEffects& salt, double t, double gas_density) {
    return steam(t, salt.vapour_pressure).density / gas_density;
}

}  // namespace quarzel::properties
