// The expected values are the formulas of the manual, worked by hand at convenient saturations.
#include <cmath>

#include "properties/other_modules/extended_capillarity.h"
#include "properties/other_modules/extended_permeability.h"
#include "properties/rock/capillary_pressure.h"
#include "properties/rock/curve_checks.h"
#include "properties/rock/relative_permeability.h"
#include "properties/water/water.h"
#include "support/scratch.h"

namespace quarzel::properties {
namespace {

using test::HasSubstr;
using test::relatively_near;

// One point on a curve, given by gas saturation; the laws mostly work with the liquid saturation,
// 1 minus that.
struct PermeabilityCase {
    RockCurve curve;
    double gas_saturation;
    RelativePermeability expected;
    // Left empty unless the permeability law borrows parameters from the capillary curve.
    RockCurve capillary{};

    Rock rock() const { return {.relative_permeability = curve, .capillary_pressure = capillary}; }
    void expect(const RelativePermeability& found) const {
        SCOPED_TRACE(testing::Message() << "type " << curve.type << " at " << gas_saturation);
        EXPECT_NEAR(found.liquid, expected.liquid, 1e-12);
        EXPECT_NEAR(found.gas, expected.gas, 1e-12);
    }
};

// The saturation-power law with lambda = 1/2 at S = 0.6, where sqrt(1 - S^2) is 0.8.
const double power_liquid = std::sqrt(0.6) * 0.04;

TEST(RelativePermeability, FollowsEachLaw) {
    // The liquid rises from 0.25 to 0.75 and the gas from 0.125 to 0.625. At a gas saturation of
    // 0.5 this gives (0.5 - 0.25) / 0.5 = 0.5 and (0.5 - 0.125) / 0.5 = 0.75. The unknown type 99
    // must give the same as this law.
    const RockCurve linear{1, {0.25, 0.125, 0.75, 0.625}};
    // At a gas saturation of 0.4, S = (0.6 - 0.3) / (1 - 0.3 - 0.1) = 0.5. The liquid gets S^4 =
    // 0.0625 and the gas (1 - S)^2 (1 - S^2) = 0.1875; type 4 gives the gas 1 - 0.0625 instead.
    const RockCurve corey{3, {0.3, 0.1}};
    // At a gas saturation of 0.6, S = (0.4 - 0.2) / (0.6 - 0.2) = 0.5, so the liquid gets S^3 =
    // 0.125 and the gas 1.25 - 2 S + 0.5 S^2 = 0.375. The polynomial itself would give 1.25 at S =
    // 0 and -0.25 at S = 1, so outside the range the results must be 1 and 0.
    const RockCurve cubic_quadratic{8, {0.2, 0.6, 1.25, -2, 0.5}};
    // The gas saturation of 1 + 1e-8 leaves a slightly negative liquid saturation, whose power 1.5
    // would be NaN if it were not cut off at 0. In the type 7 case with a capillary curve, that
    // curve's sixth parameter g = 0.5 changes the exponents: S = 0.36 enters as S^((1 + g) / 2) =
    // 0.36^0.75, and inside the root as S^((1 - g) / 0.5) = 0.36, so the root is 0.8 and its
    // factor 0.2^2 = 0.04.
    const std::vector<PermeabilityCase> cases{
        {linear, 0.5, {0.5, 0.75}},
        {linear, 0.75, {0, 1}},
        {linear, 0.125, {1, 0}},
        {{99, linear.parameters}, 0.5, {0.5, 0.75}},
        {{2, {3}}, 0.5, {0.125, 1}},
        {{2, {1.5}}, 1 + 1e-8, {0, 1}},
        {corey, 0.4, {0.0625, 0.1875}},
        {corey, 0.05, {1, 0}},
        {corey, 0.8, {0, 1}},
        {{4, corey.parameters}, 0.4, {0.0625, 0.9375}},
        {{5}, 0.3, {1, 1}},
        {{6, {0.2}}, 0.2, {27. / 64, 1. / 64}},
        {{6, {0.2}}, 0.9, {0, 1}},
        {{7, {0.5, 0.2, 0.7}}, 0.5, {power_liquid, 1 - power_liquid}},
        {{7, {0.5, 0.2, 0.7, 0.2}}, 0.5, {power_liquid, 0.1875}},
        {{7, {0.5, 0.2, 0.7, 0.55}}, 0.5, {power_liquid, 0}},
        {{7, {0.5, 0.2, 0.7}}, 0.25, {1, 0}},
        {{7, {0.5, 0.2, 0.7, 0.2}}, 0.9, {0, 1}},
        // Residuals that add up to more than 1 turn the normalised saturation round: it reaches 1
        // as the gas passes its residual, and stays there, so the gas never moves.
        {{7, {0.5, 0.3, 1, 0.8}}, 0.85, {0, 0}},
        {{7, {0.5, 0.3, 1, 0.8}}, 0.99, {0, 0}},
        {{7, {0.5, 0, 1, 0.9}}, 0.64, {std::pow(0.36, 0.75) * 0.04, 0}, {7, {0, 0, 0, 0, 0, 0.5}}},
        {cubic_quadratic, 0.6, {0.125, 0.375}},
        {cubic_quadratic, 0.9, {0, 1}},
        {cubic_quadratic, 0.1, {1, 0}},
    };
    for (const auto& c : cases) c.expect(relative_permeability(c.rock(), c.gas_saturation));
}

TEST(RelativePermeability, FollowsEachExtendedLaw) {
    // The type 11 permeability takes its exponent from the capillary curve: n = 2 gives m = 1 -
    // 1/n = 0.5, the lambda of power_liquid.
    const RockCurve n_is_two{11, {2}};
    // For {0.2, 0.3} at 0.5, S = 0.3 / 0.5 = 0.6, and the gas gets (1 - S)^(1/3) (1 - S^2) =
    // cbrt(0.4) * 0.64. A fourth capillary parameter of 0.5 replaces the m that n = 9 would give.
    // Type 8 needs 0.4 as its second parameter where the usual law has 0.6 for the same result, so
    // its curves cannot be swapped between the two functions.
    const std::vector<PermeabilityCase> cases{
        {{3, {0.3, 0.1}}, 0.4, {0.0625, 0.1875}},
        {{7, {0.5, 0.2, 0.7, 0.2}}, 0.5, {power_liquid, 0.1875}},
        {{7, {0.5, 0.2, 0.7, 0, 1}}, 0.5, {power_liquid, 0.16 * (1 - 0.216)}},
        {{7, {0.5, 0.2, 0.7, 0, 1}}, 0.9, {0, 1}},
        {{8, {0.2, 0.4, 1.25, -2, 0.5}}, 0.6, {0.125, 0.375}},
        {{11, {0.2, 0.3}}, 0.5, {power_liquid, std::cbrt(0.4) * 0.64}, n_is_two},
        {{11, {0.2, 0.3, 1, 1}}, 0.5, {0.024, 0.976}, {11, {9, 0, 0, 0.5}}},
        {{11, {0.2, 0.3, 1, 1, 0.4}}, 0.4, {0.512, 0.488}, n_is_two},
        {{11, {0.2, 0.3}}, 0.1, {1, 0}, n_is_two},
        {{11, {0.2, 0.3}}, 0.9, {0, 1}, n_is_two},
    };
    for (const auto& c : cases) {
        c.expect(extended_relative_permeability(c.rock(), c.gas_saturation).value());
    }
    // An unsupported type gives no value here, whereas relative_permeability falls back on the
    // linear law.
    EXPECT_FALSE(extended_relative_permeability({.relative_permeability = {9}}, 0.5));
    // The fourth and fifth parameters each select a gas law, so setting both is refused by an
    // exception rather than by an empty result.
    const Rock two_gas_laws{.relative_permeability = {7, {0.5, 0.2, 1, 0.1, 1}}};
    EXPECT_THAT(test::error_of([&] { extended_relative_permeability(two_gas_laws, 0.5); }),
                HasSubstr("check rp(4,nmat) and rp(5,nmat) values"));
}

TEST(RelativePermeability, IncrementTurnsBackAtTheKinkOfTheLinearLaw) {
    // The liquid stops moving at a gas saturation of 1 - 0.3 = 0.7. A step from 0.695 to 0.705
    // would straddle that kink and mix two slopes in a difference quotient, so its sign is turned;
    // from 0.6 the step stays on one side.
    EXPECT_EQ(increment_avoiding_kink({1, {0.3}}, 0.695, 0.01), -0.01);
    EXPECT_EQ(increment_avoiding_kink({1, {0.3}}, 0.6, 0.01), 0.01);
    EXPECT_EQ(increment_avoiding_kink({3, {0.3}}, 0.695, 0.01), 0.01);
}

TEST(CapillaryPressure, FollowsEachLaw) {
    struct Case {
        RockCurve curve;
        double liquid_saturation;
        double expected;
    };
    // At 0.5 this is -1000 * (0.6 - 0.5) / (0.6 - 0.2) = -250. Types 0 and 9 are expected to give
    // the same.
    const RockCurve linear{1, {1000, 0.2, 0.6}};
    // At 0.5, S = 0.3 / 0.5 = 0.6 and sqrt(S^-2 - 1) = 4/3, times 1 / 1e-4. At 0.2001 the curve
    // would reach about 5e7, so the limit of 1e6 applies.
    const RockCurve power{7, {0.5, 0.2, 1e-4, 1e6, 0.7}};
    const double sigma = surface_tension(20);
    // Above 0.999 the pressures fall to 0 at full saturation, so at 0.9995 a factor of 0.5
    // applies. Type 2 takes its curve at 0.999, where the ratio is 1.999 / 0.001 = 1999, but type
    // 7 at 0.9995 itself. Below the residual, type 3 is held 0.0001 above it, hence 0.8999 /
    // 0.0001, and type 7 without a limit stops at S = 1/2500. The sign of the type 3 limit does
    // not matter: 150 and -150 both cap at -150.
    for (const Case& c :
         std::vector<Case>{{linear, 0.5, -250},
                           {linear, 0.1, -1000},
                           {linear, 0.7, 0},
                           {{0, linear.parameters}, 0.5, -250},
                           {{9, linear.parameters}, 0.5, -250},
                           {{2, {1000, 0.2, 1, 2}}, 0.5, -1000 * std::sqrt(std::acosh(2))},
                           {{2, {1000, 0, 1, 1}}, 0.9995, -500 * std::acosh(1999)},
                           {{3, {100, 0.1, 2, 5}}, 0.28, -205},
                           {{3, {100, 0.1, 2, 5, 150}}, 0.28, -150},
                           {{3, {100, 0.1, 2, 5, -150}}, 0.05, -150},
                           {{3, {100, 0.1, 1, 5}}, 0.05, -(100 * 0.8999 / 0.0001 + 5)},
                           {{3, {0, 0.1, 2, 5}}, 0.9995, -2.5},
                           {{3, {100, 0.1, 2, 5}}, 1, 0},
                           {{4, {0.1}}, 0.2855, -9778.3 * std::pow(10, 0.26)},
                           {{4, {0.1}}, 0.5, -97.783},
                           {{5, {1e6, 0.2}}, 0.6, -sigma * 1e6 * 0.336375},
                           {{6, {1e6, 0.2}}, 0.1, -sigma * 1e6 * 0.56},
                           {power, 0.5, -1e4 * 4 / 3},
                           {power, 0.7, 0},
                           {power, 0.2001, -1e6},
                           {power, 0.1, -1e6},
                           {{7, {0.5, 0.2, 1e-4, 0, 0.7}}, 0.1, -1e4 * std::sqrt(2500 * 2500 - 1)},
                           {{7, {0.5, 0, 1e-4, 0, 1, 0.5}}, 0.2, -2e4},
                           {{7, {0.5, 0, 1e-4, 0, 1, 0.5}}, 0.9995, -0.5e4 * std::sqrt(5 / 9995.)},
                           {{8, {1000}}, 0.3, 0}}) {
        EXPECT_THAT(capillary_pressure(c.curve, c.liquid_saturation, 20),
                    relatively_near(c.expected, 1e-9))
            << "type " << c.curve.type << " at " << c.liquid_saturation;
    }
}

/// One element of a rock with these curves, whose types stand in lines 5 and 6 of flow.inp.
std::string flaw_in(RockCurve relative, RockCurve capillary) {
    // The message about a flaw begins with the place of the type field, so each curve gets a line
    // of its own to show which one is blamed.
    relative.type_field = {{"flow.inp", 5}, "columns 1-5 (IRP)"};
    capillary.type_field = {{"flow.inp", 6}, "columns 1-5 (IPCAP)"};
    const FlowModel model{.rocks = {{.name = "SAND ",
                                     .relative_permeability = relative,
                                     .capillary_pressure = capillary}},
                          .mesh = {.elements = {{.name = "A   1"}}}};
    const auto flaw = flaw_in_curves(model);
    return flaw ? flaw->what() : "none";
}

TEST(CurveChecks, NameTheFirstSaturationAtWhichACurveFails) {
    const RockCurve power{7, {0.457, 0.3, 1, 0.05}};
    // The residual is 0, so this curve has its pole at liquid saturation 0; the limit of 5e7 keeps
    // it finite there.
    const RockCurve limited_power{7, {0.457, 0, 1.6e-5, 5e7, 1}};
    struct Case {
        RockCurve relative, capillary;
        std::string flaw;
    };
    const Case cases[] = {
        // At the margin above the residual, 100 times the root of 0.8999/0.0001, with a wrong sign.
        {power,
         {3, {-100, 0.1, 2}},
         "flow.inp:6: columns 1-5 (IPCAP): rock 'SAND ': with IPCAP 3 and these parameters, the "
         "capillary pressure is 9486.31 Pa, above 0, at the liquid saturation 0"},
        {power, {4, {0}}, "the capillary pressure is infinite at the liquid saturation 0"},
        // A residual of 1e4, a pressure in place of a saturation, gives a root of a negative
        // number.
        {power, {4, {1e4}}, "the capillary pressure has no value at the liquid saturation 0"},
        // Without a limit, nothing keeps the curve off the pole at a residual of 0: with a small
        // lambda, S*^(-1/lambda) overflows at the least liquid saturation of the flow, 1.1e-16.
        {power,
         {7, {0.05, 0, 1.6e-5, 0, 1}},
         "the capillary pressure is infinite at the liquid saturation 0, just above it"},
        // Below a saturated value under the residual, S* exceeds 1, and 1 - S*^(1/lambda) is
        // negative.
        {{7, {0.457, 0.5, 0.3}},
         limited_power,
         "flow.inp:5: columns 1-5 (IRP): rock 'SAND ': with IRP 7 and these parameters, the "
         "relative permeability of the liquid has no value at the liquid saturation 0"},
    };
    for (const Case& c : cases) EXPECT_THAT(flaw_in(c.relative, c.capillary), HasSubstr(c.flaw));

    // The curves of the examples, the default of no RPCAP, and a Leverett law.
    const Case sound[] = {
        {power, limited_power, ""},
        {{3, {0.3, 0.05}}, {1, {2e4, 0.2, 1}}, ""},
        {{}, {}, ""},
        {{5}, {6, {1e6, 0.2}}, ""},
    };
    for (const Case& c : sound) EXPECT_EQ(flaw_in(c.relative, c.capillary), "none");
}

ExtendedCapillarity extended(const RockCurve& curve, PiecewiseLine table = {}) {
    // The type 11 capillary law takes its residual from this permeability curve, and -0.2 acts
    // there as a residual of 0.2.
    return ExtendedCapillarity({.relative_permeability = {11, {-0.2}}, .capillary_pressure = curve},
                               std::move(table));
}

TEST(ExtendedCapillarity, ScalesTheUsualLawsBeforeTheirLimit) {
    const auto law = extended({7, {0.5, 0.2, 1e-4, 3e4, 0.7}});
    // The third argument scales the pressure: -4e4 / 3 * 1.5 = -2e4. With 3 it would be -4e4, and
    // the unscaled limit of 3e4 cuts it.
    EXPECT_NEAR(law.at(0.5, 20, 1.5), -2e4, 1e-6);
    EXPECT_EQ(law.at(0.5, 20, 3), -3e4);
    // The sixth parameter has no effect here, although capillary_pressure does use it.
    EXPECT_NEAR(older_capillary_pressure({7, {0.5, 0.2, 1e-4, 3e4, 0.7, 0.5}}, 0.5, 20), -4e4 / 3,
                1e-6);
}

TEST(ExtendedCapillarity, RoundsTheKneeWithoutAJump) {
    const RockCurve curve{8, {0.5, 0, 1e-4, 1e6, 1, 0.5, 0.2}};
    const auto law = extended(curve);
    // Unscaled, the line gives -3750 here, and the scale of 2 doubles it.
    EXPECT_NEAR(law.at(0.75, 20, 2), -7500, 1e-6);  // half way down the straight part
    // Here S = 0.28, and sqrt(1 - 0.28^2) = 0.96.
    EXPECT_NEAR(law.at(0.24, 20, 1), -1e4 * 0.96 / 0.28, 1e-6);
    EXPECT_EQ(law.at(0.05, 20, 2), -1e6);
    // The rounded stretch runs from 0.4 to 0.61; just inside both ends it must meet the curve
    // without rounding.
    for (const double inside_end : {0.4 + 1e-9, 0.61 - 1e-9}) {
        EXPECT_NEAR(law.at(inside_end, 20, 1), older_capillary_pressure(curve, inside_end, 20),
                    1e-3);
    }
    EXPECT_NEAR(law.at(0.505, 20, 1), -(4e4 / 3 + 3 * 7500 + 3 * 6750 + 5850) / 8, 1e-6);

    TextBuffer out;
    // The index counts from 0 and is printed as 3. The coefficients start at the highest power, so
    // the cubic goes from 0.4 at 0 to 0.06 - 0.15 + 0.3 + 0.4 = 0.61 at 1, the ends of the rounded
    // stretch.
    law.print_cubics(out, 2);
    EXPECT_THAT(out.text(), testing::StartsWith("xpcap -  3        0.06000       -0.15000"
                                                "        0.30000        0.40000\nypcap -  3"));
}

TEST(ExtendedCapillarity, InterpolatesATable) {
    const auto law = extended({9}, {{0.2, 0.4, 0.8}, {-500, -100, -20}});
    // Half way between -100 and -20 is -60, doubled by the scale.
    EXPECT_DOUBLE_EQ(law.at(0.6, 20, 2), -120);
    // Below the table its first slope is carried on: -500 - 0.1 * 2000.
    EXPECT_DOUBLE_EQ(law.at(0.1, 20, 1), -700);
    // The last slope would lead to +10 here, so the result is cut off at 0.
    EXPECT_EQ(law.at(0.95, 20, 1), 0);
    EXPECT_EQ((PiecewiseLine{{1}, {7}}.at(3)), 7);
    EXPECT_THAT(test::error_of([] { extended({9}); }), HasSubstr("needs a table"));
}

TEST(ExtendedCapillarity, CarriesThePowerLawOnSmoothlyBelowItsKnee) {
    // All three are the same curve above a knee at 0.3.
    const auto tangent = extended({10, {0.5, 0.2, 1e-4, 0.1, 1}});
    // Type 11 is given n = 2 and 1e4 where type 10 has lambda = 0.5 and 1e-4. Its third parameter
    // puts the knee 0.1 above the residual of 0.2.
    const auto straight = extended({11, {2, 1e4, 0.1}});
    // A negative third parameter makes the part below the knee logarithmic; with n at 0, the
    // fourth gives lambda directly.
    const auto logarithmic = extended({11, {0, 1e4, -0.1, 0.5}});
    for (const auto* law : {&tangent, &straight, &logarithmic}) {
        const auto at = [&](double liquid) { return law->at(liquid, 20, 3); };
        EXPECT_NEAR(at(0.68), -4e4, 1e-6);
        EXPECT_EQ(at(1), 0);
        // Equal differences on both sides of 0.3 show that the slope, not just the value, is
        // continuous.
        EXPECT_THAT(at(0.3) - at(0.3 - 1e-6), relatively_near(at(0.3 + 1e-6) - at(0.3), 1e-4));
    }
    EXPECT_THAT(straight.at(0.1, 20, 1), relatively_near(tangent.at(0.1, 20, 1), 1e-12));
    // If the logarithm is linear in saturation, the value half way is the geometric mean of its
    // neighbours.
    EXPECT_THAT(logarithmic.at(0.1, 20, 1) * logarithmic.at(0.3, 20, 1),
                relatively_near(std::pow(logarithmic.at(0.2, 20, 1), 2), 1e-12));
}

TEST(ExtendedCapillarity, CapsThePowerLawAndCorrectsItForTemperature) {
    // A large third parameter is a limit on the pressure, not the position of a knee as in the
    // test before.
    const auto law = extended({11, {2, 1e4, 5e4, 0, -20}});
    EXPECT_EQ(law.at(0.1, 20, 1), -5e4);
    // At 0.68, S = 0.48 / 0.8 = 0.6, so the scale of 3 gives -4e4 before the temperature factor.
    EXPECT_NEAR(law.at(0.68, 70, 3), -4e4 * (surface_tension(70) / surface_tension(20) - 0.085),
                1e-6);
}

}  // namespace
}  // namespace quarzel::properties
