/*
 * Runs the printing functions on a small hand-made row of blocks and compares the text with what
 * the fixed-format output must contain. The fixture supplies fluids, flows and increments with
 * round numbers, wraps them in a result and hands that to the function under test, so most
 * expected figures can be worked out by hand. Tests alter the fixture first and print afterwards,
 * since the text is made from its values at the time of the call.
 */
#include <string>

#include "flow/output/balance_tables.h"
#include "flow/output/flux_report.h"
#include "flow/output/gas_observations.h"
#include "flow/output/tables.h"
#include "flow/output/time_series.h"
#include "flow/rig.h"
#include "records/text.h"

namespace quarzel::flow {
namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

const std::string separator = ' ' + std::string(131, '@') + "\n \n";

/// Gas flows from the first element into the second, and liquid the other way.
struct Printout : Rig {
    // Needs at least two elements, because the first connection is filled in. Element 0 holds gas
    // and liquid, the others liquid alone; flows are positive towards the first element of a
    // connection.
    explicit Printout(std::size_t elements = 2)
        : Rig(elements), increments(elements), diffusion(elements - 1) {
        add_gas(0);
        liquid(0).capillary_pressure = -2e4;
        increments[0] = {-5e5, 0.25, 0.5, 2};
        connections.resize(elements - 1);
        connections[0] = {.heat = 6e3, .mass = {-1, 3, 0}, .pore_velocity = {-1e-5, 2e-6, 0}};
    }

    // Gathers the current members into a result on every call, so changes between two calls show
    // up. The largest residual sits in element 1, equation 2, counted from zero, and the tables
    // print these as 2 and 3.
    template <typename Print>
    std::string text(const Print& print, bool converged = true) {
        TextBuffer out;
        print(out,
              Results{
                  now(), increments, connections, diffusion, sources, {2e-6, 1, 2}, 17, converged});
        return out.text();
    }

