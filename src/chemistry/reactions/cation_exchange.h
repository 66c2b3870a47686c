// The cations that an exchanger holds (CX_CT) and their derivatives (DCX_DCP).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "chemistry/dense/dense_system.h"
#include "chemistry/reactions/aqueous_phase.h"

namespace quarzel::chemistry {

/// Equivalents per litre of liquid, from a capacity in meq per 100 g of solid.
double equivalents_per_litre(double capacity, double porosity, double liquid_saturation);

/// Roots of x^3 + p x^2 + q x + r to four digits (CUBIC): those that Newton's method finds from 1
/// and from 0.01, NaN if it finds none, and the third that would go with these two.
std::array<double, 3> cubic_roots(double p, double q, double r);

class CationExchange {
public:
    explicit CationExchange(const ChemicalSystem& system);

    /// Shares the equivalents out among the cations, as `solution.exchanged`.
    std::optional<ExchangeFailure> equilibrate(Solution& solution, double equivalents);

    /// Enters the amounts of the last equilibrium, and their derivatives, in the mass balances.
    void add_to(const Solution& solution, DenseSystem& equations) const;

private:
    /// The fraction of a cation is `weight * X^power`, with X the fraction of the master.
    struct Cation {
        std::size_t primary = 0;
        double power = 1;
        std::size_t degree = 0;  // `power` if that is 1, 2 or 3; else 0, and it takes up no capacity
        double activity_order = 1;        // of its own activity in the weight
        double selectivity = 1;           // the constant factor of the weight
        double moles_per_equivalent = 1;  // of its fraction
        double weight = 0;
        double fraction = 0;
    };

    std::array<double, 4> weigh(const Activities& activities);

    std::vector<Cation> cations_;
    std::size_t master_;
    std::optional<ExchangeFailure> flaw_;  // of the exchanger's definition
};

}  // namespace quarzel::chemistry
