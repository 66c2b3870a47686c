/*
 * Computes capillary pressure for curve types that go beyond the common law, as zero or negative
 * values that grow in size as liquid drains. Construction fits what depends on the rock alone:
 * cubics that round off a knee, or the value and slope of a tangent. Evaluation then picks the
 * formula by curve type and applies the element's scale. Types without a formula here pass on to
 * the common law.
 */
#include "properties/other_modules/extended_capillarity.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "properties/polynomial.h"
#include "properties/rock/capillary_pressure.h"
#include "properties/water/water.h"

namespace quarzel::properties {
namespace {

/// Where the extended family departs from CapillaryLaw.
using ExtendedLaw = ExtendedCapillaryLaw;

// The cast does not check the number. A type that matches no enumerator falls through the switch
// in at() to the common law.
ExtendedLaw law_of(const RockCurve& curve) {
    return static_cast<ExtendedLaw>(curve.type);
}

/// Straight above the knee P(6); below it, the saturation-power law squeezed to fit.
double with_knee(const RockCurve& curve, double liquid, double scale) {
    const double knee = curve.parameter(6);
    const double shift = curve.parameter(7);
    const double limit = std::abs(curve.parameter(4));
    if (liquid >= 1) return 0;
    if (liquid >= knee) {
        // The line runs from zero at full saturation to the suction at the knee. With a knee at
        // 0.8 and a suction of 1000 there, a liquid saturation of 0.9 gives -0.1 * 1000 / 0.2 =
        // -500.
        return scale * (liquid - 1) * power_law_suction(curve, 1 - shift, 0) / (1 - knee);
    }
    // At the knee this is 1 - shift, the argument used for the line above, so the two branches
    // meet there.
    const double s = liquid / knee - shift;
    const double pressure =
        -scale * (s > curve.parameter(2) ? power_law_suction(curve, s, 0) : limit);
    // The limit is applied after the scale and is not scaled itself. A P(4) of zero means no
    // limit.
    return limit != 0 ? std::max(pressure, -limit) : pressure;
}

/// The Bezier curve with these control values, in powers of its parameter.
std::array<double, 4> bezier_cubic(const std::array<double, 4>& control) {
    const double linear = 3 * (control[1] - control[0]);
    const double quadratic = 3 * (control[2] - control[1]) - linear;
    // The four coefficients add up to control[3], so the curve ends there at parameter 1. Control
    // values 0, 0, 1, 1 give 3u^2 - 2u^3.
    return {control[0], linear, quadratic, control[3] - control[0] - linear - quadratic};
}

/// Type 11: a power law that P(3) caps, or carries on below a knee.
class ExtrapolatedPower {
public:
    // Members are initialised in the order of their declaration: the exponent needs m_, and the
    // pole needs residual_. Without a positive P(4), m_ follows from P(1), so 2 gives 0.5. A
    // negative P(7) keeps the residual of the relative permeability and raises the pole by its
    // size: 0.2 and -0.05 put the pole at 0.25.
    ExtrapolatedPower(const RockCurve& curve, double residual_liquid, double scale)
        : curve_(curve),
          m_(curve.parameter(4) > 0 ? curve.parameter(4) : 1 - 1 / curve.parameter(1)),
          exponent_((1 - curve.parameter(6)) / m_),
          entry_pressure_(std::abs(curve.parameter(2)) * scale),
          residual_(curve.parameter(7) > 0 ? curve.parameter(7) : residual_liquid),
          pole_(residual_ - std::min(curve.parameter(7), 0.0)) {}

