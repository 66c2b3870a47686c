/*
 * Runs the solute input reader against a ready-made deck in a scratch folder and checks the
 * options it decodes, the echo it writes and the report files it opens. A test first alters the
 * deck's text or its model, then calls read() for the result or error() for the refusal message,
 * so every change has to come before that call. Expected numbers depend on the deck's default
 * text, which the tests patch by replacing exact fragments.
 */
#include <filesystem>

#include "chemistry/support/deck.h"

namespace quarzel::test {
namespace {

using namespace chemistry;
using ::testing::ElementsAre;

TEST(SoluteInput, DecodesTheOptions) {
    ChemistryDeck deck;
    // The names bind by position, so their order has to follow the member order of the options
    // struct. Plain auto gives the binding its own object, which outlives the result of read().
    const auto [limits, coupling, transport, output, external_gas] = deck.read().options;

    EXPECT_EQ(coupling.scheme, CouplingOptions::Scheme::iterative);
    EXPECT_EQ(coupling.max_passes, 7);
    EXPECT_EQ(coupling.courant_factor, -0.5);  // two implied decimals
    EXPECT_EQ(coupling.feedback, ReactionFeedback::co2_and_water);
    EXPECT_EQ(coupling.steady_rate_tolerance, 1e-2);
    EXPECT_EQ(transport.solver, 5);
    EXPECT_EQ(transport.time_weight, 1);
    EXPECT_EQ(transport.upstream_weight, 0.8);
    EXPECT_EQ(transport.min_distance, 0.02);
    EXPECT_EQ(limits.surface_tolerance, 1e-8);
    EXPECT_TRUE(limits.numerical_rate_derivatives && limits.gases_transported);
    EXPECT_EQ(output.speciation_dump, OutputOptions::SpeciationDump::listed_blocks);
    EXPECT_EQ(output.mineral_unit, OutputOptions::MineralUnit::volume_fraction);
    // Numbers in the file count from one and are stored from zero: the deck's "B   5B   1" becomes
    // 4, 0, and components 2 and 9 become 1 and 8.
    EXPECT_THAT(output.blocks, ElementsAre(4, 0));
    EXPECT_THAT(output.species, ElementsAre(1, 8));
    EXPECT_THAT(output.minerals, ElementsAre(2));
    // An assertion rather than an expectation, because the lines below index element 0.
    ASSERT_EQ(external_gas.size(), 1);
    EXPECT_EQ(external_gas[0].block, 2);
    EXPECT_THAT(external_gas[0].pressures, ElementsAre(0.5, 0, 0, 0));
}

TEST(SoluteInput, ReplacesOptionsThatAreOutOfRange) {
    ChemistryDeck deck;
    // Fields are five columns wide and both texts hold eight of them, so whatever follows on the
    // line keeps its columns.
    deck.change("solute.inp", "    0    0    1  -50    1    2    0    2",
                "   -1    5    0  0.0   -3    3    4    3");
    const SoluteOptions options = deck.read().options;

    EXPECT_EQ(options.coupling.scheme, CouplingOptions::Scheme::non_iterative);
    // The replaced text contains no 7, the pass count of the unmodified deck, so the drop to 1
    // follows from the other fields.
    EXPECT_EQ(options.coupling.max_passes, 1);
    EXPECT_EQ(options.coupling.medium_change, CouplingOptions::MediumChange::none);
    EXPECT_EQ(options.coupling.feedback, ReactionFeedback::none);
    EXPECT_EQ(options.transport.solver, 0);
    EXPECT_FALSE(options.limits.gases_transported);
    EXPECT_EQ(options.output.speciation_dump, OutputOptions::SpeciationDump::none);
}

TEST(SoluteInput, EchoesItsRecordsAndTheZonesOfEveryBlock) {
    ChemistryDeck deck;
    deck.read();
    const std::string echo = deck.scratch.text_of("solute.out");
    // Each entry is searched for separately, so order is checked only within an entry. The Courant
    // factor is echoed as 0.50 although it is stored as -0.5, and a negative number may touch the
    // one before it, as in 0.100E-08-0.100E+01.
    for (const char* lines : {
             "\n\n                 ****** Writing solute transport Input ******\n\n",
             "  Transport time steps for aq. species limited by  0.50 x  Courant number\n",
             "  Minimum liquid saturation = 0.1000E-03\n",
             "\n  thermo.dat          the database",
             "        1.00      0.80 0.100E-08-0.100E+01   ! WTIME,WUPC,DIFUN,DIFUNG\n",
             "\n\n Elements for writing in time: B   5B   1\n\n Components for writing:     2    "
             "9\n",
             "  B   1    1    1    1    1    1    1    1    1    1\n"
             "  B   2    2    2    1    1    2    1    1    1   -1\n"
             "  B   3    3    1    1    1    1    1    1    1    1\n"
             "  B   4    4    2    1    1    2    1    1    1   -1\n"
             "  B   5    5    1    9    9    9    9    9    9    9\n",
             "  B   3 0.100E+02 0.500E+00 0.000E+00 0.000E+00 0.000E+00\n\n end\n",
         }) {
        EXPECT_THAT(echo, HasSubstr(lines));
    }
}

TEST(SoluteInput, ListsTakeAsManyLinesAsTheyNeedButAlwaysOne) {
    ChemistryDeck deck;
    std::string fifteen;
    for (int i = 0; i < 15; ++i) fifteen += "B   2";
    // The second to fourth numbers are the lengths of the block, species and mineral lists, here
    // 16, 0 and 0. The deck's species and mineral lines stay in place, so an empty list must still
    // consume its line.
    deck.change("solute.inp", "    3    2    2    1", "    3   16    0    0");
    deck.change("solute.inp", "B   5B   1", fifteen + "\nB   3");
    const OutputOptions output = deck.read().options.output;

    // Fifteen names fill the first line and the sixteenth, "B   3", comes from the next, giving
    // index 2 at the back. Stopping here on a wrong size keeps back() off an empty list.
    ASSERT_EQ(output.blocks.size(), 16);
    EXPECT_EQ(output.blocks.back(), 2);
    EXPECT_TRUE(output.species.empty() && output.minerals.empty());
    EXPECT_THAT(deck.scratch.text_of("solute.out"),
                HasSubstr("B   2\n\n Elements for writing in time: B   3\n\n"
                          " Components for writing: \n\n Default values"));
}

TEST(FileNames, ThatClashAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* old_name;
        const char* new_name;
        const char* error;
    };
    // The cases cover plain names, a "./" prefix, a detour through a folder, a hard link and a
    // symbolic link, so comparing spellings would not be enough.
    for (const Case& clash : std::vector<Case>{
             {"iter.dat", "flow.inp", "solute.inp:8: 'flow.inp' is the same file as flow.inp"},
             {"gas.dat", "./chemical.inp", "same file as chemical.inp, an input"},
             {"gas.dat", "thermo.dat", "same file as thermo.dat, an input"},
             {"gas.dat", "Fwell", "same file as Fwell, an input"},
             {"gas.dat", "hard-link", "same file as flow.inp, an input"},
             {"gas.dat", "dangling", "same file as SAVE, another output"},
             {"gas.dat", "folder/../solid.dat", "same file as solid.dat, another output"},
             {"gas.dat", "min_SI.out", "same file as min_SI.out, another output"},
             {"thermo.dat", "solute.out", "same file as solute.out, an output"},
         }) {
        // A fresh deck per case keeps one replaced name from leaking into the next.
        ChemistryDeck deck;
        const std::filesystem::path& path = deck.scratch.path;
        // These files exist beforehand so that opening one for output too early would destroy its
        // text, which the loop at the end detects.
        for (const char* name : {"flow.inp", "solute.out", "aqueous.dat"}) {
            deck.scratch.write(name, "precious");
        }
        std::filesystem::create_hard_link(path / "flow.inp", path / "hard-link");
        // Nothing here creates SAVE, so the clash has to be found through a link whose target does
        // not exist yet.
        std::filesystem::create_symlink("SAVE", path / "dangling");
        std::filesystem::create_directory(path / "folder");
        deck.model.options.reactive.extra_output = 1;
        // The name Fwell reaches the check through the model's sources, not through the solute
        // input.
        deck.model.sources.emplace_back().wellbore =
            std::make_shared<WellboreTable>(WellboreTable{.file_name = "Fwell"});
        deck.change("solute.inp", clash.old_name, clash.new_name);

        EXPECT_THAT(deck.error(), HasSubstr(clash.error));
        for (const char* name : {"flow.inp", "solute.out", "aqueous.dat"}) {
            EXPECT_EQ(deck.scratch.text_of(name), "precious") << clash.new_name;
        }
    }
}

TEST(FileNames, TheExtraReportsFollowTheirOption) {
    ChemistryDeck deck;
    deck.model.options.reactive.extra_output = 2;
    const ReportFiles reports = deck.read().reports;
    reports.plots.solid.line("solid");
    // This report is held by pointer and is there only when the option asks for it, whereas the
    // solid plot is a plain member.
    reports.plots.kinetic_rates->line("rates");

    // The reports are still open here, so a written line has to reach the file without waiting for
    // them to be closed.
    EXPECT_EQ(deck.scratch.text_of("solid.dat"), "solid\n");
    EXPECT_EQ(deck.scratch.text_of("rctn_rate.out"), "rates\n");
    EXPECT_EQ(reports.plots.reactive_areas, nullptr);
    // A report that is switched off must leave no file behind, not even an empty one.
    EXPECT_FALSE(deck.scratch.folder.exists("rct_sfarea.out"));
}

}  // namespace
}  // namespace quarzel::test
