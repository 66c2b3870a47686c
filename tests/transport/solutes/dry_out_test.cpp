/*
 * Tests what becomes of solutes when a block loses its liquid. They must turn into minerals as far
 * as the reactions allow, the rest must stay as residue, and the amounts must balance while blocks
 * dry, take in liquid and are wetted again. Most tests run a small column and change its liquid
 * saturation between steps, since the flow is read anew at each step. The last one calls the
 * precipitation routine directly on a made-up chemical system.
 */
#include "transport/solutes/dry_out.h"

#include <cmath>
#include <numeric>

#include "transport/support/column.h"

namespace quarzel::test {
namespace {

using ::testing::DoubleEq;
using ::testing::ElementsAre;

// Sodium is scarcer than chloride, 0.5 against 0.75, so it decides how much halite can form and
// some chloride must be left over with the potassium.
ChemicalDeck brine() {
    return {.solutes = {"Na+", "K+", "Cl-"},
            .initial_waters = {{7, {0.5, 0.25, 0.75}}},
            .minerals = "'Halite' 0 0 0 1\n0.0 0.0 0.0\n",
            .mineral_zone = "'Halite' 0.0 0\n"};
}

// The block holds 0.25 * 1100 / 1000 = 0.275 kg of water per litre of medium. Halite takes 0.5 *
// 0.275 = 0.1375 mol of sodium and of chloride, which leaves no sodium and 0.06875 mol of
// chloride.
TEST(DryOut, TheSolutesOfLostWaterStayAsMineralsAndResidue) {
    for (const bool with_halite : {true, false}) {
        Column column(1);
        column.chemical = brine();
        // The mineral and its zone go together, because the zone record names the mineral.
        if (!with_halite) column.chemical.minerals = column.chemical.mineral_zone = "";
        column.start();
        // Replaces the whole record, so the saturation and density set by the constructor are
        // dropped.
        column.flow.elements[0] = {.pressure = 1e5, .temperature = 25};
        // Ten steps, so that a residue deposited anew in later steps would show up as too much.
        column.advance(1e4, 10);

        const double water = Column::porosity * Column::density / 1000;  // kg per litre of medium
        const double halite = with_halite ? 0.5 * water : 0;
        const std::vector<double>& residue = column.block(0).residue;
        if (with_halite) {
            EXPECT_NEAR(column.block(0).mineral[0], halite, 1e-9);
        }
        EXPECT_NEAR(residue[column.primary("Na+")], 0.5 * water - halite, 1e-9);
        EXPECT_NEAR(residue[column.primary("K+")], 0.25 * water, 1e-9);
        EXPECT_NEAR(residue[column.primary("Cl-")], 0.75 * water - halite, 1e-9);
        // Potassium has no mineral here: 27.5 kg * 0.25 = 6.875 mol all count as residue, or 68.8
        // mol per m3 in a block of 0.1 m3.
        EXPECT_THAT(column.scratch.text_of("mbalance.out"),
                    HasSubstr("  K+         0.000E+00 0.000E+00 0.688E+01 0.000E+00 0.000E+00 "
                              "0.000E+00 0.688E+01 0.688E+02\n"));
    }
}

// Dries the inlet block and the middle block in stages and then wets them, while the flux stays as
// it was. Liquid therefore keeps entering and leaving blocks that hold none. At the end, stock
// plus output must equal initial stock plus input.
TEST(DryOut, ConservesWhileLiquidEntersAndLeavesDryBlocksAndWetsThemAgain) {
    for (const int scheme : {0, 2}) {
        Column column(5);
        column.model.rocks[0].tortuosity = 0;
        column.solute = {.scheme = scheme,
                         .time_weight = 0.7,
                         .upstream_weight = 0.8,
                         .diffusivity = 1e-8,
                         .max_passes = 4};
        column.chemical = carbonate_rock();
        column.pump_through(1e-7);
        column.start();
        const std::vector<std::string> names = {"Ca+2", "Mg+2", "Na+", "Zn+2", "Cl-"};
        std::vector<double> initial;
        for (const std::string& name : names) initial.push_back(column.stock(name));

        for (const double saturation : {0.5, 5e-4, 1e-4, 0.0, 0.3, 0.6}) {
            column.flow.elements[0].liquid_saturation = saturation;
            column.flow.elements[2].liquid_saturation = saturation;
            column.advance(1e4);
        }
        const transport::MassBalance& balance = column.run->balance();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::size_t j = column.primary(names[i]);
            EXPECT_THAT(column.stock(names[i]) + balance.output()[j],
                        relatively_near(initial[i] + balance.input()[j], 1e-7))
                << names[i];
        }
        // Some chloride is still residue after the block has been wetted to 0.6, so a balance has
        // to count the residue of wet blocks too.
        EXPECT_GT(column.block(2).residue[column.primary("Cl-")], 0);
    }
}

// The saturated column serves as the reference. The block under test starts dry and receives its
// first solution from its neighbour through the flux.
TEST(DryOut, ABlockThatStartsWithoutLiquidGetsItsSurfaceSitesWhenItIsWetted) {
    Column wet(1), column(2);
    wet.chemical = carbonate_rock(0);
    wet.chemical.cations = wet.chemical.exchange_zone = "";
    column.chemical = wet.chemical;
    column.flow.elements[1].liquid_saturation = 0;
    column.set_flux(1e-7);
    wet.start();
    column.start();
    column.flow.elements[1].liquid_saturation = 0.25;
    column.advance(1e4);

    // Adds the complexes to the XOH total. Each complex of this deck holds one site, so the sum is
    // the number of sites per litre of water.
    const auto sites = [&](const chemistry::BlockState& block) {
        return std::accumulate(block.sorbed.begin(), block.sorbed.end(),
                               block.total[wet.primary("XOH")]);
    };
    // At saturation 0.25 the same sites share a quarter of the water, so their concentration is
    // four times higher.
    EXPECT_THAT(0.25 * sites(column.block(1)), relatively_near(sites(wet.block(0)), 1e-6));
}

// A tortuosity of 0 selects the saturation law, under which the solute must cross. With 0.5 the
// dry side blocks diffusion and the exchange is 0.
TEST(DryOut, SolutesDiffuseIntoADryBlockOnlyByTheSaturationLawAndStayThere) {
    for (const double tortuosity : {0.0, 0.5}) {
        Column column(2);
        column.model.rocks[0].tortuosity = tortuosity;
        column.solute.diffusivity = 1e-8;
        column.flow.elements[1].liquid_saturation = 0;
        column.start();
        const double before = column.total(0, "Cl-");
        column.advance(1e5);

        // Half the way has the wet block's tortuosity, and the dry block is a perfect sink.
        const double law = tortuosity == 0 ? std::pow(Column::porosity, 0.3333) / 2 : 0;
        // With the law, 0.63 / 2 = 0.315, so the exchange is 1e-8 * 0.315 * 1e5 / 0.01 = 0.0315.
        // One implicit step then leaves 0.25 / 0.2815 = 0.89 of the chloride in the wet block.
        const double exchange = 1e-8 * law * 1e5 / (0.1 * 0.1);
        const double after = before * Column::porosity / (Column::porosity + exchange);
        EXPECT_THAT(column.total(0, "Cl-"), relatively_near(after, 1e-7));
        EXPECT_NEAR(column.block(1).residue[column.primary("Cl-")], exchange * after, 1e-12);
    }
}

// Sodium sits on the exchanger and zinc on the surface sites, so the two names cover both kinds of
// sorption.
TEST(DryOut, TheExchangerOfADryBlockSurvivesARestart) {
    Column first(1), second(1);
    first.chemical = second.chemical = carbonate_rock();
    first.start();
    first.advance(1e4);
    // The second column must be dry before it continues, since its run is built from the flow it
    // has at that moment.
    first.flow.elements[0].liquid_saturation = second.flow.elements[0].liquid_saturation = 0;
    first.advance(1e4);
    second.continue_from(first);
    for (const char* name : {"Na+", "Zn+2"}) {
        EXPECT_THAT(second.stock(name), relatively_near(first.stock(name), 1e-6));
    }
}

// The first mineral consists of water and acid, which set no limit, so it gets nothing. The second
// gets min(3 / 1, 2 / 2) = 1 and uses up b. The third finds no b. The fourth gets 2 / 2 = 1 from
// the remaining a and releases 0.5 of oxygen, 0.125 + 0.5 = 0.625. The deposits of water and acid
// stay untouched.
TEST(DryOut, EachMineralTakesWhatTheEarlierOnesHaveLeftAndNeverLessThanNothing) {
    enum : std::size_t { water, acid, a, b, oxygen };
    chemistry::ChemicalSystem system;
    system.special = {.water = water, .hydrogen_ion = acid};
    const auto add_mineral = [&](const std::vector<chemistry::Term>& terms) {
        // Taken before the push, so the size is the index the new mineral will have.
        system.dry_out_minerals.push_back(system.minerals.size());
        system.minerals.push_back({.reaction = {.terms = terms}});
    };
    add_mineral({{water, 1}, {acid, 1}});
    add_mineral({{a, 1}, {b, 2}, {water, 2}, {acid, -1}});
    add_mineral({{a, 1}, {b, 1}});
    add_mineral({{a, 2}, {oxygen, -0.5}});

    std::vector<double> deposit = {0, -1, 3, 2, 0.125};
    std::vector<double> minerals(4);
    transport::precipitate_deposit(system, deposit, minerals);
    EXPECT_THAT(minerals, ElementsAre(0, 1, 0, 1));
    EXPECT_THAT(deposit, ElementsAre(0, -1, 0, 0, DoubleEq(0.625)));
}

}  // namespace
}  // namespace quarzel::test
