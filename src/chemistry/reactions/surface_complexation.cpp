/*
 * Finds the amounts sorbed on a surface by mass action and, for a diffuse layer, the potential
 * that their charge raises and that acts back on them. sorb_at_potential is the shared step:
 * DiffuseLayer::equilibrate repeats it with its latest iterate until free sites and potential
 * settle. The amounts travel in solution.sorbed, which add_sorbed reads, so they must be current
 * before it runs.
 */
#include "chemistry/reactions/surface_complexation.h"

#include <algorithm>
#include <cmath>

#include "model/units.h"

namespace quarzel::chemistry {
namespace {

/// The potential term that a unit of surface charge raises, with its sign reversed.
double potential_per_charge(const Solution& solution, double sorbent_area) {
    constexpr double faraday = 96485;           // C/mol
    constexpr double permittivity = 7.08e-11;   // of water, F/dm
    constexpr double molar_gas = 8.3145;        // J/(mol K)
    constexpr double unit_thickness = 3.05e-9;  // dm, of the layer at an ionic strength of 1
    constexpr double least_strength = 1e-10;    // mol/kg: keeps the layer finite without ions
    // The layer thins with the root of the ionic strength: 3.05e-8 dm at 0.01 mol/kg, and 3.05e-4
    // dm at the floor.
    const double thickness =
        unit_thickness / std::sqrt(std::max(solution.ionic_strength, least_strength));
    return faraday * thickness /
           (sorbent_area * permittivity * molar_gas * kelvin(solution.temperature));
}

/// Sums over the surface complexes, of their amounts n with charges z and site coefficients v.
struct Moments {
    double amount = 0;          // n
    double charge = 0;          // z n
    double squared_charge = 0;  // z^2 n
    double sites = 0;           // v n
    double charged_sites = 0;   // z v n
};

Moments moments_of(const ChemicalSystem& system, const Solution& solution, std::size_t free_site) {
    Moments sums;
    for (std::size_t s = 0; s < solution.sorbed.size(); ++s) {
        const double n = solution.sorbed[s];
        const double z = system.surface_complexes[s].charge;
        const std::vector<Term>& terms = system.surface_complexes[s].reaction.terms;
        // Free sites are looked for in the first term alone; a reaction that lists them elsewhere
        // counts with v = 0.
        const double v = !terms.empty() && terms[0].primary == free_site ? terms[0].coefficient : 0;
        sums.amount += n;
        sums.charge += z * n;
        sums.squared_charge += z * z * n;
        sums.sites += v * n;
        sums.charged_sites += z * v * n;
    }
    return sums;
}

}  // namespace

std::optional<std::size_t> free_site_of(const ChemicalSystem& system) {
    return system.as_primary(system.special.surface_site);
}

void sorb_at_potential(const ChemicalSystem& system, double potential, Solution& solution) {
    for (std::size_t s = 0; s < solution.sorbed.size(); ++s) {
        // With a charge of -1 and a potential of -2 the exponent is 2, so the amount is 100 times
        // that of plain mass action.
        const double exponent = system.surface_complexes[s].charge * potential;
        solution.sorbed[s] = solution.equilibria.surface_complexes[s].ratio(solution.activities) *
                             (exponent == 0 ? 1 : ten_to(exponent));
    }
}

void add_sorbed(const ChemicalSystem& system, const Solution& solution, DenseSystem& equations) {
    for (std::size_t s = 0; s < solution.sorbed.size(); ++s) {
        const std::vector<Term>& terms = system.surface_complexes[s].reaction.terms;
        for (const Term& held : terms) {
            // Derivatives are for relative changes. For 1e-3 mol of a complex with the terms XOH 1
            // and H+ -1, the H+ row gains 1e-3 on the right side, 1e-3 under H+ and -1e-3 under
            // XOH.
            const double moles = held.coefficient * solution.sorbed[s];
            equations.right_side(held.primary) -= moles;
            for (const Term& varied : terms) {
                equations(held.primary, varied.primary) += varied.coefficient * moles;
            }
        }
    }
}

std::optional<int> DiffuseLayer::equilibrate(const ChemicalSystem& system,
                                             const SolverLimits& limits, std::size_t free_site,
                                             Solution& solution) {
    const double c = potential_per_charge(solution, sorbent_area);
    // The amounts at the current iterate, and the potential that their charge raises (CD_CP).
    const auto sorb = [&] {
        sorb_at_potential(system, potential, solution);
        const Moments sums = moments_of(system, solution, free_site);
        solution.surface_potential = -c * sums.charge;
        return sums;
    };
    // Must be positive and agree with the activity on entry: the steps divide by this molality,
    // while the first sorption reads the activity.
    double& free = solution.molality[free_site];
    double potential_step = 0;
    for (int pass = 1;; ++pass) {
        const Moments sums = sorb();
        if (pass == 1) potential_step = solution.surface_potential - potential;

        const double excess = sums.amount + free - sites + sums.charge * potential_step;
        // A step down takes at most half of the free sites, so they stay positive.
        const double free_step = std::max(-excess / (1 + sums.sites / free), -0.5 * free);
        free += free_step;
        solution.activities.set(free_site, free);
        const double relative_step = free_step / free;

        // sorb has just set the potential that the present charge raises; this adds the response
        // to the change in free sites.
        potential_step = -c * sums.charged_sites * relative_step / (1 + c * sums.squared_charge);
        solution.surface_potential += potential_step;
        potential = solution.surface_potential;

        // Tested before convergence: with a limit of 20, pass 21 fails however small its steps
        // are.
        if (pass > limits.max_surface_iterations || !std::isfinite(potential)) return std::nullopt;
        if (std::abs(potential_step) <= limits.surface_tolerance &&
            std::abs(relative_step) <= limits.surface_tolerance) {
            // Brings the amounts into line with the final free sites and potential.
            sorb();
            return pass;
        }
    }
}

}  // namespace quarzel::chemistry
