// Conduction of heat, through the mesh and into confining beds.
#include "runs/support/comparison.h"
#include "runs/support/deck.h"
#include "runs/support/published_fluids.h"

namespace quarzel::test {
namespace {

namespace water = published::cool_water;

constexpr double cold = 20, warm = 60;  // C, in both decks
constexpr std::size_t row_length = 99;  // elements

/// Of the decks' rock with water in its pores, J/(m3 K).
constexpr double heat_capacity(double porosity) {
    return (1 - porosity) * 2650 * 900 + porosity * water::density * water::specific_heat;
}

/// A row of equal elements whose temperatures are known in closed form.
struct Row {
    const char* folder;
    double spacing;  // m
    double (*temperature)(double x, double time);
};

/// Adds a profile for each of the days, and returns the largest error as a share of the step.
double compare_profiles(const Row& row, const std::vector<int>& days, Comparison& comparison) {
    double error = 0;
    for (const int day : days) {
        const double time = day * 86400.0;
        Deck deck(row.folder);
        deck.set_end_time(time);
        deck.run();
        const std::vector<SavedElement> saved = deck.saved();

        Curve curve{"day " + std::to_string(day)};
        for (std::size_t n = 0; n < row_length; ++n) {
            const double x = (static_cast<double>(n) + 0.5) * row.spacing;
            curve.add(x, saved.at(n).primary[variable::temperature], row.temperature(x, time));
        }
        error = std::max(curve.largest_difference() / (warm - cold), error);
        comparison.curves.push_back(curve);
    }
    return error;
}

double half_space(double x, double time) {
    constexpr double diffusivity = 2.5 / heat_capacity(0.05);
    return cold + (warm - cold) * std::erfc(x / (2 * std::sqrt(diffusivity * time)));
}

TEST(Heat, ConductionFollowsTheErrorFunction) {
    Comparison comparison{"heat-conduction", "erfc solution", "distance from the face (m)",
                          "temperature (degrees C)"};
    const double error =
        compare_profiles({"examples/heat-conduction", 0.05, half_space}, {1, 4, 10}, comparison);
    expect_agreement(comparison, error, 0.003);
}

/// For an aquifer 1 m thick and 2 m wide.
double lauwerier(double x, double time) {
    constexpr double width = 2, thickness = 1;
    constexpr double carried = 0.01 * water::specific_heat / width;  // W/(m K)
    const double bed_effusivity = std::sqrt(2.0 * 2500 * 1000);
    const double since_arrival = time - x * thickness * heat_capacity(0.2) / carried;
    if (since_arrival <= 0) return warm;
    return warm -
           (warm - cold) * std::erfc(bed_effusivity * x / (carried * std::sqrt(since_arrival)));
}

TEST(Heat, ConfiningBedsFollowLauwerier) {
    Comparison comparison{"confining-beds", "Lauwerier's solution",
                          "distance from the injection (m)", "temperature (degrees C)"};
    const double error =
        compare_profiles({"examples/confining-beds", 2, lauwerier}, {200, 500, 1000}, comparison);
    expect_agreement(comparison, error, 0.03);
}

}  // namespace
}  // namespace quarzel::test
