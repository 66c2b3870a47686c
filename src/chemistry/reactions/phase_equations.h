// What the minerals and the gases at equilibrium have in common. Each one that takes part in an
// iteration adds an unknown, its amount, and an equation, its law of mass action.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "chemistry/block_problem.h"
#include "chemistry/newton/dense_system.h"
#include "chemistry/reactions/mass_action.h"

namespace quarzel::chemistry {

/// Fills a row with the derivatives of -ln Q of a reaction by the relative changes of the
/// primaries. Its residual is in log10 units, so a Newton step closes only 43 % of the gap.
void set_mass_action_row(const ChemicalSystem& system, const Reaction& reaction, std::size_t row,
                         DenseSystem& equations);

/// Takes the components of so many moles of a phase from the residuals of the mass balances.
void take_from_balances(const Reaction& reaction, double amount, DenseSystem& equations);

/// How closely a law must be met, in log10 units.
double mass_action_tolerance(const MassAction& law);

/// Nothing if the error of the named phase, in log10 units, is within that tolerance.
std::optional<Shortfall> mass_action_shortfall(std::string_view name, const MassAction& law,
                                               double error);

}  // namespace quarzel::chemistry
