/*
 * Supplies the tolerance test, the mass balance terms and the matrix row shared by phases at
 * equilibrium.
 */
#include "chemistry/reactions/phase_equations.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace quarzel::chemistry {

double mass_action_tolerance(const MassAction& law) {
    constexpr double relative_tolerance = 1e-6;
    // A log K of -8 allows an error of 8e-6; below 1 in size, the tolerance stays at 1e-6.
    return relative_tolerance * std::max(1.0, std::abs(law.log_k()));
}

std::optional<Shortfall> mass_action_shortfall(std::string_view name, const MassAction& law,
                                               double error) {
    // An error that is not a number fails this comparison and is reported as a shortfall.
    if (std::abs(error) <= mass_action_tolerance(law)) return std::nullopt;
    return Shortfall{Shortfall::Test::mass_action, name, error, mass_action_tolerance(law)};
}

void take_from_balances(const Reaction& reaction, double amount, DenseSystem& equations) {
    for (const auto [primary, coefficient] : reaction.terms) {
        equations.right_side(primary) -= coefficient * amount;
    }
}

void set_mass_action_row(const ChemicalSystem& system, const Reaction& reaction, std::size_t row,
                         DenseSystem& equations) {
    for (const auto [primary, coefficient] : reaction.terms) {
        // Only the primaries of the reaction are written, so the row must be zero beforehand.
        if (primary != system.special.water) equations(row, primary) = -coefficient;
    }
}

}  // namespace quarzel::chemistry
