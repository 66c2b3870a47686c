// What goes into the solve of one block, and how it went.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

#include "chemistry/speciation.h"

namespace quarzel::chemistry {

/// All that the result for a block depends on. Amounts are per litre of liquid unless said.
struct BlockProblem {
    double temperature = 25;       // tempc, degrees C
    double time_step = 0;          // DELTEX, s
    double porosity = 1;           // phib
    double liquid_saturation = 1;  // the rest of the pores is gas (sg2) and solid salt
    double solid_saturation = 0;   // of the salt that the flow has laid down
    double water_mass = 1;         // kg: the first guess of wkg

    std::span<const double> total;     // tt, by primary: dissolved, gaseous, sorbed and exchanged
    std::span<const double> molality;  // first guess, by aqueous species; that of water is not read

    std::span<const double> mineral;        // pre, by mineral, mol per litre of medium
    std::span<const double> reactive_area;  // arkin, by kinetic mineral, m2 per kg of water

    std::span<const double> gas_amount;            // cmg, by gas
    std::span<const double> gas_pressure;          // CG, bar
    std::span<const double> fugacity_coefficient;  // fcoeg
    bool gases_without_gas_phase = false;  // nwco2p is 1: gases react in a water-filled block too

    double surface_sites = 0;      // sitet; 0 is no sorption
    double sorbent_area = 0;       // sarea
    double surface_potential = 0;  // psis: the first guess
    double exchange_capacity = 0;  // cecx, meq per 100 g of solid; 0 is no exchange

    /// The share of the pores that the gas holds: solid salt is no room for it.
    double gas_saturation() const {
        return std::max(1 - liquid_saturation - solid_saturation, 0.0);
    }
};

/// The convergence test that an iteration failed first, and by how much.
struct Shortfall {
    enum class Test { relative_change, mass_action, mass_balance };

    Test test = Test::relative_change;
    std::string_view name;  // of the species, mineral or gas
    double error = 0;
    double tolerance = 0;
};

/// How the solve of a block went.
struct BlockOutcome {
    enum class Status {
        converged,
        not_converged,    // out of iterations, or no longer finite: see `shortfall`
        too_saline,       // the ionic strength passed its limit; the block is to be skipped
        singular,         // ends the run
        exchange_failed,  // ends the run: see `exchange_failure`
    };

    Status status = Status::not_converged;
    int iterations = 0;  // iterch
    Shortfall shortfall;
    SurfaceIterations surface_iterations;
    int surface_failures = 0;  // iterations in which the surface did not converge
    ExchangeFailure exchange_failure;
    /// The primaries that an update left at or below zero, once for each time; valid until the next
    /// solve.
    std::span<const std::size_t> negative_primaries;

    /// Whether this counts as a convergence failure (ichfail is not 0).
    bool failed() const { return status == Status::not_converged || surface_failures > 0; }
    /// Whether the speciation may be stored: all is well, or only mass action fell short.
    bool usable() const {
        if (status == Status::converged) return surface_failures == 0;
        return status == Status::not_converged && shortfall.test == Shortfall::Test::mass_action;
    }
};

}  // namespace quarzel::chemistry
