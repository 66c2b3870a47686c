#include "control/stall_watch.h"

#include "support/scratch.h"

namespace quarzel::control {
namespace {

struct Pace {
    std::optional<double> end;
    double step_length;
    int chemistry_succeeds_every;  // so many steps
    const char* verdict;
};

std::string verdict_on(const Pace& pace) {
    const TimeOptions options{.end = pace.end};
    StallWatch watch(options, 0);
    EXPECT_FALSE(watch.note_failure(1, "the last failure"));
    for (int step = 1; step <= 30'000; ++step) {
        const bool failed = step % pace.chemistry_succeeds_every != 0;
        if (const auto reason = watch.check_pace(step * pace.step_length, failed)) return *reason;
    }
    return "goes on";
}

TEST(StallWatch, EndsARunOnlyIfFailuresPutItsEndOutOfReach) {
    const Pace cases[] = {
        {1e6, 0.0025, 1, "the last failure"},
        {std::nullopt, 0.0025, 1, "the last failure"},
        {1e3, 0.0025, 1, "goes on"},  // will get there
        {1e9, 0.01, 1, "goes on"},    // the user may have asked for this pace
        {1e9, 0.01, 99'999, "ITCHMX"},
        {1e9, 0.01, 5000, "goes on"},
        {1e3, 0.01, 99'999, "goes on"},
    };
    for (const Pace& pace : cases) {
        EXPECT_THAT(verdict_on(pace), test::HasSubstr(pace.verdict)) << "case " << &pace - cases;
    }
}

/// One event of a run: a step that converged after so many iterations, or, with none, a failure.
struct Event {
    double length;
    int iterations = 0;
    bool is_repeat = false;
};

/// How the run ends after these events: "goes on", "settled", or the failure it stalled by.
std::string outcome_of(int doubling_iterations, std::initializer_list<Event> events) {
    const TimeOptions options{.doubling_iterations = doubling_iterations};
    StallWatch watch(options, 0);
    int failures = 0;
    for (const Event& event : events) {
        const std::optional<Standstill> standstill =
            event.iterations == 0
                ? watch.note_failure(event.length, "failure " + std::to_string(++failures))
                : watch.note_convergence(event.iterations, event.is_repeat, event.length);
        if (standstill) return standstill->stalled_by.value_or("settled");
    }
    return "goes on";
}

TEST(StallWatch, AFailureAfterStepsThatChangedNothingIsAStallIfFailuresHoldTheStepsDown) {
    const struct {
        int doubling_iterations;
        std::initializer_list<Event> events;
        const char* outcome;
    } cases[] = {
        {4, {{100, 1}, {200, 1}, {400}}, "settled"},
        {4, {{100, 1}, {200, 1}, {400}, {100, 1}, {200, 1}, {400}}, "settled"},
        // cut by four, doubled, and failing again where it failed before, in steps too short to
        // show the change that a longer one needed
        {4, {{1600, 2}, {3200}, {40, 1}, {80, 1}, {160}}, "failure 2"},
        {4, {{1600, 2}, {160}, {40, 1}, {80, 1}, {100}}, "failure 2"},
        // the same, but a step as long as the last that needed an update now needs none: settled
        {4, {{80, 2}, {160}, {40, 1}, {80, 1}, {160}}, "settled"},
        {4, {{160}, {40, 1}, {80, 1}, {160}}, "settled"},
        {4, {{100}, {25, 1}, {50, 1}, {100, 1}, {200}}, "settled"},
        {4, {{160}, {40, 1}, {80, 2}, {160, 1}, {320}}, "goes on"},
        {4, {{160}, {40, 1}, {80, 1, true}, {160}}, "goes on"},
        {0, {{160}, {40, 1}, {40, 1}, {40}}, "goes on"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outcome_of(c.doubling_iterations, c.events), c.outcome) << "case " << &c - cases;
    }
}

TEST(StallWatch, TenMillionStepsThatChangedNothingAreAStallIfNoStepCanGrowPastAFailure) {
    const auto outcome = [](int doubling_iterations, double failed_length) -> std::string {
        const TimeOptions options{.doubling_iterations = doubling_iterations};
        StallWatch watch(options, 0);
        if (failed_length > 0 && watch.note_failure(failed_length, "the failure")) return "?";
        for (int step = 1; step < 10'000'000; ++step) {
            if (watch.note_convergence(1, false, 25)) return "too early";
        }
        const std::optional<Standstill> standstill = watch.note_convergence(1, false, 25);
        if (!standstill) return "goes on";
        return standstill->stalled_by.value_or("settled");
    };
    EXPECT_EQ(outcome(0, 100), "the failure");
    EXPECT_EQ(outcome(0, 0), "settled");  // the steps are as long as the user asked for
    EXPECT_EQ(outcome(0, 10), "settled");
    EXPECT_EQ(outcome(4, 100), "settled");  // held by DELTMX, since they double
}

}  // namespace
}  // namespace quarzel::control
