/*
 * Shares the capacity of an exchanger among cations in equilibrium with the water, and adds the
 * result to the Newton equations. Each cation has a weight made from activities; its fraction is
 * that weight times a power of the master cation's fraction, which is found from the condition
 * that the fractions add up to one. The call to equilibrate keeps the weights, the equivalents and
 * the digits, and add_to reuses them, so it must follow equilibrate for the same solution.
 */
#include "chemistry/reactions/cation_exchange.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quarzel::chemistry {
namespace {

// Marks a root that was not found or not unique; it fails the range test in equilibrate.
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

constexpr double relative_step = 1e-7;  // of the forward differences

/// x^3 + p x^2 + q x + r
struct Cubic {
    double p, q, r;

    double newton_change(double x) const {
        return (((x + p) * x + q) * x + r) / ((3 * x + 2 * p) * x + q);
    }
};

double newton_root(const Cubic& cubic, double x) {
    constexpr int most_steps = 2000;  // enough to cross the range of a double by thirds
    for (int step = 0; step < most_steps; ++step) {
        const double change = cubic.newton_change(x);
        // The last change is not applied, so x is good to about four digits. A change that is NaN
        // never passes, and the loop ends in NaN.
        if (std::abs(change / x) <= 1e-4) return x;
        x -= change;
    }
    return not_a_number;
}

/// The last of the roots between 0 and 1, else the first; NaN if two such roots disagree.
double single_fraction(const std::array<double, 3>& roots) {
    const auto is_fraction = [](double x) { return x > 0 && x < 1; };
    const auto disagree = [&](double a, double b) {
        // Looser than the tolerance of newton_root, so one root reached from two starts does not
        // count as two.
        return is_fraction(a) && is_fraction(b) && std::abs(a - b) / a > 1e-3;
    };
    const auto [x1, x2, x3] = roots;
    if (disagree(x1, x2) || disagree(x1, x3) || disagree(x3, x2)) return not_a_number;
    // If one start failed, x3 is NaN as well and is passed over, but a fraction found from the
    // other start still serves.
    if (is_fraction(x3)) return x3;
    return is_fraction(x2) ? x2 : x1;
}

double fraction_from(const Cubic& cubic, CationExchange::Digits digits) {
    double x = single_fraction(cubic_roots(cubic.p, cubic.q, cubic.r));
    if (digits == CationExchange::Digits::four) return x;
    // Each step doubles the digits.
    for (int step = 0; step < 2; ++step) x -= cubic.newton_change(x);
    // Trims a rounding above 1, which equilibrate would reject. With x as the first argument, a
    // NaN passes through std::min unchanged.
    return std::min(x, 1.0);
}

}  // namespace

double equivalents_per_litre(double capacity, double porosity, double liquid_saturation) {
    constexpr double to_per_kilogram = 0.01;  // from meq/100 g to eq/kg
    // Porosity and saturation must be above zero. At a porosity of 0.5 and full saturation, 10
    // meq/100 g give 0.1 times the density.
    return capacity * to_per_kilogram * sorbent_density * (1 - porosity) /
           (liquid_saturation * porosity);
}

std::array<double, 3> cubic_roots(double p, double q, double r) {
    const double x1 = newton_root({p, q, r}, 1);
    const double x2 = newton_root({p, q, r}, 0.01);
    // The three roots add up to -p. If both starts find the same root, this is no real root: x^3 +
    // x - 1 gives 0.682 twice and then -1.365, which is not a fraction and is passed over.
    return {x1, x2, -(x2 + p + x1)};
}

CationExchange::CationExchange(const ChemicalSystem& system) : master_(system.exchanger.master) {
    using enum Exchanger::Convention;
    const Exchanger& exchanger = system.exchanger;
    if (exchanger.cations.empty()) return;

    // The master is an index into this list; cations_ is filled in the same order, so the index
    // holds there too.
    const Exchanger::Cation& master = exchanger.cations[master_];
    // Flaws are kept for equilibrate to return. A charge that is not positive replaces any other
    // flaw, while a bad coefficient is noted only if there is none yet.
    if (master.coefficient != 1) flaw_ = {ExchangeFailure::Cause::master_coefficient};
    for (const auto [primary, coefficient] : exchanger.cations) {
        const double z = system.species[primary].charge;
        if (z <= 0) flaw_ = {ExchangeFailure::Cause::not_a_cation};
        if (coefficient <= 0 && !flaw_) flaw_ = {ExchangeFailure::Cause::coefficient_not_positive};

        Cation cation{.primary = primary};
        if (exchanger.convention == gapon) {
            cation.activity_order = 1 / z;
            cation.selectivity = 1 / coefficient;
        } else {
            // For a cation of charge 2 against a master of charge 1 the power is 2, and a
            // coefficient of 0.4 gives a selectivity of 0.4^-2 = 6.25.
            cation.power = z / system.species[master.primary].charge;
            cation.selectivity = std::pow(coefficient, -z);
        }
        // The degree selects the sum that the weight joins. A charge of 1 against a master of
        // charge 2 has the power 1/2, which fits none of the three.
        if (cation.power == 1 || cation.power == 2 || cation.power == 3) {
            cation.degree = static_cast<std::size_t>(cation.power);
        }
        cation.moles_per_equivalent = exchanger.convention == vanselow ? 1 : 1 / z;
        cations_.push_back(cation);
    }
    set_responses();
}

