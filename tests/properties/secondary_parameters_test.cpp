/*
 * Runs the equation of state through FluidRig and checks the phase properties it derives from the
 * primary variables, along with their perturbed sets, which supply the derivatives. start
 * evaluates a state and move_to evaluates a changed one, overwriting rig.fluids and what gas() and
 * liquid() refer to. A test that compares before and after therefore copies the first result.
 * Expected values come from difference quotients, from formulas worked by hand or from reference
 * numbers.
 */
#include "fluid_fixture.h"
#include "properties/water/water.h"

namespace quarzel::properties {
namespace {

using test::FluidRig;
using test::HasSubstr;
using test::relatively_near;

std::vector<double> values_of(const FluidProperties& set) {
    // The order matters: the derivative test singles out the gas pressure by its index, 2.
    std::vector<double> values{set.pressure, set.temperature, set.gas_pressure,
                               set.permeability_reduction};
    for (const PhaseProperties& of : set.phases) {
        values.insert(values.end(), {of.saturation, of.relative_permeability, of.viscosity,
                                     of.density, of.enthalpy, of.capillary_pressure,
                                     of.diffusion_factor, of.diffusivity_scale});
        // The composition of an absent phase need not follow the perturbations.
        for (const double fraction : of.mass_fraction) values.push_back(of.saturation * fraction);
    }
    return values;
}

/// With every option that adds a dependence.
void choose_everything(FlowModel& model) {
    model.options.dimensions.diffusion = true;
    // The temperature exponent of the diffusivity, which the test of diffusion below expects as
    // 1.8.
    model.options.flux.diffusivity_exponent = 1.8;
    // The 3 is the exponent of the power law: a solid saturation of 0.2 leaves 0.8^3 = 0.512 of
    // the permeability.
    model.options.fluid = {.salt_clogging = FluidOptions::SaltClogging::power_law, .reals = {3}};
    // This law is proportional to the surface tension, so the capillary pressure also varies with
    // temperature.
    model.rocks[0].capillary_pressure = {5, {1e6, 0.1}};
}

TEST(SecondaryParameters, PerturbedSetsGiveTheDerivativesOfCentralDifferences) {
    // In the order of the primary variables: 100 Pa, 1e-5 of salt, 1e-6 of CO2 and 1e-3 degrees.
    // They are small enough to keep each state in its set of phases.
    const PrimaryVariables coarse_steps{100, 1e-5, 1e-6, 1e-3};
    for (const PrimaryVariables& x :
         std::vector<PrimaryVariables>{{1.234e7, 0.06, 0.02, 55.3},   // aqueous
                                       {1.234e7, 0.06, 2e-4, 55.3},   // by Henry's law
                                       {1.234e7, 10.1, 0.005, 55.3},  // with solid
                                       {1.234e7, 0.06, 10.3, 55.3},   // two-phase
                                       {1.234e7, 10.1, 10.3, 20.2},   // with solid, and liquid CO2
                                       {1.234e7, 10.1, 0.9995, 55.3}}) {  // gas
        FluidRig rig;
        choose_everything(rig.model);
        rig.start({x});
        // A copy, because each move_to below overwrites rig.fluids.
        const ElementFluid fluid = rig.fluids[0];
        const std::vector<double> base = values_of(fluid.base);
        // A partial pressure under 1 bar marks the state whose CO2 follows Henry's law.
        const bool by_henry = fluid.base.gas_pressure < 1e5;
        for (std::size_t k = 0; k < variable::count; ++k) {
            const auto values_at = [&](double step) {
                PrimaryVariables moved = x;
                moved[k] += step;
                EXPECT_FALSE(rig.move_to(moved));
                return values_of(rig.fluids[0].base);
            };
            const std::vector<double> above = values_at(coarse_steps[k]);
            const std::vector<double> below = values_at(-coarse_steps[k]);
            const std::vector<double> perturbed = values_of(fluid.perturbed[k]);
            for (std::size_t i = 0; i < base.size(); ++i) {
                if (by_henry && i == 2 && k != variable::co2) continue;  // its coefficient is held
                const double central = (above[i] - below[i]) / (2 * coarse_steps[k]);
                // The perturbations are tiny, so the rounding of the base value, divided by one,
                // can exceed the relative tolerance, above all where the derivative is 0.
                const double rounding = 1e-13 * std::abs(base[i] / fluid.perturbation[k]);
                EXPECT_NEAR((perturbed[i] - base[i]) / fluid.perturbation[k], central,
                            1e-3 * std::abs(central) + rounding)
                    << "value " << i << " by variable " << k << " at " << testing::PrintToString(x);
            }
        }
    }
}

TEST(SecondaryParameters, AReusedTermHasTheBitsOfAFreshOne) {
    for (const PrimaryVariables& x : std::vector<PrimaryVariables>{{1.234e7, 0.06, 0.02, 55.3},
                                                                   {1.234e7, 0.06, 10.3, 55.3},
                                                                   {1.234e7, 10.1, 10.3, 20.2}}) {
        FluidRig rig;
        // With three equations the temperature is not a variable, so the loop covers three
        // perturbed sets.
        rig.model.options.dimensions.equations = 3;
        rig.start({x});
        const ElementFluid fluid = rig.fluids[0];
        for (std::size_t k = 0; k < 3; ++k) {
            // The perturbation is written straight into the increments. Going through move_to
            // would form (x + d) - x, which need not equal d in floating point, and the comparison
            // below is exact.
            rig.increments[0] = {};
            rig.increments[0][k] = fluid.perturbation[k];
            ASSERT_FALSE(rig.eos->update(rig.state, rig.increments, {}, rig.fluids));
            // A perturbed set may take over terms that its variable does not change; evaluating
            // the moved state as a base must give identical values.
            EXPECT_EQ(values_of(fluid.perturbed[k]), values_of(rig.fluids[0].base)) << k;
        }
    }
}

TEST(SecondaryParameters, TwoPhasesMatchTheCheckValuesOfTheirParts) {
    FluidRig rig;
    // With Corey residuals of 0.25 and 0.04, a gas saturation of 0.395 gives S = (0.605 - 0.25) /
    // 0.71 = 0.5, hence the 0.0625 and 0.1875 below.
    rig.start({{1e7, 0.06, 10.395, 60}});
    const double co2 = 3.297509353e-02;
    EXPECT_THAT(rig.liquid().mass_fraction[component::co2], relatively_near(co2, 1e-3));
    // The given 0.06 is the salt fraction of the brine without CO2, so the dissolved CO2 dilutes
    // it.
    EXPECT_THAT(rig.liquid().mass_fraction[component::salt],
                relatively_near(0.06 * (1 - co2), 1e-4));
    // Specific volumes add up by mass: brine at 1027.56 kg/m3 and CO2 at 34.79645 cm3/mol with 44
    // g/mol.
    EXPECT_THAT(1 / rig.liquid().density,
                relatively_near((1 - co2) / 1027.562919 + co2 * 34.79645 / 44e3, 1e-5));
    EXPECT_THAT(rig.liquid().viscosity, relatively_near(5.270648976e-04, 1e-7));
    EXPECT_THAT(rig.gas().mass_fraction[component::water], relatively_near(2.029706032e-03, 1e-3));
    EXPECT_THAT(rig.fluids[0].co2_fugacity_coefficient, relatively_near(0.6781370648, 1e-3));
    EXPECT_NEAR(rig.liquid().relative_permeability, 0.0625, 1e-12);
    EXPECT_NEAR(rig.gas().relative_permeability, 0.1875, 1e-12);
    // The linear law from the fixture: 1 - 0.605 = 0.395 over a range of 1 - 0.25 = 0.75.
    EXPECT_NEAR(rig.liquid().capillary_pressure, -2e4 * 0.395 / 0.75, 1e-8);
}

TEST(SecondaryParameters, CurvesAndDiffusionSeeThePoreSpaceThatTheSolidLeaves) {
    FluidRig rig;
    choose_everything(rig.model);
    // The solid fills 0.2, so the gas takes 0.316 / 0.8 = 0.395 of what is left, and the curves
    // must give the values of the test above.
    rig.start({{1e7, 10.2, 10.316, 60}});
    EXPECT_NEAR(rig.liquid().relative_permeability, 0.0625, 1e-12);
    EXPECT_NEAR(rig.fluids[0].base.permeability_reduction, 0.512, 1e-12);
    const auto expected = [](double saturation, double density) {
        // The porosity is what the solid leaves open, 0.2 * 0.8 = 0.16.
        return relatively_near(std::pow(0.16, 4. / 3) * std::pow(saturation, 10. / 3) * density,
                               1e-12);
    };
    EXPECT_THAT(rig.gas().diffusion_factor, expected(0.316, rig.gas().density));
    EXPECT_THAT(rig.liquid().diffusion_factor, expected(0.684, rig.liquid().density));
    // The diffusivity falls as 1 / pressure, so 1e5 / 1e7 = 0.01, and 333.15 K is 60 C.
    EXPECT_DOUBLE_EQ(rig.gas().diffusivity_scale, 0.01 * std::pow(333.15 / 273.15, 1.8));
}

TEST(SecondaryParameters, ARocksOwnTortuosityGoesWithTheRelativePermeability) {
    FluidRig rig;
    rig.model.options.dimensions.diffusion = true;
    rig.model.rocks[0].tortuosity = 0.5;
    // Two phases, liquid alone and gas alone; in the last two the relative permeability is 1,
    // which leaves the rock's 0.5.
    rig.start({{1e7, 0, 10.395, 60}, {1e7, 0, 0, 60}, {1e7, 0, 1, 60}});
    const auto tortuosity = [&](std::size_t element, std::size_t which) {
        const PhaseProperties& of = rig.fluids[element].base.phases[which];
        // Dividing by density and porosity leaves the tortuosity part of the factor.
        return of.diffusion_factor / (of.density * FluidRig::porosity);
    };
    EXPECT_NEAR(tortuosity(0, phase::gas), 0.5 * 0.1875, 1e-12);
    EXPECT_NEAR(tortuosity(0, phase::aqueous), 0.5 * 0.0625, 1e-12);
    EXPECT_DOUBLE_EQ(tortuosity(1, phase::aqueous), 0.5);
    EXPECT_DOUBLE_EQ(tortuosity(2, phase::gas), 0.5);
}

TEST(SecondaryParameters, ASaturatedLiquidIsTheSameWithAndWithoutGas) {
    for (const double t : {15.0, 60.0}) {
        FluidRig rig;
        rig.start({{1e7, 0.06, 10.1, t}});
        // Taken by value, since liquid() refers to the fluid that move_to replaces.
        const PhaseProperties with_gas = rig.liquid();
        // Going from 10.1 to 9.9 takes the gas saturation below 0, so the gas disappears and the
        // liquid stays saturated. Its partial pressure must then equal the total pressure to
        // within 1 Pa.
        ASSERT_FALSE(rig.move_to({1e7, 0.06, 9.9, t}));
        EXPECT_NEAR(rig.fluids[0].base.gas_pressure, 1e7, 1);
        EXPECT_THAT(rig.liquid().density, relatively_near(with_gas.density, 1e-7));
        EXPECT_THAT(rig.liquid().enthalpy, relatively_near(with_gas.enthalpy, 1e-6));
    }
}

TEST(SecondaryParameters, DissolvedCo2KeepsItsEnthalpyWherePureCo2Condenses) {
    FluidRig rig;
    rig.start({{4.49e6, 0, 10.5, 10}, {4.51e6, 0, 10.5, 10}});  // it condenses at 45.02 bar
    const auto& below = rig.fluids[0].base.phases;
    const auto& above = rig.fluids[1].base.phases;
    EXPECT_NEAR(above[phase::gas].enthalpy - below[phase::gas].enthalpy, -197e3, 2e3);
    const auto of_dissolved_co2 = [](const PhaseProperties& liquid) {
        // Solves h = (1 - x) h_water + x h_co2 for h_co2. Both elements use water at 45 bar,
        // because the 0.2 bar between them hardly matters.
        const double water = LiquidWater(10).at(4.5e6).enthalpy(4.5e6);
        return water + (liquid.enthalpy - water) / liquid.mass_fraction[component::co2];
    };
    // The gas enthalpy drops by 197 kJ/kg across condensation, while that of dissolved CO2 may
    // change by 1 kJ/kg at most.
    EXPECT_NEAR(of_dissolved_co2(above[phase::aqueous]), of_dissolved_co2(below[phase::aqueous]),
                1e3);
}

TEST(SecondaryParameters, ThePartialPressureIsFoundOnlyWhereItIsNeeded) {
    const auto partial_pressure = [](double co2, const Dimensions& dimensions) {
        FluidRig rig;
        rig.model.options.dimensions = dimensions;
        rig.start({{1e7, 0, co2, 25}});
        return rig.fluids[0].base.gas_pressure;
    };
    // A zero means that no partial pressure was determined: here for a trace of CO2, and next with
    // three equations and no diffusion. Adding diffusion makes it necessary.
    EXPECT_EQ(partial_pressure(1e-6, {}), 0);
    EXPECT_EQ(partial_pressure(0.01, {.equations = 3}), 0);
    EXPECT_THAT(partial_pressure(5.091549031e-02, {.equations = 3, .diffusion = true}),
                relatively_near(5e6, 1e-3));
    // A small fraction, where the result is compared more loosely, within 5 per cent.
    EXPECT_THAT(partial_pressure(1.45e-4, {}), relatively_near(1e4, 0.05));
}

TEST(SecondaryParameters, OptionsChooseTheWaterInTheGasAndTheDensityOfTheLiquid) {
    FluidRig rig;
    rig.model.options.fluid = {.evaporation_model = true,
                               .evaporation_into_absent_gas = true,
                               .density_depends_on_co2 = false};
    rig.start({{1e7, 0.06, 10.5, 60}});
    const double water_in_gas = rig.gas().mass_fraction[component::water];
    // Under this model the water in the gas has the density of steam at its own vapour pressure,
    // which the salt lowers below that of pure water.
    EXPECT_THAT(rig.gas().density * water_in_gas,
                relatively_near(steam(60, 1.917094963e+04).density, 1e-7));
    // The density of the brine alone, the same number as in the check of the mixing rule above.
    EXPECT_THAT(rig.liquid().density, relatively_near(1027.562919, 1e-7));
    // The gas disappears in this step, yet its water fraction must still be given, as
    // evaporation_into_absent_gas asks.
    ASSERT_FALSE(rig.move_to({1e7, 0.06, 9.9, 60}));
    EXPECT_THAT(rig.gas().mass_fraction[component::water], relatively_near(water_in_gas, 1e-6));
}

TEST(SecondaryParameters, InactiveElementsAreEvaluatedOnlyAtTheStart) {
    FluidRig rig;
    rig.start({{1e7, 0, 0, 60}, {2e7, 0, 0, 60}}, 1);
    // If the update reached the inactive element, its pressure would become 2.1e7.
    rig.increments[1][variable::pressure] = 1e6;
    ASSERT_FALSE(rig.move_to({1e7, 0, 0, 60}));
    EXPECT_EQ(rig.fluids[1].base.pressure, 2e7);
}

TEST(SecondaryParameters, ArePrintedOnRequestWithTheirDerivatives) {
    FluidRig rig;
    rig.model.options.print.properties = 9;
    rig.start({{1e7, 0.06, 0, 60}});
    // The variables equal those of start, so the increments are zero. move_to passes step 7 and
    // iteration 2, which the heading shows as KCYC and ITER.
    ASSERT_FALSE(rig.move_to({1e7, 0.06, 0, 60}));
    EXPECT_THAT(
        rig.printed(),
        HasSubstr(
            "\n %%%%%%%%%% E O S %%%%%%%%%% E O S %%%%%%%%%%  [KCYC,ITER] = [   7,  2]\n\n"
            " PRIMARY VARIABLES\n"
            " AT ELEMENT *A   1* ---   0.100000E+08  0.600000E-01  0.000000E+00  0.600000E+02\n"
            "\n SECONDARY PARAMETERS\n"
            "\n ELEMENT *A   1* ... MASS FRACTIONS: salt in two-component system water-salt "
            "is0.600000E-01;           CO2 in fluid is0.000000E+00\n"
            " 0.000000E+00 0.000000E+00 0.100000E+01 0.000000E+00 0.000000E+00 0.000000E+00"
            " 0.100000E+01 0.000000E+00 0.000000E+00 0.100000E+01\n"
            " 0.100000E+01 0.527065E-03 0.102756E+04 0.239247E+06 0.000000E+00 0.940000E+00"));
    // The last set's temperature and gas pressure, by the temperature.
    EXPECT_THAT(rig.printed(), testing::EndsWith(" 0.100000E+01 0.000000E+00\n"));
}

}  // namespace
}  // namespace quarzel::properties
