// The solved chemistry of one block or water.
#pragma once

#include <array>
#include <vector>

#include "chemistry/chemical_system.h"

namespace quarzel::chemistry {

/// Amounts are in the moles that go with `water_mass`: those of a litre of liquid in a block, and
/// those of a kilogram of water in a water of chemical.inp.
struct Speciation {
    Speciation() = default;
    /// Sizes every table for the system and fills it with zeros; activity coefficients are 1.
    explicit Speciation(const ChemicalSystem& system);

    double temperature = 0;     // tempc, degrees C
    double water_mass = 1;      // wkg, kg
    double ph = 0;              // phc; 0 unless H+ is a primary
    double ionic_strength = 0;  // stion, mol/kg

    // By aqueous species.
    std::vector<double> molality;              // cp, cs; water holds water_molality
    std::vector<double> activity_coefficient;  // gamp, gams; water holds its activity
    // By primary.
    std::vector<double> total;        // U2: what is dissolved
    std::vector<double> given_total;  // tt: what was asked for
    // By mineral, by equilibrium mineral and by kinetic mineral.
    std::vector<double> saturation_index;  // simin, siblk: log10(Q/K)
    std::vector<double> precipitated;      // dmeq; negative when it dissolved
    std::vector<double> rate;  // rkin, mol/s per kg of water; positive when it dissolves
    // By gas.
    std::vector<double> gas_amount;            // cmg
    std::vector<double> gas_pressure;          // CG, bar
    std::vector<double> gas_saturation_index;  // sigas: log10(Q/K/fugacity)
    std::vector<double> fugacity_coefficient;  // fcoeg: the fugacity is this times the pressure

    std::vector<double> exchanged;  // xexc, by exchanged cation
    std::vector<double> sorbed;     // cads, by surface complex
    double surface_potential = 0;   // psis0, log10 units
};

/// Counts of the inner iteration that solves a surface. The mass-action model counts as one pass.
struct SurfaceIterations {
    int solves = 0;  // nadcal
    int sum = 0;     // AVGITAD, before it is averaged
    int most = 0;    // MAXITAD

    void add(const SurfaceIterations& more) {
        solves += more.solves;
        sum += more.sum;
        if (more.most > most) most = more.most;
    }
};

/// Why the exchanged amounts could not be found. It ends the run.
struct ExchangeFailure {
    enum class Cause { not_a_cation, master_coefficient, coefficient_not_positive, ambiguous };

    Cause cause = Cause::ambiguous;
    std::array<double, 3> roots{};  // of the cubic equation, if one was solved
};

}  // namespace quarzel::chemistry