    double at(double liquid, double t) const {
        // P(3) selects the treatment of low saturations. From 1 up it is the cap itself; a
        // positive value below 1 is the height of the knee above the residual saturation, with a
        // tangent below it; a negative one gives that height by its size, with an exponential
        // below it.
        const double choice = curve_.parameter(3);
        const double cap = choice >= 1 ? choice : 1e50;
        const double s = effective(liquid);
        if (s >= 1) return 0;

        // Positive below the knee. With a residual of 0.2 and P(3) = 0.1 the knee is at 0.3, and a
        // liquid saturation of 0.25 gives 0.05.
        const double below_knee = residual_ + std::abs(choice) - liquid;
        double found = 0;
        if (choice >= 1 || below_knee < 0) {
            found = s > 0 ? suction(s) : cap;
        } else {
            found = choice >= 0 ? along_tangent(choice, below_knee)
                                : along_logarithm(-choice, below_knee);
        }
        // The cap applies after scale and temperature, so neither can carry the suction past it.
        return -std::min(found * temperature_factor(t), cap);
    }

private:
    // Zero at the pole and one at full saturation; it turns negative below the pole, where the
    // power law cannot be used.
    double effective(double liquid) const { return (liquid - pole_) / (1 - pole_); }
    double suction(double s) const {
        return entry_pressure_ * std::pow(std::pow(s, -exponent_) - 1, 1 - m_);
    }

    double along_tangent(double knee_height, double below_knee) const {
        const double s = knee_height / (1 - residual_);
        // The size of the derivative of suction() with respect to liquid saturation; the division
        // by 1 - residual_ comes from the chain rule.
        const double slope = exponent_ * (1 - m_) * entry_pressure_ / (1 - residual_) *
                             std::pow(std::pow(s, -exponent_) - 1, -m_) *
                             std::pow(s, -exponent_ - 1);
        return suction(s) + below_knee * slope;
    }

    double along_logarithm(double knee_height, double below_knee) const {
        const double s = effective(residual_ + knee_height);
        // This is the slope of the logarithm of the suction, so the suction grows exponentially
        // below the knee and stays finite at zero liquid. With a slope of 20, a point 0.05 below
        // the knee has e times the suction at the knee.
        const double slope = exponent_ * (1 - m_) / (knee_height * (1 - std::pow(s, exponent_)));
        return suction(s) * std::exp(below_knee * slope);
    }

    /// A P(5) below -1 is minus the temperature at which the curve was measured.
    double temperature_factor(double t) const {
        const double reference = -curve_.parameter(5);
        if (reference <= 1) return 1;
        // At the reference temperature the factor is exactly 1. Ten degrees above it, the second
        // term takes off 0.017.
        return surface_tension(t) / surface_tension(reference) - 0.0017 * (t - reference);
    }