    std::vector<PrimaryVariables> increments;
    std::vector<ConnectionFlow> connections;
    std::vector<DiffusiveFlows> diffusion;
    std::vector<SourceFlow> sources;
};

TEST(Tables, BeginWithTheSummaryAndTheElements) {
    Printout run;
    const std::string text = run.text(print_result_tables);
    // The time is 1000 / 86400 = 0.0115741 days.
    EXPECT_THAT(text, StartsWith("\f\n " + padded("A row of blocks", 80) + "\n\n" + blanks(10) +
                                 "OUTPUT DATA AFTER (   3,  2)-2-TIME STEPS" + blanks(52) +
                                 "THE TIME IS 0.115741E-01 DAYS\n" + separator));
    // The pressure change of -5e5 appears as 0.5e6, since the summary shows magnitudes.
    EXPECT_THAT(
        text, HasSubstr("\n 0.100000E+04      3      2     17     2       0.50000E+06  0.25000E+00"
                        "  0.50000E+00    0.20000E-05       2     3       0.10000E+03\n" +
                        separator));
    EXPECT_THAT(
        text,
        HasSubstr("(kg/m3)\n\n A   1   1 0.10000E+08  50.00 0.25000E+00 0.00000E+00 0.10000E+00"
                  " 0.10000E-01 0.20000E-01 -.20000E+05 0.10000E+01  400.00   1000.00\n"));
    EXPECT_THAT(text, Not(HasSubstr("ELEM1")));

    const std::string iterating = run.text(print_result_tables, false);
    EXPECT_THAT(iterating, HasSubstr(")-1-TIME STEPS"));
    // Before convergence the increments are added to the state: 1e7 - 5e5 = 9.5e6 Pa. The
    // converged table above shows 1e7.
    EXPECT_THAT(iterating, HasSubstr(" A   1   1 0.95000E+07"));
}

TEST(Tables, HigherLevelsAddConnectionsDiffusionAndIncrements) {
    Printout run;
    run.model.options.print.tables = 3;
    run.model.options.dimensions.diffusion = true;
    run.diffusion[0][phase::aqueous] = {1, 2, 3};
    const std::string text = run.text(print_result_tables);
    EXPECT_THAT(
        text, HasSubstr(blanks(80) +
                        "KCYC =    3  -  ITER =    2  -  TIME =0.100000E+04\n ELEM1  ELEM2 INDEX"));
    // The enthalpy is the heat flow over the total mass flow, 6e3 / (3 - 1) = 3e3. Salt moves with
    // the liquid, 3 * 0.1 = 0.3; the CO2 is 3 * 0.02 - 0.99 = -0.93, as the gas runs the other
    // way.
    EXPECT_THAT(
        text,
        HasSubstr("(m/s)\n\n A   1  A   2   1 0.600000E+04 0.300000E+04 0.200000E+01 0.300000E+00"
                  " -.930000E+00 -.100000E+01 0.300000E+01 -.10000E-04 0.20000E-05\n"));
    EXPECT_THAT(text, HasSubstr(" MASS FLOW RATES (KG/S) FROM DIFFUSION\n\n"
                                " ELEM1 ELEM2  PHASE COMP  PHASE COMP  PHASE COMP\n"
                                "               all  -1-    all  -2-    all  -3-\n\n"
                                " A   1 A   2 0.10000E+01 0.20000E+01 0.30000E+01\n @"));
    EXPECT_THAT(
        text,
        HasSubstr("(Pa s)\n A   1     1 0.10000E+00 0.20000E-01 -.50000E+06 0.25000E+00 0.50000E+00"
                  " 0.20000E+01 0.10000E+00 0.50000E+00 0.50000E-04 0.10000E-02\n"));

    // Weighting by phase splits the columns: the gas comes first with three zeros, then the
    // aqueous flows that were set to 1, 2 and 3.
    run.model.options.flux.diffusion_weighting = FluxOptions::DiffusionWeighting::by_phase;
    EXPECT_THAT(
        run.text(print_diffusion_table),
        HasSubstr("-3-  -3-\n\n A   1 A   2 0.00000E+00 0.00000E+00 0.00000E+00 0.10000E+01 "));
}

TEST(Tables, RepeatTheirHeadingsOnNewPages) {
    // Exactly a full first page, which must not start an empty second one.
    EXPECT_THAT(Printout(44).text(print_element_table), Not(HasSubstr("\f")));
    Printout run(103);
    EXPECT_THAT(run.text(print_element_table), HasSubstr("(kg/m3)\n A  45  45"));
    // The first page takes 44 elements and later ones 57, so headings return at 45 and at 45 + 57
    // = 102. The other tables have different heading heights and break at rows of their own.
    EXPECT_THAT(run.text(print_element_table), HasSubstr("(kg/m3)\n A 102 102"));
    EXPECT_THAT(run.text(print_connection_table), HasSubstr("(m/s)\n A  54  A  55  54"));
    EXPECT_THAT(run.text(print_diffusion_table), HasSubstr("-3-\n A  53 A  54"));
    EXPECT_THAT(run.text(print_increment_table), HasSubstr("(Pa s)\n A  54    54"));
}

TEST(Tables, SumTheLayersOfAWell) {
    Printout run;
    run.add_source(0, Source::Kind::mass).component = component::co2;
    run.add_source(0, Source::Kind::deliverability).productivity_index = 1e-12;
    run.add_source(1, Source::Kind::deliverability);
    run.add_source(1, Source::Kind::deliverability).name = "WEL 2";
    // Half gas and half liquid by mass in the second source gives 0.5 * 0.1 = 0.05 of salt and 0.5
    // * 0.99 + 0.5 * 0.02 = 0.505 of CO2.
    run.sources = {{2, 5e5}, {-1, 4e5, 9e6, {0.5, 0.5, 0}}, {-3, 2e5, 8e6, {0, 1, 0}}, {}};
    // Neighbouring deliverability sources of one name are summed, even across elements; the
    // injection of the same name stays out. The rate is -1 - 3 = -4, and the rest is weighted by
    // rate: (1 * 4e5 + 3 * 2e5) / 4 = 2.5e5 for the enthalpy and (0.05 + 3 * 0.1) / 4 = 0.0875 for
    // the salt.
    EXPECT_THAT(
        run.text(print_source_table),
        EndsWith(
            "(Pa)\n\n"
            "  A   1   WEL 1    1          0.200000E+01   0.500000E+06 0.000000E+00 0.100000E+01\n"
            "  A   1   WEL 1    2          -.100000E+01   0.400000E+06 0.500000E-01 0.505000E+00"
            " 0.500000E+00 0.500000E+00 0.900000E+07\n"
            "  A   2   WEL 1    3          -.300000E+01   0.200000E+06 0.100000E+00 0.200000E-01"
            " 0.000000E+00 0.100000E+01\n"
            " ***** SOURCE  <WEL 1>  ***** -.400000E+01   0.250000E+06 0.875000E-01 "
            "0.141250E+00\n\n"
            "  A   2   WEL 2    4          0.000000E+00   0.000000E+00 0.000000E+00 0.000000E+00"
            " 0.000000E+00 0.000000E+00\n" +
            separator));
}

TEST(Balances, LeaveOutBoundaryRocksAndInactiveElements) {
    Printout run(4);
    // So large a specific heat marks the rock as a boundary, which removes element 2 from the
    // balance; the active count removes element 3.
    run.model.rocks[2].specific_heat = 1e4;
    run.model.mesh.active_count = 3;
    TextBuffer out;
    print_balance_tables(out, run.now());
    EXPECT_THAT(out.text(), HasSubstr("\n\n Balances for domain #  2, *ROCK2*\n\n"));
    EXPECT_THAT(out.text(), Not(HasSubstr("ROCK3")));
    EXPECT_THAT(out.text(), Not(HasSubstr("ROCK4")));
    // The rock fills what the pores of each element leave, not what its rock type's porosity does.
    EXPECT_THAT(
        out.text(),
        EndsWith(" VOL. (m^3) * 0.50000000E+00 0.35000000E+01 0.00000000E+00 GAS PHASE  *"
                 " 0.20000000E+01 0.00000000E+00 0.19800000E+03 0.11500000E+09\n"
                 " MASS (kg)  * 0.20000000E+03 0.35000000E+04 0.00000000E+00 AQUEOUS    *"
                 " 0.30800000E+04 0.35000000E+03 0.70000000E+02 0.66500000E+09\n " +
                 std::string(57, '*') +
                 " SOLID SALT * 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00\n" +
                 blanks(59) +
                 "ROCK       * 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.20000000E+10\n" +
                 blanks(59) +
                 "TOTAL      * 0.30820000E+04 0.35000000E+03 0.26800000E+03 0.27800000E+10\n" +
                 blanks(59) + std::string(72, '*') + "\n\n " + std::string(130, '*') + "\n\n"));

    TextBuffer single;
    // With a single rock the total says it all, and no balance by domain is printed.
    print_balance_tables(single, Rig(1).now());
    EXPECT_THAT(single.text(), Not(HasSubstr("domain")));
}

TEST(GasObservations, ShowMoistAndDryElements) {
    Printout run;
    // An element full of gas has no liquid to set a vapour pressure, so its last columns are zero.
    run.gas(1).saturation = 1;
    run.model.watched.gas_observations = {0, 1};
    // Half a year of 365.25 days, which the records show as 0.5.
    run.moment.time = 31557600 / 2.0;
    TextBuffer file;
    print_gas_observation_records(file, run.now());
    EXPECT_EQ(file.text(),  // the steam tables of 1967 give 12335 Pa at 50 degrees C
              "A   1   0.500000E+00  0.10000E+08  0.25000E+00  0.50000E+02  0.10000E+01 "
              "-0.20000E+05  0.12335E+05\n"
              "A   2   0.500000E+00  0.10000E+08  0.10000E+01  0.50000E+02  0.00000E+00  "
              "0.00000E+00  0.00000E+00\n");
}

TEST(TimeSeries, ListTheWatchedItems) {
    Printout run;
    // Nothing is watched yet, so nothing is printed, not even a heading.
    EXPECT_EQ(run.text(print_element_series), "");
    run.add_source(1, Source::Kind::deliverability);
    run.sources = {{-3, 2e5, 8e6, {0, 1, 0}}};
    // Indices count from zero here and from one in the output. The source line shows the number of
    // its element, hence 2 for source 0.
    run.model.watched = {.elements = {0}, .connections = {0}, .sources = {0}};
    const std::string start = "    3 , 0.100000E+04 , ";
    EXPECT_EQ(run.text(print_element_series),
              start + "    1 , 0.1000E+08 , 0.2000E-01 , 0.2500E+00 , 0.1000E+00 , 0.0000E+00\n");
    EXPECT_EQ(run.text(print_connection_series),
              start + "    1 , -.1000E+01 , 0.3000E+01 , -.9300E+00\n");
    EXPECT_EQ(run.text(print_source_series),
              start + "    2 , -.3000E+01 , 0.2000E+06 , 0.2000E-01 , 0.0000E+00 , 0.8000E+07\n");
}

TEST(FluxReport, GrowsWithThePrintLevel) {
    Rig rig;
    // Raises the pressure of the second element, so that liquid flows towards the first.
    rig.fluid(1).pressure += 4e4;
    // Builds the connection terms anew on each call, so that options and module numbers changed
    // between calls take effect.
    const auto text_at = [&](int level) {
        rig.model.options.print.assembly = level;
        TextBuffer out;
        print_flux_terms(out, ConnectionTerms(rig.model, select_variant(rig.model)), rig.now());
        return out.text();
    };
    EXPECT_EQ(text_at(3), "");
    EXPECT_EQ(text_at(5),
              "\n ***** CONNECTION #    1   ELEMENTS (A   1,A   2)  ***  (DELT/V1) = 0.100000E+02"
              "   (DELT/V2) = 0.100000E+02\n");
    EXPECT_THAT(text_at(6), Not(HasSubstr("NP =")));
    EXPECT_THAT(text_at(7), HasSubstr("NP = 2     SECONDARY INDICEsasS (    9,  154)"));
    // The flow is 1e-13 * 4e4 / (1 + 3) * 1000 / 1e-3 * 2 = 2e-3, with the permeability of the
    // state and not the 5e-13 of the rock. Times the fractions it gives the three mass terms, and
    // times 2e5 the 400 of heat.
    EXPECT_THAT(
        text_at(7),
        HasSubstr("  FNPM = 0.200000E-02 HNPM= 0.200000E+06\n"
                  "     * FLOW TERMS 0.176000E-02 0.200000E-03 0.400000E-04 0.400000E+03\n"));
    EXPECT_THAT(text_at(7), Not(HasSubstr("FLUX NO.  2")));
    // One flux at the base state and one for each of the four variables on both sides: 1 + 2 * 4 =
    // 9.
    EXPECT_THAT(text_at(8), HasSubstr("FLUX NO.  9  SECONDARY INDICES (    0,  261)"));

    rig.model.options.dimensions.diffusion = true;
    rig.model.options.flux.diffusivity[phase::aqueous][component::salt] = 1e-9;
    EXPECT_THAT(text_at(7), HasSubstr("dico         dxr\n 0.100000E-06 0.100000E-06 0.000000E+00"));
    rig.model.module.number = module_number::halvap;
    EXPECT_THAT(text_at(7), HasSubstr("\n    fdiff         s1g"));
    rig.model.module.number = module_number::unsatq;
    EXPECT_THAT(
        text_at(7),
        HasSubstr("SECONDARY INDICES (    0,  175)\n         NP = 1     SECONDARY INDICES ("));
    EXPECT_THAT(text_at(7), Not(HasSubstr("HNPM")));
}

}  // namespace
}  // namespace quarzel::flow
