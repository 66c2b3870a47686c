/*
 * Solves a water for the molalities of its primaries by Newton iteration, with one equation row
 * for each primary, and then finds the exchanger or surface that is in equilibrium with a solved
 * water. In an iteration the aqueous phase is speciated, the phases are evaluated, the rows of
 * derivatives are turned into constraints, and the solved step is applied. The exchanger and
 * surface functions work on a copy, so what they sorb is not taken from the water passed in.
 */
#include "chemistry/water_solver.h"

#include <cmath>
#include <numeric>

#include "chemistry/newton/dense_system.h"
#include "chemistry/newton/newton_step.h"
#include "chemistry/reactions/aqueous_phase.h"
#include "chemistry/reactions/cation_exchange.h"
#include "chemistry/reactions/kinetic_minerals.h"
#include "chemistry/reactions/phase_equations.h"
#include "chemistry/reactions/surface_complexation.h"

namespace quarzel::chemistry {
namespace {

using Kind = Constraint::Kind;
using Status = SpeciatedWater::Status;

void start_from_guesses(const ChemicalSystem& system, const std::vector<Constraint>& constraints,
                        Solution& water) {
    constexpr double default_site_guess = 1e-10;
    for (std::size_t p = 0; p < system.primary_count; ++p) {
        water.molality[p] = constraints[p].guess;
        // For a constraint other than a total this is a placeholder, such as an activity of 1e-7;
        // speciate_water replaces given_total once the water has converged.
        water.total[p] = water.given_total[p] = constraints[p].value;
    }
    // Comes after the loop so that it overrides the guess for water.
    water.molality[system.special.water] = water_molality;
    if (const auto site = free_site_of(system); site && water.molality[*site] <= 0) {
        water.molality[*site] = default_site_guess;
    }
}

/// The saturation indices of the minerals and the pressures of the gases.
void set_phases(const ChemicalSystem& system, Solution& water) {
    for (std::size_t m = 0; m < system.minerals.size(); ++m) {
        const MassAction& law = water.equilibria.minerals[m];
        const auto& kinetics = system.minerals[m].kinetics;
        water.saturation_index[m] =
            kinetics ? log_ten(capped_saturation_ratio(*kinetics, law.ratio(water.activities)))
                     : law.log_ratio(water.activities);
    }
    for (std::size_t g = 0; g < system.gases.size(); ++g) {
        water.gas_pressure[g] = water.equilibria.gases[g].ratio(water.activities);
    }
}

/// The derivatives leave the complexes out.
void set_charge_balance(const ChemicalSystem& system, const Solution& water, std::size_t row,
                        DenseSystem& equations) {
    for (std::size_t i = 0; i < system.species.size(); ++i) {
        if (i == system.special.water) continue;
        // With Na+ at 0.10 and Cl- at 0.12 the right side becomes 0.02 and the Cl- coefficient
        // -0.12. If Cl- is the one to adjust, its relative change is -1/6, which brings it to
        // 0.10. Complexes count on the right side, so the balance that is reached includes them.
        const double charge = system.species[i].charge * water.molality[i];
        if (i < system.primary_count) equations(row, i) = charge;
        equations.right_side(row) -= charge;
    }
}

/// Turns the row of a primary, which holds the derivatives of its total, into its constraint
/// (JACOBINIT).
void constrain(const ChemicalSystem& system, const Solution& water, std::size_t row,
               const Constraint& constraint, DenseSystem& equations) {
    // A total keeps the derivatives that add_derivatives has entered, so that call must come
    // first; the other kinds build their row anew. Kind::none leaves it empty, which makes the
    // matrix singular.
    if (constraint.kind != Kind::total) equations.clear_row(row);
    double& gap = equations.right_side(row);
    switch (constraint.kind) {
        case Kind::total:
            gap = constraint.value - water.total[row];
            break;
        case Kind::mineral:
            set_mass_action_row(system, system.minerals[constraint.phase].reaction, row, equations);
            // Found minus wanted, as for a gas, whereas a total and an activity take wanted minus
            // found; the sign has to match the row that set_mass_action_row enters.
            gap = water.saturation_index[constraint.phase] - constraint.target;
            break;
        case Kind::gas:
            set_mass_action_row(system, system.gases[constraint.phase].reaction, row, equations);
            gap = log_ten(water.gas_pressure[constraint.phase]) - constraint.target;
            break;
        case Kind::activity:
            // The derivative for a relative change is the activity itself: at 2e-7 with 1e-7
            // wanted, the step is -0.5.
            equations(row, row) = water.activities[row];
            gap = constraint.value - water.activities[row];
            break;
        case Kind::charge_balance:
            set_charge_balance(system, water, row, equations);
            break;
        case Kind::none:
            break;
    }
    // A water has no surface: its sites keep their guess.
    if (row == system.special.surface_site) {
        // This solves to no change, and it also fills the row if Kind::none has left it empty.
        equations(row, row) = 1;
        gap = 0;
    }
}

/// A speciated water made ready for the mass action of a solid.
Solution solution_of(const ChemicalSystem& system, const Speciation& water) {
    Solution solution(system);
    // Replaces just the Speciation part of the solution. The equilibria and activities are not in
    // it, so they are built again from the copied values.
    static_cast<Speciation&>(solution) = water;
    solution.equilibria.set_temperature(system, water.temperature);
    solution.set_activities(system);
    return solution;
}

}  // namespace

SpeciatedWater speciate_water(const ChemicalSystem& system, const SolverLimits& limits,
                              double temperature, const std::vector<Constraint>& constraints) {
    constexpr int activity_passes = 3;
    const std::size_t primaries = system.primary_count;
    Solution water(system);
    AqueousPhase aqueous(system, limits.max_ionic_strength);
    DenseSystem equations(primaries);
    aqueous.set_temperature(water, temperature);
    start_from_guesses(system, constraints, water);

    SpeciatedWater result;
    while (result.status == Status::not_converged && result.iterations < limits.max_iterations) {
        ++result.iterations;
        // The limit on the ionic strength ends no water, but names itself where it fails.
        result.ionic_strength_limit_exceeded.reset();
        if (!aqueous.speciate(water, activity_passes)) {
            result.ionic_strength_limit_exceeded = limits.max_ionic_strength;
        }
        water.ph = aqueous.ph_of(water);
        // constrain reads these indices and pressures, so they must belong to the present iterate.
        set_phases(system, water);

        equations.reset(primaries);
        aqueous.add_derivatives(water, equations);
        for (std::size_t p = 0; p < primaries; ++p) {
            constrain(system, water, p, constraints[p], equations);
        }
        if (!equations.solve()) {
            result.status = Status::singular;
            break;
        }
        const LargestChange largest(equations.solution(), primaries);
        // Leaves the status at not_converged, and the bad step is not applied.
        if (!largest.finite()) break;
        aqueous.apply(equations.solution(), largest.share_within(cautious_change), water);
        // The size tested is that of the whole step, not of the share applied, so a shortened step
        // does not pass for convergence. A limit of 1 asks for a single pass, which counts as
        // converged.
        if (limits.max_iterations == 1 || largest.size < limits.tolerance) {
            result.status = Status::converged;
        }
    }

    for (std::size_t p = 0; p < primaries && result.status == Status::converged; ++p) {
        // These primaries had no total asked for, so the one found takes its place. A water that
        // failed keeps the constraint values.
        if (constraints[p].kind != Kind::total) water.given_total[p] = water.total[p];
    }
    result.speciation = water;
    return result;
}

InitialExchanger equilibrate_exchanger(const ChemicalSystem& system, const Speciation& water,
                                       double capacity, double porosity, double liquid_saturation) {
    if (system.exchanger.cations.empty()) return {};
    Solution solution = solution_of(system, water);
    const auto failure = CationExchange(system).equilibrate(
        solution, equivalents_per_litre(capacity, porosity, liquid_saturation));
    return {solution.exchanged, failure};
}

InitialSurface equilibrate_surface(const ChemicalSystem& system, const SolverLimits& limits,
                                   const Speciation& water, double sites, double sorbent_area) {
    // Throws std::bad_optional_access if the system has no XOH.
    const std::size_t site = free_site_of(system).value();
    Solution solution = solution_of(system, water);

    // Without a potential each complex is in a fixed proportion to the free sites.
    solution.activities.set(site, 1);
    sorb_at_potential(system, 0, solution);
    const double free =
        sites / std::accumulate(solution.sorbed.begin(), solution.sorbed.end(), 1.0);
    for (double& amount : solution.sorbed) amount *= free;
    if (system.surface_model == SurfaceModel::mass_action) {
        return {std::isfinite(free), {1, 1, 1}, free, solution.sorbed, 0};
    }

    solution.molality[site] = free;
    // The activity still holds the 1 set above, and the layer's first pass sorbs with it. The
    // layer starts from this solution without a potential.
    solution.activities.set(site, free);
    DiffuseLayer layer{sites, sorbent_area};
    const auto passes = layer.equilibrate(system, limits, site, solution);
    // The other fields keep their defaults: no sorbed amounts and zero counts.
    if (!passes) return {.converged = false};
    return {true, {1, *passes, *passes}, solution.molality[site], solution.sorbed, layer.potential};
}

}  // namespace quarzel::chemistry
