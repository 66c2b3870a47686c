// The mutual solubilities of CO2 and water, between a gas rich in CO2 and a brine. Temperatures are
// in degrees C and pressures in Pa.
#pragma once

#include <optional>

#include "properties/co2/table.h"
#include "properties/fault.h"

namespace quarzel::properties {

/// A gas and a brine in equilibrium.
struct Partition {
    double co2_in_liquid = 0;             // XL, mass fraction
    double water_in_gas = 0;              // YG, mass fraction
    double co2_fugacity_coefficient = 1;  // FUGC
};

/// Molalities, mol per kg of water.
struct Ions {
    double chloride = 0;
    double monovalent_cations = 0;
    double divalent_cations = 0;
    double sulfate = 0;

    double total() const { return chloride + monovalent_cations + divalent_cations + sulfate; }
};

/// CALC_GAM: how salt drives CO2 out of solution, at one temperature and pressure.
struct SaltingOut {
    double lambda = 0;
    double zeta = 0;

    /// Of the dissolved CO2.
    double activity_coefficient(const Ions& ions) const;
};

/// YH2O: the gas at one temperature and pressure, ready to meet a brine of any salinity.
struct GasEquilibrium {
    double water_ratio = 0;         // mole fraction of water in the gas over that in the liquid
    double salt_free_molality = 0;  // of CO2 in pure water
    SaltingOut salting_out;
    double co2_fugacity_coefficient = 1;

    Partition with_brine(double salt_fraction) const;
};

/// PVTCX: the partitioning at one temperature.
class Partitioning {
public:
    explicit Partitioning(double t);

    /// `co2_density` is that of pure CO2 at the pressure, in kg/m3. A density that CO2 cannot have,
    /// as far outside the table, gives NaN.
    GasEquilibrium gas_at(double p, double co2_density) const;

    Partition at(double p, double salt_fraction, const Co2Cell& cell) const {
        return gas_at(p, cell.at(t_, p).density).with_brine(salt_fraction);
    }

    double temperature() const { return t_; }

private:
    struct Fugacity {
        double water;
        double co2;
    };
    Fugacity fugacity_coefficients(double bar, double molar_volume) const;

    double t_;
    double inverse_rt_;        // mol/(bar cm3)
    double co2_attraction_;    // over R T^1.5 b
    double cross_attraction_;  // of water and CO2, likewise
    double log_k_water_;       // natural logarithms of the equilibrium constants at 1 bar
    double log_k_gaseous_co2_;
    double log_k_liquid_co2_;
    SaltingOut salting_out_;
    SaltingOut salting_out_per_bar_;
};

/// The gas that would be in equilibrium with a brine that holds less CO2 than it could.
struct EquilibriumGas {
    double co2_pressure = 0;
    double water_fraction = 1;
};

struct DissolvedCo2 {
    double salt_fraction;  // of the brine without the CO2
    double co2_fraction;
};

/// NSIN: finds the pressure at which the brine is saturated with its CO2, by a secant iteration.
/// Without a `fixed_cell`, each pressure is looked up in the table.
Result<EquilibriumGas> equilibrium_gas(const Partitioning& partitioning, DissolvedCo2 liquid,
                                       double start_pressure, const Co2Table& table,
                                       const std::optional<Co2Cell>& fixed_cell);

/// A start from which that iteration does not go astray, found by bisection. The brine must be
/// saturated at 1 bar, and not at `highest_pressure`.
double safe_start_pressure(const Partitioning& partitioning, DissolvedCo2 liquid,
                           double highest_pressure, const Co2Table& table);

}  // namespace quarzel::properties
