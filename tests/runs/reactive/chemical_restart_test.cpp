// A run with chemistry that is stopped and continued, against the same run in one piece.
#include <algorithm>
#include <filesystem>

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

/// The two files of a save, which a user copies to INCON and inchem.
struct SavedPair {
    std::string save, savechem;
    bool operator==(const SavedPair&) const = default;
};

SavedPair pair_in(const Deck& deck) {
    return {deck.text_of("SAVE"), deck.text_of("savechem")};
}

/// Two batches in which calcite precipitates, saved at 5e4 s.
struct Batches : ReactiveDeck {
    Batches() : ReactiveDeck("tests/runs/reactive/closed-calcite") {
        set_end_time(5e4);
        run_cleanly();
    }
    /// Makes the last pair the initial state, with that of inchem as given.
    void prepare_restart_with(const std::string& inchem) {
        prepare_restart();
        write("inchem", inchem);
        const std::string input = text_of("flow.inp");
        if (const std::size_t block = input.find("INCON---"); block != std::string::npos) {
            const std::size_t end = input.find("\n\n", block) + 2;
            edit("flow.inp", input.substr(block, end - block), "");
        }
    }
};

TEST(ChemicalRestart, AFailureToWriteEitherFileOfASaveLeavesTheLastPair) {
    Batches deck;
    const SavedPair last = pair_in(deck);
    deck.set_end_time(1e5);
    for (const std::string file : {"savechem", "SAVE"}) {
        // The new file is written beside the old one, here on a full disk.
        const std::filesystem::path draft = deck.path() / ('.' + file + ".partial");
        std::filesystem::create_symlink("/dev/full", draft);
        EXPECT_THAT(error_of([&] { deck.run(); }), ::testing::StartsWith(file + ": cannot write"));
        EXPECT_TRUE(pair_in(deck) == last) << file;
        EXPECT_THAT(deck.text_of("flow.out"), Not(HasSubstr("WRITE FILE *SAVE*"))) << file;
        for (const auto& entry : std::filesystem::directory_iterator(deck.path())) {
            EXPECT_FALSE(entry.path().string().ends_with(".partial")) << entry.path();
        }
    }
}

TEST(ChemicalRestart, RefusesThePairOfTwoSavesAndTakesThatOfOne) {
    Batches deck;
    const std::string older = deck.text_of("savechem");
    deck.set_end_time(1e5);
    deck.run_cleanly();
    deck.prepare_restart_with(older);
    deck.set_end_time(2e5);
    const SavedPair last = pair_in(deck);
    EXPECT_EQ(error_of([&] { deck.run(); }),
              "inchem:2: columns 1-14 (the time): 50000 s is not the time of the restart record in "
              "INCON, 1e+05 s: the two files are of different saves; copy SAVE and savechem of "
              "one save to INCON and inchem");
    EXPECT_TRUE(pair_in(deck) == last);

    deck.write("inchem", last.savechem);
    deck.run_cleanly();
    EXPECT_EQ(deck.saved_time(), 2e5);
    EXPECT_THAT(deck.console(), Not(HasSubstr("Restart time in INCHEM")));

    // A TIMAX that the saved time has reached sends the clock back to 0. Both files are still of
    // one save, and the console says that the chemistry's time is not that of the start.
    deck.prepare_restart_with(deck.text_of("savechem"));
    deck.run_cleanly();
    EXPECT_THAT(deck.console(), HasSubstr("Restart time in INCHEM file is not the same"));
    EXPECT_EQ(deck.saved_time(), 2e5);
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
