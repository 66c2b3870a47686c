/*
 * Checks what sources and wells add to the balance equations, and how a table of rates becomes one
 * value for a time step. The fixture assembles the sources of a three-element Rig into an empty
 * system and turns the first element's residual back into kg/s and W, to be compared with sums
 * done by hand. A test sets up the rig, calls inflows(), and then looks at the flows, the failure
 * and the printed text. A further call replaces flows and failure, while the text piles up.
 */
#include <memory>

#include "flow/rig.h"
#include "flow/sources/source_terms.h"
#include "flow/sources/time_table.h"

namespace quarzel::flow {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using Kind = Source::Kind;

class Sources : public ::testing::Test {
protected:
    /// Assembles the sources, and returns what enters the first element in kg/s and W.
    ByEquation<double> inflows() {
        LinearSystem system = rig.empty_system();
        flows = idle_source_flows(rig.model);
        failure = SourceTerms(rig.model, scratch.files()).add_to(system, rig.now(), flows);
        ByEquation<double> result{};
        // Equations that the model lacks stay at 0 in the result, so without a heat balance the
        // fourth entry is 0.
        for (std::size_t l = 0; l < system.equations(); ++l) {
            // The residual is per m3 and for the whole step, and an inflow makes it negative: with
            // 10 m3 and 100 s, a residual of -20 stands for 2 kg/s.
            result[l] = -system.residual[l] * 10 / 100;
        }
        return result;
    }

    // The index of 1e-12 times the liquid's mobility of 1e6 yields 1e-6 kg/s per Pa, so an element
    // at 1e7 Pa without gas gives 1 kg/s against 9e6 Pa.
    Source& add_well(std::size_t element, Kind kind) {
        Source& well = rig.add_source(element, kind);
        well.productivity_index = 1e-12;
        well.bottomhole_pressure = 9e6;
        well.layer_thickness = 10;
        return well;
    }

