/*
 * Moves elements across phase boundaries by single iterations and checks the variables, fluids and
 * messages they end up with. A test starts the fixture from pressure, salt, CO2 and temperature,
 * moves on from there, and often repeats the iteration to see that the new state holds; later
 * moves in a test continue from the earlier ones. The salt and CO2 variables change meaning with
 * the phases: a mass fraction while the solid or the gas is absent, or 10 plus its saturation when
 * it is present beside the liquid. Thus 10.9 for CO2 means gas in nine tenths of the pores.
 */
#include "fluid_fixture.h"
#include "properties/salt/halite.h"

namespace quarzel::properties {
namespace {

using test::HasSubstr;
using test::relatively_near;

class Transitions : public testing::Test, public test::FluidRig {
protected:
    Transitions() { model.options.print.properties = 3; }

    double salt() const { return variables()[variable::salt]; }
    double co2() const { return variables()[variable::co2]; }

    /// Another iteration that changes nothing must find the element inside its new state.
    void expect_settled() {
        // The variables and the printed text are copied first because the update may change both;
        // equal text shows that no further transition was announced. A failing ASSERT_FALSE leaves
        // this helper but not the test that called it.
        const PrimaryVariables landed = variables();
        const std::string before = printed();
        ASSERT_FALSE(eos->update(state, increments, {}, fluids));
        EXPECT_EQ(variables(), landed);
        EXPECT_EQ(printed(), before);
    }
};

// The solubility lies between 0.03 and 0.034. Once it is passed, the variable stops being a mass
// fraction and becomes 10 plus a first gas saturation of 1e-6.
TEST_F(Transitions, GasEvolvesFromAnOversaturatedLiquid) {
    start({{1e7, 0.06, 0.03, 60}});
    ASSERT_FALSE(move_to({1e7, 0.06, 0.034, 60}));
    EXPECT_DOUBLE_EQ(co2(), 10.000001);
    // Doubles near 10 are about 1.8e-15 apart, so a saturation that is stored as 10.000001 cannot
    // come back exactly.
    EXPECT_NEAR(gas().saturation, 1e-6, 1e-14);
    EXPECT_THAT(printed(),
                HasSubstr(" $$$$$$$$$$$ GAS PHASE EVOLVES AT ELEMENT *A   1*  $$$$$    X3 "
                          "= 0.340000E-01   XCO2aq = 0.329"));
    expect_settled();
}

TEST_F(Transitions, ALittleCo2EvolvesWhereAUsersTableMakesItInsoluble) {
    TextBuffer table;
    table.print("thin CO2\n    2    2");
    using List = std::vector<double>;
    const List thin{1, 1};
    // Two pressures and two temperatures make four values per property, so the six pairs of ones
    // fill three properties.
    for (const List& list : {List{1e5, 1e8}, List{0, 110}, thin, thin, thin, thin, thin, thin}) {
        table.print("{5(1X,E12.6)}", list);
    }
    table.print("    0    0    0\n\n\n\n\n");
    // The table has to be in the folder before start() sets up the fluids, or the test would run
    // without it.
    scratch.write("CO2TAB", table.text());
    start({{1e7, 0.06, 0, 60}});
    ASSERT_FALSE(move_to({1e7, 0.06, 9e-4, 60}));
    EXPECT_DOUBLE_EQ(co2(), 10.000001);
}

TEST_F(Transitions, ALiquidWithoutCo2StillGivesTheChemistryItsFugacityCoefficient) {
    model.options.reactive.mode = ReactiveOptions::Mode::with_flow_feedback;
    start({{1e7, 0.06, 0, 60}});
    EXPECT_THAT(fluids[0].co2_fugacity_coefficient, relatively_near(0.6781370648, 1e-3));
}

TEST_F(Transitions, GasDisappearsAndLeavesItsSolubility) {
    start({{1e7, 0.06, 10.1, 60}});
    // Taken before the move, because the fluids are overwritten by it. The liquid that remains
    // must hold just this fraction.
    const double solubility = liquid().mass_fraction[component::co2];
    ASSERT_FALSE(move_to({1e7, 0.06, 9.75, 60}));
    // The pressure lands a millionth higher, which leaves the liquid slightly undersaturated;
    // exactly on the boundary, the next iteration could bring the gas back.
    EXPECT_DOUBLE_EQ(variables()[variable::pressure], 1e7 + 10);
    EXPECT_NEAR(co2(), solubility, 1e-14);
    EXPECT_EQ(liquid().saturation, 1);
    EXPECT_THAT(printed(),
                HasSubstr(" $$$$$$$$ GAS PHASE DISAPPEARS AT ELEMENT *A   1*  $$$$$    SG "
                          "= -.250000E+00\n"));
    expect_settled();
}

// The CO2 left behind is what the liquid held at 1e7 Pa. At 9e6 Pa that is more than it can
// dissolve, so the gas returns within the same update with its first saturation of 1e-6.
TEST_F(Transitions, GasThatDisappearsAsThePressureFallsComesStraightBack) {
    start({{1e7, 0.06, 10.1, 60}});
    ASSERT_FALSE(move_to({9e6, 0.06, 9.75, 60}));
    EXPECT_DOUBLE_EQ(co2(), 10.000001);
    expect_settled();
}

TEST_F(Transitions, LiquidDisappearsAndLeavesItsSalt) {
    start({{1e7, 0.06, 10.9, 60}});
    // Salt per volume of pores: a gas saturation of 0.9 leaves 0.1 for the liquid. The same mass
    // must reappear as solid, although the temperature moves by half a degree in the same
    // iteration.
    const double salt_mass = 0.1 * liquid().density * liquid().mass_fraction[component::salt];
    const double co2_in_gas = gas().mass_fraction[component::co2];
    ASSERT_FALSE(move_to({1e7, 0.06, 11.01, 60.5}));
    EXPECT_EQ(liquid().saturation, 0);
    EXPECT_NEAR(co2(), co2_in_gas, 1e-14);
    EXPECT_THAT(solid().saturation * solid().density, relatively_near(salt_mass, 1e-10));
    // Salt precipitates here at 0.06, far below the solubility of 0.27, because no liquid is left
    // to hold it.
    EXPECT_THAT(printed(),
                HasSubstr(" $$$$$ LIQUID PHASE DISAPPEARS AT ELEMENT *A   1*  $$$$$    SG "
                          "= 0.101000E+01\n ======== PRECIPITATION STARTS AT ELEMENT "
                          "*A   1*  =====    XS = 0.600000E-01      XEQ = 0.270416E+00\n"));
    expect_settled();
}

// The salt comes to about 0.1 * 1000 * 1e-7 = 1e-5 kg per m3 of pores, or a solid saturation near
// 5e-9. That is dropped, so the gas fills the pores exactly.
TEST_F(Transitions, LiquidWithAMereTraceOfSaltLeavesNone) {
    start({{1e7, 1e-7, 10.9, 60}});
    ASSERT_FALSE(move_to({1e7, 1e-7, 11.01, 60}));
    EXPECT_EQ(salt(), 0);
    EXPECT_EQ(gas().saturation, 1);
}

// The solid fills a quarter of the pores throughout. A CO2 fraction of 0.99 leaves 0.01 for water,
// but the gas takes up only about 0.003, as the 0.997 in the message shows.
TEST_F(Transitions, LiquidCondensesFromAWetGas) {
    start({{1e7, 10.25, 1, 60}});
    ASSERT_FALSE(move_to({1e7, 10.25, 0.99, 60}));
    EXPECT_NEAR(liquid().saturation, 1e-6, 1e-14);
    EXPECT_THAT(printed(),
                HasSubstr(" $$$$$$$$ LIQUID PHASE EVOLVES AT ELEMENT *A   1*  $$$$$    X3 "
                          "= 0.990000E+00  Y2M = 0.997"));
    expect_settled();
}

TEST_F(Transitions, SaltPrecipitatesFromBrineAndDissolvesAgain) {
    start({{1e7, 0.25, 10.5, 60}});
    ASSERT_FALSE(move_to({1e7, 0.28, 10.5, 60}));
    EXPECT_NEAR(solid().saturation, 1e-6, 1e-14);
    expect_settled();

    // 9.99 stands for a solid saturation of -0.01, so the solid is gone and the variable is a mass
    // fraction again. It lands 1e-6 below the solubility, which keeps the next iteration from
    // precipitating salt at once.
    ASSERT_FALSE(move_to({1e7, 9.99, 10.5, 60}));
    EXPECT_DOUBLE_EQ(salt(), halite_solubility(60) - 1e-6);
    EXPECT_EQ(solid().saturation, 0);
    EXPECT_THAT(printed(),
                HasSubstr(" ====== SOLID PHASE DISAPPEARS AT ELEMENT *A   1*  =====    XS "
                          "= 0.270316E+00      XEQ = 0.270316E+00\n"));
    expect_settled();
}

TEST_F(Transitions, SaltPrecipitatesFromGasAndVanishesAgain) {
    start({{1e7, 0, 1, 60}});
    ASSERT_FALSE(move_to({1e7, 3e-8, 1, 60}));
    // The gas carries no salt, so even a fraction of 3e-8 turns solid, here with a first
    // saturation of 1e-11 instead of the 1e-6 used beside a liquid.
    EXPECT_EQ(salt(), 10.00000000001);
    EXPECT_EQ(gas().mass_fraction[component::salt], 0);
    expect_settled();

    ASSERT_FALSE(move_to({1e7, 9.99, 1, 60}));
    // Without a liquid there is nothing to dissolve in, so the variable returns to zero and not to
    // the solubility.
    EXPECT_EQ(salt(), 0);
    expect_settled();
}

TEST_F(Transitions, FractionsAreHeldWithinTheirBounds) {
    start({{1e7, 0.05, 0.01, 60}, {1e7, 0, 0.9999, 60}});
    increments[1][variable::co2] = 0.5;
    ASSERT_FALSE(move_to({1e7, -0.01, -0.01, 60}));
    EXPECT_EQ(variables(), (PrimaryVariables{1e7, 0, 0, 60}));
    // The full increment would lead to 1.4999. The update shortens the caller's own increment, so
    // that the sum ends at the bound of 1.
    EXPECT_EQ(increments[1][variable::co2], 1 - 0.9999);
    // At the upper bound the perturbation points downwards, as a step up would leave the range.
    EXPECT_EQ(fluids[1].perturbation[variable::co2], -1e-8);

    // A salt value of 3 is too large for a fraction and too small for 10 plus a saturation; it is
    // taken as the onset of precipitation.
    ASSERT_FALSE(move_to({1e7, 3, 0, 60}));
    EXPECT_DOUBLE_EQ(salt(), 10.000001);
    EXPECT_THAT(printed(),
                HasSubstr(" >>>>EXCESSIVE NACL MASS FRACTION INCREASE :  XX(2)=0.300000E+01"
                          " =======PRECIPITATION STARTS AT ELEMENT *A   1*\n"));
}

TEST_F(Transitions, AnIterationOutOfRangeFailsAtItsElement) {
    start({{1e7, 0.05, 0, 60}, {1e7, 0.05, 0, 60}});
    // The second element gets an increment that would show in its pressure. That it stays at 1e7
    // proves that the update stops at the first element that fails.
    increments[1][variable::pressure] = 1e6;
    const double nan = std::nan("");
    for (const auto& [x, reason] : std::vector<std::pair<PrimaryVariables, std::string>>{
             {{1.01e8, 0.05, 0, 60}, "the pressure"},
             {{1e7, 0.05, 0, 0.1}, "the temperature"},
             {{1e7, nan, 0, 60}, "not finite"},
             {{1e7, 0.05, 0, nan}, "not finite"},
             {{1e7, 11, 0, 60}, "solid salt would fill"}}) {
        const ElementFailure failure = move_to(x).value();
        EXPECT_EQ(failure.element, 0);
        EXPECT_THAT(failure.reason, HasSubstr(reason));
    }
    EXPECT_EQ(fluids[1].base.pressure, 1e7);
    // EndsWith relies on the case of solid salt being the last in the list above.
    EXPECT_THAT(printed(),
                testing::EndsWith(" >>>> EXCESSIVE SOLID SATURATION INCREASE :  SS = 0.110000E+02 "
                                  "======= AT ELEMENT *A   1*\n +++++++++   CANNOT FIND PARAMETERS "
                                  "AT ELEMENT *A   1*          XX(M) = 0.100000E+08 0.110000E+02 "
                                  "0.000000E+00 0.600000E+02\n"));
}

TEST_F(Transitions, AnIterationThatLosesThePartialPressureFails) {
    start({{3e7, 0.05, 10.1, 60}});
    // This first move leaves a liquid whose gas pressure is near 3e7 Pa. The next search starts
    // there, as P00 in the message shows, and the drop to a fraction of 1e-3 throws it to a
    // negative pressure.
    ASSERT_FALSE(move_to({3e7, 0.05, 9.9, 60}));
    EXPECT_THAT(move_to({3e7, 0.05, 1e-3, 60}).value().reason, HasSubstr("no partial pressure"));
    EXPECT_THAT(printed(),
                HasSubstr(" ### no convergence in NSIN at *A   1* for (T, XS, XLCO2) = ( 60.0000, "
                          "0.500000E-01, 0.100000E-02) P00=0.300000E+08\n     latest parameters are"
                          "   PS=-."));
}

TEST_F(Transitions, HotBrineTakesUpItsFirstCo2) {
    start({{1e7, 0, 0, 105}});
    const Co2Table table = test::shipped_co2_table();
    for (const double t : {105.0, 110.0}) {  // it boils at 1 bar, and then at the pressure found
        ASSERT_FALSE(move_to({1e7, 0, 2e-6, t}));
        const double p = fluids[0].base.gas_pressure;
        // The check runs backwards: the gas pressure that was found must give the requested 2e-6
        // when it is put into the partitioning.
        EXPECT_NEAR(Partitioning(t).at(p, 0, table.cell(t, p)).co2_in_liquid, 2e-6, 1e-12);
    }
}

TEST_F(Transitions, ColdBrineCrossesTheJumpOfTheSolubilityInSmallSteps) {
    start({{1e7, 0.03, 0.055, 6.5}});
    double enthalpy = fluids[0].base.phases[phase::aqueous].enthalpy;
    for (const int direction : {1, -1}) {
        for (int i = -40; i <= 40; ++i) {
            // The fraction climbs from 0.0555 to 0.0635 and then returns. The second sweep begins
            // where the first ended, so the enthalpy carried over from the last step stays
            // comparable.
            const double co2_fraction = 0.0595 + 1e-4 * direction * i;
            ASSERT_FALSE(move_to({1e7, 0.03, co2_fraction, 6.5})) << co2_fraction;
            const FluidProperties& fluid = fluids[0].base;
            EXPECT_NEAR(fluid.phases[phase::aqueous].enthalpy, enthalpy, 500);
            enthalpy = fluid.phases[phase::aqueous].enthalpy;
            // CO2 condenses at 41.2 bar (Span and Wagner).
            if (i == 0) {
                EXPECT_NEAR(fluid.gas_pressure, 41.2e5, 0.1e5);
            }
        }
    }
}

/// Near the critical point the solubility has a dip, over which a search from afar may stumble.
TEST_F(Transitions, EveryUndersaturatedLiquidCanBeStartedAndRestored) {
    const Co2Table table = test::shipped_co2_table();
    std::vector<PrimaryVariables> liquids;
    for (int bar = 85; bar < 400; ++bar) {
        const double p = 1e5 * bar;
        const double solubility = Partitioning(35).at(p, 0.05, table.cell(35, p)).co2_in_liquid;
        // One pascal above the pressure at which this fraction saturates the liquid, so no gas
        // evolves, yet the gas pressure to be found is p to within about 1e-7.
        liquids.push_back({p + 1, 0.05, solubility, 35});
    }
    start(liquids);
    ASSERT_FALSE(eos->restore(state, {}, fluids));
    for (const ElementFluid& fluid : fluids) {
        EXPECT_THAT(fluid.base.gas_pressure, relatively_near(fluid.base.pressure, 1e-6));
    }
}

TEST_F(Transitions, RestoringUndoesAFailedIteration) {
    start({{1e7, 0.06, 0.03, 60}, {1e7, 0.06, 10.5, 60}, {1e7, 10.1, 0.9995, 60}});
    const std::vector<ElementFluid> converged = fluids;
    // These push each element over a boundary: 0.13 is above the solubility, 9.5 is a negative gas
    // saturation, and 0.8995 leaves more water than the gas can hold.
    increments = {{0, 0, 0.1, 0}, {0, 0, -1, 0}, {0, 0, -0.1, 0}};
    ASSERT_FALSE(eos->update(state, increments, {}, fluids));
    ASSERT_FALSE(eos->restore(state, {}, fluids));
    for (std::size_t n = 0; n < fluids.size(); ++n) {
        // Exact equality is meant: restoring must follow the same path as the start and not depend
        // on the failed iteration.
        EXPECT_EQ(fluids[n].base.gas_pressure, converged[n].base.gas_pressure) << n;
        for (std::size_t i = 0; i < phase::count; ++i) {
            const PhaseProperties& restored = fluids[n].base.phases[i];
            EXPECT_EQ(restored.saturation, converged[n].base.phases[i].saturation) << n;
            EXPECT_EQ(restored.mass_fraction, converged[n].base.phases[i].mass_fraction) << n;
        }
    }
}

TEST_F(Transitions, RestoringKeepsAGasThatConvergedJustPastItsDewPoint) {
    start({{1e7, 0, 10.99, 60}});
    ASSERT_FALSE(move_to({1e7, 0, 11.01, 59.9}));
    // Makes the landed state the converged one. Its gas took its water at 60 degrees and is now at
    // 59.9, so judged afresh it could condense.
    state.primary[0] = variables();
    ASSERT_FALSE(eos->restore(state, {}, fluids));
    EXPECT_EQ(gas().saturation, 1);
}

}  // namespace
}  // namespace quarzel::properties