/// A weight is a product of powers of activities, so a relative step always changes it alike.
void CationExchange::set_responses() {
    for (Cation& cation : cations_) {
        for (const Cation& varied : cations_) {
            // The master's activity also stands in the divisor of each weight, raised to the power
            // of the cation. For the master itself with power 1 both parts cancel, and the
            // response is 1.
            double order = &varied == &cation ? varied.activity_order : 0;
            if (&varied == &cations_[master_]) order -= varied.activity_order * cation.power;
            cation.response.push_back(std::pow(1 + relative_step, order));
        }
    }
}

std::vector<std::size_t> CationExchange::uncounted_cations() const {
    std::vector<std::size_t> primaries;
    for (const Cation& cation : cations_) {
        if (cation.degree == 0) primaries.push_back(cation.primary);
    }
    return primaries;
}

CationExchange::WeightSums CationExchange::weigh(const Activities& activities) {
    const auto own_term = [&](const Cation& cation) {
        return raised(activities[cation.primary], cation.activity_order);
    };
    const double master_term = own_term(cations_[master_]);
    WeightSums sums{};
    for (Cation& cation : cations_) {
        // With the selectivity 6.25, the power 2 and activities of 0.01 and 0.1 for the master,
        // the weight is 6.25 * 0.01 / 0.1^2 = 6.25. It is stored because add_to needs it again.
        cation.weight = cation.selectivity * own_term(cation) / raised(master_term, cation.power);
        sums[cation.degree] += cation.weight;
    }
    return sums;
}

/// The fractions add up to one: s1 X + s2 X^2 + s3 X^3 = 1.
double CationExchange::master_fraction(const WeightSums& sums) const {
    // With s1 = 1, s2 = 6.25 and s3 = 0 the result is 2 / (1 + sqrt(26)) = 0.328; the other cation
    // then has 6.25 * 0.328^2 = 0.672.
    const auto [uncounted, s1, s2, s3] = sums;
    if (s3 != 0) return fraction_from({s2 / s3, s1 / s3, -1 / s3}, digits_);
    // This form of the quadratic's root keeps its digits when s2 is a trace.
    return 2 / (s1 + std::sqrt(s1 * s1 + 4 * s2));
}

double CationExchange::amount_of(const Cation& cation, double weight,
                                 double master_fraction) const {
    return equivalents_ * cation.moles_per_equivalent * weight *
           raised(master_fraction, cation.power);
}

std::optional<ExchangeFailure> CationExchange::equilibrate(Solution& solution, double equivalents,
                                                           Digits digits) {
    if (flaw_) return flaw_;
    equivalents_ = equivalents;
    digits_ = digits;

    const WeightSums sums = weigh(solution.activities);
    const double x = master_fraction(sums);
    // Activities that are not finite are the failure of the caller's iteration, not of this one.
    if (const auto [uncounted, s1, s2, s3] = sums;
        !(x >= 0 && x <= 1) && std::isfinite(s1 + s2 + s3)) {
        ExchangeFailure failure{ExchangeFailure::Cause::ambiguous};
        if (s3 != 0) failure.roots = cubic_roots(s2 / s3, s1 / s3, -1 / s3);
        return failure;
    }
    for (std::size_t j = 0; j < cations_.size(); ++j) {
        solution.exchanged[j] = amount_of(cations_[j], cations_[j].weight, x);
    }
    return std::nullopt;
}

// Solves once more for each cation, with its activity raised by relative_step. As the step is
// relative, the quotient is the derivative by a relative change, the unknown that
// AqueousPhase::apply expects.
void CationExchange::add_to(const Solution& solution, DenseSystem& equations) const {
    for (std::size_t i = 0; i < cations_.size(); ++i) {
        const std::size_t varied = cations_[i].primary;
        equations.right_side(varied) -= solution.exchanged[i];

        WeightSums sums{};
        for (const Cation& cation : cations_) {
            sums[cation.degree] += cation.weight * cation.response[i];
        }
        // Must use the same digits as equilibrate did: the difference from the stored amounts is
        // multiplied by 1e7, and so would be any mismatch between the two solutions.
        const double x = master_fraction(sums);
        for (std::size_t j = 0; j < cations_.size(); ++j) {
            const Cation& cation = cations_[j];
            const double shifted = amount_of(cation, cation.weight * cation.response[i], x);
            equations(cation.primary, varied) +=
                (shifted - solution.exchanged[j]) * (1 / relative_step);
        }
    }
}

}  // namespace quarzel::chemistry
