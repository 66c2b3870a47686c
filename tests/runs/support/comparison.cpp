/*
 * Collects curves of computed and expected values, measures how far apart they lie, and turns a
 * whole comparison into one line of JSON in the test report. The stream operators nest: a
 * comparison writes its lists of curves, and each curve its lists of numbers. A test fills the
 * curves first and passes the error in, since expect_agreement does not derive it.
 */
#include "runs/support/comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace quarzel::test {
namespace {

std::ostream& operator<<(std::ostream& json, const std::vector<double>& values) {
    json << '[';
    for (std::size_t i = 0; i < values.size(); ++i) json << (i > 0 ? "," : "") << values[i];
    return json << ']';
}

std::ostream& operator<<(std::ostream& json, const std::vector<Curve>& curves) {
    json << '[';
    for (const Curve& curve : curves) {
        json << (&curve == &curves.front() ? "" : ",") << R"({"label":)" << std::quoted(curve.label)
             << R"(,"x":)" << curve.x << R"(,"computed":)" << curve.computed << R"(,"expected":)"
             << curve.expected << '}';
    }
    return json << ']';
}

}  // namespace

void Curve::add(double at, double computed_value) {
    x.push_back(at);
    computed.push_back(computed_value);
}

void Curve::add(double at, double computed_value, double expected_value) {
    add(at, computed_value);
    expected.push_back(expected_value);
}

double Curve::largest_difference() const {
    double largest = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        largest = std::max(largest, std::abs(computed.at(i) - expected.at(i)));
    }
    // std::max keeps `largest` when a difference is NaN, so the loop would hide it; the mean
    // carries it through. A curve without points gives 0/0 there, and so NaN too, which no limit
    // accepts.
    return std::isnan(mean_difference()) ? NAN : largest;
}

double Curve::mean_difference() const {
    double sum = 0;
    for (std::size_t i = 0; i < x.size(); ++i) sum += std::abs(computed.at(i) - expected.at(i));
    return sum / static_cast<double>(x.size());
}

double Curve::peak() const {
    double largest = 0;
    for (const double value : expected) largest = std::max(largest, std::abs(value));
    return largest;
}

void expect_agreement(const Comparison& comparison, double error, double limit) {
    // EXPECT_LE does not end the test, so a comparison over its limit still leaves its curves in
    // the report.
    EXPECT_LE(error, limit) << comparison.name << " against " << comparison.reference;

    std::ostringstream json;
    json << R"({"name":)" << std::quoted(comparison.name) << R"(,"reference":)"
         << std::quoted(comparison.reference) << R"(,"x_label":)" << std::quoted(comparison.x_label)
         << R"(,"y_label":)" << std::quoted(comparison.y_label) << R"(,"logarithmic_x":)"
         << comparison.logarithmic_x << R"(,"error":)" << error << R"(,"limit":)" << limit
         << R"(,"curves":)" << comparison.curves << R"(,"bands":)" << comparison.bands << '}';
    ::testing::Test::RecordProperty("comparison_" + comparison.name, json.str());
}

}  // namespace quarzel::test
