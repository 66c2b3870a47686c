// Water that evaporates leaves all of its solutes behind.
#include "runs/support/reactive_deck.h"

namespace quarzel::test {
namespace {

using ::testing::Each;
using ::testing::Ge;

TEST(DryOut, SolutesRemainAsMineralsAndResidue) {
    ReactiveDeck deck("examples/dry-out");
    deck.run_cleanly();
    const Table water = deck.zones("aqueous.dat").front();
    const Table solids = deck.final_solids();
    const std::vector<double> residues = deck.saved_section("Residual Solute");

    for (std::size_t n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        // All in mol per m3 of medium, of which 20 litres were water.
        const auto initial = [&](const char* name) { return 20 * water.column(name)[n]; };
        const auto residue = [&](std::size_t primary) {
            return 1000 * residues.at(7 * n + primary);
        };
        enum { calcium = 2, sodium, potassium, sulphate, chloride };
        const double anhydrite = solids.column("Anhydrite")[n];
        const double halite = solids.column("Halite")[n];

        EXPECT_EQ(deck.final_water().column("Sl")[n], 0);
        EXPECT_THAT(anhydrite, relatively_near(initial("SO4-2"), 1e-4));
        EXPECT_THAT(halite, relatively_near(initial("Na+"), 1e-4));
        EXPECT_THAT(anhydrite + residue(calcium), relatively_near(initial("Ca+2"), 1e-4));
        EXPECT_THAT(halite + residue(chloride), relatively_near(initial("Cl-"), 1e-4));
        EXPECT_THAT(residue(potassium), relatively_near(initial("K+"), 1e-4));
        EXPECT_EQ(residue(sodium), 0);
        EXPECT_EQ(residue(sulphate), 0);
    }
}

/// Water returns so slowly that each block spends several steps with some liquid, but still dry.
TEST(DryOut, ReturningWaterDissolvesTheMineralsAndNoMore) {
    ReactiveDeck deck("examples/dry-out");
    deck.run_cleanly();
    const double halite = deck.final_solids().column("Halite").front();

    deck.prepare_restart();
    deck.edit("flow.inp", "COM3     0.0007", "COM1      2.e-6");
    deck.edit("flow.inp", " 8 19999", " 8 1 500");
    deck.set_end_time(6e5);
    deck.run_cleanly();

    const Table water = deck.final_water();
    EXPECT_EQ(deck.final_solids().column("Halite").front(), 0);
    EXPECT_THAT(200 * water.column("Sl").front() * water.column("Na+").front(),
                relatively_near(halite, 0.01));  // Sl has three decimals
    EXPECT_THAT(deck.saved_section("Residual Solute"), Each(Ge(0)));
}

}  // namespace
}  // namespace quarzel::test
