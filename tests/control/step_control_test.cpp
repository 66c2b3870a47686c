/*
 * Checks how the length of a time step is chosen: by the clock, by the flow's iterations, by the
 * chemistry's effort and by the Courant limit. A proposal carries a length and the label of what
 * limited it, and a later limit may shorten the one and rename the other. The clock then plans the
 * proposal into a span, cutting it to meet print times and the end, and must be moved to that
 * span's end before the next plan.
 */
#include "control/step_control.h"

#include "control/other_modules/steady_flow.h"
#include "control/precision.h"
#include "support/scratch.h"

namespace quarzel::control {
namespace {

using ::testing::ElementsAre;

/// Marches with the flow's proposals and returns the end of every step.
std::vector<double> step_ends(const TimeOptions& options, std::vector<double>* printed = nullptr) {
    // The span planned in one pass feeds the proposal for the next, so counting, planning, moving
    // and proposing must keep this order. The attempt reports 3 iterations, which lets the step
    // double where doubling_iterations is 3.
    Clock clock(options, {}, {});
    std::vector<double> ends;
    for (double length = options.first_step; !clock.finished();) {
        clock.count_step();
        const TimeSpan span = clock.plan(length);
        clock.move_to(span.end);
        ends.push_back(span.end);
        if (printed && span.ends_on_print_time) printed->push_back(span.end);
        length = propose_after_flow(options, {0, clock.steps_of_this_run(), span, 3}, false);
    }
    return ends;
}

// The last step must end on the end time exactly, since the comparison allows no rounding. Steps
// of 1 towards 3.004 leave 0.004 for a fourth one, and a first step of 50 is cut to 7.
TEST(Clock, EndsOnTheEndTimeWhateverTheRoundingAndTheFloor) {
    const struct {
        double first_step, end;
        std::size_t steps;
    } cases[] = {{0.1, 1.0, 10},   // ten tenths sum to just under 1
                 {1.0, 3.004, 4},  // less is left than the shortest proposal
                 {50.0, 7.0, 1}};
    for (const auto& c : cases) {
        const auto ends = step_ends({.end = c.end, .first_step = c.first_step, .max_steps = 9999});
        EXPECT_EQ(ends.size(), c.steps);
        EXPECT_EQ(ends.back(), c.end);
    }
}

// The print times are unsorted, hold 100 twice and run past the end. After 0.301 the step is held
// to 30 and then returns to 40; the next is cut to reach 100, and 130 again follows by 30. The
// end, 200, counts as a print time though it is not listed.
TEST(Clock, LandsOnEveryPrintTimeAndShortensTheStepAfterIt) {
    const TimeOptions options{.end = 200,
                              .first_step = 40,
                              .prescribed_steps = std::vector<double>(16, 40),
                              .max_steps = 9999,
                              .print_times = {0.3, 100, 100, 500, 0.301},
                              .longest_step_after_print = 30};
    std::vector<double> printed;
    EXPECT_THAT(step_ends(options, &printed),
                ElementsAre(0.3, 0.301, 0.301 + 30, 0.301 + 30 + 40, 100, 130, 170, 200));
    EXPECT_THAT(printed, ElementsAre(0.3, 0.301, 100, 200));
}

// A prescribed length of 0 hands the step over to doubling of the one before. The lengths are 1,
// 5, 10, 4, 8, 16, 30 and 30, where the seventh would be 32 without the longest step. The run has
// no end time and stops at max_steps.
TEST(Clock, FollowsPrescribedStepsThenDoublesUpToTheLongestStep) {
    const TimeOptions options{.first_step = 1,
                              .longest_step = 30,
                              .prescribed_steps = {1, 5, 0, 4, 0, 0, 0, 0},
                              .doubling_iterations = 3,
                              .max_steps = 8};
    EXPECT_THAT(step_ends(options), ElementsAre(1, 6, 16, 20, 28, 44, 74, 104));
}

// The flow proposes 200 after a step of 100. At 30 iterations the chemistry allows 1.5 times the
// old step, at 50 the same length, at 80 and 100 it allows 0.8 and 0.6, and at 300 half. Using up
// the permitted iterations halves the step too, even if these are just 20. At 29 the flow's
// proposal stands, with its label.
TEST(StepControl, ChemistryShortensTheProposalByItsIterations) {
    const TimeOptions options{.longest_step = 1000, .doubling_iterations = 4};
    const Attempt step{1, 1, {0, 100, 100}, 2};
    const struct {
        ChemistryEffort effort;
        double length;
        const char* limit;
    } cases[] = {{{29, 300}, 200, "Flo_Delta_t"}, {{30, 300}, 150, "Chm_Delta_t"},
                 {{50, 300}, 100, "Chm_Delta_t"}, {{80, 300}, 80, "Chm_Delta_t"},
                 {{100, 300}, 60, "Chm_Delta_t"}, {{300, 300}, 50, "Chm_Delta_t"},
                 {{20, 20}, 50, "Chm_Delta_t"}};
    for (const auto& c : cases) {
        const StepProposal proposal = limit_by_chemistry({200}, options, step, c.effort);
        EXPECT_DOUBLE_EQ(proposal.length, c.length) << c.effort.iterations;
        EXPECT_EQ(proposal.limit, c.limit);
    }
    // The proposal already equals the longest step, so the label names that limit and not the flow
    // or the chemistry.
    const Attempt long_step{1, 1, {0, 900, 900}, 2};
    EXPECT_EQ(limit_by_chemistry({1000}, options, long_step, {5, 300}).limit, "Max_Delta_t");
}

// The length stays 150 throughout and the label alone changes. With no end time the time left is 0
// - 100, less than the 200 s the chemistry would allow; from -900 there are 900 s left, and the
// label stays.
TEST(StepControl, TheTimeLeftNamesTheLimitWhenTheChemistryWouldAllowALongerStep) {
    // The chemistry would double the step of 100 s; the flow proposes 150 s.
    const struct {
        std::optional<double> end;
        TimeSpan span;
        const char* limit;
    } cases[] = {
        {std::nullopt, {0, 100, 100}, "Tot_time_Dt"},  // a missing TIMAX is a time of 0
        {std::nullopt, {-1000, 100, -900}, "Chm_Delta_t"},
        {1000, {0, 100, 100}, "Chm_Delta_t"},  // time enough: the label is kept
    };
    for (const auto& c : cases) {
        const TimeOptions options{.end = c.end, .doubling_iterations = 4};
        const Attempt step{1, 1, c.span, 2};
        const StepProposal proposal =
            limit_by_chemistry({150, "Chm_Delta_t"}, options, step, {5, 300});
        EXPECT_EQ(proposal.limit, c.limit) << "case " << &c - cases;
        EXPECT_DOUBLE_EQ(proposal.length, 150);
    }
}

// The gas crosses at 1e-5 m/s, which gives 1e5 s, and the liquid at 1e-6, which gives 1e6 s. A
// negative factor leaves the gas out, so the liquid sets the limit. The sign of a velocity does
// not matter, and the tiny distance in B, which has no volume, does not shorten the step.
TEST(StepControl, CourantLimitIsTheCrossingTimeOfTheFastestPhase) {
    Mesh mesh{{{.name = "A   1", .volume = 1}, {.name = "B   1", .volume = 0}},
              {{.first = 0, .second = 1, .first_distance = 1, .second_distance = 1e-9}}};
    FlowField field{{{.liquid_saturation = 0.5}, {.liquid_saturation = 0.5}},
                    {{.pore_velocity = {1e-5, -1e-6, 0}}}};
    const auto limited = [&](double factor) {
        return limit_by_courant({1e9}, {}, mesh, field, {factor, 1e-3, true});
    };
    EXPECT_DOUBLE_EQ(limited(-0.5).length, 1e6);
    EXPECT_EQ(limited(-0.5).limit, "A   1B   1 V_liq");
    EXPECT_DOUBLE_EQ(limited(0.5).length, 1e5);
    EXPECT_EQ(limited(0.5).limit, "A   1B   1 V_gas");
    EXPECT_EQ(limit_by_courant({0.01}, {.longest_step = 0.01}, mesh, field, {1}).limit,
              "Max_Delta_t");
}

// Steady flow needs step 100 to be reached and the last list not to be empty. The factors on a
// step of 10 are 2 up to 20 iterations, 1.6 from 21, 1.3 at 50, 1 at 51 and 0.5 when the
// iterations are used up.
TEST(SteadyFlow, IsForOtherModulesAndTakesItsStepsFromTheChemistry) {
    const ReactiveOptions reactive{.mode = ReactiveOptions::Mode::with_flow_feedback};
    const chemistry::CouplingOptions coupling{.steady_concentration_tolerance = 1e-3,
                                              .steady_rate_tolerance = 1e-3};
    EXPECT_TRUE(flow_becomes_steady(100, reactive, coupling, {1}));
    EXPECT_FALSE(flow_becomes_steady(99, reactive, coupling, {1}));
    EXPECT_FALSE(flow_becomes_steady(100, reactive, coupling, {}));

    const Attempt step{120, 120, {0, 10, 10}, 1};
    const std::pair<int, double> cases[] = {{20, 20}, {21, 16}, {50, 13}, {51, 10}, {200, 5}};
    for (const auto& [iterations, length] : cases) {
        EXPECT_DOUBLE_EQ(propose_in_steady_flow({}, step, {iterations, 200}, false), length);
    }
    // With the flag set the step falls to 0.1, where the same effort would otherwise have doubled
    // it.
    EXPECT_DOUBLE_EQ(propose_in_steady_flow({}, step, {5, 200}, true), 0.1);
    // The step ended at 10, so an end time of 12 leaves 2 of the 20 that the chemistry would
    // allow.
    EXPECT_DOUBLE_EQ(propose_in_steady_flow({.end = 12}, step, {5, 200}, false), 2);
}

TEST(Precision, OfIeeeDoubles) {
    EXPECT_EQ(probe_precision().significant_digits, 15);
    EXPECT_DOUBLE_EQ(probe_precision().derivative_factor, 1.0510270985510052e-08);
}

}  // namespace
}  // namespace quarzel::control
