// The chemistry of one grid block. A litre of medium is a dm3 of rock with its pores.
#pragma once

#include <optional>
#include <vector>

#include "records/error.h"

namespace quarzel::chemistry {

/// How permeability follows porosity.
struct PermeabilityLaw {
    int number = 0;  // as in the manual; an unknown one leaves the permeability alone
    double a1 = 0, a2 = 0;
    Location where;  // of its record
};

/// Linear sorption of one component.
struct LinearSorption {
    double kd = 0;                      // xkd, L/kg
    double density_or_retardation = 1;  // rkd: of the solid in kg/L; the factor when Kd is 0
    bool decays = true;                 // IZKD is not negative
};

/// The reactive surface of a kinetic mineral.
struct ReactiveSurface {
    double grain_radius = 0;   // arblk0, m: gives the surface while the mineral is absent
    double specific_area = 0;  // arblk, m2 per m3 of mineral
};

/// How far the clays of a block have swollen. The restart file does not keep it.
struct Swelling {
    double fraction = 0;                   // of the swollen volume
    std::optional<double> ionic_strength;  // at the last update, mol/kg
};

/// What the zones of a block fix for the whole run.
struct BlockSetting {
    std::vector<double> injected_water;  // ub of zone IZBW, by primary; all 0 without one
    std::vector<ReactiveSurface> reactive_surfaces;  // by kinetic mineral
    std::vector<LinearSorption> sorption;            // by sorbing component
    PermeabilityLaw permeability_law;
    int boundary_zone = 0;     // IZBW
    double surface_sites = 0;  // siteb
    double sorbent_area = 0;   // sareab
};

/// What a step changes, and what the chemical restart file keeps.
struct BlockState {
    std::vector<double> molality;         // conc, by aqueous species; water holds water_molality
    std::vector<double> total;            // ut, by primary, mol per litre of liquid
    std::vector<double> molal_total;      // utaq, by primary, mol/kg of water
    std::vector<double> residue;          // resol, by primary, mol per litre of medium
    std::vector<double> mineral;          // pre, mol per litre of medium
    std::vector<double> initial_mineral;  // pre0, mol per litre of medium
    std::vector<double> gas_pressure;     // pgas, bar
    std::vector<double> gas_amount;       // cgas, mol per litre of medium
    std::vector<double> sorbed;           // adsb, by surface complex, mol per litre of liquid
    std::vector<double> exchanged;        // exca, by exchanged cation, mol per litre of liquid
    double inert_fraction = 0;            // pre0(nmin+1), of the medium's volume
    double exchange_capacity = 0;         // CEC, meq per 100 g of solid
    double surface_potential = 0;         // psisb, log10 units
    double ph = 0;                        // pH
    double ionic_strength = 0;            // stionb, mol/kg
    double trapped_co2 = 0;               // co2trap, kg per m3 of medium
    Swelling swelling;
};

}  // namespace quarzel::chemistry
