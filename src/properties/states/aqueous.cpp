// Brine with dissolved CO2, and no gas.
#include <algorithm>
#include <cmath>

#include "properties/constants.h"
#include "properties/rock/capillary_pressure.h"
#include "properties/rock/relative_permeability.h"
#include "properties/states/evaluation.h"
#include "properties/states/liquid.h"

namespace quarzel::properties {
namespace {

/// Up to this mass fraction, dissolved CO2 has no partial pressure.
constexpr double co2_trace = 1e-6;

/// Each NaCl counts as two ions.
double co2_mole_fraction(double co2_fraction, double salt_fraction) {
    const double co2 = co2_fraction / molar_mass::co2;
    const double water = (1 - co2_fraction) * (1 - salt_fraction) / molar_mass::water;
    const double ions = 2 * (1 - co2_fraction) * salt_fraction / molar_mass::salt;
    return co2 / (water + ions + co2);
}

/// Below about 25 degrees C, the solubility jumps up where the CO2 condenses, so no search can find
/// a pressure for the mass fractions in between. Theirs is that of the saturation line.
struct SolubilityJump {
    static constexpr double offset = 1e-6;  // of the pressure, to be clear of the line

    SaturationSegment line;
    double water_in_gas;

    static std::optional<SolubilityJump> around(DissolvedCo2 liquid, const Setting& setting) {
        const auto line = setting.table.saturation_segment(setting.thermal.t);
        if (!line) return std::nullopt;
        const double p = line->at(setting.thermal.t).pressure;
        const Partition below = setting.partition_at((1 - offset) * p, liquid.salt_fraction);
        const Partition above = setting.partition_at((1 + offset) * p, liquid.salt_fraction);
        if (below.co2_in_liquid <= liquid.co2_fraction &&
            liquid.co2_fraction <= above.co2_in_liquid) {
            return SolubilityJump{*line, below.water_in_gas};
        }
        return std::nullopt;
    }

    EquilibriumGas gas_at(double t) const {
        return {(1 - offset) * line.at(t).pressure, water_in_gas};
    }
};

/// The gas that the liquid would be in equilibrium with, which heat and diffusion need to know.
/// The first set that asks is the base: it fixes the cell of the table, and the start of the
/// search, for the perturbed ones.
class AbsentGas {
public:
    struct Properties {
        EquilibriumGas equilibrium;
        Co2Properties co2;
    };

    AbsentGas(const Setting& setting, const WorkingState& state)
        : setting_(setting),
          is_iterate_(state.is_iterate),
          start_pressure_(state.previous_gas_pressure) {
        const double salt = salt_fraction(state.phases, state.x, setting.thermal);
        const double co2 = state.x[variable::co2];
        at_one_bar_ = setting.partition_at(pascals_per_bar, salt);
        if (co2 < at_one_bar_.co2_in_liquid) {
            henry_coefficient_ =
                pascals_per_bar / co2_mole_fraction(at_one_bar_.co2_in_liquid, salt);
        } else if (start_pressure_ == 0) {
            setting.usage.henry_estimate = true;
            start_pressure_ = henry_pressure(setting.thermal.t, co2);
        }
    }

    Result<Properties> at(const SetVariables& set, const SaltEffects& salt) {
        const Result<EquilibriumGas> found = equilibrium_at(set);
        if (!found) return found.fault();
        if (!cell_) {
            cell_ = setting_.cell_at(found->co2_pressure);
            start_pressure_ = found->co2_pressure;
        }
        Properties gas{*found, cell_->at(set.t(), found->co2_pressure)};
        if (setting_.options.fluid.evaporation_into_absent_gas && gas.co2.density != 0) {
            setting_.usage.steam = true;
            gas.equilibrium.water_fraction = evaporated_water(salt, set.t(), gas.co2.density);
        }
        return gas;
    }

    double fugacity_coefficient() const { return at_one_bar_.co2_fugacity_coefficient; }

private:
    Result<EquilibriumGas> equilibrium_at(const SetVariables& at) {
        if (henry_coefficient_) {
            return EquilibriumGas{*henry_coefficient_ * co2_mole_fraction(at.co2, at.salt_fraction),
                                  at_one_bar_.water_in_gas};
        }
        if (jump_) return jump_->gas_at(at.t());
        setting_.usage.partial_pressure = true;
        const Partitioning& partitioning = at.thermal->partitioning;
        const DissolvedCo2 liquid{at.salt_fraction, at.co2};
        const auto search_from = [&](double start) {
            return equilibrium_gas(partitioning, liquid, start, setting_.table, cell_);
        };
        const auto found = search_from(std::max(start_pressure_, pascals_per_bar));
        if (found || cell_) return found;
        jump_ = SolubilityJump::around(liquid, setting_);
        if (jump_) return jump_->gas_at(at.t());
        if (shorter_step_may_cure(found.fault().search)) return found;
        return search_from(safe_start_pressure(partitioning, liquid, at.pressure, setting_.table));
    }

