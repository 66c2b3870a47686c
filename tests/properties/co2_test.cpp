/*
 * Checks the CO2 property table, the correlations used beside it, and the partitioning of water
 * and CO2 between liquid and gas. A small table with round numbers makes interpolation and error
 * positions traceable by hand, while the shipped table is used where real properties matter. A
 * table is queried in two steps: `cell` picks the grid cell and phase, and `at` evaluates within
 * it. Partitioning takes its gas density from such a cell or directly from the caller, which lets
 * the tests separate table error from model error.
 */
#include "co2tab/span_wagner.h"
#include "fluid_fixture.h"
#include "properties/co2/partitioning.h"
#include "properties/co2/sure_solubility.h"
#include "properties/salt/halite.h"

namespace quarzel::properties {
namespace {

using test::HasSubstr;
using test::relatively_near;

/// Four pressures by three temperatures, with a saturation line from (0, 20 bar) to (10, 30 bar).
/// Viscosity and enthalpy repeat the density.
std::string small_table() {
    // Records 1 and 2 are the title and counts, 3 and 4 the pressures and temperatures; each
    // isobar takes three more, so the saturation block starts at record 17. The error positions
    // tested below depend on this layout.
    TextBuffer out;
    const auto list = [&](const std::vector<double>& values) {
        // Five values to a record, each 13 columns wide with its leading blank, so the second
        // value fills columns 15 to 26.
        out.print("{5(1X,E12.6)}", values);
    };
    out.line("a small table");
    out.line("    4    3");
    list({1e6, 2e6, 3e6, 4e6});
    list({0, 10, 20});
    // A negative density marks a grid point on the saturation line and holds the liquid value
    // there. The gas value at the same point comes from the saturation lists at the end.
    for (const std::vector<double>& isobar : std::vector<std::vector<double>>{
             {20, 18, 16}, {-900, 40, 34}, {920, -800, 60}, {940, 850, 100}}) {
        list(isobar);
        // Viscosity and enthalpy take the absolute value, as the mark belongs to the density
        // alone.
        for (int i = 0; i < 2; ++i) list({std::abs(isobar[0]), std::abs(isobar[1]), isobar[2]});
    }
    out.line("    1    2    0");
    list({0, 10});
    list({2e6, 3e6});
    for (int i = 0; i < 3; ++i) list({50, 80});
    return out.text();
}

Co2Table table_from(const std::string& text) {
    Reader in("CO2TAB", text);
    return read_co2_table(in);
}

TEST(Co2Table, InterpolatesWithinOnePhase) {
    struct Case {
        const char* where;
        double t, p, expected;
    };
    const Co2Table table = table_from(small_table());
    // A cell that touches the line takes the value of its own phase there: at (0, 20 bar) the cell
    // below uses 50 and the one above uses 900. The line cuts the cell from 20 to 30 bar into two
    // triangles, each with a plane through its corners. On the gas side, half the temperature step
    // adds (40 - 50) / 2 = -5 and a quarter of the pressure step (80 - 40) / 4 = 10. A point on
    // the line itself counts as liquid, (900 + 800) / 2.
    for (const Case& c :
         {Case{"plain", 15, 1.5e6, (18 + 16 + 40 + 34) / 4.},
          Case{"below the line", 5, 1.5e6, (20 + 18 + 50 + 40) / 4.},
          Case{"above the line", 5, 3.5e6, (920 + 800 + 940 + 850) / 4.},
          Case{"gas side", 5, 2.25e6, 50 - 5 + 10}, Case{"liquid side", 5, 2.75e6, 800 + 60 - 5},
          Case{"on the line", 5, 2.5e6, 850}, Case{"corner", 20, 4e6, 100}}) {
        const Co2Properties co2 = table.cell(c.t, c.p).at(c.t, c.p);
        for (const double value : {co2.density, co2.viscosity, co2.enthalpy}) {
            EXPECT_DOUBLE_EQ(value, c.expected) << c.where;
        }
    }
    // A point on a grid line belongs to the cell below it, in temperature and in pressure.
    EXPECT_EQ(table.cell(10, 2e6).t_high, 10);
    EXPECT_EQ(table.cell(10, 2e6).p_high, 2e6);
    // A cell keeps its phase on the far side of the line.
    EXPECT_DOUBLE_EQ(table.cell(5, 2.25e6).at(5, 2.75e6).density, 75);
}

TEST(Co2Table, FollowsTheSaturationLineUpToItsEnd) {
    const Co2Table table = table_from(small_table());
    // A quarter of the way along the segment: 2 + 0.25 MPa, gas 50 + 30 / 4 and liquid 900 - 100 /
    // 4.
    const auto point = table.saturation_segment(2.5).value().at(2.5);
    EXPECT_DOUBLE_EQ(point.pressure, 2.25e6);
    EXPECT_DOUBLE_EQ(point.gas.enthalpy, 57.5);
    EXPECT_DOUBLE_EQ(point.liquid.density, 875);
    // The line's last temperature belongs to no segment, so a caller gets no value there.
    EXPECT_FALSE(table.saturation_segment(10));
}

TEST(Co2Table, MeetsTheCorrelationAtItsLowestPressure) {
    const Co2Table table = test::shipped_co2_table();
    for (const double t : {0.2, 50.0, 110.0}) {
        // Just under the table's lowest pressure the cell switches to the correlation. Evaluating
        // both cells at the same 1e5 Pa measures the jump between them without the effect of the
        // pressure difference.
        const Co2Cell outside = table.cell(t, 99999.9);
        ASSERT_EQ(outside.shape, Co2Cell::Shape::outside_table);
        const Co2Properties tabulated = table.cell(t, 1e5).at(t, 1e5);
        EXPECT_THAT(outside.at(t, 1e5).density, relatively_near(tabulated.density, 0.003));
        EXPECT_THAT(outside.at(t, 1e5).viscosity, relatively_near(tabulated.viscosity, 0.02));
        EXPECT_NEAR(outside.at(t, 1e5).enthalpy, tabulated.enthalpy, 400);
    }
}

TEST(Co2TableFile, IsSummedUpInTheOutput) {
    test::Scratch scratch;
    scratch.write("CO2TAB", small_table());
    load_co2_table(scratch.files());
    const std::string margin = "\n" + std::string(30, ' ');
    EXPECT_EQ(scratch.flow_out.text(),
              " FILE *CO2TAB*  EXISTS --- OPEN AS AN OLD FILE" +                   //
                  margin + " *************************************************" +  //
                  margin + " *     CO2 PROPERTIES READ FROM FILE CO2TAB      *" +  //
                  margin + " *         NPK=  4;  NTK=  3                     *" +  //
                  margin + " *  P(1) = 0.100000E+07;  P(  4) = 0.400000E+07  *" +  //
                  margin + " *  T(1) = 0.000000E+00;  T(  3) = 0.200000E+02  *" +  //
                  margin + " *************************************************\n");
}

TEST(Co2TableFile, StopsTheRunWhenMissingOrDamaged) {
    test::Scratch empty;
    EXPECT_THAT(test::error_of([&] { load_co2_table(empty.files()); }),
                HasSubstr("does not exist"));
    EXPECT_EQ(empty.flow_out.text(), " FILE *CO2TAB* DOES NOT EXIST --- STOP EXECUTION\n");

    // Damages one piece of a valid table at a time, so that the record named in the error can be
    // predicted.
    const auto with = [](const std::string& old_text, const std::string& new_text) {
        return test::replaced(small_table(), old_text, new_text);
    };
    // The equal pressures show that a repeat is refused like a descent. NSAT may not exceed the 3
    // temperatures, and the truncated file stops just before its saturation block.
    for (const auto& damage : std::vector<std::pair<std::string, std::string>>{
             {with("    4    3", "  201    3"), "CO2TAB:2: NPK is 201"},
             {with("    4    3", "    4   -3"), "CO2TAB:2: NTK is -3"},
             {with("0.300000E+07", "0.200000E+07"), "CO2TAB:3: the pressures do not ascend"},
             {with("0.180000E+02", "0.18x000E+02"), "CO2TAB:5: columns 15-26"},
             {with("    1    2    0", "    1    4    0"), "CO2TAB:17: NSAT is 4"},
             {with("    1    2    0", "    3    2    0"), "CO2TAB:17: ISATOFF is 3"},
             {small_table().substr(0, small_table().find("    1    2")), "the file ends"}}) {
        test::Scratch scratch;
        scratch.write("CO2TAB", damage.first);
        EXPECT_THAT(test::error_of([&] { load_co2_table(scratch.files()); }),
                    HasSubstr(damage.second));
        EXPECT_THAT(scratch.flow_out.text(),
                    testing::EndsWith(" &&&&& ERROR ON FILE *CO2TAB* &&&&& --- STOP\n"));
    }
}

TEST(Co2Correlations, ViscosityIsLinearBetweenItsIsobarsAndBeyond) {
    // Halfway between two isobars the result is their mean. At 400 bar it is extrapolated by one
    // full spacing of the last two: 2 * last - previous.
    EXPECT_DOUBLE_EQ(co2_gas_viscosity(0, 125e5), (3918.9 + 9660.7) / 2 * 1e-8);
    EXPECT_DOUBLE_EQ(co2_gas_viscosity(0, 400e5), (2 * 14796.8 - 13156.6) * 1e-8);
}

TEST(Co2Correlations, DissolvedCo2AgreesWithMeasurements) {
    // 44 g/mol over a density in kg/m3, times 1000, is a molar volume in cm3/mol, so 35 means
    // about 1257 kg/m3.
    EXPECT_NEAR(44e3 / dissolved_co2_density(25), 35, 1);                  // cm3/mol
    EXPECT_THAT(henry_pressure(25, 1.45e-3), relatively_near(1e5, 0.02));  // 1.45 g/kg at 1 bar
    EXPECT_EQ(henry_pressure(25, 0), 0);
    // 44e-6 turns J/kg into kJ/mol. The sign is negative because dissolving CO2 releases heat.
    EXPECT_NEAR(HeatOfSolution(25).at(0) * 44e-6, -20, 1.5);  // kJ/mol
    EXPECT_GT(HeatOfSolution(25).at(2), HeatOfSolution(25).at(0));
}

TEST(Co2Correlations, HeatOfSolutionIsTheSlopeOfHenrysLaw) {
    // A central difference of the logarithm over 0.02 degrees. By van 't Hoff's relation, the heat
    // per kg is minus this slope times T squared times R / 44, with T = 333.15 K. The two
    // functions must use the same constants to agree within 1e-6.
    const double slope = std::log(henry_pressure(60.01, 1e-3) / henry_pressure(59.99, 1e-3)) / 0.02;
    EXPECT_THAT(HeatOfSolution(60).at(0),
                relatively_near(-slope * 333.15 * 333.15 * 8314.56 / 44, 1e-6));
}

TEST(Partitioning, MatchesCheckValues) {
    struct Case {
        double t, p, salt;
        Partition expected;
    };
    const Co2Table table = test::shipped_co2_table();
    // Expected values are in the order CO2 in the liquid, water in the gas, fugacity coefficient.
    for (const Case& c :
         {Case{25, 5e6, 0, {5.091549031e-02, 4.368907452e-04, 7.710674981e-01}},
          Case{20, 1.2e7, 0, {6.653216698e-02, 1.232482443e-03, 4.067283590e-01}},
          Case{60, 1e7, 0.06, {3.297509353e-02, 2.029706032e-03, 6.781370648e-01}},
          Case{100, 3e7, 0.22, {2.071930541e-02, 7.705922141e-03, 5.393209157e-01}}}) {
        SCOPED_TRACE(c.t);
        const auto expect_within = [&](double share, const Partition& found) {
            EXPECT_THAT(found.co2_in_liquid, relatively_near(c.expected.co2_in_liquid, share));
            EXPECT_THAT(found.water_in_gas, relatively_near(c.expected.water_in_gas, share));
            EXPECT_THAT(found.co2_fugacity_coefficient,
                        relatively_near(c.expected.co2_fugacity_coefficient, share));
        };
        const Partitioning partitioning(c.t);
        // The wide tolerance allows for the table's interpolated density. The next check supplies
        // the exact density of the Span-Wagner equation, so that 1e-7 tests the partitioning model
        // alone.
        expect_within(0.005, partitioning.at(c.p, c.salt, table.cell(c.t, c.p)));
        const double exact_density = co2tab::Isotherm(c.t).density_at(c.p);
        expect_within(1e-7, partitioning.gas_at(c.p, exact_density).with_brine(c.salt));
    }
}

TEST(Partitioning, DissolvesNothingInBoilingWater) {
    // At 110 degrees the vapour pressure of water is above 1 bar, so steam alone fills the gas.
    // The result must be exactly 0 and 1, not a negative CO2 fraction.
    const Partition boiling = Partitioning(110).gas_at(1e5, 1.39).with_brine(0);
    EXPECT_EQ(boiling.co2_in_liquid, 0);
    EXPECT_EQ(boiling.water_in_gas, 1);
}

TEST(Partitioning, BrineWithoutCo2AloneCanStartFarOutsideTheTable) {
    // 200 bar and 50 degrees lie beyond the small table, which ends at 40 bar and 20 degrees.
    // Brine without CO2 needs no CO2 properties and may start there; even 0.01 of CO2 needs them
    // and is refused.
    const auto start = [](double co2) {
        test::FluidRig rig;
        rig.scratch.write("CO2TAB", small_table());
        rig.start({{2e7, 0, co2, 50}});  // where the correlation gives a negative density
    };
    EXPECT_NO_THROW(start(0));
    for (const double co2 : {0.01, 1.0, 10.5}) {
        EXPECT_THAT(test::error_of([&] { start(co2); }), HasSubstr("CO2TAB does not cover"));
    }
}

// `SureSolubility` promises that a small CO2 fraction dissolves without solving the equilibrium.
// This sweep supports the promise: temperatures from 0 to 110, seven pressures and 101 densities,
// with both density bounds included.
TEST(SureSolubility, HoldsForEveryDensityWithinItsBounds) {
    constexpr double least = SureSolubility::least_density;
    constexpr double most = SureSolubility::most_density;
    double lowest = 1;
    for (int t = 0; t <= 110; t += 5) {
        const Partitioning partitioning(t);
        for (const double p : {1.0, 1e5, 2e6, 1e7, 3e7, 6e7, 1.01e8}) {
            for (int i = 0; i <= 100; ++i) {
                const GasEquilibrium gas =
                    partitioning.gas_at(p, std::lerp(least, most, i / 100.0));
                // Brine saturated with halite is the worst case, since salt lowers the solubility
                // of CO2. `lowest` can start at 1 because a mass fraction cannot exceed it.
                lowest = std::min(lowest, gas.with_brine(halite_solubility(t)).co2_in_liquid);
            }
        }
    }
    EXPECT_GT(lowest, SureSolubility::co2_fraction);
}

TEST(SureSolubility, ClaimsOnlyTheDensePartOfATable) {
    const SureSolubility small(table_from(small_table()));
    // 2.5 MPa lies in the cell from 2 to 3 MPa. Exactly 2 MPa belongs to the cell below, where
    // densities go down to 16. The other two points lie past the table's last pressure and last
    // temperature, where nothing may be promised.
    EXPECT_TRUE(small.dissolves(1e-4, 15, 2.5e6));
    EXPECT_FALSE(small.dissolves(1e-4, 15, 2e6));
    EXPECT_FALSE(small.dissolves(1e-4, 15, 5e6));
    EXPECT_FALSE(small.dissolves(1e-4, 25, 2.5e6));
    EXPECT_TRUE(SureSolubility(test::shipped_co2_table()).dissolves(1e-4, 50, 3e6));
}

TEST(Partitioning, FindsThePressureThatGivesASolubility) {
    const Co2Table table = test::shipped_co2_table();
    const Partitioning partitioning(60);
    // Computes the solubility at a known pressure, 8 MPa, so that the search has to find its way
    // back to it.
    const Partition target = partitioning.at(8e6, 0.06, table.cell(60, 8e6));
    const auto search = [&](double co2, double start) {
        return equilibrium_gas(partitioning, {0.06, co2}, start, table, std::nullopt);
    };
    EXPECT_NEAR(search(target.co2_in_liquid, 1e5)->co2_pressure, 8e6, 0.01);
    EXPECT_NEAR(search(target.co2_in_liquid, 1e5)->water_fraction, target.water_in_gas, 1e-10);
    // Started at the answer, the search must return the pressure unchanged, hence the exact
    // comparison.
    EXPECT_EQ(search(target.co2_in_liquid, 8e6)->co2_pressure, 8e6);

    // From 300 bar towards a small solubility the search runs to below 0.1 bar and gives up. The
    // fault keeps the start and the last pressure tried, for the error message to a user.
    const auto overshot = search(1e-3, 3e7);
    ASSERT_FALSE(overshot);
    EXPECT_EQ(overshot.fault().search.start_pressure, 3e7);
    EXPECT_LT(overshot.fault().search.last_pressure, 1e4);
}

}  // namespace
}  // namespace quarzel::properties
