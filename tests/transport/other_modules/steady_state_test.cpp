/*
 * Flushes a single block of gypsum with dilute water and checks when the run recognises a steady
 * rate and jumps ahead in time. One helper sets up and starts a column, the other steps it until a
 * jump is reported. The jump is compared with plain stepping, and with the end time when that
 * comes first.
 */
#include "transport/support/column.h"

namespace quarzel::test {
namespace {

constexpr double step_length = 1e6;  // s: forty pore volumes

/// Pure water flushes a block of gypsum, which dissolves at a constant rate.
void start_flushing(Column& column) {
    // The tolerance alone does not start the search for a steady state: enable_steady_state_test()
    // must be called as well, as the first test shows.
    column.solute.steady_tolerance = 1e-3;
    column.chemical = {.solutes = {"Ca+2", "SO4-2"},
                       .initial_waters = {{7, {1e-2, 1e-2}}},
                       .boundary_waters = {{7, {1e-6, 1e-6}}},
                       .minerals = "'Gypsum' 0 0 0 0\n0.0 0.0 0.0\n",
                       .mineral_zone = "'Gypsum' 0.1 0\n"};
    column.pump_through(1e-6);
    column.start();
}

/// Steps until the first jump, or gives up.
std::optional<transport::SteadyJump> first_jump(Column& column) {
    // The bound on the steps keeps a run that does not jump from looping forever.
    while (column.progress.step < 10) {
        if (const auto jump = column.advance(step_length).jump) return jump;
    }
    return std::nullopt;
}

TEST(SteadyState, IsNotLookedForUnlessEnabled) {
    Column column(1);
    start_flushing(column);
    EXPECT_FALSE(first_jump(column));
}

TEST(SteadyState, TheThirdQuietStepSkipsToTheEndOfTheMineral) {
    // Two equal columns, of which one may jump. The other steps through the same dissolution and
    // serves as the reference.
    Column stepped(1), jumping(1);
    start_flushing(stepped);
    start_flushing(jumping);
    jumping.run->enable_steady_state_test();
    const auto jump = first_jump(jumping);
    ASSERT_TRUE(jump);
    // The first step saturates the water, and the second has a rate unlike that of the first.
    EXPECT_EQ(jumping.progress.step, 5);

    while (stepped.block(0).mineral[0] > 0) stepped.advance(step_length);
    // The reference finds the mineral gone only at the end of a step, so it may be late by up to
    // one step.
    EXPECT_NEAR(jumping.progress.time, stepped.progress.time, step_length);
    EXPECT_NEAR(jumping.block(0).mineral[0], 0, 1e-12);

    // Blocks and minerals are numbered from one in the note, which must appear in both files with
    // the time in days.
    const std::string note =
        formatted("\n  A chemical steady-state is reached until time{E11.4}days.\n",
                  jumping.progress.time / 86400) +
        "     Only update mineral phases(Block=    1,    Mineral=    1)\n";
    EXPECT_THAT(jumping.scratch.text_of("iter.dat"), HasSubstr(note + " -----"));
    EXPECT_THAT(jumping.scratch.text_of("runlog.out"), HasSubstr(note));
    const std::string zone = formatted("{E12.6} yr", jumping.progress.time / 31557600);
    EXPECT_THAT(jumping.scratch.text_of("solid.dat"), HasSubstr(zone));
}

TEST(SteadyState, AJumpStopsAtTheEndTimeAndTheNextKeepsItsRate) {
    Column column(1);
    start_flushing(column);
    column.model.options.time.end = 2e7;
    column.run->enable_steady_state_test();
    ASSERT_TRUE(first_jump(column));
    // The end time comes before the mineral runs out, so the jump is cut to land on it exactly.
    EXPECT_EQ(column.progress.time, 2e7);

    const double initial = column.block(0).initial_mineral[0];
    // Extrapolates the mean loss so far: a quarter gone by 2e7 s would mean a lifetime of 8e7 s.
    // The early steps had other rates, hence the tolerance of 5%.
    const double lifetime = 2e7 * initial / (initial - column.block(0).mineral[0]);
    column.model.options.time.end.reset();
    // The very next step must jump, without waiting for three more quiet steps.
    ASSERT_TRUE(column.advance(step_length).jump);
    EXPECT_THAT(column.progress.time, relatively_near(lifetime, 0.05));
}

}  // namespace
}  // namespace quarzel::test
