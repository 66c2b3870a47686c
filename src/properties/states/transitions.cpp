/*
 * Finds the phases of an element from its updated variables and rewrites those variables whose
 * meaning changes on the way. The CO2 variable is a mass fraction in a single phase, and 10 plus
 * the gas saturation where brine and gas coexist; the salt variable likewise turns into 10 plus
 * the solid saturation. The fluid phases settle first, because the limit on dissolved salt depends
 * on them. Converged variables need no such history and are classified by their values alone.
 */
#include "properties/states/transitions.h"

#include <algorithm>

#include "properties/salt/halite.h"

namespace quarzel::properties {
namespace {

using Kind = Transition::Kind;

/// How far inside its new state a switched variable lands.
constexpr double margin = 1e-6;
// The least saturation of a phase that has just appeared, with the offset.
constexpr double new_phase = 10.000001;
// A solid saturation of 1e-11 rather than 1e-6, since a gas gives up salt as soon as it carries
// more than 2e-8.
constexpr double new_solid_in_gas = 10.00000000001;

class PhaseSwitch {
public:
    PhaseSwitch(const Setting& setting, WorkingState& state, const ElementFluid& previous,
                std::vector<Transition>& transitions)
        : setting_(setting),
          state_(state),
          pressure_(state.x[variable::pressure]),
          salt_(state.x[variable::salt]),
          co2_(state.x[variable::co2]),
          previous_(previous),
          transitions_(transitions) {}

    /// This ends: new gas cannot vanish at once, and a gas whose liquid has vanished stays a gas.
    void run() {
        for (bool settled = false; !settled;) settled = test_fluid_phases();
        if (state_.phases == PhaseState::gas) {
            test_salt_in_gas();
        } else {
            test_salt_in_brine();
        }
    }

private:
    // These return whether the element has found its fluid phases.

    bool test_fluid_phases() {
        if (state_.phases == PhaseState::aqueous) return test_aqueous();
        return state_.phases == PhaseState::gas ? test_gas() : test_two_phase();
    }

    bool test_aqueous() {
        co2_ = std::max(co2_, 0.0);
        // Apart from this test, the partitioning only gives the chemistry a fugacity coefficient.
        if (!setting_.options.reactive.with_chemistry() && is_far_from_saturation()) return true;
        state_.equilibrium = setting_.partition_at(pressure_, current_salt_fraction());
        const double most = state_.equilibrium.co2_in_liquid;
        // Written as a negation so that a NaN on either side leaves the element aqueous instead of
        // adding a gas phase.
        if (!(co2_ > most)) return true;
        transitions_.push_back({Kind::gas_evolves, co2_, most, pressure_});
        co2_ = new_phase;
        state_.phases = PhaseState::two_phase;
        return false;
    }

    bool test_two_phase() {
        const double gas_saturation = co2_ - saturation_offset;
        if (gas_saturation <= 0) {
            transitions_.push_back({Kind::gas_disappears, gas_saturation});
            // The variable held a saturation until now and must become a mass fraction again, so
            // it takes the value of the last evaluated liquid. The loop then tests this fraction
            // at the raised pressure: 1e7 Pa becomes 1.00001e7 Pa.
            co2_ = previous_co2_in(phase::aqueous);
            pressure_ *= 1.000001;  // so that the liquid is just short of saturation
            state_.phases = PhaseState::aqueous;
            return false;
        }
        // The fluids share only what the solid leaves: with a solid saturation of 0.2, the liquid
        // is gone once the gas saturation reaches 0.8.
        if (gas_saturation >= 1 - solid_saturation(state_.x)) {
            transitions_.push_back({Kind::liquid_disappears, gas_saturation});
            dry_out();
        }
        return true;
    }

    bool test_gas() {
        co2_ = std::clamp(co2_, 0.0, 1.0);
        state_.equilibrium = setting_.partition_at(pressure_, current_salt_fraction());
        const double dew_point = 1 - state_.equilibrium.water_in_gas;
        // A CO2 fraction below the dew point means more water than the gas can hold. If the gas
        // takes up 0.002 of water, the limit is 0.998, and a fraction of 0.99 brings out liquid.
        if (!(co2_ < dew_point)) return true;
        transitions_.push_back({Kind::liquid_evolves, co2_, dew_point});
        // Nearly all the pore space stays gas. Without solid this gives 10.999999, a liquid
        // saturation of 1e-6, which the next pass through test_two_phase accepts.
        co2_ = saturation_offset + 1 - solid_saturation(state_.x) - margin;
        state_.phases = PhaseState::two_phase;
        return false;
    }

    // Spares the partition calculation where the CO2 is sure to dissolve. With solid salt present,
    // the salt fraction equals the solubility, so the second condition holds as well.
    bool is_far_from_saturation() const {
        return setting_.sure_solubility.dissolves(co2_, setting_.thermal.t, pressure_) &&
               current_salt_fraction() <= solubility();
    }

