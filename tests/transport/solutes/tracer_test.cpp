// Transport of components that do not react, against closed forms.
#include <cmath>

#include "transport/solutes/sorption_and_decay.h"
#include "transport/support/column.h"

namespace quarzel::test {
namespace {

constexpr double litre_weight = Column::density / 1000;  // kg

/// A semi-infinite column whose inlet is held at 1, with retardation and with decay in both phases.
struct Front {
    double velocity, dispersion, retardation, decay;

    // Needs t > 0, because the width is a divisor. At x = 0 the two waves are erfc(-s) and
    // erfc(s), which add up to 2, so the result is the inlet value 1. Without decay u equals the
    // velocity and the first wave loses its exponential factor.
    double at(double x, double t) const {
        const double u = std::sqrt(velocity * velocity + 4 * decay * retardation * dispersion);
        const double width = 2 * std::sqrt(dispersion * retardation * t);
        const auto wave = [&](double speed) {
            return std::exp((velocity - speed) * x / (2 * dispersion)) *
                   std::erfc((retardation * x - speed * t) / width);
        };
        return (wave(u) + wave(-u)) / 2;
    }
};

// Where the first number of a sorption zone is 0, the expected retardation is the second number
// itself. The cases also vary the solver, which must not change the result.
TEST(Tracer, FollowsTheClosedFormWithRetardationAndDecay) {
    struct Case {
        const char *sorbing, *zone;
        double retardation, decay;
        int solver;
    };
    // Kd (1 - porosity) density / porosity = 0.2 * 3 * 2.5 adds 1.5 to the retardation.
    const Case cases[] = {{"", "", 1, 0, 5},
                          {"'Na+' 0.0\n", "'Na+' 0.0 2.0\n", 2, 0, 3},
                          {"'Na+' 1e-6\n", "'Na+' 0.0 2.0\n", 2, 1e-6, 5},
                          {"'Na+' 1e-6\n", "'Na+' 0.2 2.5\n", 2.5, 1e-6, 6}};
    // 200 steps of 2000 s carry water 0.4 m, or 80 blocks, into a column 1 m long. Comparing the
    // first 139 blocks covers the front and stays clear of the far end.
    constexpr double spacing = 0.005, inlet = 1e-3, duration = 4e5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        Column column(200, spacing);
        // A huge volume keeps the inlet concentration fixed whatever flows out of it.
        column.model.mesh.elements[0].volume = 1e50;
        // Puts the inlet's node on the interface, so that the centre of block n lies at (n - 0.5)
        // * spacing, as used below.
        column.model.mesh.connections[0].first_distance = 1e-9;
        // The flux is per area of medium; dividing by porosity gives the velocity 1e-6 that the
        // closed form uses.
        column.set_flux(1e-6 * Column::porosity);
        // The zone record gives the first block the second water, which carries the inlet
        // concentration.
        column.solute = {.solver = c.solver,
                         .time_weight = 0.6,
                         .upstream_weight = 0.5,
                         .diffusivity = 5e-8,
                         .zones = "B   1    0    0    2    1    1    1    1    1    1   -1\n"};
        column.chemical.initial_waters = {{7, {1e-12, 1e-3}}, {7, {inlet, 1e-3}}};
        column.chemical.sorbing = c.sorbing;
        column.chemical.sorption_zone = c.zone;
        column.start();
        column.advance(duration / 200, 200);

        const Front front{1e-6, 5e-8, c.retardation, c.decay};
        for (std::size_t n = 1; n < 140; ++n) {
            ASSERT_NEAR(column.total(n, "Na+") / (inlet * litre_weight),
                        front.at((static_cast<double>(n) - 0.5) * spacing, duration), 0.01)
                << "block " << n;
        }
    }
}

// Injected and resident water are alike, so a drift in a block would be an error of the scheme.
// With a single block, injection and production act on the same block.
TEST(Tracer, UniformWaterStaysUniformThroughInjectionAndProduction) {
    for (const std::size_t blocks : {1, 2, 5}) {
        for (const double time_weight : {1.0, 0.5}) {
            Column column(blocks);
            column.solute.time_weight = time_weight;
            column.pump_through(1e-6);
            column.start();
            column.advance(1e4, 10);

            for (std::size_t n = 0; n < blocks; ++n) {
                EXPECT_THAT(column.total(n, "Cl-"), relatively_near(1e-3 * litre_weight, 1e-7));
            }
            // 0.1 m3 of water has passed, the first step's share included.
            const double moles = 0.1 * Column::density * 1e-3;
            // Expected are 0.1 * 1100 * 1e-3 = 0.11 mol, both in and out.
            const std::size_t chloride = column.primary("Cl-");
            EXPECT_THAT(column.run->balance().input()[chloride], relatively_near(moles, 1e-7));
            EXPECT_THAT(column.run->balance().output()[chloride], relatively_near(moles, 1e-7));
        }
    }
}

TEST(Tracer, PureWaterDilutesAStirredBlock) {
    // One implicit step that brings in one pore volume halves the concentration.
    Column without_boundary_water(1);
    without_boundary_water.chemical.boundary_waters.clear();
    without_boundary_water.pump_through(1e-6);

    Column behind_empty_boundary(2);
    // The second way to bring in pure water: an upstream block without volume.
    behind_empty_boundary.model.mesh.elements[0].volume = 0;
    behind_empty_boundary.pump_through(1e-6);

    for (Column* column : {&without_boundary_water, &behind_empty_boundary}) {
        column->start();
        // The step lasts 0.1 * 0.25 / 1e-6 = 25000 s. The implicit balance gives 1 / (1 + 1) of
        // the old concentration.
        column->advance(0.1 * Column::porosity / 1e-6);
        // The last block is the stirred one in both columns: index 0 in the first and 1 in the
        // second.
        EXPECT_THAT(column->total(column->flow.elements.size() - 1, "Cl-"),
                    relatively_near(0.5e-3 * litre_weight, 1e-7));
    }
}

// The rock's tortuosity is multiplied by the water content, 0.4 * 0.125 = 0.05, while the law
// gives the whole factor by itself, about 0.125.
TEST(Tracer, DiffusesByTheTortuosityOfTheRockOrOfTheSaturationLaw) {
    constexpr double saturation = 0.5, content = Column::porosity * saturation;
    const double law = std::pow(saturation, 2.3333) * std::pow(Column::porosity, 0.3333);
    for (const auto& [tortuosity, factor] : {std::pair{0.4, 0.4 * content}, std::pair{0.0, law}}) {
        Column column(2);
        column.model.rocks[0].tortuosity = tortuosity;
        for (ElementFlow& fluid : column.flow.elements) fluid.liquid_saturation = saturation;
        column.solute = {.diffusivity = 1e-9, .zones = "B   2    0    0    2\n"};
        column.chemical.initial_waters = {{7, {1e-3, 1e-3}}, {7, {3e-3, 3e-3}}};
        column.start();
        column.advance(1e7);

        // The 2 is there because what one block loses the other gains. With factor 0.05 the
        // relaxation is 1e-3 / 1.25e-3 = 0.8, so the difference shrinks to 1 / 1.8 of its start.
        const double relaxation = 2 * 1e-9 * factor * 1e7 / (0.1 * 0.1 * content);
        EXPECT_THAT(column.total(1, "Cl-") - column.total(0, "Cl-"),
                    relatively_near(2e-3 * litre_weight / (1 + relaxation), 1e-7));
    }
}

TEST(Tracer, StaysInPlaceWithoutASolver) {
    Column column(3);
    column.solute.solver = 0;
    // A hundred times the resident concentration, so that a leak of injected water into the block
    // would be plain to see.
    column.chemical.boundary_waters = {{7, {0.1, 0.1}}};
    column.pump_through(1e-6);
    column.start();
    column.advance(1e5);
    EXPECT_THAT(column.total(0, "Cl-"), relatively_near(1e-3 * litre_weight, 1e-7));
}

TEST(Tracer, AWetBlockWithoutPoresEndsTheRun) {
    Column column(1);
    column.start();
    // Set after start(), so the setup succeeds and the step itself meets the empty diagonal.
    column.medium.porosity[0] = 0;
    EXPECT_THAT(error_of([&] { column.advance(1); }), HasSubstr("block 'B   1' has no solution"));
    EXPECT_THAT(column.scratch.text_of("runlog.out"),
                HasSubstr("  Error: Divided by zero in solving solute transport equations\n"));
}

TEST(Decay, FollowsTheTemperatureWhereItsConstantIsNegative) {
    // At 26.85 degrees, or 300 K, the exponent is 3 - 600 / 300 = 1. The rate exp(1) is per day,
    // hence the division by 86400.
    const chemistry::SorbingComponent component{.decay_constant = -1, .decay_a = 3, .decay_b = 600};
    EXPECT_THAT(transport::decay_constant(component, {}, 26.85),
                relatively_near(std::exp(1.0) / 86400, 1e-12));
    // Both exceptions win over the temperature law: a zone that switches decay off, and a negative
    // Kd.
    EXPECT_EQ(transport::decay_constant(component, {.decays = false}, 26.85), 0);
    EXPECT_EQ(transport::decay_constant(component, {.kd = -1}, 26.85), 0);
}

}  // namespace
}  // namespace quarzel::test
