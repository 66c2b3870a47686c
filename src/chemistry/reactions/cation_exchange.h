// The cations that an exchanger holds (CX_CT) and their derivatives (DCX_DCP).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "chemistry/newton/dense_system.h"
#include "chemistry/reactions/aqueous_phase.h"

namespace quarzel::chemistry {

/// Equivalents per litre of liquid, from a capacity in meq per 100 g of solid.
double equivalents_per_litre(double capacity, double porosity, double liquid_saturation);

/// Roots of x^3 + p x^2 + q x + r to four digits (CUBIC): those that Newton's method finds from 1
/// and from 0.01, NaN if it finds none, and the third that would go with these two.
std::array<double, 3> cubic_roots(double p, double q, double r);

class CationExchange {
public:
    /// How well the cubic equation of a trivalent cation is solved. With four digits the amounts
    /// jump wherever the search for the root gains a step, and a block whose solution falls into
    /// such a gap cannot converge.
    enum class Digits { four, all };

    explicit CationExchange(const ChemicalSystem& system);

    /// Shares the equivalents out among the cations, as `solution.exchanged`.
    std::optional<ExchangeFailure> equilibrate(Solution& solution, double equivalents,
                                               Digits digits = Digits::four);

    /// Enters the amounts of the last equilibrium in the mass balances, with their derivatives by
    /// forward differences.
    void add_to(const Solution& solution, DenseSystem& equations) const;

    /// The primaries whose fractions are left out of the sum that fills the capacity.
    std::vector<std::size_t> uncounted_cations() const;

private:
    /// The fraction of a cation is `weight * X^power`, with X the fraction of the master.
    struct Cation {
        std::size_t primary = 0;
        double power = 1;
        std::size_t degree = 0;     // `power` if that is 1, 2 or 3; else 0, and it is not counted
        double activity_order = 1;  // of its own activity in the weight
        double selectivity = 1;     // the constant factor of the weight
        double moles_per_equivalent = 1;  // of its fraction
        double weight = 0;
        /// By cation: the factor on the weight when that one is varied.
        std::vector<double> response;
    };
    using WeightSums = std::array<double, 4>;  // by degree

    void set_responses();
    WeightSums weigh(const Activities& activities);
    double master_fraction(const WeightSums& sums) const;
    double amount_of(const Cation& cation, double weight, double master_fraction) const;

    std::vector<Cation> cations_;
    std::size_t master_;
    std::optional<ExchangeFailure> flaw_;  // of the exchanger's definition
    double equivalents_ = 0;               // of the last equilibrium
    Digits digits_ = Digits::four;         // the same
};

}  // namespace quarzel::chemistry