    Rig rig{3};
    test::Scratch scratch;
    std::vector<SourceFlow> flows;
    std::optional<ElementFailure> failure;
};

// The linear rule takes the mean of the values at both ends of the step, not the value in its
// middle: from 5 to 40 the enthalpies are 150 and 800, hence 475, though the table has 450 at
// 22.5. The integral lets a row hold until the next and weights enthalpy by mass: from 5 to 25 it
// sums 5 * 1 + 10 * 3 + 5 * 5 = 60 kg, or 3 kg/s over 20 s.
TEST(TimeTable, InterpolatesAveragesOrIntegrates) {
    using Rule = SourceOptions::Interpolation;
    const RateTable table{{0, 10, 20, 40}, {1, 3, 5, 9}, {100, 200, 400, 800}};
    struct Case {
        Rule rule;
        double start, length, rate, enthalpy;
    };
    const std::vector<Case> cases{{Rule::linear, 2, 4, 1.8, 140},
                                  {Rule::linear, 5, 35, 5.5, 475},
                                  {Rule::step_average, 5, 5, 2, 150},
                                  {Rule::step_average, 20, 20, 5, 400},
                                  {Rule::step_integral, 11, 2, 3, 200},
                                  {Rule::step_integral, 5, 20, 3, (500 + 6000 + 10000) / 60.0}};
    for (const Case& c : cases) {
        const TabulatedRate found = tabulated_rate(table, c.rule, c.start, c.length);
        EXPECT_THAT(found.rate, close_to(c.rate)) << c.start;
        EXPECT_THAT(found.enthalpy, close_to(c.enthalpy)) << c.start;
    }

    // Where a time stands twice, a step that begins there takes the later row; the earlier one
    // would give (1 + 4) / 2 = 2.5.
    const RateTable jump{{0, 10, 10, 20}, {1, 1, 4, 4}, {}};
    EXPECT_EQ(tabulated_rate(jump, Rule::linear, 10, 10).rate, 4);
}

// In floating point 0.1 + 0.2 ends just above 0.3, and such a step must still pass. The result is
// the offending time itself: 0.5 for an end, and 0 for a start before 0.05, so a 0 does not mean
// "inside".
TEST(TimeTable, ReachesToItsLastTimeWhateverTheRounding) {
    const RateTable table{{0.05, 0.3}, {1, 1}, {}};
    ASSERT_GT(0.1 + 0.2, 0.3);
    EXPECT_FALSE(time_outside(table, 0.1, 0.2));
    EXPECT_TRUE(time_outside(table, 0.3, 1e-16)) << "no step begins at the end";
    EXPECT_EQ(time_outside(table, 0.25, 0.25), 0.5);
    EXPECT_EQ(time_outside(table, 0, 0.1), 0);
}

// The step runs from 1000 to 1100 s, where the table's mean is 2 kg/s at 2e5 J/kg, hence 4e5 W.
// The volume source and the source without an element add nothing.
TEST_F(Sources, InjectComponentsAndHeat) {
    Source& co2 = rig.add_source(0, Kind::mass);
    co2.component = component::co2;
    co2.enthalpy_flag = true;
    co2.table = {{0, 2100}, {0, 4}, {1e5, 3e5}};
    rig.add_source(0, Kind::heat).rate = -1e3;
    rig.add_source(0, Kind::volume).rate = 5;
    rig.add_source(0, Kind::mass).rate = 7;
    rig.model.sources.back().element.reset();
    EXPECT_THAT(inflows(), ElementsAre(0, 0, close_to(2), close_to(4e5 - 1e3)));

    // Without a heat equation the heat source has no effect. The time weight scales what enters
    // the residual, so 2 kg/s shows as 1.
    rig.model.options.dimensions.equations = 3;
    rig.model.options.newton.time_weight = 0.5;
    EXPECT_THAT(inflows(), ElementsAre(0, 0, close_to(1), 0));
    EXPECT_EQ(flows[1].rate, 0);
}

// The step ends at 1100 s, one second after the table does.
TEST_F(Sources, FailOutsideTheirTable) {
    rig.add_source(1, Kind::heat).table = {{0, 1099}, {1, 1}, {}};
    inflows();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->element, 1U);
    EXPECT_EQ(scratch.flow_out.text(),
              " 0.110000E+04 IS OUTSIDE THE RANGE  ( 0.0000E+00, 0.1099E+04)\n"
              " AT KCYC =    3 EXCEED GENERATION TIME TABLE AT ELEMENT A   2 (SOURCE WEL 1)"
              " -- WILL REDUCE DELTE\n");
}

// By mobility, 13 kg/s splits into 8 of gas and 5 of liquid, each with its own fractions and
// enthalpy: the heat is 8 * 6e5 + 5 * 2e5 = 58e5 W.
TEST_F(Sources, ProduceTheElementsFluid) {
    using Rule = SourceOptions::ProducedFluid;
    rig.add_gas(0);
    rig.add_source(0, Kind::mass).rate = -13;  // the gas has a mobility of 8e5, the liquid of 5e5
    EXPECT_THAT(inflows(), ElementsAre(close_to(-0.08 - 4.4), close_to(-0.5), close_to(-7.92 - 0.1),
                                       close_to(-58e5)));
    EXPECT_THAT(flows[0].liquid_production, close_to(5));

    // Now the shares follow the mass in the pores: 0.75 * 1000 of liquid and 0.25 * 400 of gas, so
    // the liquid makes up 750 / 850.
    rig.model.options.sources.produced_fluid = Rule::as_in_element;
    EXPECT_THAT(inflows()[component::salt], close_to(-13 * 0.1 * 750 / 850));
    rig.model.options.sources.produced_fluid = Rule::nothing;
    EXPECT_THAT(inflows(), Each(0.0));
    EXPECT_EQ(flows[0].liquid_production, 0);

    // A prescribed enthalpy goes before the rule, which is still "nothing": the whole rate is
    // taken as water and counts as liquid.
    rig.model.sources[0].enthalpy_flag = true;
    rig.model.sources[0].enthalpy = 1e3;
    EXPECT_THAT(inflows(), ElementsAre(close_to(-13), 0, 0, close_to(-13e3)));
    EXPECT_EQ(flows[0].liquid_production, 13);
}

