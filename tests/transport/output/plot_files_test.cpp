/*
 * Prints sample blocks through the plot files and the time series and compares the text with
 * literal headers and rows, since column widths and units are part of the format. The fixture
 * holds the blocks, the options and a buffer for each output. A test changes options or blocks
 * first, then builds a setting and writes. Module number and digits come in through the setting,
 * while units and the choice of species come from the options.
 */
#include "transport/output/plots/time_series.h"
#include "transport/support/sample_blocks.h"

namespace quarzel::transport {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using MineralUnit = chemistry::OutputOptions::MineralUnit;

struct ChemistryOutput : testing::Test, SampleBlocks {
    // Builds new writers on each call, so headers are written anew and reflect the options of the
    // moment. A test of what happens between two writes has to keep its own writers.
    void write_once(OutputSetting chosen, double time = 2 * seconds_per_year) {
        PlotFiles(chosen, printers, versions).write(time, views());
        TimeSeries(chosen, series, versions).write(time, views());
    }
};

TEST_F(ChemistryOutput, PlotFilesColumnForColumn) {
    // With a single block left, whole files can be compared, header and row together.
    states.pop_back();
    PlotFiles(setting(), printers, versions).write(2 * seconds_per_year, views());
    const std::string zone = "ZONE T= \"0.200000E+01 yr\"  F=POINT\n      1.000      2.000";
    EXPECT_EQ(aqueous.text(),
              "\n          ---- Aqueous concentrations vs. grid blocks at specified times ----\n\n"
              "\n   Unit: \n    - Aqueous species: Concen. in mol/kg H2O\n\n"
              "VARIABLES =X,       Y,      Z,      Sg,     Sl,         T,        pH,"
              "       ca(hco3)2(a,\n" +
                  zone + "    -3.000   0.200   0.800  0.7500E+02  0.4800E+01  0.3000E-02\n");
    EXPECT_THAT(solid.text(),
                EndsWith("times ----\n\n\n   Unit: \n"
                         "    - SMco2: Total CO2 sequstered in mineral phases in  kg/m**3 medium\n"
                         "    - Permeability in  m**2\n"
                         "    - Mineral: Changes of abundance in mol/m**3 medium\n"
                         "    - Surface species: Concentrations in mol/kg H2O\n"
                         "    - Exchanged species: Concentrations in mol/Kg H2O\n\n"
                         "VARIABLES =X,       Y,        Z,      T,   SMco2 , Porosity,   Permeabi.,"
                         "  quartz     ,xoca+      ,ca+2       ,\n" +
                         zone +
                         "    -3.000  75.000  22.00000   0.30000  0.10000E-12"
                         " -0.2500E+03  0.4000E-03  0.4167E-02\n"));
    EXPECT_EQ(gas.text(),
              "\n          ---- Gas pressures (bar), fugacity coefficients\n"
              "                     vs. grid blocks at specified times ----\n\n"
              "VARIABLES =X,        Y,       Z,      T,  co2(g)     Fcoe        ,\n" +
                  zone + "    -3.000  75.000  0.8000E+02  0.6000E+00\n");
    // Calcite has a column among the saturation indices, whereas abundances, rates and areas show
    // quartz alone.
    EXPECT_THAT(index_file.text(),
                EndsWith("\n\nVARIABLES =X,       Y,      Z,       calcite    ,quartz     ,\n" +
                         zone + "     -3.000    0.000000   -1.250000\n"));
    EXPECT_THAT(rate_file.text(),
                EndsWith("Z,       quartz     ,\n" + zone + "     -3.000  0.3000E-08\n"));
    EXPECT_THAT(area_file.text(),
                EndsWith("Z,     Sl,      A_fmr,     A_Factor,  quartz     ,\n" + zone +
                         "     -3.000 0.80000E+00 0.10000E+01 0.33333E-02  0.4500E+02\n"));
}

// Of the sample blocks, the one listed gets a row. It gathers in one line what the plot files
// spread over several, so its header names the units of all these groups.
TEST_F(ChemistryOutput, TimeSeriesShowsTheListedBlocks) {
    write_once(setting());
    EXPECT_THAT(series.text(),
                HasSubstr("medium\n    - Gas: Partial pressure (bar)\n    - Surface"));
    EXPECT_THAT(
        series.text(),
        EndsWith(
            "\n\nELEM    Time(yr)        Sg         Sl      T(C)     pH       SMco2     Porosity"
            "    Perm(m^2)     ca(hco3)2(a quartz      co2(g)      xoca+       ca+2       \n"
            "M1  1 0.200000E+01 0.2000E+00 0.8000E+00  75.000   4.800  0.2200E+02  0.3000E+00"
            "  0.1000E-12  0.3000E-02 -0.2500E+03  0.8000E+02  0.4000E-03  0.4167E-02\n"));
}

TEST_F(ChemistryOutput, HeadersComeOnceAndTimeZeroShowsOnlyTheMainPlots) {
    // The same two writers serve both times, because a header is due once per writer and not once
    // per write.
    PlotFiles plots(setting(), printers, versions);
    TimeSeries history(setting(), series, versions);
    plots.write(0, views());
    history.write(0, views());
    EXPECT_THAT(aqueous.text(), HasSubstr("ZONE T= \"0.000000E+00 yr\""));
    // At time zero the file of saturation indices and the time series stop after their headers,
    // while the aqueous plot already has its zone.
    EXPECT_THAT(index_file.text(), EndsWith("quartz     ,\n"));
    EXPECT_THAT(series.text(), EndsWith("ca+2       \n"));

    plots.write(1, views());
    history.write(1, views());
    for (const TextBuffer* file : {&aqueous, &solid, &gas, &index_file, &area_file, &series}) {
        const std::string mark = file == &series ? "ELEM" : "VARIABLES";
        // The first and the last find agree when the mark occurs exactly once.
        EXPECT_EQ(file->text().find(mark), file->text().rfind(mark));
        // One second in years: 1/31557600 = 3.16881E-08.
        EXPECT_THAT(file->text(), HasSubstr("0.316881E-07"));
    }
}

TEST_F(ChemistryOutput, ConcentrationsFollowTheChosenUnit) {
    struct Case {
        bool totals, per_litre;
        std::string calcium, exchanged;
    };
    // Plots calcium alone, so that its value ends the row and EndsWith can pick it out.
    options.species = {1};
    // The exchanger holds 5 mmol per litre of a liquid of 1200 kg/m3.
    for (const Case& unit : {Case{false, false, "0.1000E-01", "0.4167E-02"},
                             {false, true, "0.1200E-01", "0.5000E-02"},
                             {true, false, "0.1300E-01", "0.4167E-02"},
                             {true, true, "0.1500E-01", "0.5000E-02"}}) {
        options.totals = unit.totals;
        options.per_litre = unit.per_litre;
        write_once(setting());
        EXPECT_THAT(aqueous.text(), EndsWith(unit.calcium + '\n'));
        EXPECT_THAT(solid.text(), EndsWith("0.4000E-03  " + unit.exchanged + '\n'));
    }
}

TEST_F(ChemistryOutput, MineralsInVolumeFractions) {
    // The 250 mol/m3 of quartz lost elsewhere in these tests appear here as a volume fraction of
    // -0.005, so a mole takes up 2E-05 m3. The abundance of 0.395 below is what remains.
    options.mineral_unit = MineralUnit::change_in_volume_fraction;
    write_once(setting());
    EXPECT_THAT(solid.text(), HasSubstr("E-12 -0.5000E-02"));
    options.mineral_unit = MineralUnit::volume_fraction;
    write_once(setting());
    EXPECT_THAT(solid.text(), HasSubstr("E-12  0.3950E+00"));
    EXPECT_THAT(solid.text(), HasSubstr("    - Mineral: Abundance in volume fraction\n"));
}

TEST_F(ChemistryOutput, DigitsSetTheWidthOfTheValues) {
    struct Case {
        int digits;
        std::string aqueous, solid;
    };
    // Up to four digits, two blanks precede a value. With five, the aqueous column gives up a
    // blank and stays 12 wide, while the solid one grows to 13. A setting of 9 still prints eight
    // digits.
    for (const Case& form : {Case{1, "E+01  0.3E-02\n", "E-03  0.4E-02\n"},
                             {4, "E+01  0.3000E-02\n", "E-03  0.4167E-02\n"},
                             {5, "E+01 0.30000E-02\n", "E-03  0.41667E-02\n"},
                             {9, "E+01 0.30000000E-02\n", "E-03  0.41666667E-02\n"}}) {
        write_once(setting(14, form.digits));
        EXPECT_THAT(aqueous.text(), EndsWith(form.aqueous));
        EXPECT_THAT(solid.text(), EndsWith(form.solid));
        EXPECT_THAT(series.text(), EndsWith(form.solid));
    }
}

TEST_F(ChemistryOutput, RowsMayBeEmptyOrRunOn) {
    // Without species, header and row both end with the pH and leave no stray separator.
    options.species = {};
    write_once(setting());
    EXPECT_THAT(aqueous.text(), HasSubstr("pH,\nZONE"));
    EXPECT_THAT(aqueous.text(), EndsWith("0.4800E+01\n"));

    // Repeating one species 49 times makes the row too long for a line, and the last value must
    // continue on a new one.
    options.species.assign(49, 3);
    write_once(setting());
    EXPECT_THAT(aqueous.text(), EndsWith("0.3000E-02\n  0.3000E-02\n"));
}

TEST_F(ChemistryOutput, ADryBlockPlotsZeros) {
    options.per_litre = true;
    // Saturation and density both become zero, so the conversion to litres has nothing to scale.
    // The row must still hold numbers: pH and concentration print as zero and the gas saturation
    // as 1.
    flows[1].liquid_saturation = flows[1].liquid_density = 0;
    flows[0].active_fracture_factor = 0.6;
    write_once(setting());
    EXPECT_THAT(aqueous.text(), EndsWith("1.000   0.000  0.7500E+02  0.0000E+00  0.0000E+00\n"));
    EXPECT_THAT(area_file.text(), HasSubstr(" 0.80000E+00 0.60000E+00 0.25000E-02 "));
    // The mineral keeps its area of 45 in the dry block, and the factor beside it drops to zero.
    EXPECT_THAT(area_file.text(), EndsWith(" 0.00000E+00 0.10000E+01 0.00000E+00  0.4500E+02\n"));
}

TEST_F(ChemistryOutput, OtherModulesShowPressureAndSwelling) {
    options.mineral_unit = MineralUnit::volume_fraction;
    write_once(setting(3));
    EXPECT_THAT(aqueous.text(),
                EndsWith("-3.000  0.1000E+03 0.2000E+00 0.8000E+00  75.000  4.8000  0.3000E-02\n"));
    // The abundance is half as much again as the 0.395 of the default module: 0.395*1.5 = 0.5925.
    EXPECT_THAT(solid.text(), HasSubstr("75.000   0.30000  0.10000E-12  0.5925E+00"));
    EXPECT_THAT(solid.text() + series.text(), Not(HasSubstr("SMco2")));
    EXPECT_THAT(gas.text(), HasSubstr("    - Gas: volume fraction\n"));
    EXPECT_THAT(gas.text(), HasSubstr("Sg,     P(bar),  co2(g)     FugCoe     ,\n"));
    // The gas is a share of the total pressure here, 80 of 100 bar, and that pressure has its own
    // column.
    EXPECT_THAT(gas.text(), EndsWith("75.000 0.2000E+00  0.1000E+03  0.8000E+00  0.7000E+00\n"));
    EXPECT_THAT(series.text(),
                HasSubstr("\nM1  1 0.200000E+01  0.1000E+03 0.2000E+00 0.8000E+00  75.000  4.800"
                          " 0.300000000  0.1000E-12  0.3000E-02"));
    EXPECT_THAT(vers.text(), Not(HasSubstr("BRINA")));

    // Modules 9 and 16 go back to gas pressures in bar and drop the column of total pressure.
    // Module 16 leaves out the gas saturation as well.
    write_once(setting(9));
    EXPECT_THAT(gas.text(), EndsWith("75.000 0.2000E+00  0.8000E+02  0.7000E+00\n"));
    write_once(setting(16));
    EXPECT_THAT(gas.text(), EndsWith("75.000  0.8000E+02  0.7000E+00\n"));
}

}  // namespace
}  // namespace quarzel::transport