    /// It cures a search that overshoots from afar. It does not cure one that starts where the
    /// brine boils, above about 100 degrees C, or that swings to and fro across the saturation
    /// line.
    bool shorter_step_may_cure(const Fault::Search& failed) const {
        return is_iterate_ && failed.last_pressure < pascals_per_bar;
    }

    const Setting& setting_;
    bool is_iterate_;
    double start_pressure_;
    Partition at_one_bar_;
    std::optional<double> henry_coefficient_;  // Pa; only below the solubility at 1 bar
    std::optional<SolubilityJump> jump_;
    std::optional<Co2Cell> cell_;
};

class Aqueous {
public:
    struct Terms {
        BrineTerms liquid;
        EquilibriumGas gas;
        double co2_enthalpy = 0;  // dissolved
    };

    Aqueous(const Setting& setting, const WorkingState& state)
        : setting_(setting),
          // At full saturation, no law depends on the temperature.
          capillary_pressure_(
              capillary_pressure(setting.rock.capillary_pressure, 1, setting.thermal.t)) {
        const Dimensions& dimensions = setting.options.dimensions;
        if (state.x[variable::co2] > co2_trace &&
            (dimensions.diffusion || dimensions.with_heat())) {
            absent_gas_.emplace(setting, state);
        }
    }

    std::optional<Fault> update(Terms& terms, const SetVariables& at, Changes changes) {
        if (auto fault = terms.liquid.update(at, changes)) return fault;
        if (!changes.salinity && !changes.co2) return std::nullopt;

        double pure_enthalpy = 0;
        if (absent_gas_) {
            const auto gas = absent_gas_->at(at, terms.liquid.salt);
            if (!gas) return gas.fault();
            terms.gas = gas->equilibrium;
            pure_enthalpy = gas->co2.enthalpy;
        }
        if (setting_.options.dimensions.with_heat()) {
            if (!enthalpy_) enthalpy_.emplace(setting_, terms.gas.co2_pressure);
            terms.co2_enthalpy = enthalpy_->of(pure_enthalpy, terms.liquid.salt, at);
        }
        return std::nullopt;
    }

    void write(const Terms& terms, const SetVariables& at, FluidProperties& set) const {
        set.phases[phase::gas] = {
            .mass_fraction = {terms.gas.water_fraction, 0, 1 - terms.gas.water_fraction}};
        set.gas_pressure = terms.gas.co2_pressure;

        PhaseProperties& liquid = set.phases[phase::aqueous];
        liquid = aqueous_phase(terms.liquid.brine, {at.co2, terms.co2_enthalpy}, at,
                               setting_.options.fluid);
        liquid.saturation = 1 - at.solid_saturation;
        liquid.relative_permeability = 1;
        liquid.capillary_pressure = capillary_pressure_;
        if (setting_.options.dimensions.diffusion) {
            liquid.diffusion_factor =
                at.fluid_porosity(setting_.porosity) * tortuosity(at) * liquid.density;
        }
    }

    const std::optional<AbsentGas>& absent_gas() const { return absent_gas_; }

private:
    double tortuosity(const SetVariables& at) const {
        const Rock& rock = setting_.rock;
        if (rock.tortuosity == 0) return std::cbrt(at.fluid_porosity(setting_.porosity));
        setting_.usage.relative_permeability = true;
        return rock.tortuosity * relative_permeability(rock, at.solid_saturation).liquid;
    }

    const Setting& setting_;
    double capillary_pressure_;
    std::optional<AbsentGas> absent_gas_;
    std::optional<DissolvedEnthalpy> enthalpy_;
};

}  // namespace

std::optional<Fault> evaluate_aqueous(const Setting& setting, const WorkingState& state,
                                      ElementFluid& fluid) {
    Aqueous phases(setting, state);
    fluid.co2_fugacity_coefficient = phases.absent_gas()
                                         ? phases.absent_gas()->fugacity_coefficient()
                                         : state.equilibrium.co2_fugacity_coefficient;
    return evaluate_sets(phases, setting, state, fluid);
}

}  // namespace quarzel::properties
