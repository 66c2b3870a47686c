// Solutions of NaCl in water. Temperatures are in degrees C and pressures in Pa.
#pragma once

#include <array>
#include <optional>

#include "model/options.h"
#include "properties/fault.h"
#include "properties/water/water.h"

namespace quarzel::properties {

struct BrineProperties {
    double density;    // kg/m3
    double viscosity;  // Pa s
    double enthalpy;   // J/kg
};

/// What a brine owes to its salt, at any pressure.
struct SaltEffects {
    double molality = 0;           // mol/kg; 0 when the properties ignore the salt
    double vapour_pressure = 0;    // SATB
    double saturated_density = 0;  // at that pressure, kg/m3
    double compressibility = 0;    // 1/Pa
    double viscosity_ratio = 1;    // to pure water
    double enthalpy = 0;  // J/kg: above pure water's (BRINEN), or else at the vapour pressure
};

/// What a brine owes to the pure water at its pressure.
struct CompressedWater {
    double pressure = 0;
    double density = 0;    // DWLIQ, kg/m3
    double viscosity = 0;  // Pa s
    double enthalpy = 0;   // J/kg
};

/// COBRI and VISB: brine at one temperature. The effects of salt and of pressure are found apart
/// and then combined, so that a change of the one does not cost the work of the other.
class Brine {
public:
    /// Keeps a reference to the options.
    static Result<Brine> at(double t, const FluidOptions& options);

    Result<SaltEffects> salt_effects(double salt_fraction) const;
    CompressedWater water_at(double p) const;
    BrineProperties combine(const SaltEffects& salt, const CompressedWater& water) const;

private:
    Brine(double t, double water_vapour_pressure, const LiquidWater& liquid,
          const FluidOptions& options);

    double equivalent_temperature(double molality) const;
    double saturated_density(double molality) const;
    double enthalpy_term(double salt_fraction, double molality) const;
    double reference_pressure(double p) const;

    const FluidOptions* options_;
    double t_;
    double log_kelvin_;
    LiquidWater liquid_;
    WaterViscosity viscosity_;
    double water_vapour_pressure_;
    double saturated_enthalpy_;  // of pure water, J/kg
    double saturated_volume_;    // of pure water, cm3/g
    double salt_volume_;         // apparent, at infinite dilution, cm3/mol
    double salt_volume_slope_;   // against the root of the molality
    std::array<double, 3> enthalpy_deviation_;
};

/// TCRIT: the critical temperature of a brine; nothing when the iteration does not converge.
std::optional<double> critical_temperature(double salt_fraction);

}  // namespace quarzel::properties
