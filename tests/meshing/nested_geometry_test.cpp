/*
 * Checks the volumes, interface areas and nodal distances of matrix shells nested between
 * fractures, against geometry computed independently. Rectangular blocks are compared with a block
 * from which a skin has been peeled; the fitted shapes have no such formula here, so they are
 * checked for their end values and for areas that agree with volumes. The last test covers
 * searches that have no answer.
 */
#include "meshing/continua/nested_geometry.h"

#include "support/scratch.h"

namespace quarzel::meshing {
namespace {

using Shape = MatrixBlocks::Shape;
using test::relatively_near;

// Sums to 1, with the fractures first and the core last. `matrix_fraction` has to stay 1 minus the
// first entry.
const std::vector<double> fractions{0.02, 0.08, 0.2, 0.3, 0.4};
constexpr double matrix_fraction = 0.98;

/// What is left of a rectangular block when a skin is peeled off, per volume of the whole block.
struct PeeledBlock {
    double volume = 1;
    double surface = 0;
};

PeeledBlock peel(const std::vector<double>& edges, double skin) {
    PeeledBlock block;
    for (const double edge : edges) block.volume *= (edge - 2 * skin) / edge;
    for (const double edge : edges) block.surface += 2 * block.volume / (edge - 2 * skin);
    return block;
}

TEST(NestedGeometry, ShellsOfRectangularBlocksHaveTheirVolumesAndAreas) {
    // The lists hold just the edges that bound each shape, while `nested_geometry` gets three
    // edges each time. Half the shortest edge is 1 throughout, which the last check relies on.
    const std::vector<std::pair<Shape, std::vector<double>>> cases{
        {Shape::slabs, {2}}, {Shape::columns, {2, 3}}, {Shape::boxes, {2, 3, 5}}};
    for (const auto& [shape, edges] : cases) {
        const auto continua = nested_geometry({shape, {2, 3, 5}}, fractions).value();
        double inside = 1;
        // Leaves out the core, which has no interface further in. After two steps `inside` is 1 -
        // 0.02 - 0.08 = 0.9, so the slab keeps 0.9 / 0.98 = 0.918 of its volume and the skin is
        // 0.082.
        for (std::size_t k = 0; k + 1 < continua.size(); ++k) {
            inside -= fractions[k];
            const double skin = continua[k].interface_distance;
            const PeeledBlock rest = peel(edges, skin);
            EXPECT_THAT(matrix_fraction * rest.volume, relatively_near(inside, 1e-9));
            EXPECT_THAT(continua[k].interface_area,
                        relatively_near(matrix_fraction * rest.surface, 1e-6));
            const double previous_skin = k == 0 ? 0 : continua[k - 1].interface_distance;
            // A shell's node lies halfway through its thickness; for the fractures, k = 0, both
            // distances are 0.
            EXPECT_DOUBLE_EQ(continua[k].nodal_distance, (skin - previous_skin) / 2);
        }
        EXPECT_NEAR(continua.back().interface_distance, 1, 1e-8);
    }
}

TEST(NestedGeometry, TheCoreHasTheQuasiSteadyDistance) {
    // Half the edge over 3, 4 and 5: the values for a slab, a cylinder and a sphere.
    const std::vector<std::pair<Shape, double>> cases{
        {Shape::slabs, 3}, {Shape::columns, 4}, {Shape::boxes, 5}};
    for (const auto& [shape, divisor] : cases) {
        // Equal edges make the core's half edge the same in each direction, so one number serves
        // the three shapes.
        const auto continua = nested_geometry({shape, {2, 2, 2}}, fractions).value();
        const double half_edge = 1 - continua[3].interface_distance;
        EXPECT_THAT(continua[4].nodal_distance, relatively_near(half_edge / divisor, 1e-12));
    }
}

TEST(NestedGeometry, FittedShapesRiseFromZeroToOne) {
    struct Case {
        Shape shape;
        double at_2_cm, centre;
    };
    for (const auto& [shape, at_2_cm, centre] : {Case{Shape::standard_a, 0.5250334, 0.095631},
                                                 {Shape::standard_b, 0.5217321, 0.095377},
                                                 {Shape::standard_t, 0.5463160, 0.095631}}) {
        EXPECT_EQ(proximity({shape}, 0), 0);
        EXPECT_NEAR(proximity({shape}, 0.02), at_2_cm, 1e-7);
        // Just short of the centre the fraction is already 1 within rounding, and 1 m, far past
        // the centre, must not take it beyond 1.
        EXPECT_NEAR(proximity({shape}, centre * (1 - 1e-12)), 1, 1e-9);
        EXPECT_NEAR(proximity({shape}, 1), 1, 1e-14);
    }
}

TEST(NestedGeometry, TheAreasOfFittedShapesSweepOutTheirVolumes) {
    const std::vector<double> thin_shells(35, 1.0 / 35);
    for (const Shape shape : {Shape::standard_a, Shape::standard_b, Shape::standard_t}) {
        const auto continua = nested_geometry({shape}, thin_shells).value();
        // Starts at 1 because continuum 0 is the fractures. The mean of the two interface areas
        // times the thickness, twice the nodal distance, should return the shell's volume of 1/35.
        // That is a trapezoid rule, so it holds to 0.1 % and only while the shells are thin.
        for (std::size_t k = 1; k < 25; ++k) {
            const double mean_area =
                (continua[k - 1].interface_area + continua[k].interface_area) / 2;
            EXPECT_THAT(mean_area * 2 * continua[k].nodal_distance,
                        relatively_near(1.0 / 35, 1e-3));
        }
        // The last interface distance is that of the centre, so the difference is the core's
        // radius; over 5 it gives the distance used for a sphere.
        const double core_radius =
            continua[34].interface_distance - continua[33].interface_distance;
        EXPECT_DOUBLE_EQ(continua[34].nodal_distance, core_radius / 5);
        EXPECT_NEAR(continua[34].interface_distance, 0.0955, 5e-4);
    }
}

TEST(NestedGeometry, AnInversionWithoutAnAnswerEnds) {
    const MatrixBlocks slabs{Shape::slabs, {1}};
    // In a slab 1 m thick, a distance of 0.1 from both faces holds a fraction of 0.2, short of the
    // 1 asked for. The second bracket has no width at all. Both searches must return without a
    // value instead of looping.
    Bracket open{0, 0.1}, closed{0, 0};
    EXPECT_FALSE(distance_holding(slabs, 1, open));
    EXPECT_FALSE(distance_holding(slabs, 0.5, closed));
}

}  // namespace
}  // namespace quarzel::meshing
