// Chemical systems, waters and blocks for the tests of the solvers, without any input file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "chemistry/block_solver.h"
#include "chemistry/water_solver.h"

namespace quarzel::chemistry::test {

using Names = std::vector<std::string>;
using Amounts = std::map<std::string, double>;

inline constexpr SolverLimits usual_limits{.max_iterations = 300,
                                           .tolerance = 1e-8,
                                           .max_surface_iterations = 100,
                                           .surface_tolerance = 1e-9,
                                           .max_ionic_strength = 6,
                                           .min_saturation = 1e-5};

/// Water and the named primaries, every known complex of them, and the named minerals, gases and
/// surface complexes. The minerals are at equilibrium, and log K is that of 25 degrees C
/// throughout.
ChemicalSystem system_of(const Names& primaries, const Names& phases = {});

/// Makes the last mineral that is still at equilibrium a kinetic one.
void make_kinetic(ChemicalSystem& system, const Kinetics& kinetics);

/// The first cation is the master.
void add_exchanger(ChemicalSystem& system, Exchanger::Convention convention,
                   const std::vector<std::pair<std::string, double>>& coefficients);

std::size_t index_of(const ChemicalSystem& system, const std::string& species);

/// Totals in mol/kg, but "H+" gives the activity.
std::vector<Constraint> constraints_of(const ChemicalSystem& system, const Amounts& composition);
Speciation water_of(const ChemicalSystem& system, const Amounts& composition);

double activity(const ChemicalSystem& system, const Speciation& state, std::size_t species);
/// log10(Q/K), worked out afresh from the molalities.
double log_q_over_k(const ChemicalSystem& system, const Speciation& state,
                    const Reaction& reaction);

/// A block filled with a water; it owns the tables that its problem points to.
struct TestBlock {
    TestBlock(const ChemicalSystem& system, const Speciation& water);
    BlockProblem problem() const;

    BlockProblem setting{.time_step = 100, .porosity = 0.25};
    std::vector<double> total, molality, mineral, reactive_area;
    std::vector<double> gas_amount, gas_pressure, fugacity_coefficient;
};

}  // namespace quarzel::chemistry::test
