#include "chemistry/reactions/cation_exchange.h"

#include <cmath>
#include <limits>

namespace quarzel::chemistry {
namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

double newton_root(double p, double q, double r, double x) {
    constexpr int most_steps = 2000;  // enough to cross the range of a double by thirds
    for (int step = 0; step < most_steps; ++step) {
        const double change = (((x + p) * x + q) * x + r) / ((3 * x + 2 * p) * x + q);
        if (std::abs(change / x) <= 1e-4) return x;
        x -= change;
    }
    return not_a_number;
}

/// The last of the roots between 0 and 1, else the first; NaN if two such roots disagree.
double single_fraction(const std::array<double, 3>& roots) {
    const auto is_fraction = [](double x) { return x > 0 && x < 1; };
    const auto disagree = [&](double a, double b) {
        return is_fraction(a) && is_fraction(b) && std::abs(a - b) / a > 1e-3;
    };
    const auto [x1, x2, x3] = roots;
    if (disagree(x1, x2) || disagree(x1, x3) || disagree(x3, x2)) return not_a_number;
    if (is_fraction(x3)) return x3;
    return is_fraction(x2) ? x2 : x1;
}

}  // namespace

double equivalents_per_litre(double capacity, double porosity, double liquid_saturation) {
    constexpr double grain_density = 2.65;  // kg/dm3, whatever the rock
    return capacity * 0.01 * grain_density * (1 - porosity) / (liquid_saturation * porosity);
}

std::array<double, 3> cubic_roots(double p, double q, double r) {
    const double x1 = newton_root(p, q, r, 1);
    const double x2 = newton_root(p, q, r, 0.01);
    return {x1, x2, -(x2 + p + x1)};
}

CationExchange::CationExchange(const ChemicalSystem& system) : master_(system.exchanger.master) {
    using enum Exchanger::Convention;
    const Exchanger& exchanger = system.exchanger;
    if (exchanger.cations.empty()) return;

    const Exchanger::Cation& master = exchanger.cations[master_];
    if (master.coefficient != 1) flaw_ = {ExchangeFailure::Cause::master_coefficient};
    for (const auto [primary, coefficient] : exchanger.cations) {
        const double z = system.species[primary].charge;
        if (z <= 0) flaw_ = {ExchangeFailure::Cause::not_a_cation};

        Cation cation{.primary = primary};
        if (exchanger.convention == gapon) {
            cation.activity_order = 1 / z;
            cation.selectivity = 1 / coefficient;
        } else {
            cation.power = z / system.species[master.primary].charge;
            cation.selectivity = std::pow(coefficient, -z);
        }
        if (cation.power == 1 || cation.power == 2 || cation.power == 3) {
            cation.degree = static_cast<std::size_t>(cation.power);
        }
        cation.moles_per_equivalent = exchanger.convention == vanselow ? 1 : 1 / z;
        cations_.push_back(cation);
    }
}

/// Sets the weights and returns their sums by degree.
std::array<double, 4> CationExchange::weigh(const Activities& activities) {
    const auto own_term = [&](const Cation& cation) {
        return raised(activities[cation.primary], cation.activity_order);
    };
    const double master_term = own_term(cations_[master_]);
    std::array<double, 4> sums{};
    for (Cation& cation : cations_) {
        cation.weight = cation.selectivity * own_term(cation) / raised(master_term, cation.power);
        sums[cation.degree] += cation.weight;
    }
    return sums;
}

std::optional<ExchangeFailure> CationExchange::equilibrate(Solution& solution, double equivalents) {
    if (flaw_) return flaw_;

    // The fractions add up to one: s1 X + s2 X^2 + s3 X^3 = 1.
    const auto [uncounted, s1, s2, s3] = weigh(solution.activities);
    std::array<double, 3> roots{};
    if (s3 != 0) roots = cubic_roots(s2 / s3, s1 / s3, -1 / s3);
    // This form of the quadratic's root keeps its digits when s2 is a trace.
    const double x = s3 != 0 ? single_fraction(roots) : 2 / (s1 + std::sqrt(s1 * s1 + 4 * s2));
    // Activities that are not finite are the failure of the caller's iteration, not of this one.
    if (!(x >= 0 && x <= 1) && std::isfinite(s1 + s2 + s3)) {
        return ExchangeFailure{ExchangeFailure::Cause::ambiguous, roots};
    }

    for (std::size_t j = 0; j < cations_.size(); ++j) {
        Cation& cation = cations_[j];
        cation.fraction = cation.weight * raised(x, cation.power);
        solution.exchanged[j] = equivalents * cation.fraction * cation.moles_per_equivalent;
    }
    return std::nullopt;
}

void CationExchange::add_to(const Solution& solution, DenseSystem& equations) const {
    double mean_power = 0;
    for (const Cation& cation : cations_) {
        if (cation.degree != 0) mean_power += cation.power * cation.fraction;
    }
    for (std::size_t i = 0; i < cations_.size(); ++i) {
        // More of one cation in the water raises its own amount, and displaces all in proportion
        // so that the fractions still add up to one.
        const Cation& varied = cations_[i];
        equations.right_side(varied.primary) -= solution.exchanged[i];
        equations(varied.primary, varied.primary) += varied.activity_order * solution.exchanged[i];
        if (varied.degree == 0) continue;
        const double displacement = varied.activity_order * varied.fraction / mean_power;
        for (std::size_t j = 0; j < cations_.size(); ++j) {
            equations(cations_[j].primary, varied.primary) -=
                displacement * cations_[j].power * solution.exchanged[j];
        }
    }
}

}  // namespace quarzel::chemistry
