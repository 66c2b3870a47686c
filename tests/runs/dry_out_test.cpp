// Water that evaporates leaves all of its solutes behind.
#include "runs/support/reactive_deck.h"

namespace quarzel::test {
namespace {

// Balances each solute in five elements: what was dissolved at the start must be found at the end
// in a mineral or in the residue. The first zone of aqueous.dat serves as the starting state.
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
        // The residues lie in one row, seven to an element: sulphate, index 5, of element 1 is
        // entry 7 * 1 + 5 = 12.
        const auto residue = [&](std::size_t primary) {
            return 1000 * residues.at(7 * n + primary);
        };
        enum { calcium = 2, sodium, potassium, sulphate, chloride };
        const double anhydrite = solids.column("Anhydrite")[n];
        const double halite = solids.column("Halite")[n];

        EXPECT_EQ(deck.final_water().column("Sl")[n], 0);
        EXPECT_THAT(anhydrite, relatively_near(initial("SO4-2"), 1e-4));
        EXPECT_THAT(halite, relatively_near(initial("Na+"), 1e-4));
        // Anhydrite holds calcium and sulphate one to one, and halite sodium and chloride.
        // Sulphate and sodium run out first, so only calcium and chloride have a surplus in the
        // residue.
        EXPECT_THAT(anhydrite + residue(calcium), relatively_near(initial("Ca+2"), 1e-4));
        EXPECT_THAT(halite + residue(chloride), relatively_near(initial("Cl-"), 1e-4));
        EXPECT_THAT(residue(potassium), relatively_near(initial("K+"), 1e-4));
        EXPECT_EQ(residue(sodium), 0);
        EXPECT_EQ(residue(sulphate), 0);
    }
}

}  // namespace
}  // namespace quarzel::test
