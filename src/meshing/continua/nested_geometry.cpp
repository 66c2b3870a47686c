/*
 * Works out volumes, distances and interface areas for fractures and the matrix shells nested
 * behind them. Each fraction is added to the share of matrix already passed, distance_holding
 * turns that share into a depth, and the depth gives the area and the nodal distance.
 */
#include "meshing/continua/nested_geometry.h"

namespace quarzel::meshing {
namespace {

/// The proximity function stays at 1 beyond the centre of a block, so look just short of it.
constexpr double share_at_centre = 0.999999999;

// The area at a distance from the fractures is the slope of the matrix volume there.

double fracture_area(const MatrixBlocks& blocks, double matrix_fraction) {
    constexpr double step = 1e-10;  // m
    // No matrix lies at distance 0, so a single value gives the slope. For slabs 2 m apart and a
    // matrix fraction of 0.98, the area is 0.98 m2 per m3.
    return proximity(blocks, step) * matrix_fraction / step;
}

double shell_area(const MatrixBlocks& blocks, double matrix_fraction, double distance) {
    const double step = 1e-8 * distance;
    return (proximity(blocks, distance + step) - proximity(blocks, distance - step)) *
           matrix_fraction / (2 * step);
}

/// The nodal distance of the core, which reaches from `surface` to `centre`.
double core_distance(const MatrixBlocks& blocks, double surface, double centre) {
    // The edges of what is left of a block once a layer as thick as `surface` is gone from both
    // sides. Slabs 2 m apart with a surface at 0.4 m leave 1.2 m, and a nodal distance of 0.2 m.
    const double p = blocks.spacing[0] - 2 * surface;
    const double q = blocks.spacing[1] - 2 * surface;
    const double r = blocks.spacing[2] - 2 * surface;
    switch (blocks.shape) {
        case MatrixBlocks::Shape::slabs:
            return p / 6;
        case MatrixBlocks::Shape::columns:
            return p * q / (4 * (p + q));
        case MatrixBlocks::Shape::boxes:
            return 3 * p * q * r / (10 * (p * q + q * r + p * r));
        default:
            return (centre - surface) / 5;
    }
}

}  // namespace

std::optional<std::vector<Continuum>> nested_geometry(const MatrixBlocks& blocks,
                                                      std::span<const double> fractions) {
    const double matrix_fraction = 1 - fractions[0];
    if (matrix_fraction <= 0) return std::nullopt;
    std::vector<Continuum> continua{{.volume_fraction = fractions[0],
                                     .interface_area = fracture_area(blocks, matrix_fraction)}};

    // The first guess takes the fracture area as constant over the first shell. fractions[1] must
    // be positive, because an upper bound of 0 would never grow by doubling.
    Bracket bracket{0, fractions[1] / continua[0].interface_area};
    double share = 0;
    for (std::size_t k = 1; k < fractions.size(); ++k) {
        const bool is_core = k + 1 == fractions.size();
        // Fractions of 0.2, 0.4 and 0.4 leave 0.8 of matrix, so the first shell ends at a share of
        // 0.5. The core takes the fixed share instead of a sum, which rounding could push past the
        // limit.
        share = is_core ? share_at_centre : share + fractions[k] / matrix_fraction;
        if (share > share_at_centre) return std::nullopt;
        const std::optional<double> distance = distance_holding(blocks, share, bracket);
        if (!distance) return std::nullopt;
        // Shares only grow, so the next interface cannot lie nearer to the fractures than this
        // one.
        bracket.lower = *distance;

        const double surface = continua.back().interface_distance;
        continua.push_back({.volume_fraction = fractions[k],
                            .nodal_distance = is_core ? core_distance(blocks, surface, *distance)
                                                      : (*distance - surface) / 2,
                            .interface_area = shell_area(blocks, matrix_fraction, *distance),
                            .interface_distance = *distance});
    }
    return continua;
}

}  // namespace quarzel::meshing
