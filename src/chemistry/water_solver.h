// The speciation of a water of chemical.inp from its constraints (NRINIT), and the exchanger and
// the surface that are in equilibrium with it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "chemistry/chemical_system.h"
#include "chemistry/solute_options.h"
#include "chemistry/speciation.h"

namespace quarzel::chemistry {

/// What fixes one primary species of a water.
struct Constraint {
    /// icon 1, 2 with a mineral, 2 with a gas, 3, 4, and any other, which leaves the water
    /// singular.
    enum class Kind { total, mineral, gas, activity, charge_balance, none };

    Kind kind = Kind::total;
    double guess = 0;       // mol/kg; not read for water, and 1e-10 for XOH unless positive
    double value = 0;       // tt: the total in moles (water_molality for water), or the activity
    std::size_t phase = 0;  // the mineral or the gas
    double target = 0;      // its saturation index, or log10 of its pressure in bar
};

struct SpeciatedWater {
    enum class Status { converged, not_converged, singular };

    Status status = Status::not_converged;
    int iterations = 0;  // iterch
    Speciation speciation;
    /// STRMAX, where the last iteration met an ionic strength above it and kept the activity
    /// coefficients of the one before.
    std::optional<double> ionic_strength_limit_exceeded;
};

/// There is one constraint for each primary; the temperature is in degrees C.
SpeciatedWater speciate_water(const ChemicalSystem& system, const SolverLimits& limits,
                              double temperature, const std::vector<Constraint>& constraints);

struct InitialExchanger {
    std::vector<double> exchanged;  // by cation, mol per litre of liquid
    std::optional<ExchangeFailure> failure;
};

/// The capacity is in meq per 100 g of solid.
InitialExchanger equilibrate_exchanger(const ChemicalSystem& system, const Speciation& water,
                                       double capacity, double porosity, double liquid_saturation);

struct InitialSurface {
    bool converged = true;
    SurfaceIterations iterations;
    double free_sites = 0;       // the molality of XOH
    std::vector<double> sorbed;  // by surface complex
    double potential = 0;        // log10 units
};

/// The system must have the primary XOH, and `sites` must not be 0.
InitialSurface equilibrate_surface(const ChemicalSystem& system, const SolverLimits& limits,
                                   const Speciation& water, double sites, double sorbent_area);

}  // namespace quarzel::chemistry
