/*
 * Holds the correlations for water, steam, brine and halite to reference values and checks where
 * they stop being valid. The brine tests build on the water tests: without salt, or when told to
 * ignore it, brine must return the numbers of pure water at the same temperature and pressure.
 * Input out of range is expected to come back as an empty result or as a fault that tells which
 * correlation refused it.
 */
#include <gtest/gtest.h>

#include "properties/salt/brine.h"
#include "properties/salt/halite.h"
#include "properties/water/water.h"
#include "support/scratch.h"

namespace quarzel::properties {
namespace {

using test::relatively_near;

// The ten-digit values come from an independent implementation of the same formulations.

TEST(Water, LiquidMatchesCheckValues) {
    struct Case {
        double t, p, density, energy, viscosity;
    };
    for (const Case& c : {Case{5, 1e5, 1.000018091e+03, 2.100565342e+04, 1.519648557e-03},
                          Case{60, 2e7, 9.917544643e+02, 2.476398945e+05, 4.711075133e-04},
                          Case{300, 2e7, 7.349667555e+02, 1.307051386e+06, 9.004583387e-05}}) {
        SCOPED_TRACE(c.t);
        const WaterState state = LiquidWater(c.t).at(c.p);
        EXPECT_THAT(state.density, relatively_near(c.density, 1e-7));
        EXPECT_THAT(state.internal_energy, relatively_near(c.energy, 1e-7));
        // The viscosity takes the density just computed, not the pressure, so an error in the
        // density would show here too.
        EXPECT_THAT(WaterViscosity(c.t).at(state.density), relatively_near(c.viscosity, 1e-7));
    }
}

TEST(Water, SteamMatchesCheckValues) {
    struct Case {
        double t, p, density, energy;
    };
    for (const Case& c : {Case{25, 2000, 1.454762725e-02, 2.410132521e+06},
                          Case{100, 1e5, 5.897852292e-01, 2.506627131e+06},
                          Case{400, 2e7, 1.005330501e+02, 2.621550195e+06}}) {
        SCOPED_TRACE(c.t);
        EXPECT_THAT(steam(c.t, c.p).density, relatively_near(c.density, 1e-7));
        EXPECT_THAT(steam(c.t, c.p).internal_energy, relatively_near(c.energy, 1e-7));
    }
}

TEST(Water, BoilsAndHoldsTogetherAsTheSteamTablesSay) {
    EXPECT_NEAR(saturation_pressure(100).value(), 101325, 1);
    EXPECT_NEAR(surface_tension(20), 0.07275, 5e-5);
    // 374.15 degrees is the critical temperature, where liquid and steam become one and the
    // tension is exactly zero.
    EXPECT_EQ(surface_tension(374.15), 0);
}

TEST(Water, KnowsItsRange) {
    EXPECT_TRUE(saturation_pressure(1));
    EXPECT_TRUE(saturation_pressure(500));
    // NaN needs its own case, because it compares false with both limits: a check such as t < 1 ||
    // t > 500 would accept it.
    for (const double t : {0.5, 501.0, std::nan("")}) EXPECT_FALSE(saturation_pressure(t)) << t;
    // Water at 300 degrees boils at about 8.6e6 Pa, so it is liquid at 1e7. At 400 degrees it is
    // above its critical temperature.
    EXPECT_TRUE(LiquidWater(300).exists_at(1e7));
    EXPECT_FALSE(LiquidWater(400).exists_at(1e5));
}

// Goes through the brine calculation in the order it requires: temperature first, then the salt,
// then the water at the pressure, and last the two combined. The results are dereferenced without
// a check, so it is meant for input within range.
struct BrineAt {
    BrineAt(double t, double p, double salt, const FluidOptions& options = {}) {
        const Brine brine = *Brine::at(t, options);
        const SaltEffects effects = *brine.salt_effects(salt);
        vapour_pressure = effects.vapour_pressure;
        properties = brine.combine(effects, brine.water_at(p));
    }
    double vapour_pressure;
    BrineProperties properties{};
};

TEST(Brine, MatchesCheckValues) {
    struct Case {
        double t, p, salt, vapour_pressure, density, viscosity, enthalpy;
    };
    for (const Case& c :
         {Case{25, 5e6, 0, 3.165990005e+03, 9.988824630e+02, 8.897588268e-04, 1.093830862e+05},
          Case{60, 1e7, 0.06, 1.917094963e+04, 1.027562919e+03, 5.270648976e-04, 2.392466754e+05},
          Case{100, 3e7, 0.22, 8.334392239e+04, 1.133461928e+03, 5.087518366e-04,
               3.376474756e+05}}) {
        SCOPED_TRACE(c.t);
        const BrineAt brine(c.t, c.p, c.salt);
        EXPECT_THAT(brine.vapour_pressure, relatively_near(c.vapour_pressure, 1e-7));
        EXPECT_THAT(brine.properties.density, relatively_near(c.density, 1e-7));
        EXPECT_THAT(brine.properties.viscosity, relatively_near(c.viscosity, 1e-7));
        EXPECT_THAT(brine.properties.enthalpy, relatively_near(c.enthalpy, 1e-7));
    }
}

TEST(Brine, IsPureWaterWhenToldToIgnoreItsSalt) {
    const BrineAt brine(60, 2e7, 0.2,
                        {.properties_depend_on_salt = false, .salt_lowers_vapour_pressure = false});
    EXPECT_EQ(brine.vapour_pressure, saturation_pressure(60));
    // The expected numbers are those of liquid water at 60 degrees and 2e7 Pa in the first test.
    EXPECT_THAT(brine.properties.density, relatively_near(991.7544643, 1e-7));
    EXPECT_THAT(brine.properties.viscosity, relatively_near(4.711075133e-04, 1e-7));
    // Enthalpy is internal energy plus pressure over density: 247639.8945 + 20166.3, or about
    // 267806 J/kg.
    EXPECT_THAT(brine.properties.enthalpy, relatively_near(247639.8945 + 2e7 / 991.7544643, 1e-7));
}

TEST(Brine, TakesItsWaterAtTheVapourPressureWhenThePressureIsLower) {
    // Water at 100 degrees boils at 101325 Pa, so 5e4 Pa would turn it to steam. The enthalpy
    // expected is that of the liquid at its boiling point.
    EXPECT_NEAR(BrineAt(100, 5e4, 0).properties.enthalpy, 419060, 10);  // the steam tables
}

TEST(Brine, OtherEnthalpyCorrelationsStartFromWaterAndFollowTheirFits) {
    using enum FluidOptions::BrineEnthalpy;
    const auto enthalpy = [](FluidOptions::BrineEnthalpy choice, double p, double salt) {
        return BrineAt(60, p, salt, {.brine_enthalpy = choice}).properties.enthalpy;
    };
    const double water = 247639.8945 + 2e7 / 991.7544643;
    EXPECT_THAT(enthalpy(pallendor, 2e7, 0), relatively_near(water, 1e-7));
    EXPECT_THAT(enthalpy(brunnet, 2e7, 0), relatively_near(water, 1e-7));

    // By hand, at the vapour pressure of a 10 % brine.
    const double p = BrineAt(60, 1e5, 0.1).vapour_pressure;
    EXPECT_THAT(enthalpy(pallendor, p, 0.1), relatively_near(186683, 1e-4));
    EXPECT_THAT(enthalpy(brunnet, p, 0.1), relatively_near(235316, 1e-4));
    // Below 5 % salt this choice runs linearly from pure water to its fit at 5 %, so 0.03 / 0.05
    // gives the fit a weight of 0.6.
    EXPECT_THAT(enthalpy(brunnet, 2e7, 0.03),
                relatively_near(0.4 * water + 0.6 * enthalpy(brunnet, 2e7, 0.05), 1e-7));
}

TEST(Brine, ReportsWhichCorrelationIsOutOfRange) {
    const FluidOptions options;
    EXPECT_EQ(Brine::at(0.5, options).fault().kind, Fault::Kind::water_vapour_pressure);
    // 400 degrees is within the range of the vapour pressure, which ends at 500, so it is the
    // liquid water that refuses.
    EXPECT_EQ(Brine::at(400, options).fault().kind, Fault::Kind::liquid_water);
    // At 2 degrees the first step succeeds; the fault appears once the salt is known.
    EXPECT_EQ(Brine::at(2, options)->salt_effects(0.25).fault().kind,
              Fault::Kind::brine_vapour_pressure);
    EXPECT_EQ(critical_temperature(0), 374.15);
    EXPECT_FALSE(critical_temperature(std::nan("")));
}

TEST(Halite, MatchesHandbookValues) {
    EXPECT_NEAR(halite_solubility(25), 0.2645, 3e-4);
    EXPECT_NEAR(halite_solubility(100), 0.280, 1e-3);
    EXPECT_NEAR(halite_density(25, 1e5), 2160, 5);
    EXPECT_GT(halite_density(25, 1e8), halite_density(25, 1e5));
    // The difference over one degree is the specific heat in J/(kg K), which does not depend on
    // where the enthalpy has its zero.
    EXPECT_NEAR(halite_enthalpy(26) - halite_enthalpy(25), 865, 10);  // its specific heat
}

TEST(Halite, ClogsThePoresByTheChosenLaw) {
    using enum FluidOptions::SaltClogging;
    // With both reals at 0.5 the series laws close the pores at an open fraction of 0.5. So 0.75
    // is half way there, (0.75 - 0.5) / (1 - 0.5), and 0.4 lies beyond it and must give zero, not
    // a negative value.
    const auto left = [](FluidOptions::SaltClogging law, double open) {
        return permeability_reduction({.salt_clogging = law, .reals = {0.5, 0.5}}, open);
    };
    EXPECT_EQ(left(none, 0.3), 1);
    // The exponent is 0.5, and the square root of 0.81 is 0.9.
    EXPECT_DOUBLE_EQ(left(power_law, 0.81), 0.9);
    // The narrow segments have a third of the wide ones' opening; half way to closing, a fifth.
    EXPECT_DOUBLE_EQ(left(series_tubes, 0.75), 0.25 * (1 + 1. / 9) / (1 + 1. / 25));
    // Fractures follow the third power where tubes follow the second: 0.5 cubed is the leading
    // 0.125, and the segments enter as 1/27 and 1/125.
    EXPECT_DOUBLE_EQ(left(series_fractures, 0.75), 0.125 * (1 + 1. / 27) / (1 + 1. / 125));
    for (const auto law : {series_fractures, series_tubes}) {
        EXPECT_DOUBLE_EQ(left(law, 1), 1);
        EXPECT_EQ(left(law, 0.4), 0);
    }
}

}  // namespace
}  // namespace quarzel::properties