// Gas is driven by 1e7 - 9e6 = 1e6 Pa and gives 8e5 * 1e-12 * 1e6 = 0.8 kg/s. Capillary pressure
// leaves the liquid 4e5 Pa, hence 0.2 kg/s.
TEST_F(Sources, AWellOnDeliverabilityTakesEachPhaseByItsOwnDrawdown) {
    rig.add_gas(0);
    rig.liquid(0).capillary_pressure = -6e5;
    rig.fluid(0).permeability_reduction = 0.5;
    add_well(0, Kind::deliverability);
    EXPECT_THAT(inflows()[equation::heat], close_to(-0.8 * 6e5 - 0.2 * 2e5));
    EXPECT_THAT(flows[0].rate, close_to(-1));
    EXPECT_THAT(flows[0].liquid_production, close_to(0.2));

    // The liquid now stands at 8e6 Pa, below the well's pressure, and must not flow back out of
    // it. With this module the permeability reduction counts too, and halves the gas to 0.4 kg/s.
    rig.liquid(0).capillary_pressure = -2e6;
    rig.model.module.name = FluidModule::Name::halvap;
    EXPECT_THAT(inflows()[component::salt], 0);
    EXPECT_THAT(flows[0].rate, close_to(-0.4));
}

// The sources run from the bottom layer to the top one, which keeps the given pressure. A layer's
// density is that of the fluid from it and from below, weighted by volume: a layer with gas adds
// 8e5 / 400 = 2000 of gas and 5e5 / 1000 = 500 of liquid, one without gas 1000 of liquid. Between
// two layers the pressure grows over 5 m of each.
TEST_F(Sources, TheLayersOfAWellBearTheWeightOfTheRisingFluid) {
    rig.moment.iteration = 1;
    rig.add_gas(1);
    for (std::size_t n = 0; n < 3; ++n) add_well(n, Kind::deliverability);
    rig.model.sources[0].row_count = 3;
    rig.add_gas(2);
    inflows();
    const double middle = (2000 * 400 + 1500 * 1000) / 3500.0;
    const double top = (4000 * 400 + 2000 * 1000) / 6000.0;
    EXPECT_EQ(flows[2].bottomhole_pressure, 9e6);
    EXPECT_THAT(flows[1].bottomhole_pressure, close_to(9e6 + 9.80665 * 5 * (top + middle)));
    EXPECT_THAT(flows[0].bottomhole_pressure,
                close_to(9e6 + 9.80665 * 5 * (top + 2 * middle + 1000)));

    rig.model.sources[0].productivity_index = 0;  // the well stands full of the layer's own fluid
    inflows();
    EXPECT_THAT(flows[0].bottomhole_pressure - flows[1].bottomhole_pressure,
                close_to(9.80665 * 5 * (1000 + (2000 * 400 + 500 * 1000) / 2500.0)));

    // Three sources cannot make up four layers; this throws and does not merely set a failure.
    rig.model.sources[0].row_count = 4;
    EXPECT_THAT(test::error_of([&] { inflows(); }),
                HasSubstr("GENER:2: well 'WEL 1' has 4 layers"));
}

// At 2e5 J/kg, a quarter of the way between the two enthalpies, the table gives 2e6, 6e6 and 9e6
// Pa. Both curves meet where G = 10 - (1 + G), which is 4.5 kg/s at 5.5e6 Pa.
TEST_F(Sources, AWellAgainstAWellheadPressureMeetsItsTable) {
    // At the liquid's enthalpy the table gives 2e6 + 1e6 (G - 1) up to G = 5, and the reservoir
    // delivers G = 1e-6 (1e7 - Pwb).
    add_well(0, Kind::wellhead_pressure).wellbore = std::make_shared<WellboreTable>(
        WellboreTable{{1, 5, 20}, {1e5, 5e5}, {1e6, 5e6, 5e6, 9e6, 8e6, 12e6}});
    EXPECT_THAT(inflows()[component::water], close_to(-4.5 * 0.88));
    EXPECT_THAT(flows[0].bottomhole_pressure, close_to(5.5e6));
    EXPECT_FALSE(failure);

    rig.liquid(0).enthalpy = 6e5;
    inflows();
    EXPECT_TRUE(failure);
    EXPECT_EQ(scratch.console.text(),
              " &&& WF &&&   h = 0.600000E+06 IS OUTSIDE THE RANGE (0.100000E+06,0.500000E+06)   "
              "&&&&&&&&&&\n");
    EXPECT_EQ(scratch.flow_out.text(),
              " at KCYC =    3 exceed *WFLO* table data at element A   1 (source WEL 1) -- will "
              "reduce DELTEX\n");
}

