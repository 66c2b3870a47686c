/*
 * Turns the salt and CO2 variables of one element into the form that its phase state needs, and
 * works out the gas and aqueous saturations. The salt is settled first, because the brine's
 * density and vapour pressure follow from its dissolved part, and the conversion needs both. The
 * CO2 variable then decides between liquid, gas and both, and excess salt becomes a solid. The
 * variables are rewritten in place, so they may have changed even when the input is rejected.
 */
#include "properties/states/initial_conditions.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "properties/constants.h"
#include "properties/salt/halite.h"

namespace quarzel::properties {
namespace {

using enum Inconsistency::Kind;

/// A saturation of exactly 0 or 1 would leave its phase state in doubt.
void move_off_the_bounds(double& value) {
    // The literals fit an offset of 10: a saturation of 0 becomes 1e-11, and one of 1 becomes 1 -
    // 1e-11.
    if (value == saturation_offset) value = 10.00000000001;
    if (value == saturation_offset + 1) value = 10.99999999999;
}

// The rejection travels inside a successful result, so testing for a fault alone misses it. Both
// saturations stay 0.
InitialState rejected(Inconsistency::Kind kind, double value) {
    return {.inconsistency = Inconsistency{kind, value}};
}

/// Shares out the pore space of one element among its phases.
class Conversion {
public:
    Conversion(const Setting& setting, PrimaryVariables& x, double salt_fraction,
               double brine_density, double vapour_pressure)
        : setting_(setting),
          x_(x),
          brine_density_(brine_density),
          vapour_pressure_(vapour_pressure),
          partition_(setting.partition_at(x[variable::pressure], salt_fraction)),
          excess_salt_(!holds_solid(x) && x[variable::salt] > setting.thermal.halite_solubility) {}

    Result<InitialState> run() {
        const double co2 = x_[variable::co2];
        // Without a partition, only a liquid with neither CO2 nor excess salt can go on; the test
        // for co2 <= 0 below then settles it before any comparison with NaN.
        if (std::isnan(partition_.co2_in_liquid) && (co2 > 0 || excess_salt_)) {
            return check_range(x_).value_or(Fault{Fault::Kind::co2_beyond_table});
        }
        // Mass fractions lie far below half the offset, and saturations carry the whole of it:
        // 10.3 is a gas saturation of 0.3, but 0.3 is a mass fraction.
        if (co2 >= saturation_offset / 2) return with_gas_saturation(co2 - saturation_offset);
        if (solid_saturation(x_) > 1) return rejected(saturations_exceed_one, solid_saturation(x_));
        if (co2 <= 0 || co2 <= partition_.co2_in_liquid) return aqueous(co2);
        if (co2 >= 1 - partition_.water_in_gas) return gas();
        return split_into_two_phases(co2);
    }

private:
    InitialState with_gas_saturation(double gas) {
        const double sum = solid_saturation(x_) + gas;
        if (sum > 1) return rejected(saturations_exceed_one, sum);
        if (auto boiling = below_vapour_pressure()) return *boiling;
        if (!excess_salt_) return {gas, 1 - gas - solid_saturation(x_)};
        // The given gas saturation is kept, and solid and liquid share the rest. With gas at 0.2
        // and a ratio of 0.25, the solid gets 0.8 * 0.25 / 1.25 = 0.16 and the liquid 0.64.
        const double ratio = solid_to_liquid(partition_.co2_in_liquid);
        return with_new_solid(gas, (1 - gas) * ratio / (1 + ratio));
    }

    InitialState aqueous(double co2) {
        if (auto boiling = below_vapour_pressure()) return *boiling;
        if (!excess_salt_) return {0, 1 - solid_saturation(x_)};
        const double ratio = solid_to_liquid(co2);
        return with_new_solid(0, ratio / (1 + ratio));
    }

    InitialState gas() const {
        const double salt = x_[variable::salt];
        // With no liquid to dissolve it, salt beyond a trace is accepted only as a solid
        // saturation.
        if (!holds_solid(x_) && salt > salt_trace) return rejected(salt_in_gas, salt);
        return {1 - solid_saturation(x_), 0};
    }

