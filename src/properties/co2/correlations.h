// CO2 without the table: as a dilute gas, and dissolved in brine. Temperatures are in degrees C
// and pressures in Pa.
#pragma once

namespace quarzel::properties {

struct Co2Properties {
    double density = 0;    // kg/m3
    double viscosity = 0;  // Pa s
    double enthalpy = 0;   // J/kg
};

/// For the states that the table does not cover. It is no good for dense CO2.
Co2Properties co2_outside_table(double t, double p);

/// VISGAS, in Pa s.
double co2_gas_viscosity(double t, double p);

/// MOVO: the molar mass of dissolved CO2 over its partial molar volume, in kg/m3.
double dissolved_co2_density(double t);

/// HENP: the partial pressure over pure water with this mass fraction of CO2, by Henry's law.
double henry_pressure(double t, double co2_fraction);

/// SOLUT: the heat of solution of CO2 at one temperature.
class HeatOfSolution {
public:
    explicit HeatOfSolution(double t);

    /// J/kg, from the NaCl molality.
    double at(double molality) const { return in_water_ + per_molality_ * molality; }

private:
    double in_water_;
    double per_molality_;
};

}  // namespace quarzel::properties
