/*
 * Checks the water and air fits of the other modules against saturation pressures, the main water
 * viscosity and reference values in SI units. The tolerances reflect how closely each simple fit
 * follows the tables.
 */
#include "properties/other_modules/humid_air.h"
#include "properties/other_modules/saturation_temperature.h"
#include "properties/other_modules/water_fits.h"
#include "properties/water/water.h"
#include "support/scratch.h"

namespace quarzel::properties {
namespace {

using test::relatively_near;

TEST(SaturationTemperature, InvertsTheSaturationPressure) {
    for (const double t : {2.0, 100.0, 350.0}) {
        const double p = saturation_pressure(t).value();
        EXPECT_NEAR(saturation_temperature(p).value(), t, 1e-7);
        // A second argument 5 degrees off the answer must not change the result.
        EXPECT_NEAR(saturation_temperature(p, t + 5).value(), t, 1e-7);
    }
    // 100 Pa is below the triple-point pressure of water, about 612 Pa, so there is no value.
    EXPECT_FALSE(saturation_temperature(100));
}

TEST(WaterFits, AgreeWithTheSteamTables) {
    EXPECT_THAT(simple_liquid_viscosity(20, 0), relatively_near(1.002e-3, 0.002));
    // 0.598 is the density of saturated steam at 100 C, in kg/m3.
    const LiquidAndSteam boiling = simple_viscosities(100, 0, 0.598);
    EXPECT_THAT(boiling.liquid, relatively_near(2.82e-4, 0.015));
    EXPECT_THAT(boiling.steam, relatively_near(1.23e-5, 0.025));
    EXPECT_THAT(simple_steam_viscosity(500, 67.6), relatively_near(3.1e-5, 0.02));  // 200 bar

    const LiquidAndSteam conductivity = thermal_conductivities(100, 0, 0.598);
    EXPECT_THAT(conductivity.liquid, relatively_near(0.679, 0.01));
    EXPECT_THAT(conductivity.steam, relatively_near(0.0248, 0.02));
    EXPECT_THAT(thermal_conductivities(100, 2e7, 0).liquid, relatively_near(0.691, 0.01));
}

TEST(HumidAir, LiesBetweenVapourAndAir) {
    const double vapour = WaterViscosity(60).at(0.1);
    // With no air, the mixture must reduce to the vapour value almost to rounding.
    EXPECT_THAT(humid_air_viscosity(60, 0, 0.1).value(), relatively_near(vapour, 1e-12));
    const double air = humid_air_viscosity(60, 1, 0.1).value();
    EXPECT_THAT(humid_air_viscosity(20, 1, 0).value(), relatively_near(1.81e-5, 0.02));
    // The mixing is not linear in the fraction, hence the wide tolerance around the mean.
    EXPECT_THAT(humid_air_viscosity(60, 0.6, 0.1).value(),
                relatively_near((vapour + air) / 2, 0.1));
    EXPECT_FALSE(humid_air_viscosity(0, 0.5, 0.1));
}

}  // namespace
}  // namespace quarzel::properties
