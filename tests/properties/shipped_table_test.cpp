// data/CO2TAB against its generator and against the equation of state.
#include <sstream>

#include "co2tab/span_wagner.h"
#include "co2tab/table_writer.h"
#include "fluid_fixture.h"

namespace quarzel::properties {
namespace {

using co2tab::Isotherm;
using test::relatively_near;

// density_at finds the density that belongs to a pressure, and with_density takes the other
// properties from it, so a density on the wrong branch spoils the viscosity and the enthalpy too.
// The two cases at 10 degrees lie on either side of the saturation line: the density rises from
// 108 to 882 kg/m3 between 4e6 and 6e6 Pa.
TEST(Co2Reference, MatchesCheckValues) {
    struct Case {
        double t, p, density, viscosity, enthalpy;
    };
    for (const Case& c : {Case{25, 1e5, 1.784208834e+00, 1.493173624e-05, 8.085738666e+05},
                          Case{10, 4e6, 1.084116421e+02, 1.548064927e-05, 7.392729781e+05},
                          Case{10, 6e6, 8.817836625e+02, 8.724741898e-05, 5.255098949e+05},
                          Case{35, 8e6, 4.190865181e+02, 2.984246511e-05, 6.550115807e+05},
                          Case{50, 1.5e7, 6.997530857e+02, 5.653161572e-05, 6.167213434e+05},
                          Case{110, 1e8, 9.638777079e+02, 1.093590479e-04, 6.950299761e+05}}) {
        SCOPED_TRACE(c.p);
        const Isotherm isotherm(c.t);
        const Co2Properties co2 = isotherm.with_density(isotherm.density_at(c.p));
        EXPECT_THAT(co2.density, relatively_near(c.density, 1e-7));
        EXPECT_THAT(co2.viscosity, relatively_near(c.viscosity, 1e-7));
        EXPECT_THAT(co2.enthalpy, relatively_near(c.enthalpy, 1e-7));
    }
}

/// Another mathematics library may round a few values the other way in their sixth digit.
TEST(ShippedTable, IsWhatTheGeneratorWrites) {
    SCOPED_TRACE("run build/tools/co2tab > data/CO2TAB");
    TextBuffer generated;
    co2tab::write_table(generated);
    const std::string shipped = test::project_text("data/CO2TAB");
    // The loop below ends with the shorter text, so without this check a missing or extra tail
    // would go unnoticed.
    ASSERT_EQ(generated.text().size(), shipped.size());

    std::istringstream generated_words(generated.text());
    std::istringstream shipped_words(shipped);
    int rounded_otherwise = 0;
    for (std::string fresh, kept; generated_words >> fresh && shipped_words >> kept;) {
        if (fresh == kept) continue;
        // One step in the sixth digit is at most 1e-5 of the number, as from 0.100000 to 0.100001.
        // A differing word that is not a number makes stod throw, which fails the test as well.
        ASSERT_THAT(std::stod(fresh), relatively_near(std::stod(kept), 1.1e-5));
        ++rounded_otherwise;
    }
    EXPECT_LE(rounded_otherwise, 10);
}

/// Interpolation is worst in the middle of a cell or of its edges.
std::vector<double> with_midpoints(const std::vector<double>& grid) {
    // {0, 10, 30} becomes {0, 5, 10, 20, 30}. The grid must hold a point, since front() of an
    // empty vector is undefined.
    std::vector<double> points{grid.front()};
    for (std::size_t i = 1; i < grid.size(); ++i) {
        points.insert(points.end(), {(grid[i - 1] + grid[i]) / 2, grid[i]});
    }
    return points;
}

TEST(ShippedTable, InterpolatesTheDensityClosely) {
    const Co2Table table = test::shipped_co2_table();
    EXPECT_EQ(table.pressures.front(), 1e5);
    EXPECT_EQ(table.pressures.back(), 1e8);
    EXPECT_EQ(table.temperatures.front(), 0);
    EXPECT_EQ(table.temperatures.back(), 110);

    const std::vector<double> pressures = with_midpoints(table.pressures);
    double worst = 0;
    std::string where;
    for (const double t : with_midpoints(table.temperatures)) {
        const Isotherm isotherm(t);
        for (const double p : pressures) {
            const bool near_critical = t >= 28 && t <= 42 && p >= 68e5 && p <= 95e5;
            // The test of t comes first, so that no saturation pressure is asked for from 31
            // degrees upwards, where CO2 has no saturation line.
            const bool on_line = t < 31 && std::abs(p - isotherm.saturation_pressure()) < 0.05e5;
            if (near_critical || on_line) continue;
            const double error =
                std::abs(table.cell(t, p).at(t, p).density / isotherm.density_at(p) - 1);
            // This must precede the update of worst, or the comparison could not succeed.
            if (error > worst) where = shortest_text(t) + " degrees C, " + shortest_text(p) + " Pa";
            worst = std::max(worst, error);
        }
    }
    EXPECT_LT(worst, 0.003) << where;
}

TEST(ShippedTable, GivesTheRightPhaseOnEitherSideOfTheSaturationLine) {
    const Co2Table table = test::shipped_co2_table();
    for (int tenths = 2; tenths <= 300; ++tenths) {
        const double t = tenths / 10.0;
        SCOPED_TRACE(t);
        const Isotherm isotherm(t);
        // The offsets of 2e3 Pa fall within the band of 5e3 Pa that the density test above leaves
        // out.
        for (const double offset : {-1e5, -2e3, 2e3, 1e5}) {
            const double p = isotherm.saturation_pressure() + offset;
            // Two per cent allows for interpolation this close to the line, while the density of
            // the other phase would miss by far more.
            EXPECT_THAT(table.cell(t, p).at(t, p).density,
                        relatively_near(isotherm.density_at(p), 0.02));
        }
    }
}

}  // namespace
}  // namespace quarzel::properties
