// Transport and reactions together: conservation, the schemes, failures and restarts.
#include <map>
#include <sstream>

#include "transport/support/column.h"

namespace quarzel::test {
namespace {

// The order matters: the conservation test uses the position in this list as the index into the
// boundary water's totals.
const std::vector<std::string> solutes = {"Ca+2", "Mg+2", "Na+", "Zn+2", "HCO3-", "Cl-"};

/// RelDiff% of each component in the last report of mbalance.out.
std::map<std::string, double> reported_differences(const std::string& report) {
    // Reports follow one another in the file, so the search runs from the end. Without the
    // heading, substr throws.
    std::istringstream lines(report.substr(report.rfind("Tdry/Tvol")));
    std::map<std::string, double> differences;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name;
        double given = 0, found = 0, difference = 0, percent = 0;
        // A line counts only if a name and four numbers can be read from it, which passes over
        // headings and blank lines. The fourth number is kept.
        if (fields >> name >> given >> found >> difference >> percent) differences[name] = percent;
    }
    return differences;
}

/// Two blocks of carbonate rock are flushed with acid water, and the flow is to be repeated.
void start_repeating(Column& column) {
    column.solute = {.scheme = 3, .medium_change = 1, .feedback = 2, .max_passes = 5};
    column.chemical = carbonate_rock();
    column.pump_through(1e-6);
    column.start();
}

// The members are filled by position in the list of schemes below, so their order must agree with
// it.
struct Scheme {
    int number, max_passes, medium_change, surface_model;
    double time_weight;
};

class Conservation : public ::testing::TestWithParam<Scheme> {};

// Compares the stock plus what has left with the initial stock plus what has entered. The inflow
// is computed here from the pumping rate, while the outflow comes from the run's own balance, so
// neither side simply repeats the other.
TEST_P(Conservation, StockAndOutflowEqualInitialStockAndInflow) {
    const Scheme& scheme = GetParam();
    Column column(8);
    column.solute = {.scheme = scheme.number,
                     .medium_change = scheme.medium_change,
                     .time_weight = scheme.time_weight,
                     .diffusivity = 1e-8,
                     .max_passes = scheme.max_passes};
    column.chemical = carbonate_rock(scheme.surface_model);
    column.pump_through(1e-6);
    column.start();
    std::map<std::string, double> initial;
    // The stock has to be taken after start, which sets up the contents, and before the first step
    // changes them.
    for (const std::string& name : solutes) initial[name] = column.stock(name);

    constexpr int steps = 30;
    constexpr double step_length = 1e4;
    for (int step = 0; step < steps; ++step) {
        // The liquid shrinks by 2% a step, to about 0.98^30 = 0.55 of its first amount, so the
        // balance must also hold while the water content changes.
        for (ElementFlow& fluid : column.flow.elements) fluid.liquid_saturation *= 0.98;
        column.advance(step_length);
    }

    const auto reported = reported_differences(column.scratch.text_of("mbalance.out"));
    for (std::size_t i = 0; i < solutes.size(); ++i) {
        const std::string& name = solutes[i];
        // Over 30 steps of 1e4 at a rate of 1e-6 this is 0.3 times the density times the solute's
        // total in the inflowing water.
        const double inflow = steps * step_length * 1e-6 * Column::density *
                              column.chemical.boundary_waters[0].totals[i];
        const double outflow = column.run->balance().output()[column.primary(name)];
        // Without any outflow the balance would leave the removal of solutes untested.
        EXPECT_GT(outflow, 0) << name;
        EXPECT_THAT(column.stock(name) + outflow, relatively_near(initial[name] + inflow, 1e-7))
            << name;
        EXPECT_NEAR(reported.at(name), 0, 1e-5) << name;
    }
    // The minerals must really have dissolved, the first by more than a tenth. Otherwise the
    // balance would hold through transport alone.
    EXPECT_LT(column.block(0).mineral[0], 0.9 * column.block(0).initial_mineral[0]);
    EXPECT_LT(column.block(0).mineral[1], column.block(0).initial_mineral[1]);
    EXPECT_THAT(column.scratch.text_of("runlog.out"), Not(HasSubstr("Warning")));
}

// Each of the four schemes runs twice, once fully implicit with weight 1 and once with 0.6.
// Surface models, limits on passes and kinds of medium change are spread over the pairs.
INSTANTIATE_TEST_SUITE_P(Schemes, Conservation,
                         ::testing::Values(Scheme{0, 20, 0, 2, 1}, Scheme{0, 2, 1, 0, 0.6},
                                           Scheme{1, 20, 1, 2, 1}, Scheme{1, 3, 3, 0, 0.6},
                                           Scheme{2, 1, 1, 0, 1}, Scheme{2, 1, 2, 2, 0.6},
                                           Scheme{3, 10, 1, 2, 1}, Scheme{3, 2, 3, 0, 0.6}));

TEST(Coupling, IterationCarriesReactionProductsOnWithinTheStep) {
    // In a stirred block with a constant release, one implicit step that brings in a pore volume of
    // pure water keeps half of that release. Without iteration it keeps all.
    std::map<int, double> silica;
    for (const int scheme : {0, 1, 2, 3}) {
        Column column(1);
        column.flow.elements[0].liquid_density = 1000;
        column.solute = {.scheme = scheme, .max_passes = 20};
        column.chemical = {.solutes = {"SiO2(aq)"},
                           .initial_waters = {{5, {1e-16}}},
                           .minerals = "'Quartz' 1 1 0 0\n1e-15 0 1.0 1.0 0.0 0.0 0.0 0.0\n",
                           .mineral_zone = "'Quartz' 0.5 0\n0.0 1e3 2\n"};
        // The rate is rescaled so that, at the liquid density of 1000 set above, the inflow is
        // 1e-6 by volume.
        column.pump_through(1e-6 * 1000 / Column::density);
        column.start();
        // The length is one pore volume divided by the volume rate. An implicit step then solves c
        // = released - c, because the outflow carries the new concentration, and c is half of what
        // was released.
        column.advance(0.1 * Column::porosity / 1e-6);
        silica[scheme] = column.total(0, "SiO2(aq)");
    }
    // The release is the rate constant 1e-15 times the surface 1e3 times the solid share 0.375,
    // divided by 250 of water and multiplied by the step of 25000. That makes 3.75e-11, all of
    // which scheme 2 must keep.
    EXPECT_THAT(silica[2], relatively_near(1e-15 * 1e3 * 0.375 / 250 * 25000, 1e-3));
    for (const int scheme : {0, 1, 3}) {
        EXPECT_THAT(silica[scheme], relatively_near(silica[2] / 2, 1e-3));
    }
}

TEST(Coupling, SurfacesAndExchangerThatStartAtRestStayThere) {
    for (const int surface_model : {0, 2}) {
        Column column(1);
        column.flow.elements[0].liquid_density = 1000;
        column.chemical = carbonate_rock(surface_model);
        // With no minerals and no pumping, only the surfaces and the exchanger could move the
        // water away from its start.
        column.chemical.minerals = column.chemical.mineral_zone = "";
        column.start();
        // This has to be a copy, as advance changes the block that it is compared with.
        const chemistry::BlockState start = column.block(0);
        column.advance(1e4, 3);
        for (std::size_t i = 0; i < start.sorbed.size(); ++i) {
            EXPECT_THAT(column.block(0).sorbed[i], relatively_near(start.sorbed[i], 1e-3));
        }
        EXPECT_THAT(column.block(0).exchanged[1], relatively_near(start.exchanged[1], 1e-3));
    }
}

// Two equal columns run side by side, and one of them also tries a longer step that is given up.
// The later comparisons are exact because both should go through identical arithmetic.
TEST(Coupling, AnAbandonedStepLeavesNoTrace) {
    Column disturbed(2), straight(2);
    start_repeating(disturbed);
    start_repeating(straight);
    disturbed.advance(1e4);
    straight.advance(1e4);

    // The medium belongs to the column and not to the run, so the test saves it and puts it back
    // itself beside abandon_step.
    const Medium before = disturbed.medium;
    ASSERT_TRUE(disturbed.couple(4e4).repeat_flow);
    disturbed.run->abandon_step();
    disturbed.medium = before;
    // The sources must again be those of the last completed step, not those of the attempt.
    EXPECT_EQ(disturbed.run->reaction_sources()[0].co2, straight.run->reaction_sources()[0].co2);

    disturbed.advance(1e4);
    straight.advance(1e4);
    EXPECT_EQ(disturbed.block(1).total, straight.block(1).total);
    EXPECT_EQ(disturbed.block(0).mineral, straight.block(0).mineral);
    EXPECT_EQ(disturbed.run->balance().input(), straight.run->balance().input());
}

// The first pass reacts in block 0, and the flow is then repeated with that block dry. The step
// must finish as if the block had never reacted, with its minerals back at the start, no CO2
// source and a balance that still closes.
TEST(Coupling, ABlockThatDriesInARepeatForgetsItsReactions) {
    Column column(2);
    start_repeating(column);
    const double calcium = column.stock("Ca+2");
    // Only a pass that asks for a repeat leaves the step open, so the rest of the test depends on
    // this.
    ASSERT_TRUE(column.couple(1e4).repeat_flow);
    column.flow.elements[0].liquid_saturation = 0;
    column.advance(1e4);

    const std::size_t j = column.primary("Ca+2");
    const transport::MassBalance& balance = column.run->balance();
    EXPECT_THAT(column.stock("Ca+2") + balance.output()[j],
                relatively_near(calcium + balance.input()[j], 1e-9));
    EXPECT_EQ(column.block(0).mineral, column.block(0).initial_mineral);
    EXPECT_EQ(column.run->reaction_sources()[0].co2, 0);
}

TEST(Failures, AFailedBlockKeepsItsSolidsAndTooManyEndTheRun) {
    // These counts lie on both sides of the limit: 50 failures in a step are tolerated, and the
    // 51st ends the run.
    for (const std::size_t blocks : {50, 51}) {
        Column column(blocks);
        column.solute.max_iterations = 12;
        column.chemical = {.solutes = {"Ca+2", "SO4-2", "O2(aq)"},
                           .initial_waters = {{7, {1e-12, 1e-12, 1e-4}}},
                           .minerals = "'Gypsum' 0 0 0 0\n0.0 0.0 0.0\n",
                           .mineral_zone = "'Gypsum' 0.1 0\n"};
        column.start();
        // The error is caught so that the log and the dump can be read in both cases. With 50
        // blocks the text is simply "no error".
        const std::string error = error_of([&] { column.advance(100); });
        const std::string log = column.scratch.text_of("runlog.out");

        EXPECT_THAT(log, HasSubstr("  Time (seconds) = 0.1000E+03\n"));
        EXPECT_THAT(column.scratch.text_of("chdump.out"), HasSubstr("ELEMENT:         B  50"));
        // A block whose chemistry failed must keep exactly the minerals it had.
        EXPECT_EQ(column.block(0).mineral, column.block(0).initial_mineral);
        if (blocks == 50) {
            EXPECT_EQ(error, "no error");
        } else {
            EXPECT_THAT(error, HasSubstr("more than 50 blocks"));
            EXPECT_THAT(log, HasSubstr("\n\n  More than 50 chemistry convergence failures in one "
                                       "time step\n  Abort\n"));
        }
    }
}

TEST(Restart, AContinuedRunEqualsTheUninterruptedOne) {
    for (const int surface_model : {0, 2}) {
        Column first(4), second(4);
        // Pointers let the loop configure the two columns themselves; a list of the objects would
        // hold copies.
        for (Column* column : {&first, &second}) {
            column->chemical = carbonate_rock(surface_model);
            column->pump_through(1e-6);
        }
        first.start();
        first.advance(1e4, 5);
        // The second column takes over the state after five steps, in place of a start of its own.
        // This must come before the first one goes on, so that both then cover the same three
        // steps.
        second.continue_from(first);
        first.advance(1e4, 3);
        second.advance(1e4, 3);

        for (std::size_t n = 0; n < 4; ++n) {
            for (const std::string& name : solutes) {
                EXPECT_THAT(second.total(n, name), relatively_near(first.total(n, name), 1e-6));
            }
            EXPECT_THAT(second.block(n).sorbed[2], relatively_near(first.block(n).sorbed[2], 1e-6));
        }
        // A continued run must not write the ZONE heading into its output again.
        EXPECT_THAT(second.scratch.text_of("aqueous.dat"), Not(HasSubstr("ZONE")));
    }
}

}  // namespace
}  // namespace quarzel::test
