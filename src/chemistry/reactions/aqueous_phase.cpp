/*
 * Derives complexes, dissolved totals and their derivatives from the primary molalities and the
 * mass of water. The constructor turns the stoichiometry into lists of weighted sums over species,
 * so that later calls need only the current molalities. In an iteration, speciate refreshes the
 * solution, add_derivatives fills the equations from it, and apply moves the unknowns, after which
 * speciate has to run again.
 */
#include "chemistry/reactions/aqueous_phase.h"

namespace quarzel::chemistry {

void Solution::set_activities(const ChemicalSystem& system) {
    for (std::size_t p = 0; p < system.primary_count; ++p) {
        activities.set(p, activity_coefficient[p] * (p == system.special.water ? 1 : molality[p]));
    }
}

AqueousPhase::AqueousPhase(const ChemicalSystem& system, double max_ionic_strength)
    : system_(system),
      max_molality_(max_ionic_strength),
      activity_model_(system, max_ionic_strength),
      totals_(system.primary_count) {
    const std::size_t primaries = system.primary_count;
    // Row by row: the row is the primary whose total changes, the column the primary that is
    // varied.
    std::vector<SpeciesSum> table(primaries * primaries);
    for (std::size_t p = 0; p < primaries; ++p) {
        totals_[p].add(p, 1);
        table[p * primaries + p].add(p, 1);
    }
    const std::size_t water = system.special.water;
    for (std::size_t k = 0; k < system.complexes.size(); ++k) {
        // By mass action a complex changes by its coefficient times the relative change of the
        // primary. With coefficients 2 and 1, its molality enters the first primary's diagonal
        // times 4 and the mixed entries times 2. Activity coefficients are taken as constant.
        for (const Term& held : system.complexes[k].terms) {
            totals_[held.primary].add(primaries + k, held.coefficient);
            for (const Term& varied : system.complexes[k].terms) {
                if (varied.primary == water) continue;
                table[held.primary * primaries + varied.primary].add(
                    primaries + k, held.coefficient * varied.coefficient);
            }
        }
    }
    // The unknown of water is its mass, in proportion to which every total grows.
    for (std::size_t p = 0; p < primaries; ++p) table[p * primaries + water] = totals_[p];
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].empty()) continue;
        const std::size_t row = i / primaries, column = i % primaries;
        // The mass of water does not change how many sites a surface has.
        if (column == water && system.is_surface_site(row)) continue;
        // A diagonal entry would be added twice if mirrored. The entries of water and of surface
        // sites are not symmetric, or are scaled differently in row and column.
        if (row == column || row == water || column == water || system.is_surface_site(row) ||
            system.is_surface_site(column)) {
            single_derivatives_.push_back({row, column, table[i]});
        } else if (row < column) {
            // The entry below the diagonal is dropped, as add_derivatives writes both places from
            // this one.
            mirrored_derivatives_.push_back({row, column, table[i]});
        }
    }
}

// Must precede speciate. The activity model belongs to the phase and not to the solution, so it
// holds the temperature of the latest call, whichever solution that was for.
void AqueousPhase::set_temperature(Solution& solution, double temperature) {
    solution.temperature = temperature;
    solution.equilibria.set_temperature(system_, temperature);
    activity_model_.set_temperature(temperature);
}

bool AqueousPhase::speciate(Solution& solution, int passes) {
    bool within_limit = true;
    for (int pass = 0; pass < passes; ++pass) {
        // Reads the complexes of the previous pass, which is why several passes bring coefficients
        // and complexes closer together. Above the limit the pass goes on with the old
        // coefficients.
        within_limit = activity_model_.update(solution);
        solution.set_activities(system_);
        form_complexes(solution);
        sum_totals(solution);
    }
    return within_limit;
}

void AqueousPhase::form_complexes(Solution& solution) const {
    // The laws must stand in the order of the complexes, which follow the primaries among the
    // species.
    std::size_t species = system_.primary_count;
    for (const MassAction& law : solution.equilibria.complexes) {
        const double gamma = solution.activity_coefficient[species];
        double molality = law.ratio(solution.activities) / gamma;
        // A complex that runs away in an early iteration is held to a tenth of its logarithm.
        if (molality > max_molality_) {
            // A logarithm of 2 would mean 100 mol/kg; if that is above the limit, 0.2 is used
            // instead.
            molality = (law.log_ratio(solution.activities) - log_ten(gamma)) / 10;
        }
        solution.molality[species++] = molality;
    }
}

void AqueousPhase::sum_totals(Solution& solution) const {
    for (std::size_t p = 0; p < totals_.size(); ++p) {
        // Needs the complexes to be up to date, since their molalities enter the sums.
        solution.total[p] = water_mass_of(solution, p) * totals_[p].of(solution.molality);
    }
}

double AqueousPhase::ph_of(const Solution& solution) const {
    const auto hydrogen_ion = system_.as_primary(system_.special.hydrogen_ion);
    // Reads the stored activities, so a change made by apply shows only after the next speciate.
    return hydrogen_ion ? -log_ten(solution.activities[*hydrogen_ion]) : 0;
}

void AqueousPhase::add_derivatives(const Solution& solution, DenseSystem& equations) const {
    for (const auto& [row, column, sum] : single_derivatives_) {
        equations(row, column) += water_mass_of(solution, row) * sum.of(solution.molality);
    }
    for (const auto& [one, other, sum] : mirrored_derivatives_) {
        // No surface site is in this list, so the mass of water is the right factor for both rows.
        const double derivative = solution.water_mass * sum.of(solution.molality);
        equations(one, other) += derivative;
        equations(other, one) += derivative;
    }
}

void AqueousPhase::apply(std::span<const double> relative_changes, double share,
                         Solution& solution) const {
    for (std::size_t p = 0; p < system_.primary_count; ++p) {
        double& unknown = p == system_.special.water ? solution.water_mass : solution.molality[p];
        // A molality of 0.01 with a relative change of 0.5 and a share of 0.2 becomes 0.011. The
        // unknown stays positive as long as change times share is above -1.
        unknown += relative_changes[p] * unknown * share;
    }
}

}  // namespace quarzel::chemistry