    InitialState split_into_two_phases(double total_co2) {
        if (auto boiling = below_vapour_pressure()) return *boiling;
        const double p = x_[variable::pressure];
        const double gas_density = setting_.cell_at(p).at(setting_.thermal.t, p).density;
        // The lever rule gives the masses, and each weight carries the other phase's density to
        // turn them into volumes. With 0.5 CO2 in total, 0.05 in the liquid and 0.95 in the gas,
        // the masses are equal; densities of 1000 and 250 then give a gas share of 0.8.
        const double gas_weight =
            (total_co2 - partition_.co2_in_liquid) * density_with(partition_.co2_in_liquid);
        const double liquid_weight = (1 - partition_.water_in_gas - total_co2) * gas_density;
        const double gas_share = gas_weight / (gas_weight + liquid_weight);  // of the fluid

        InitialState state;
        if (excess_salt_) {
            // Here the solid is measured against the fluid's volume, so dividing by 1 +
            // solid_share makes gas, liquid and solid add up to 1.
            const double solid_share = (1 - gas_share) * solid_to_liquid(partition_.co2_in_liquid);
            state = with_new_solid(gas_share / (1 + solid_share), solid_share / (1 + solid_share));
        } else {
            const double fluid = 1 - solid_saturation(x_);
            state = {fluid * gas_share, fluid * (1 - gas_share), true};
        }
        x_[variable::co2] = state.gas_saturation + saturation_offset;
        return state;
    }

    /// A liquid below its vapour pressure would boil, and a gas beside it holds at least that
    /// pressure of vapour; a pressure given in bar is the usual cause.
    std::optional<InitialState> below_vapour_pressure() const {
        const double p = x_[variable::pressure];
        if (p <= 0 || p >= vapour_pressure_) return std::nullopt;
        return InitialState{.inconsistency =
                                Inconsistency{liquid_below_vapour_pressure, p, vapour_pressure_}};
    }

    // Overwrites the salt mass fraction that solid_to_liquid reads, so the ratio must be found
    // before this call.
    InitialState with_new_solid(double gas, double solid) {
        x_[variable::salt] = solid + saturation_offset;
        return {gas, 1 - gas - solid, true};
    }

    /// The volume of the excess salt over that of a liquid with this much CO2.
    double solid_to_liquid(double co2_fraction) const {
        // Per kg of brine without its CO2, the solid weighs excess / (1 - salt): with 0.5 salt and
        // a solubility of 0.3 that is 0.4 kg, and (0.3 + 0.4) / 1.4 is 0.5 again. The densities
        // turn this into volumes. Salt is below 1 here, as larger fractions were rejected.
        const double salt = x_[variable::salt];
        const double excess = salt - setting_.thermal.halite_solubility;
        return (1 - partition_.co2_in_liquid) * excess * density_with(co2_fraction) /
               ((1 - salt) * halite_density(setting_.thermal.t, x_[variable::pressure]));
    }

    double density_with(double co2_fraction) const {
        return liquid_density(brine_density_, co2_fraction, setting_.thermal,
                              setting_.options.fluid);
    }

    const Setting& setting_;
    PrimaryVariables& x_;
    double brine_density_;
    double vapour_pressure_;  // of the brine, Pa
    Partition partition_;
    bool excess_salt_;
};

}  // namespace

Result<InitialState> convert_initial_conditions(const Setting& setting, PrimaryVariables& x) {
    double& salt = x[variable::salt];
    move_off_the_bounds(salt);
    move_off_the_bounds(x[variable::co2]);
    // A negative value is a molality: -2 means 2 mol/kg, a mass fraction of about 0.105. Left
    // negative, it would win the minimum below.
    if (salt < 0) salt = salt_fraction_of_molality(-salt);
    if (salt >= 1 && !holds_solid(x)) return rejected(no_water, salt);

    const Result<Brine>& brine = setting.thermal.brine;
    if (!brine) return brine.fault();
    // A solid saturation with its offset exceeds the solubility too, so the brine beside a solid
    // counts as saturated.
    const double dissolved_salt = std::min(salt, setting.thermal.halite_solubility);
    const Result<SaltEffects> effects = brine->salt_effects(dissolved_salt);
    if (!effects) return effects.fault();

    const double density = brine->combine(*effects, brine->water_at(x[variable::pressure])).density;
    return Conversion(setting, x, dissolved_salt, density, effects->vapour_pressure).run();
}

}  // namespace quarzel::properties
