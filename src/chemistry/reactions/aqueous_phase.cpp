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
      activity_model_(system, max_ionic_strength) {
    for (std::size_t k = 0; k < system.complexes.size(); ++k) {
        const auto complex = static_cast<std::uint32_t>(system.primary_count + k);
        for (const Term& held : system.complexes[k].terms) {
            const auto row = static_cast<std::uint32_t>(held.primary);
            to_totals_.push_back({complex, row, 0, held.coefficient});
            for (const Term& varied : system.complexes[k].terms) {
                // The unknown of water is its mass, to which the amount of a complex is
                // proportional whatever its coefficient.
                const double order = varied.primary == system.special.water ? 1 : varied.coefficient;
                to_derivatives_.push_back({complex, row, static_cast<std::uint32_t>(varied.primary),
                                           held.coefficient * order});
            }
        }
    }
}

void AqueousPhase::set_temperature(Solution& solution, double temperature) {
    solution.temperature = temperature;
    solution.equilibria.set_temperature(system_, temperature);
    activity_model_.set_temperature(temperature);
}

bool AqueousPhase::speciate(Solution& solution, int passes) {
    bool within_limit = true;
    for (int pass = 0; pass < passes; ++pass) {
        within_limit = activity_model_.update(solution);
        solution.set_activities(system_);
        form_complexes(solution);
        sum_totals(solution);
    }
    return within_limit;
}

void AqueousPhase::form_complexes(Solution& solution) const {
    std::size_t species = system_.primary_count;
    for (const MassAction& law : solution.equilibria.complexes) {
        const double gamma = solution.activity_coefficient[species];
        double molality = law.ratio(solution.activities) / gamma;
        // A complex that runs away in an early iteration is held to a tenth of its logarithm.
        if (molality > max_molality_) {
            molality = (law.log_ratio(solution.activities) - log_ten(gamma)) / 10;
        }
        solution.molality[species++] = molality;
    }
}

void AqueousPhase::sum_totals(Solution& solution) const {
    std::vector<double>& total = solution.total;
    const double water_mass = solution.water_mass;
    for (std::size_t p = 0; p < total.size(); ++p) total[p] = water_mass * solution.molality[p];
    for (const Contribution& part : to_totals_) {
        total[part.row] += part.moles * (water_mass * solution.molality[part.complex]);
    }
}

double AqueousPhase::ph_of(const Solution& solution) const {
    const auto hydrogen_ion = system_.special.hydrogen_ion;
    if (!hydrogen_ion || *hydrogen_ion >= system_.primary_count) return 0;
    return -log_ten(solution.activities[*hydrogen_ion]);
}

void AqueousPhase::add_derivatives(const Solution& solution, DenseSystem& equations) const {
    const double water_mass = solution.water_mass;
    for (std::size_t p = 0; p < system_.primary_count; ++p) {
        equations(p, p) += water_mass * solution.molality[p];
    }
    for (const Contribution& part : to_derivatives_) {
        equations(part.row, part.column) +=
            part.moles * (water_mass * solution.molality[part.complex]);
    }
}

void AqueousPhase::apply(std::span<const double> relative_changes, double share,
                         Solution& solution) const {
    for (std::size_t p = 0; p < system_.primary_count; ++p) {
        double& unknown = p == system_.special.water ? solution.water_mass : solution.molality[p];
        unknown += relative_changes[p] * unknown * share;
    }
}

}  // namespace quarzel::chemistry
