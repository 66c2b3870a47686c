// A block whose chemistry fails again and again says so a few times, and then only counts.
#include <filesystem>

#include "runs/support/deck.h"

namespace quarzel::test {
namespace {

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
    return count;
}

/// Ten blocks whose chemistry has one iteration to converge, which it never does.
class FailingColumn : public ::testing::Test {
protected:
    FailingColumn() { deck.edit("solute.inp", "   30     1.e-4  400 ", "   30     1.e-4    1 "); }

    /// runlog.out after `steps` steps (MCYC).
    std::string run_log_after(int steps) {
        const std::string count = std::to_string(steps);
        deck.write("flow.inp", replaced(flow_inp_, " 8 19999",
                                        " 8 1" + std::string(4 - count.size(), ' ') + count));
        deck.run();
        return deck.text_of("runlog.out");
    }

    Deck deck{"examples/reactive-column"};
    const std::string flow_inp_ = deck.text_of("flow.inp");
};

TEST_F(FailingColumn, NoLongerGrowsWithTheStepsButCountsWhatItDoesNotPrint) {
    const std::string short_run = run_log_after(20);
    const std::string long_run = run_log_after(200);
    const std::string warning = "Warning: chemistry did not converge at node A11 1 ";
    EXPECT_EQ(occurrences(short_run, warning), 5);
    EXPECT_EQ(occurrences(long_run, warning), 5);
    // Every block fails in each of the 200 steps.
    EXPECT_THAT(long_run, HasSubstr("\n  195 more \"Warning: chemistry did not converge\" in "
                                    "element 'A11 1', not shown\n"));
    EXPECT_THAT(long_run, HasSubstr("\n  195 more \"Time (seconds) =\" in element 'A1110', not "
                                    "shown\n"));
    // What the longer run adds is the time of every tenth step and the counts, where every step
    // would have added 2 kB.
    EXPECT_LT(long_run.size(), short_run.size() + 10'000);
}

TEST_F(FailingColumn, CountsWhatItDidNotPrintWhenItStopsOnAFailure) {
    // The save of step 100 fails.
    std::filesystem::create_directories(deck.path() / "SAVE" / "in the way");
    EXPECT_EQ(error_of([&] { run_log_after(200); }), "SAVE: cannot replace: Is a directory");
    EXPECT_THAT(deck.text_of("runlog.out"),
                ::testing::EndsWith("  95 more \"Time (seconds) =\" in element 'A1110', not "
                                    "shown\n"));
}

}  // namespace
}  // namespace quarzel::test
