// Decks whose answers PHREEQC 3 has computed on the same reactions.
#include <algorithm>
#include <sstream>

#include "runs/support/comparison.h"
#include "runs/support/reactive_deck.h"

namespace quarzel::test {
namespace {

/// Expects each profile to differ from expected.tsv by at most 2 % of its peak, on average.
void expect_profiles(Comparison comparison, const Deck& deck, const Table& results,
                     const std::vector<std::string>& columns, double scale) {
    const std::vector<MeshElement> mesh = deck.mesh();
    double error = 0;
    for (const std::string& name : columns) {
        // Both columns are matched row by row with the mesh, so expected.tsv must list its rows in
        // the order of the mesh elements.
        const std::vector<double> computed = results.column(name);
        const std::vector<double> expected = deck.table("expected.tsv").column(name);
        Curve curve{name};
        // The rows of expected.tsv set the length: at() throws if the mesh or the results have
        // fewer, while further elements go uncompared.
        for (std::size_t n = 0; n < expected.size(); ++n) {
            curve.add(mesh.at(n).x, scale * computed.at(n), scale * expected[n]);
        }
        // Each column is judged against its own peak, so a dilute species counts as much as a
        // concentrated one, and the worst column decides. The scale is applied to both sides and
        // changes only the plotted unit.
        error = std::max(curve.mean_difference() / curve.peak(), error);
        comparison.curves.push_back(curve);
    }
    comparison.reference = "PHREEQC";
    comparison.x_label = "distance from the inlet (m)";
    expect_agreement(comparison, error, 0.02);
}

TEST(Phreeqc, CalciumDisplacesSodiumAndPotassiumFromAnExchanger) {
    ReactiveDeck deck("examples/exchange-column");
    deck.run_cleanly();
    expect_profiles({.name = "exchange-column", .y_label = "dissolved (mmol/kg)"}, deck,
                    deck.final_water(), {"Ca+2", "Na+", "K+", "Cl-"}, 1e3);
}

TEST(Phreeqc, DolomiteReplacesCalciteAndDissolvesAgain) {
    ReactiveDeck deck("examples/dolomite-column");
    deck.run_cleanly();
    expect_profiles({.name = "dolomite-column-water", .y_label = "dissolved (mmol/kg)"}, deck,
                    deck.final_water(), {"Ca+2", "Mg+2", "HCO3-", "Cl-"}, 1e3);
    // The factor 1e6 turns a volume fraction into cm³ per m³: 2e-5 is plotted as 20.
    expect_profiles({.name = "dolomite-column-minerals", .y_label = "cm³ per m³ of medium"}, deck,
                    deck.final_solids(), {"Calcite", "Dolomite"}, 1e6);
}

TEST(Phreeqc, CarbonatedWaterCarriesCalciumDownALongColumn) {
    ReactiveDeck deck("examples/carbonate-benchmark");
    deck.run_cleanly();
    // Rows count from zero, so this is the 261st.
    EXPECT_THAT(deck.final_water().column("Ca+2").at(260), relatively_near(9.726e-3, 0.02));
}

TEST(Phreeqc, AWaterIsFixedByCalciteAGasAndItsCharge) {
    ReactiveDeck deck("examples/calcite-water");
    deck.run_cleanly();
    const std::string dump = deck.text_of("chdump.out");

    std::istringstream expected(deck.text_of("expected.tsv"));
    // Skips the heading, which must fit in 80 characters with its line end.
    expected.ignore(80, '\n');
    int compared = 0;
    std::string species;
    for (double molality = 0; expected >> species >> molality; ++compared) {
        // The spaces on both sides keep a name from matching inside a longer one. The offset lands
        // on the space after the name, which stod skips: for Ca+2 it is 5 past the match.
        const std::size_t value = dump.find(' ' + species + ' ') + species.size() + 1;
        EXPECT_THAT(std::stod(dump.substr(value)), relatively_near(molality, 0.01)) << species;
    }
    // The loop stops at the first row it cannot read, so without this count an empty or damaged
    // table would pass.
    EXPECT_EQ(compared, 8);
}

}  // namespace
}  // namespace quarzel::test