// At 1e6 Pa the reservoir delivers 9 kg/s, for which the table gives 8e6 Pa; there it delivers 2
// kg/s, which leads back to 1e6. The curves do cross, at 5.5 kg/s and 4.5e6 Pa, but the jumps pass
// over that point.
TEST_F(Sources, AWellGivesUpOnAnIterationThatCycles) {
    // The mismatch is flat at both ends and steep between them, so that each end points at the
    // other.
    add_well(0, Kind::wellhead_pressure).wellbore = std::make_shared<WellboreTable>(
        WellboreTable{{1, 5, 6, 20}, {1e5, 5e5}, {1e6, 1e6, 1e6, 1e6, 8e6, 8e6, 8e6, 8e6}});
    inflows();
    EXPECT_TRUE(failure);
    EXPECT_THAT(scratch.flow_out.text(),
                HasSubstr("(source WEL 1) no convergence for Pwb = 0.800000E+07"));
}

// Against 1e6 to 2e6 Pa the reservoir delivers 8 to 9 kg/s, beyond the table's 5, so the well
// fails but is still printed. The second source then ends the list before the third is printed,
// and the first failure is the one kept.
TEST_F(Sources, AFailedWellDoesNotEndTheListButATimeTableDoes) {
    add_well(0, Kind::wellhead_pressure).wellbore =
        std::make_shared<WellboreTable>(WellboreTable{{1, 5}, {1e5, 5e5}, {1e6, 1e6, 2e6, 2e6}});
    rig.add_source(1, Kind::heat).table = {{0, 1099}, {1, 1}, {}};
    rig.add_source(2, Kind::heat);
    rig.model.options.print.sources = 2;
    inflows();
    EXPECT_EQ(failure.value().element, 0U);
    EXPECT_THAT(scratch.flow_out.text(), HasSubstr("DELTEX\n ELEMENT A   1   SOURCE"));
    EXPECT_THAT(scratch.flow_out.text(),
                ::testing::EndsWith("ELEMENT A   2 (SOURCE WEL 1) -- WILL REDUCE DELTE\n"));
}

// Liquid alone fills the element, so its share is 1 and its mobility 1 * 1000 / 1e-3 = 1e6. The
// second check looks for a part of the text, as the output of the first call is still there.
TEST_F(Sources, PrintByLevel) {
    rig.add_source(0, Kind::mass).rate = -2;
    rig.model.options.print.sources = 2;
    inflows();
    EXPECT_EQ(scratch.flow_out.text(),
              "\n QQQQQQQQQQ SUBROUTINE QU QQQQQQQQQQQQQQQQQQQQ --- [KCYC,ITER] = [   3,  2]\n"
              " ELEMENT A   1   SOURCE WEL 1   ---   FLOW RATE = -.200000E+01   SPECIFIC ENTHALPY "
              "= 0.200000E+06\n"
              " FNP1 = 0.000000E+00   FNP2 = 0.100000E+01   FNP3 = 0.000000E+00   FNP4 = \n");
    rig.model.options.print.sources = 5;
    inflows();
    EXPECT_THAT(scratch.flow_out.text(),
                HasSubstr("\n M= 5 NP=2 K=0.100000E+01 VIS=0.100000E-02 D=0.100000E+04 "
                          "FF=0.100000E+07 FFS=0.100000E+07\n"));
}

}  // namespace
}  // namespace quarzel::flow