    void dry_out() {
        const double co2_in_gas = previous_co2_in(phase::gas);
        co2_ = co2_in_gas >= 1 ? 1 - margin : std::max(co2_in_gas, 0.0);
        // Must come before the phase state changes, because the salt fraction recorded there is
        // read for an element that still has brine.
        if (solid_saturation(state_.x) <= 0) deposit_salt_of_liquid();
        state_.phases = PhaseState::gas;
        // The loop ends after this without a call to test_gas, so the equilibrium is put together
        // here from the previous evaluation and the new gas composition.
        state_.equilibrium = {previous_co2_in(phase::aqueous), 1 - co2_,
                              previous_.co2_fugacity_coefficient};
    }

    /// Salt too little to show in the residuals is dropped.
    void deposit_salt_of_liquid() {
        const PhaseProperties& liquid = previous_.base.phases[phase::aqueous];
        const double per_pore_volume =
            liquid.saturation * liquid.density * liquid.mass_fraction[component::salt];
        const NewtonOptions& newton = setting_.options.newton;
        if (setting_.porosity * per_pore_volume <
            newton.relative_tolerance * newton.absolute_scale) {
            salt_ = 0;
            return;
        }
        transitions_.push_back({Kind::salt_precipitates, current_salt_fraction(), solubility()});
        // Mass per pore volume over density gives a saturation. A liquid saturation of 0.01, a
        // density of 1200 and a salt fraction of 0.25 leave 3 kg/m3; with a halite density of 2000
        // the variable becomes 10.0015.
        salt_ = saturation_offset + per_pore_volume / halite_density(setting_.thermal.t, pressure_);
    }

    void test_salt_in_brine() {
        if (!holds_solid(state_.x) && salt_ > solubility()) {
            transitions_.push_back({Kind::salt_precipitates, salt_, solubility()});
            salt_ = new_phase;
        } else if (solid_saturation(state_.x) < 0) {
            transitions_.push_back({Kind::solid_disappears, solubility(), solubility()});
            // Stays below the solubility so that the salt does not count as precipitating again at
            // the next test.
            salt_ = solubility() - margin;
        }
    }

    void test_salt_in_gas() {
        if (!holds_solid(state_.x) && salt_ > salt_trace) {
            transitions_.push_back({Kind::salt_precipitates, salt_, solubility()});
            salt_ = new_solid_in_gas;
        } else if (solid_saturation(state_.x) < 0) {
            transitions_.push_back({Kind::solid_disappears, 0, solubility()});
            salt_ = 0;
        }
    }

    double solubility() const { return setting_.thermal.halite_solubility; }
    double current_salt_fraction() const {
        return salt_fraction(state_.phases, state_.x, setting_.thermal);
    }
    double previous_co2_in(std::size_t phase) const {
        return previous_.base.phases[phase].mass_fraction[component::co2];
    }

    const Setting& setting_;
    WorkingState& state_;
    // These three refer into state_.x, so an assignment shows at once in holds_solid,
    // solid_saturation and salt_fraction, which read the state.
    double& pressure_;
    double& salt_;
    double& co2_;
    const ElementFluid& previous_;
    std::vector<Transition>& transitions_;
};

}  // namespace

std::optional<Fault> limit_salt_increase(PrimaryVariables& x, const FluidProperties& previous,
                                         std::vector<Transition>& transitions) {
    double& salt = x[variable::salt];
    // From 11 upwards the solid would fill the whole pore space. This is tested first, so such a
    // value fails even where there was no solid before.
    if (salt >= saturation_offset + 1) return Fault{Fault::Kind::excessive_solid};
    if (salt >= 1 && previous.phases[phase::solid].saturation <= 0) {
        transitions.push_back({Kind::salt_overshoots, salt});
        salt = new_phase;
    }
    return std::nullopt;
}

WorkingState switch_phases(const Setting& setting, const PrimaryVariables& x,
                           const ElementFluid& previous, std::vector<Transition>& transitions) {
    // The new variables are still expressed in the terms of the previous phase state, so the
    // search starts from its saturations and not from the values in x.
    const auto& phases = previous.base.phases;
    WorkingState state{
        .phases = phase_state_of(phases[phase::gas].saturation, phases[phase::aqueous].saturation),
        .x = x,
        .previous_gas_pressure = previous.base.gas_pressure};
    state.x[variable::salt] = std::max(x[variable::salt], 0.0);
    PhaseSwitch(setting, state, previous, transitions).run();
    return state;
}

WorkingState converged_state(const Setting& setting, const PrimaryVariables& x) {
    // Mass fractions do not exceed 1 and two-phase values lie near 10 or above, so 5 separates
    // them.
    if (x[variable::co2] > saturation_offset / 2) return {PhaseState::two_phase, x};
    const auto as_single = [&](PhaseState phases) {
        const double salt = salt_fraction(phases, x, setting.thermal);
        return WorkingState{phases, x, setting.partition_at(x[variable::pressure], salt)};
    };
    const WorkingState aqueous = as_single(PhaseState::aqueous);
    const bool is_gas = x[variable::co2] > aqueous.equilibrium.co2_in_liquid;
    // The partition is computed anew for a gas, because beside solid salt its salt fraction is 0
    // and not the solubility.
    return is_gas ? as_single(PhaseState::gas) : aqueous;
}

}  // namespace quarzel::properties
