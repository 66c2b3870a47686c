// A run with chemistry that is stopped and continued, against the same run in one piece.
#include <algorithm>

#include "runs/support/comparison.h"
#include "runs/support/reactive_deck.h"

namespace quarzel::test {
namespace {

/// The largest difference in any column, as a share of that column's peak.
double largest_difference(const Table& continued, const Table& whole) {
    double largest = 0;
    for (const std::string& name : whole.names) {
        const std::vector<double> values = whole.column(name);
        const Curve curve{name, values, continued.column(name), values};
        if (curve.peak() > 0) {
            largest = std::max(curve.largest_difference() / curve.peak(), largest);
        }
    }
    return largest;
}

struct Interruption {
    const char* example;
    double stop, end;  // s
    int medium_change = 0;
};

/// Both runs must take the same steps, so every step is as long as the first.
double effect_of(const Interruption& interruption) {
    ReactiveDeck whole(interruption.example), halves(interruption.example);
    for (ReactiveDeck* deck : {&whole, &halves}) {
        deck->set_option(16, 0);
        deck->set(SoluteOption::medium_change, interruption.medium_change);
        deck->set_end_time(deck == &whole ? interruption.end : interruption.stop);
        deck->run_cleanly();
    }
    halves.prepare_restart();
    halves.set_end_time(interruption.end);
    halves.run_cleanly();
    EXPECT_EQ(halves.final_water().years, whole.final_water().years);
    return std::max(largest_difference(halves.final_water(), whole.final_water()),
                    largest_difference(halves.final_solids(), whole.final_solids()));
}

TEST(ChemicalRestart, ContinuesAsIfNeverStopped) {
    for (const Interruption interruption : {Interruption{"examples/reactive-column", 2e4, 3e4},
                                            Interruption{"examples/reactive-column", 2e4, 3e4, 2},
                                            Interruption{"examples/decaying-tracer", 5e3, 1e4},
                                            Interruption{"examples/dry-out", 1e5, 2e5}}) {
        // savechem keeps eight digits of a concentration.
        EXPECT_LT(effect_of(interruption), 1e-6) << interruption.example;
    }
}

/// The files have no place for the porosity before the last step's minerals changed it.
TEST(ChemicalRestart, MissesOnlyOneStepsChangeOfPorosity) {
    EXPECT_LT(effect_of({"examples/reactive-column", 2e4, 3e4, 1}), 1e-4);
}

/// Warm water comes into a batch of compressible rock in which calcite precipitates: its pores
/// owe their width to the pressure as much as to the minerals. A continued run must not forget the
/// pressure's share, or the flow squeezes the water of the saved state into narrower pores.
TEST(ChemicalRestart, KeepsWhatThePressureMadeOfPoresThatFollowTheirMinerals) {
    for (const char* mode : {"00000091", "10000091"}) {
        ReactiveDeck whole("tests/runs/reactive/closed-calcite"),
            halves("tests/runs/reactive/closed-calcite");
        for (ReactiveDeck* deck : {&whole, &halves}) {
            deck->edit("flow.inp", "        0.        0.        2.",
                       "     1.e-8        0.        2.");
            deck->edit("flow.inp", "10000091", mode);
            deck->edit("flow.inp", "CONNE\n\n",
                       "CONNE\n\nGENER\nCOL 1INJ 1                         COM1      1.e-5\n\n");
            deck->set_option(16, 0);
            deck->set(SoluteOption::medium_change, 1);
            deck->set_end_time(deck == &whole ? 4e5 : 2e5);
            deck->run_cleanly();
        }
        halves.prepare_restart();
        // The conditions of the deck would hold over those saved.
        halves.edit(
            "flow.inp",
            "INCON----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8\n"
            "COL 1\n"
            "                1.e6                  0.                  0.                 25.\n"
            "SAL 1\n"
            "                1.e6                 0.1                  0.                 25.\n\n",
            "");
        halves.set_end_time(4e5);
        halves.run_cleanly();
        EXPECT_EQ(halves.saved_time(), 4e5);

        const std::vector<SavedElement> continued = halves.saved(), in_one = whole.saved();
        ASSERT_EQ(continued.size(), in_one.size());
        for (std::size_t n = 0; n < in_one.size(); ++n) {
            // The SAVE file keeps nine digits of a pressure and eight of a porosity.
            EXPECT_THAT(continued[n].primary[variable::pressure],
                        relatively_near(in_one[n].primary[variable::pressure], 1e-6))
                << mode << ", block " << n;
            EXPECT_THAT(continued[n].porosity, relatively_near(in_one[n].porosity, 1e-7))
                << mode << ", block " << n;
        }
    }
}

}  // namespace
}  // namespace quarzel::test
