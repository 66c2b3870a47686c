// A run that is stopped and continued ends where the uninterrupted one does.
#include "runs/support/same_state.h"

namespace quarzel::test {
namespace {

/// The coarsest field of SAVE is the porosity: this is the last of its eight digits.
constexpr double saved_precision = 1e-7;

/// Converges so far that the rounding in SAVE is all that can part two runs.
struct ConvergedDeck : Deck {
    explicit ConvergedDeck(const std::string& folder) : Deck(folder) { set_newton_tolerance(1e-9); }
};

void run_to_restart(Deck& deck, double stop, double end) {
    deck.set_end_time(stop);
    deck.run();
    deck.prepare_restart();
    deck.set_end_time(end);
}

TEST(Restart, KeepsTheHistoryOfTheConfiningBeds) {
    ConvergedDeck whole("examples/confining-beds");
    whole.run();

    ConvergedDeck resumed("examples/confining-beds");
    run_to_restart(resumed, 3.25e7, 1e8);
    resumed.run();
    expect_same_state(resumed, whole, saved_precision);
}

TEST(Restart, ThatStartsAgainAtTimeZeroRefusesTheHistoryOfTheConfiningBeds) {
    Deck deck("examples/confining-beds");
    deck.run();
    deck.prepare_restart();  // with the same TIMAX, which the saved time has reached
    const std::string table = deck.text_of("TABLE");
    const std::string save = deck.text_of("SAVE");
    EXPECT_THAT(error_of([&] { deck.run(); }),
                HasSubstr("TABLE:1: the confining beds have a history here, but this run starts "
                          "at time 0 with step 401"));
    EXPECT_EQ(deck.text_of("TABLE"), table);
    EXPECT_EQ(deck.text_of("SAVE"), save);

    // Beds without a history start from the saved state at the temperature of the last element.
    deck.write("TABLE", "");
    deck.run();
    EXPECT_EQ(deck.saved_time(), 1e8);
    EXPECT_NE(deck.text_of("TABLE"), "");
}

TEST(Restart, AFailureToWriteTheHistoryOfTheBedsLeavesTheLastSave) {
    Deck deck("examples/confining-beds");
    deck.set_end_time(3.25e7);
    deck.run();
    const std::string save = deck.text_of("SAVE");
    const std::string table = deck.text_of("TABLE");
    deck.prepare_restart();
    deck.set_end_time(1e8);
    // TABLE's new text is written beside the old one, here on a full disk.
    std::filesystem::create_symlink("/dev/full", deck.path() / ".TABLE.partial");
    EXPECT_THAT(error_of([&] { deck.run(); }), ::testing::StartsWith("TABLE: cannot write"));
    EXPECT_EQ(deck.text_of("SAVE"), save);
    EXPECT_EQ(deck.text_of("TABLE"), table);
}

TEST(Restart, ContinuesALiquidBelowTheLowestPressureOfTheTable) {
    // The column drains to its top at 0.6 bar, so that its upper elements hold liquid below the
    // 1 bar of CO2TAB, which a liquid needs nothing of.
    ConvergedDeck whole("examples/hydrostatic-column");
    ConvergedDeck resumed("examples/hydrostatic-column");
    for (Deck* deck : {&whole, &resumed}) {
        deck->edit("flow.inp", "                1.e7                0.06",
                   "               0.6e5                0.06");
    }
    whole.run();

    run_to_restart(resumed, 5e6, 1e7);
    EXPECT_LT(resumed.saved().front().primary[variable::pressure], 1e5);
    resumed.run();
    expect_same_state(resumed, whole, saved_precision);
}

TEST(Restart, KeepsGasDryRockSaltAndCompressedPores) {
    ConvergedDeck whole("examples/co2-injection");
    ConvergedDeck resumed("examples/co2-injection");
    // Both runs must take the same steps: back to the first one at the restart, and then doubling
    // up to a limit, whatever their iterations.
    for (Deck* deck : {&whole, &resumed}) {
        deck->edit("flow.inp", "    1\n    8.64e5", "    2           100.\n      4.e6    8.64e6");
        deck->edit("flow.inp", "8.64e6      100.          ", "8.64e6      100.      1.e5");
        deck->set_option(16, 9);
    }
    whole.run();

    run_to_restart(resumed, 4e6, 8.64e6);
    const SavedElement at_well = resumed.saved().front();
    EXPECT_GT(at_well.solid_saturation(), 0);
    EXPECT_NEAR(at_well.primary[variable::co2], 1, 0.01);
    resumed.run();
    expect_same_state(resumed, whole, saved_precision);
}

}  // namespace
}  // namespace quarzel::test