    // Held by reference, so the object must not outlive the curve; at() builds it as a temporary
    // for one evaluation.
    const RockCurve& curve_;
    double m_;
    double exponent_;
    double entry_pressure_;
    double residual_;
    double pole_;
};

}  // namespace

double PiecewiseLine::at(double where) const {
    if (x.size() == 1) return y.front();
    // Leaving out both end points keeps the interval valid, and values beyond the table are
    // extrapolated along the first or last piece: points (0, 0) and (1, 10) give 15 at 1.5. At
    // least one point is needed.
    const std::size_t above = std::upper_bound(x.begin() + 1, x.end() - 1, where) - x.begin();
    const std::size_t below = above - 1;
    return std::lerp(y[below], y[above], (where - x[below]) / (x[above] - x[below]));
}

double older_capillary_pressure(const RockCurve& curve, double liquid_saturation, double t) {
    if (law_of(curve) == ExtendedLaw::knee) return with_knee(curve, liquid_saturation, 1);
    RockCurve without_gamma = curve;
    // Clears P(6) in a copy, so the caller's curve is unchanged. The knee law reads P(6) as its
    // knee and therefore has to be handled before this.
    without_gamma.parameters[5] = 0;
    return capillary_pressure(without_gamma, liquid_saturation, t);
}

ExtendedCapillarity::ExtendedCapillarity(const Rock& rock, PiecewiseLine table)
    : curve_(rock.capillary_pressure),
      residual_liquid_(std::abs(rock.relative_permeability.parameter(1))),
      table_(std::move(table)) {
    if (law_of(curve_) == ExtendedLaw::knee) fit_cubics();
    if (law_of(curve_) == ExtendedLaw::tangent) fit_tangent();
    if (law_of(curve_) == ExtendedLaw::tabulated && table_.x.empty()) {
        throw Error(rock.where, "capillary pressure of type 9 needs a table");
    }
}

double ExtendedCapillarity::at(double liquid_saturation, double t, double scale) const {
    switch (law_of(curve_)) {
        case ExtendedLaw::knee:
            return rounded_knee(liquid_saturation, scale);
        case ExtendedLaw::tabulated:
            // Positive values, whether tabulated or extrapolated, are cut to zero.
            return liquid_saturation >= 1 ? 0 : scale * std::min(table_.at(liquid_saturation), 0.0);
        case ExtendedLaw::tangent:
            return scale * with_tangent(liquid_saturation);
        case ExtendedLaw::extrapolated_power:
            // The scale goes inside here instead of multiplying the result, because the cap in
            // P(3) must stay unscaled.
            return ExtrapolatedPower(curve_, residual_liquid_, scale).at(liquid_saturation, t);
    }
    return capillary_pressure(curve_, liquid_saturation, t, scale);
}

void ExtendedCapillarity::print_cubics(Printer& out, std::size_t rock_index) const {
    const auto print = [&](const char* label, const Cubic& c) {
        // Coefficients go out from the highest power to the constant, with rocks numbered from 1.
        // They belong to scale 1.
        out.print("{A,I3,4F15.5}", label, rock_index + 1, c[3], c[2], c[1], c[0]);
    };
    print("xpcap -", saturation_cubic_);
    print("ypcap -", pressure_cubic_);
}

void ExtendedCapillarity::fit_cubics() {
    const double knee = curve_.parameter(6);
    // The rounding reaches further above the knee than below it: a knee at 0.8 gives 0.76, 0.8,
    // 0.82 and 0.844. The floor of 0.01 keeps the first saturation positive when the knee is low.
    const std::array saturations{std::max(knee - 0.2 * (1 - knee), 0.01), knee,
                                 knee + 0.1 * (1 - knee), knee + 0.22 * (1 - knee)};
    std::array<double, 4> pressures{};
    for (std::size_t i = 0; i < pressures.size(); ++i) {
        pressures[i] = with_knee(curve_, saturations[i], 1);
    }
    saturation_cubic_ = bezier_cubic(saturations);
    pressure_cubic_ = bezier_cubic(pressures);
}

double ExtendedCapillarity::rounded_knee(double liquid, double scale) const {
    const double first = polynomial(0, saturation_cubic_);
    const double last = polynomial(1, saturation_cubic_);
    if (liquid >= 1 || liquid < first || liquid > last) return with_knee(curve_, liquid, scale);
    // The position between the two ends serves directly as the curve parameter; the saturation
    // cubic supplies just those ends. With ends at 0.76 and 0.844, a saturation of 0.802 gives
    // 0.5. At parameters 0 and 1 the pressure equals that of with_knee() at scale 1, so the pieces
    // join.
    return scale * polynomial((liquid - first) / (last - first), pressure_cubic_);
}

void ExtendedCapillarity::fit_tangent() {
    const double lambda = curve_.parameter(1);
    const double residual = curve_.parameter(2);
    const double height = curve_.parameter(4) > 0 ? curve_.parameter(4) : 1e-5;
    const double gamma = std::max(curve_.parameter(6), 0.0);
    const double exponent = (gamma - 1) / lambda;
    const double raised = std::pow(height / (curve_.parameter(5) - residual), exponent);
    knee_suction_ = power_law_suction(curve_, residual + height, gamma);
    // The knee suction times the derivative of its logarithm with respect to liquid saturation.
    // For a lambda between 0 and 1 and a gamma below 1 it is negative, so the tangent rises as the
    // liquid falls below the knee.
    knee_slope_ = knee_suction_ * (1 - lambda) * exponent * raised / ((raised - 1) * height);
}

double ExtendedCapillarity::with_tangent(double liquid) const {
    if (liquid >= curve_.parameter(5)) return 0;
    const double knee = curve_.parameter(2) + curve_.parameter(4);
    const double suction = liquid <= knee ? knee_suction_ + knee_slope_ * (liquid - knee)
                                          : power_law_suction(curve_, liquid, curve_.parameter(6));
    // The bound is the height of the tangent at zero liquid. A knee at 0.2 with suction 1000 and
    // slope -5000 gives 1500 at a saturation of 0.1 and at most 2000.
    return -std::min(suction, std::abs(knee_suction_ - knee_slope_ * knee));
}

}  // namespace quarzel::properties
