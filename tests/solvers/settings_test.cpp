/*
 * Checks how a request for a solver becomes the settings in force, and what is printed about it.
 * Stopping rules are taken straight from the resolving function, whereas defaults, warnings and
 * replacements are read from the text that the set-up writes to flow.out. All cases use 333 active
 * elements, with three equations each unless stated, so shares of the number of unknowns can be
 * worked out by hand.
 */
#include "solvers/systems.h"

namespace quarzel::solvers {
namespace {

using test::HasSubstr;
using test::Not;

// The fraction is the share of the unknowns allowed as iterations. Its default here and that of
// the tolerance match what an empty request resolves to, so a case about preprocessing need not
// give them.
SolverRequest solvr(int method, std::string z, std::string o, double fraction = 0.1,
                    double tolerance = 1e-6) {
    return {true, method, std::move(z), std::move(o), fraction, tolerance};
}

// The active count is set on the mesh before the set-up runs, because the printed number of
// unknowns depends on it: 3 * 333 = 999.
std::string printout_of(const SolverRequest& request, std::size_t equations = 3) {
    SolverRun run;
    run.mesh.active_count = 333;
    set_up_solvers({.dimensions = {equations}, .solver = request}, run.mesh, run.files(),
                   run.lineq);
    return run.flow_out.text();
}

TEST(Settings, BoundTheStoppingRule) {
    const struct {
        SolverRequest request;
        double tolerance;
        int max_iterations;
    } cases[] = {
        {{}, 1e-6, 99},
        {solvr(5, "Z1", "O0", 0.5, 1e-9), 1e-9, 499},
        {solvr(5, "Z1", "O0", 0, 0), 1e-12, 99},
        {solvr(5, "Z1", "O0", 1.5, -1e-3), 1e-6, 99},
        {solvr(5, "Z1", "O0", -1e300, -1e-8), -1e-8, 20},
        // Beside the band solver the rule is that of the transport.
        {{.method = 6}, 1e-6, 99},
        {solvr(6, "Z0", "O0", 0, 0), 1e-6, 99},
        {solvr(6, "Z0", "O0", 1, 1e-10), 1e-10, 999},
    };
    for (const auto& [request, tolerance, max_iterations] : cases) {
        const StoppingRule rule = resolve_settings(request, 3, 333).stopping;
        EXPECT_EQ(rule.tolerance, tolerance);
        EXPECT_EQ(rule.max_iterations, max_iterations);
    }
}

TEST(Settings, PrintTheDefaults) {
    const std::string text = printout_of({});
    const std::string stars = std::string(130, '*') + '\n';
    EXPECT_THAT(text, testing::StartsWith("\f\n" + stars + '*' + std::string(128, ' ') + "*\n"));
    EXPECT_THAT(text, HasSubstr(stars + "\n    The solver is determined from MOP(21)\n"
                                        "    The solution method indicator MATSLV =  0     "
                                        "- reset internally to the default, MATSLV = 3\n\n"
                                        "    The solution method indicator MATSLV =  3\n"));
    EXPECT_THAT(text, HasSubstr("number of equations           =  1.00000E-01\n"));
    EXPECT_THAT(text, HasSubstr("NELA*NEQ =    99\n         (20 < NMAXIT <= NREDM)\n\n\n"
                                "    The matrix Z-preprocessing system is ZPROCS = Z1\n\n"));
    EXPECT_THAT(text, HasSubstr("system is OPROCS = O0\n"));
    EXPECT_THAT(text, Not(HasSubstr("WARNING")));

    const std::string band = printout_of({.method = 6});
    EXPECT_THAT(band, HasSubstr("system is ZPROCS = Z0\n"));
    // The band solver's printout must leave out the iteration share altogether, not just print it
    // without a warning.
    EXPECT_THAT(band, Not(testing::ContainsRegex("WARNING|RITMAX|reset")));
}

TEST(Settings, WarnOfPreprocessingThatIsNotTaken) {
    const struct {
        SolverRequest request;
        const char* warning;
        const char* taken;
    } cases[] = {
        {solvr(1, "Z2", "O0"),
         "For MATSLV = 1, no Z-preprocessing can be used.\n"
         "             Action taken: reset ZPROCS = Z2 to *Z0*; continue execution\n",
         "is ZPROCS = Z0"},
        {solvr(6, "Z0", ""), "reset OPROCS =    to *O0*; continue execution\n", "is OPROCS = O0"},
        {solvr(3, "z2", "O3"),
         "WARNING-\n\n             Unknown matrix preprocessing option ZPROCS = z2\n"
         "             Action taken: reset ZPROCS to *Z1*; continue execution\n",
         "is OPROCS = O3"},
        {solvr(9, "Z4", "O5"), "option OPROCS = O5\n", "is ZPROCS = Z4"},
    };
    for (const auto& [request, warning, taken] : cases) {
        EXPECT_THAT(printout_of(request), testing::AllOf(HasSubstr(warning), HasSubstr(taken),
                                                         HasSubstr("IS OVERRIDEN !!!\n\n")));
    }
    // With a single equation per element even valid names are dropped.
    EXPECT_THAT(printout_of(solvr(3, "Z2", "O2"), 1),
                HasSubstr(" !!!!! NEQ=1; do not perform any matrix preprocessing\n\n"
                          "    The matrix Z-preprocessing system is ZPROCS = Z0\n"));
}

}  // namespace
}  // namespace quarzel::solvers
