/*
 * Checks the heat that confining beds take up beside the flow and the file that carries their
 * history from run to run. The beds keep one profile integral per element: begin_step, add_to and
 * accept_step advance it, in that order, and the file stores the integrals four to a line in
 * fields of 20 columns. A history is refused when it does not fit the start of the run.
 */
#include "flow/beds/confining_beds.h"

#include <array>

#include "flow/beds/bed_file.h"
#include "flow/rig.h"
#include "records/text.h"

namespace quarzel::flow {
namespace {

using ::testing::ElementsAre;

// One element is active and exchanges heat over an area of 4. The second rock supplies the
// conductivity of the beds.
Rig bed_rig() {
    Rig rig;
    rig.model.mesh.active_count = 1;
    rig.model.mesh.elements[0].heat_exchange_area = 4;
    return rig;
}

TEST(ConfiningBeds, TakeUpHeatLikeAHalfSpace) {
    Rig rig = bed_rig();
    ConfiningBeds beds(rig.model, rig.state, {1e9});  // left by another run, and to be ignored
    rig.fluid(0).temperature = 80;

    double heat = 0;
    for (int step = 1; step <= 200; ++step) {
        rig.moment = {step, 1, (step - 1) * 1e4, 1e4};
        beds.begin_step(rig.state);
        LinearSystem system = rig.empty_system();
        beds.add_to(system, rig.now());
        beds.accept_step(rig.now());
        // The first step sees the jump from 50 to 80 degrees. From then on the old temperature
        // must be 80 too, or each step would start with the same jump.
        rig.state.primary[0][variable::temperature] = 80;
        // The residual is per unit of volume, and the element has a volume of 10.
        heat += system.residual[equation::heat] * 10;
    }
    // A half-space takes up 2 / sqrt(pi) = 1.128 times this scale. The assumed profile has a
    // similarity solution too, p = 8 theta / (11 D), which gives 12 / 11.
    const double scale = 4 * 30 * std::sqrt(2 * 2.5e6 * 2e6);
    EXPECT_THAT(heat, test::relatively_near(12.0 / 11 * scale, 2e-3));
    // The integral must hold just the heat that left the element, or uptake and stored history
    // would drift apart.
    EXPECT_THAT(4 * 2.5e6 * beds.profile_integrals()[0], close_to(heat));
}

TEST(ConfiningBeds, NeedARockThatConducts) {
    Rig rig = bed_rig();
    rig.model.rocks[1].wet_conductivity = 0;
    EXPECT_THAT(test::error_of([&] { ConfiningBeds(rig.model, rig.state, {0}); }),
                HasSubstr("'ROCK2', which needs a positive KWET"));
}

TEST(BedFile, KeepsFourValuesToALineAndReadsMissingOnesAsZero) {
    test::Scratch scratch;
    EXPECT_THAT(read_bed_file(scratch.folder, 2), ElementsAre(0, 0));
    scratch.folder.replace(std::array{draft_bed_file({1, -2.5, 0, 4, 125})});
    EXPECT_EQ(scratch.text_of("TABLE"),
              " 0.1000000000000E+01-0.2500000000000E+01 0.0000000000000E+00 0.4000000000000E+01\n"
              " 0.1250000000000E+03\n");
    EXPECT_THAT(read_bed_file(scratch.folder, 9), ElementsAre(1, -2.5, 0, 4, 125, 0, 0, 0, 0));

    scratch.write("TABLE", "\nnonsense\n");
    EXPECT_THAT(test::error_of([&] { read_bed_file(scratch.folder, 5); }), HasSubstr("TABLE:2"));
}

TEST(BedFile, ARestartAtTimeZeroRefusesTheHistoryOfTheBedsAlone) {
    Mesh mesh;
    mesh.elements.resize(6);
    mesh.elements[5].heat_exchange_area = 4;
    std::vector<double> integrals(6);
    integrals[1] = 7;  // of an element without beds, which no history can concern
    const auto refusal = [&](const Moment& first_step) {
        return test::error_of([&] { refuse_history_at_time_zero(integrals, mesh, first_step); });
    };
    const Moment restart_at_zero{.step = 401, .time = 0};
    EXPECT_EQ(refusal(restart_at_zero), "no error");

    integrals[5] = 3;
    EXPECT_THAT(refusal(restart_at_zero),
                ::testing::StartsWith("TABLE:2: the confining beds have a history here, but this "
                                      "run starts at time 0 with step 401"));
    EXPECT_EQ(refusal({.step = 1, .time = 0}), "no error");
    EXPECT_EQ(refusal({.step = 401, .time = 1e8}), "no error");
}

TEST(BedFile, RefusesAValueThatIsNotFiniteAtItsLine) {
    test::Scratch scratch;
    const std::string first_line =
        " 0.1000000000000E+01 0.2000000000000E+01 0.3000000000000E+01"
        " 0.4000000000000E+01\n";
    // The texts fill the 20 columns exactly, so each is read as the sixth value. The exponent of
    // 999 overflows a double and must be refused like a written nan or inf.
    for (const std::string value : {"0.1000000000000E+999", "-0.100000000000E+999",
                                    "                 nan", "                -inf"}) {
        SCOPED_TRACE(value);
        scratch.write("TABLE", first_line + " 0.5000000000000E+01" + value + "\n");
        EXPECT_EQ(test::error_of([&] { read_bed_file(scratch.folder, 6); }),
                  "TABLE:2: columns 21-40 (HXCOEF): \"" + std::string(trimmed(value)) +
                      "\" is not a number");
    }
}

}  // namespace
}  // namespace quarzel::flow
