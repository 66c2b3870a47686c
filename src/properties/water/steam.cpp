// Sub-region 2 of the 1967 IFC formulation, with its own names for the coefficients.
#include <array>
#include <cmath>

#include "properties/polynomial.h"
#include "properties/water/ifc67.h"
#include "properties/water/water.h"

namespace quarzel::properties {
namespace {

constexpr double b = 7.633333333e-1;
constexpr double i1 = 4.260321148;
constexpr double b0 = 1.683599274e1;
constexpr std::array b0_series{2.856067796e1, -5.438923329e1, 4.330662834e-1, -6.547711697e-1,
                               8.565182058e-2};
constexpr std::array boundary_line{1.574373327e1, -3.417061978e1, 1.931380707e1};  // L0 to L2

/// A coefficient and its power of X = exp(b (1 - theta)).
struct Term {
    // The zero default lets rows with fewer than three terms be padded: an empty place adds
    // nothing to the value or the slope.
    double coefficient = 0;
    int exponent = 0;
};
using Terms = std::array<Term, 3>;

// N1 to N5, N6 to N8, D6 to D8 and B90 to B96.
constexpr std::array<Terms, 5> virial_terms{{
    {{{6.670375918e-2, 13}, {1.388983801, 3}}},
    {{{8.390104328e-2, 18}, {2.614670893e-2, 2}, {-3.373439453e-2, 1}}},
    {{{4.520918904e-1, 18}, {1.069036614e-1, 10}}},
    {{{-5.975336707e-1, 25}, {-8.847535804e-2, 14}}},
    {{{5.958051609e-1, 32}, {-5.159303373e-1, 28}, {2.075021122e-1, 24}}},
}};
constexpr std::array<Terms, 3> numerator_terms{{
    {{{1.190610271e-1, 12}, {-9.867174132e-2, 11}}},
    {{{1.683998803e-1, 24}, {-5.809438001e-2, 18}}},
    {{{6.552390126e-3, 24}, {5.710218649e-4, 14}}},
}};
// These stand in the divisors of the rational terms, row by row with the numerators above, so the
// rows of both tables must keep the same order.
constexpr std::array<Terms, 3> denominator_terms{{
    {{{4.006073948e-1, 14}}},
    {{{8.636081627e-2, 19}}},
    {{{-8.532322921e-1, 54}, {3.460208861e-1, 27}}},
}};
constexpr std::array<Term, 7> boundary_terms{{{1.936587558e2, 0},
                                              {-1.388522425e3, 1},
                                              {4.126607219e3, 2},
                                              {-6.508211677e3, 3},
                                              {5.745984054e3, 4},
                                              {-2.693088365e3, 5},
                                              {5.235718623e2, 6}}};

/// A sum of terms, and its derivative by theta.
struct Sum {
    double value = 0;
    double slope = 0;
};

template <std::size_t N>
Sum sum_of(const std::array<Term, N>& terms, double x) {
    Sum sum;
    for (const Term& term : terms) {
        const double value = term.coefficient * power(x, term.exponent);
        sum.value += value;
        // Since x is exp(b (1 - theta)), the derivative of x to the power n by theta is -b n times
        // that power. A constant term, with n = 0, has no slope.
        sum.slope -= b * term.exponent * value;
    }
    return sum;
}

}  // namespace

// Sums a reduced volume and a reduced enthalpy side by side. Both derive from one free energy, the
// volume as its slope by beta and the enthalpy as its value less theta times its slope by theta,
// so a term changed in one must change in the other. The pressure must be above zero, because the
// ideal gas volume divides by beta.
WaterState steam(double t, double p) {
    const double theta = ifc67::reduced_temperature(t);
    const double beta = ifc67::reduced_pressure(p);
    const double x = std::exp(b * (1 - theta));

    // Both reduced, beginning with the ideal gas.
    double volume = i1 * theta / beta;
    double enthalpy = b0 * theta;
    // The factor 2 - nu comes from taking theta times the slope away from a power of theta. It is
    // 1 for the first coefficient, 0 for the second and -1 for the third.
    for (int nu = 1; nu <= 5; ++nu) enthalpy += (2 - nu) * b0_series[nu - 1] * power(theta, nu - 1);

    for (int mu = 1; mu <= 5; ++mu) {
        const Sum n = sum_of(virial_terms[mu - 1], x);
        volume -= mu * power(beta, mu - 1) * n.value;
        enthalpy -= power(beta, mu) * (n.value - theta * n.slope);
    }
    for (int mu = 6; mu <= 8; ++mu) {
        const Sum n = sum_of(numerator_terms[mu - 6], x);
        const Sum d = sum_of(denominator_terms[mu - 6], x);
        // Grows as the pressure falls, which makes these corrections fade towards the ideal gas:
        // for mu = 6, a beta of 0.1 gives 10000.
        const double pressure_term = 1 / power(beta, mu - 2);
        const double divisor = pressure_term + d.value;
        volume -= (mu - 2) * n.value * pressure_term / (beta * square(divisor));
        enthalpy -= (n.value - theta * n.slope + theta * n.value * d.slope / divisor) / divisor;
    }

    const double boundary = polynomial(theta, boundary_line);
    const double boundary_slope = boundary_line[1] + 2 * boundary_line[2] * theta;
    // The tenth power confines the last correction to pressures near the boundary line. At half
    // the boundary pressure it is about 0.001, and on the line it is 1.
    const double nearness = power(beta / boundary, 10);
    const Sum last = sum_of(boundary_terms, x);
    volume += 11 * nearness * last.value;
    enthalpy += beta * nearness *
                ((1 + 10 * theta * boundary_slope / boundary) * last.value - theta * last.slope);

    const double specific_volume = ifc67::critical_volume * volume;
    // The formulation gives enthalpy, so pressure times volume is taken off to leave the internal
    // energy.
    return {1 / specific_volume, ifc67::energy_scale * enthalpy - p * specific_volume};
}

}  // namespace quarzel::properties
