/*
 * Evaluates the saturation line, the surface tension, liquid water and the viscosity of water or
 * steam. Both classes split their work: the constructor reduces one temperature to coefficients,
 * and at() combines these with a pressure or a density, so an object stays bound to its
 * temperature and can serve many states. For the liquid, exists_at() has to hold before at() is
 * called, because at() takes a square root without checking its argument. Inputs are made
 * dimensionless first, and results are scaled back to SI units last.
 */
#include "properties/water/water.h"

#include <cmath>

#include "properties/polynomial.h"
#include "properties/water/ifc67.h"

namespace quarzel::properties {
namespace {

// Sub-region 1, with the formulation's own numbering.
constexpr std::array<double, 23> big_a{
    6.824687741e3,  -5.422063673e2,  -2.096666205e4,  3.941286787e4,  -6.733277739e4,  // 0 to 4
    9.902381028e4,  -1.093911774e5,  8.590841667e4,   -4.511168742e4, 1.418138926e4,   // 5 to 9
    -2.017271113e3, 7.982692717e0,   -2.616571843e-2, 1.522411790e-3, 2.284279054e-2,  // 10 to 14
    2.421647003e2,  1.269716088e-10, 2.074838328e-7,  2.174020350e-8, 1.105710498e-9,  // 15 to 19
    1.293441934e1,  1.308119072e-5,  6.047626338e-14};
constexpr double a1 = 8.438375405e-1;
constexpr double a2 = 5.362162162e-4;
constexpr double a3 = 1.72;
constexpr double a4 = 7.342278489e-2;
constexpr double a5 = 4.975858870e-2;
constexpr double a6 = 6.537154300e-1;
constexpr double a7 = 1.15e-6;
constexpr double a8 = 1.5108e-5;
constexpr double a9 = 1.4188e-1;
constexpr double a10 = 7.002753165;
constexpr double a11 = 2.995284926e-4;
constexpr double a12 = 2.04e-1;

/// The part of the reduced enthalpy that has no pressure in it.
double ideal_enthalpy(double theta) {
    // Horner's scheme from the highest power down, for the sum of (2 - nu) * big_a[nu] * theta^(nu
    // - 1). Taking theta times the derivative from a term in theta^(nu - 1) leaves the factor 1 -
    // (nu - 1) = 2 - nu. So big_a[2] drops out, and the terms from nu = 3 on change sign.
    double sum = 0;
    for (int nu = 10; nu >= 1; --nu) sum = sum * theta + (2 - nu) * big_a[nu];
    return big_a[0] * theta + sum;
}

// b(i, j) of the viscosity equation: a row for each power j of the density term.
constexpr std::array<std::array<double, 6>, 5> viscosity_coefficients{{
    {0.501938, 0.162888, -0.130356, 0.907919, -0.551119, 0.146543},
    {0.235622, 0.789393, 0.673665, 1.207552, 0.0670665, -0.084337},
    {-0.274637, -0.743539, -0.959456, -0.687343, -0.497089, 0.195286},
    {0.145831, 0.263129, 0.347247, 0.213486, 0.100754, -0.032932},
    {-0.0270448, -0.0253093, -0.0267758, -0.0822904, 0.0602253, -0.0202595},
}};

}  // namespace

std::optional<double> saturation_pressure(double t) {
    // The negated range also refuses a NaN, which fails both comparisons.
    if (!(t >= 1 && t <= 500)) return std::nullopt;
    const double theta = ifc67::reduced_temperature(t);
    const double x = 1 - theta;
    const double numerator =
        x * polynomial(x, -7.691234564, -26.08023696, -168.1706546, 64.23285504, -118.9646225);
    const double denominator = theta * polynomial(x, 1.0, 4.16711732, 20.9750676);
    // At the critical temperature x is 0, the exponent vanishes and the result is the critical
    // pressure itself. The 6 keeps the small correction from becoming 0/0 there.
    return ifc67::critical_pressure * std::exp(numerator / denominator - x / (1e9 * x * x + 6));
}

double surface_tension(double t) {
    constexpr double critical = 374.15;
    // Above this point tau would be negative, and a negative base raised to 1.256 gives NaN. Below
    // it, 100 degrees C makes tau about 0.4235 and the tension about 0.0589 N/m.
    if (t >= critical) return 0;
    const double tau = (critical - t) / ifc67::critical_temperature;
    return 0.2358 * (1 - 0.625 * tau) * std::pow(tau, 1.256);
}

// With the reduced free enthalpy zeta, the volume is its derivative by the reduced pressure beta,
// and the enthalpy is zeta less theta times its derivative by theta.
LiquidWater::LiquidWater(double t) {
    const double theta = ifc67::reduced_temperature(t);
    const double theta2 = square(theta);
    const double theta6 = cube(theta2);
    const double theta18 = cube(theta6);
    const double theta11 = square(theta6) / theta;
    const double theta19 = theta18 * theta;

    y_ = 1 - a1 * theta2 - a2 / theta6;
    radicand_ = a3 * square(y_) - 2 * a4 * theta;
    // Theta times the derivative of y_: the power 2 brings down a factor 2, and the power -6 a
    // factor -6, which turns the minus sign before a2 into a plus.
    const double theta_dy = 6 * a2 / theta6 - 2 * a1 * theta2;
    z_factor_ = (5 * theta_dy - 17 * y_) / 12;
    z_offset_ = a4 * theta - (a3 - 1) * y_ * theta_dy;
    ideal_enthalpy_ = ideal_enthalpy(theta);

    const double ninth = big_a[15] * cube(cube(a6 - theta));
    const double quartic = big_a[22] / (theta18 * theta2);
    volume_ = {.linear = big_a[12] + big_a[13] * theta + big_a[14] * theta2 + ninth * (a6 - theta) +
                         big_a[16] / (a7 + theta19),
               .cubic_polynomial = -1 / (a8 + theta11),
               .inverse_cube = -big_a[20] * theta18 * (a9 + theta2),
               .cubic = big_a[21] * (a12 - theta),
               .quartic = quartic};
    // Each factor is f less theta times its derivative, where f is the factor of the same name in
    // volume_. That cancels big_a[13] * theta, and turns theta^-20 in the quartic into 1 + 20 = 21
    // times itself. A change to a term in one set needs the matching change in the other.
    enthalpy_ = {.linear = big_a[12] - big_a[14] * theta2 + ninth * (a6 + 9 * theta) +
                           big_a[16] * (a7 + 20 * theta19) / square(a7 + theta19),
                 .cubic_polynomial = -(a8 + 12 * theta11) / square(a8 + theta11),
                 .inverse_cube = big_a[20] * theta18 * (17 * a9 + 19 * theta2),
                 .cubic = big_a[21] * a12,
                 .quartic = 21 * quartic};
}

bool LiquidWater::exists_at(double p) const {
    // This is the radicand that at() uses. Its pressure term has a positive factor, so it can only
    // grow with p.
    return radicand_ + 2 * a5 * ifc67::reduced_pressure(p) >= 0;
}

WaterState LiquidWater::at(double p) const {
    const double beta = ifc67::reduced_pressure(p);
    const double z = y_ + std::sqrt(radicand_ + 2 * a5 * beta);
    const double root_term = big_a[11] * std::pow(z, -5.0 / 17);
    const double inverse = 1 / (a10 + beta);

    // The multipliers 2, 3 and 4 come from differentiating powers of beta. The enthalpy below
    // keeps the undifferentiated powers, so it has none of them.
    const double reduced_volume =
        volume_.linear +
        volume_.cubic_polynomial * polynomial(beta, big_a[17], 2 * big_a[18], 3 * big_a[19]) +
        volume_.inverse_cube * (a11 - 3 * square(square(inverse))) +
        square(beta) * (3 * volume_.cubic + 4 * volume_.quartic * beta) + a5 * root_term;
    const double reduced_enthalpy =
        ideal_enthalpy_ + enthalpy_.linear * beta +
        enthalpy_.cubic_polynomial * beta * polynomial(beta, big_a[17], big_a[18], big_a[19]) +
        enthalpy_.inverse_cube * (cube(inverse) + a11 * beta) +
        cube(beta) * (enthalpy_.cubic + enthalpy_.quartic * beta) +
        polynomial(z, z_offset_, z_factor_, 17.0 / 29) * root_term;

    const double volume = ifc67::critical_volume * reduced_volume;
    // The internal energy is the enthalpy less p times the volume, so WaterState::enthalpy() gives
    // the enthalpy back only for this same p.
    return {1 / volume, ifc67::energy_scale * reduced_enthalpy - p * volume};
}

WaterViscosity::WaterViscosity(double t) {
    const double tau = 647.27 / kelvin(t);
    // The viscosity in the limit of zero density. At 374.12 degrees C tau is 1, the polynomial
    // sums to 0.042775 and the result is about 2.34e-5 Pa s; each coefficient below is then just
    // the first entry of its row.
    dilute_ =
        1e-6 / (std::sqrt(tau) * polynomial(tau, 0.0181583, 0.0177624, 0.0105287, -0.0036744));
    for (std::size_t j = 0; j < coefficients_.size(); ++j) {
        coefficients_[j] = polynomial(tau - 1, viscosity_coefficients[j]);
    }
}

double WaterViscosity::at(double density) const {
    // At zero density the exponent is 0 and the dilute value remains. At 317.763 kg/m3 delta is 1,
    // so only the first coefficient counts.
    const double delta = density * (1 / 317.763);
    return dilute_ * std::exp(delta * polynomial(delta - 1, coefficients_));
}

}  // namespace quarzel::properties
