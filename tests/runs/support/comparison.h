// A result set beside an answer from outside the program. The test checks the error, and leaves the
// curves in its report, from which tools/redraw-verification draws the plots of the documentation.
#pragma once

#include <string>
#include <vector>

namespace quarzel::test {

/// Computed and expected values at the same points.
struct Curve {
    std::string label;
    std::vector<double> x, computed, expected;

    void add(double at, double computed_value, double expected_value);
    /// For a band, which has no expected values.
    void add(double at, double computed_value);
    double largest_difference() const;
    double mean_difference() const;
    /// The largest magnitude of the expected values.
    double peak() const;
};

struct Comparison {
    std::string name;       // of the plot: docs/plots/NAME.svg
    std::string reference;  // "erfc solution", "PHREEQC"
    std::string x_label, y_label;
    bool logarithmic_x = false;
    std::vector<Curve> curves;
    /// The parts of a whole in per cent, drawn one on top of the other.
    std::vector<Curve> bands;
};

/// The error and its limit are shares, of whatever the test takes as its scale.
void expect_agreement(const Comparison& comparison, double error, double limit);

}  // namespace quarzel::test
