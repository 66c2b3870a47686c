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
    watch.note_failure(1, "the last failure");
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

}  // namespace
}  // namespace quarzel::control
