// The zones of chemical.inp, and its end.
#pragma once

#include <map>
#include <vector>

#include "chemistry/block.h"
#include "chemistry/chemical_system.h"
#include "chemistry/input/input_file.h"

namespace quarzel::chemistry {

struct MineralZone {
    std::vector<double> volume_fractions;   // by mineral, of the solid
    std::vector<ReactiveSurface> surfaces;  // by kinetic mineral
    // The record with which the fractions that the blocks hold come to add up to more than 1.
    Location overfilled_at;
};

/// The fractions that the blocks hold: a mineral that is both kinetic and at equilibrium is held by
/// its kinetic entry alone.
std::vector<double> held_fractions(std::vector<double> fractions, const ChemicalSystem& system);
/// Beyond rounding, the minerals would leave the rest of the solid a negative share, and a porosity
/// above 1 once they dissolve.
inline bool overfills_the_solid(double sum_of_fractions) {
    constexpr double rounding = 1e-9;
    return sum_of_fractions > 1 + rounding;
}

struct SurfaceZone {
    double specific_surface = 0;  // x
    double sites = 0;             // S
    Location where;
};

struct ExchangeZone {
    double capacity = 0;  // CEC, meq per 100 g of solid
    Location where;
};

/// Each kind by zone number.
struct Zones {
    std::map<int, MineralZone> minerals;
    std::map<int, std::vector<double>> gas_pressures;  // by gas, bar
    std::map<int, PermeabilityLaw> permeability;
    std::map<int, SurfaceZone> surfaces;
    std::map<int, std::vector<LinearSorption>> sorption;  // by sorbing component
    std::map<int, ExchangeZone> exchange;
    std::size_t co2_records = 0;  // nwco2p: how often a gas zone gives CO2 a pressure
};

/// A gas that a zone does not name keeps the pressure of the zone before it; in the first zone,
/// that of `gas_pressures`.
Zones read_zones(Reader& in, const ChemicalSystem& system, std::vector<double> gas_pressures,
                 InputLogs logs);

/// Reads the two records that end the file.
void read_closing(Reader& in, InputLogs logs);

}  // namespace quarzel::chemistry
