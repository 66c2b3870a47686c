/*
 * Tells what share of the matrix lies within a given distance of the fractures, and finds the
 * distance for a given share. The share rises from 0 at the fractures to 1 at the centre of a
 * block and stays there, which is what lets distance_holding search by bisection.
 */
#include "meshing/continua/proximity.h"

namespace quarzel::meshing {
namespace {

/// A piece of a fitted shape: a cubic through the origin that levels off at a cut-off distance.
struct FittedPiece {
    double linear, quadratic, cubic;
    double cut_off;  // m
    double plateau;

    double at(double x) const {
        // The plateau is the value of the cubic at the cut-off, so the curve has no jump there. A
        // change to a coefficient or to the cut-off needs a new plateau.
        return x < cut_off ? linear * x + quadratic * (x * x) + cubic * (x * x * x) : plateau;
    }
};

constexpr FittedPiece piece_f{0.20793159301339229, -2.837745835557732, 11.65685424949238,
                              0.05587055306154132, 0.004792143170468685};
constexpr FittedPiece piece_g{0.27375106540000005, -2.579624, 8, 0.095377, 0.00958428634093737};
constexpr FittedPiece piece_m{0.22862005888799997, -2.3428959999999996, 8, 0.095631,
                              0.007433290217260798};
constexpr FittedPiece piece_o{0.16927264532329367, -2.4903550204816316, 11.65685424949238,
                              0.05601934281669855, 0.003716645108630399};

double volume_of_b(double x) {
    return 4 * piece_f.at(x) + 5 * piece_g.at(x);
}

double volume_of_t(double x) {
    return 4 * piece_o.at(x) + 5 * piece_m.at(x);
}

double proximity_in_boxes(const std::array<double, 3>& spacing, double x) {
    const double u = 2 * x / spacing[0];
    const double v = 2 * x / spacing[1];
    const double w = 2 * x / spacing[2];
    // The same as 1 - (1 - u)(1 - v)(1 - w), the block less its untouched inner box. Halfway in on
    // every side, 0.5 each, it gives 0.875.
    return u < 1 && v < 1 && w < 1 ? u + v + w - (u * v + v * w + u * w) + u * v * w : 1;
}

}  // namespace

double proximity(const MatrixBlocks& blocks, double distance) {
    using Shape = MatrixBlocks::Shape;
    const double x = distance;
    const double a = blocks.spacing[0];
    const double b = blocks.spacing[1];
    switch (blocks.shape) {
        case Shape::slabs:
            return x < a / 2 ? 2 * x / a : 1;
        case Shape::columns:
            return x < a / 2 && x < b / 2 ? 2 * (a + b) * x / (a * b) - 4 * x * x / (a * b) : 1;
        case Shape::boxes:
            return proximity_in_boxes(blocks.spacing, x);
        case Shape::standard_a:
            // The divisors of the fitted shapes are their sums with each piece at its plateau, so
            // that the share levels off at 1. They must follow any change to the pieces.
            return (volume_of_t(x) + 5 * volume_of_b(x)) / 0.38748305345363354;
        case Shape::standard_b:
            return volume_of_b(x) / 0.06709000438656158;
        case Shape::standard_t:
            return volume_of_t(x) / 0.05203303152082559;
    }
    return 1;
}

// The caller's bracket is changed. Its lower end is taken on trust and must not lie beyond the
// distance sought, since only the upper end is moved outwards.
std::optional<double> distance_holding(const MatrixBlocks& blocks, double share, Bracket& bracket) {
    constexpr int max_steps = 2200;  // enough to double or halve across the range of a double
    constexpr double relative_tolerance = 1e-10;

    // The upper end must hold more than the share, not just as much. A share of 1 is thus never
    // passed, and the result is empty.
    for (int step = 0; proximity(blocks, bracket.upper) <= share; ++step) {
        if (step == max_steps) return std::nullopt;
        bracket.upper *= 2;
    }
    for (int step = 0; step < max_steps; ++step) {
        const double middle = (bracket.lower + bracket.upper) / 2;
        if (bracket.upper - bracket.lower <= relative_tolerance * bracket.upper) return middle;
        const double reached = proximity(blocks, middle);
        // Both tests can hold: when the middle hits the share exactly, the two ends meet there and
        // the next step returns it.
        if (reached <= share) bracket.lower = middle;
        if (reached >= share) bracket.upper = middle;
    }
    return std::nullopt;
}

}  // namespace quarzel::meshing
