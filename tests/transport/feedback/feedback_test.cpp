// What the flow and the chemistry hand each other: CO2, gas and pore space.
#include <cmath>

#include "transport/support/column.h"

namespace quarzel::test {
namespace {

// Trapped CO2 is rebuilt from the change in the minerals since the start. If it were added once
// per pass instead of once per step, the total would outgrow what the minerals hold.
TEST(Feedback, TrappedCo2IsThatOfTheMineralsHoweverManyPassesAStepTakes) {
    Column column(3);
    column.solute = {.scheme = 0, .feedback = 2, .max_passes = 10};
    column.chemical = carbonate_rock();
    for (ElementFlow& fluid : column.flow.elements) fluid.liquid_density = 1000;
    column.pump_through(1e-6);
    column.start();
    column.advance(1e4, 4);
    // Read ahead of the last step, because the source handed to the flow covers the change over
    // that step alone, not the sum since the start.
    const double before = column.block(0).trapped_co2;
    column.advance(1e4);

    const chemistry::BlockState& block = column.block(0);
    // A mole of the second mineral counts as two of carbon. Growth of either mineral makes the sum
    // positive, and the source checked below is then negative: the flow loses what the minerals
    // gain.
    const double carbon = block.mineral[0] - block.initial_mineral[0] +
                          2 * (block.mineral[1] - block.initial_mineral[1]);
    EXPECT_THAT(block.trapped_co2, relatively_near(44.4 * carbon, 1e-3));
    // What the flow takes up in the next step, whatever its length.
    EXPECT_THAT(column.run->reaction_sources()[0].co2,
                relatively_near(before - block.trapped_co2, 1e-9));

    // A block without liquid must offer exactly zero, not the source left from the step before.
    column.flow.elements[0].liquid_saturation = 0;
    column.advance(1e4);
    EXPECT_EQ(column.run->reaction_sources()[0].co2, 0);
}

/// What the flow was handed for the step that each block ends in, summed; and the CO2 that the
/// minerals of all blocks have trapped.
struct Co2Books {
    double taken = 0;
    double trapped = 0;
};

TEST(Feedback, WhatTheMineralsReleaseReachesTheFlowWholeOverStepsOfAnyLength) {
    // Steps that double, a repeated flow, and a repeat that fails and is cut.
    for (const int scheme : {0, 2, 3}) {
        Column column(2);
        column.solute = {.scheme = scheme, .medium_change = 1, .feedback = 2, .max_passes = 5};
        column.chemical = carbonate_rock();
        column.pump_through(1e-6);
        column.start();
        const auto trapped = [&] {
            return column.block(0).trapped_co2 + column.block(1).trapped_co2;
        };
        const auto offered = [&] {
            return column.run->reaction_sources()[0].co2 + column.run->reaction_sources()[1].co2;
        };
        // Starting from minus the present total turns the later addition into the change over the
        // run.
        Co2Books books{.trapped = -trapped()};
        int repeats = 0;
        double length = 1e3;
        for (int step = 0; step < 8; ++step, length *= 2) {
            if (step == 4 && scheme == 3) {
                // The failed attempt has already altered the medium, so it is saved here and put
                // back by hand after abandon_step().
                const Medium before = column.medium;
                ASSERT_TRUE(column.couple(length).repeat_flow);
                column.run->abandon_step();
                column.medium = before;
                // The step of 16000 is retried as 4000. The loop goes on doubling from there, so
                // the next step is 8000.
                length /= 4;
            }
            while (true) {
                // Must be read before couple(), which replaces the sources with those for the
                // following step.
                const double handed = offered();
                if (!column.couple(length).repeat_flow) {
                    // Booked once the flow is accepted. Amounts handed to a flow that is then
                    // repeated were not taken up, and booking them would count them twice.
                    books.taken += handed;
                    break;
                }
                ++repeats;
            }
        }
        books.trapped += trapped();
        // The sources of the last step are still waiting for a next flow, so they are added to
        // close the books.
        EXPECT_THAT(books.taken + offered(), relatively_near(-books.trapped, 1e-12)) << scheme;
        // Guards against a balance that closes merely because nothing reacted.
        EXPECT_GT(std::abs(books.trapped), 1e-3) << scheme;
        EXPECT_EQ(repeats > 0, scheme == 3);
    }
}

TEST(Feedback, TheFlowGetsAsMuchOfTheNewMediumAsIsAskedFor) {
    for (const int medium_change : {0, 1, 2, 3}) {
        Column column(1);
        column.solute.medium_change = medium_change;
        column.chemical = carbonate_rock();
        column.flow.elements[0].liquid_saturation = 0.8;
        column.pump_through(1e-6);
        column.start();
        const transport::StepResult result = column.advance(1e5);

        // Dissolved moles times molar volume add to the pore space, while precipitation would take
        // from it.
        double opened = Column::porosity;
        for (const std::size_t m : {0, 1}) {
            opened += (column.block(0).initial_mineral[m] - column.block(0).mineral[m]) *
                      column.run->model().system.minerals[m].molar_volume;
        }
        // Without a visible opening, the cases that pass on the new porosity could not be told
        // from those that keep the old one.
        ASSERT_GT(opened, Column::porosity + 1e-5);
        // Settings 1 and 3 hand over the new porosity, 0 and 2 the old one. Setting 2 still keeps
        // the new one in the state, as checked below.
        const double expected = medium_change % 2 == 1 ? opened : Column::porosity;
        EXPECT_NEAR(column.medium.porosity[0], expected, 1e-12);
        // Permeability follows the cube of the porosity ratio: pores 1% larger would give 1.01^3,
        // or 1.0303 times 1e-12.
        EXPECT_THAT(column.medium.permeability[0][0],
                    relatively_near(1e-12 * std::pow(expected / Column::porosity, 3), 1e-9));
        EXPECT_EQ(column.run->old_porosity()[0], Column::porosity);
        if (medium_change == 2) {
            EXPECT_NEAR(column.run->state().reacted_medium.porosity[0], opened, 1e-12);
        }
        ASSERT_EQ(result.corrected_saturations.size(), medium_change == 3 ? 1U : 0U);
        for (const transport::CorrectedSaturation& corrected : result.corrected_saturations) {
            // The volume of liquid is kept, so its saturation falls as the pores open.
            EXPECT_NEAR(corrected.liquid_saturation * opened, 0.8 * Column::porosity, 1e-12);
        }
    }
}

// Liquid at 0.8 and solid salt at 0.2 fill the pores, which leaves no gas to make up for a change
// in saturation.
TEST(Feedback, BrineBesideSolidSaltHasNoGasToCorrectItsSaturationWith) {
    Column column(1);
    column.solute.medium_change = 3;
    column.chemical = carbonate_rock();
    column.flow.elements[0].liquid_saturation = 0.8;
    column.flow.elements[0].solid_saturation = 0.2;
    column.start();
    EXPECT_TRUE(column.advance(1e5).corrected_saturations.empty());
}

TEST(Feedback, TheGasOfTheFlowSetsTheDissolvedCo2InEveryScheme) {
    for (const int scheme : {0, 2}) {
        Column column(3);
        column.solute = {.scheme = scheme, .max_passes = 10};
        column.chemical = carbonate_rock();
        column.chemical.gases = "'CO2(g)'\n";
        column.pump_through(1e-7);
        column.start();
        for (ElementFlow& fluid : column.flow.elements) {
            fluid.liquid_saturation = 0.7;
            fluid.pressure = 4e5;
            // 18/62 over 18 and 44/62 over 44 both give 1/62, so half of the gas is CO2: 2 bar of
            // the 4 bar. The coefficient of 0.5 then makes a fugacity of 1 bar.
            fluid.gas_mass_fraction = {18.0 / 62, 0, 44.0 / 62};  // as many moles of each
            fluid.co2_fugacity_coefficient = 0.5;
        }
        column.advance(1e4, 2);

        // At a fugacity of 1 bar and 25 degrees C, water takes up 0.034 mol/kg.
        EXPECT_NEAR(column.block(1).gas_pressure[0], 2, 1e-12);
        EXPECT_NEAR(column.block(1).molality[column.primary("CO2(aq)")], 0.034, 0.001);
    }
}

// Limits of 0 and 1 leave the gas amount near zero, and a limit of 3 lets it reach 10. The
// tolerance is absolute because two of the expected values are zero.
TEST(Feedback, AGasBecomesAReservoirWithTheFirstTransportPass) {
    // ITSQMX 0 measures no change, and the step ends after its first pass.
    for (const int passes : {0, 1, 3}) {
        Column column(1);
        column.solute = {.scheme = 0, .solver = 0, .max_passes = passes};
        column.chemical = carbonate_rock();
        column.chemical.gases = "'CO2(g)'\n";
        column.flow.elements[0].liquid_saturation = 0.02;
        column.start();
        column.advance(1e4);
        // Before that pass, the pores hold next to nothing of it.
        EXPECT_NEAR(column.block(0).gas_amount[0], passes == 3 ? 10 : 0, 0.01);
    }
}

}  // namespace
}  // namespace quarzel::test
