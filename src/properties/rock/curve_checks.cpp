#include "properties/rock/curve_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "properties/rock/capillary_pressure.h"
#include "properties/rock/relative_permeability.h"
#include "records/printer.h"

namespace quarzel::properties {
namespace {

/// Only the surface tension of the Leverett laws depends on the temperature, and it is positive
/// and finite wherever there is liquid.
constexpr double checked_temperature = 25;  // degrees C

/// A liquid saturation at which to try the curves, and how to name it.
struct Point {
    double saturation;
    double named;       // the value that the message gives
    const char* place;  // beside it
};

/// A fine grid from 0 to 1, the saturations at which a gas element and the ramps of the laws
/// evaluate the curves, and every parameter that lies in the range, with its neighbours: the laws
/// change their form there, and several keep 1.001 times their residual.
std::vector<Point> points_to_check(const Rock& rock) {
    constexpr int grid_steps = 1000;
    std::vector<Point> points;
    const auto add = [&](double saturation, double named, const char* place) {
        if (saturation >= 0 && saturation <= 1) points.push_back({saturation, named, place});
    };
    for (int i = 0; i <= grid_steps; ++i) {
        const double saturation = static_cast<double>(i) / grid_steps;
        add(saturation, saturation, "");
    }
    for (const double extra : {1e-6, 0.9995, 1 - 1e-6}) add(extra, extra, "");
    // The flow forms a liquid saturation as 1 less the gas's share of the pores, so the liquid
    // saturations beside a value are 1 less those beside its gas share: the least above 0 is
    // 1.1e-16, not the least of all numbers, at which a law with a pole at 0 overflows.
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const auto beside = [](double liquid, double toward) {
        return 1 - std::nextafter(1 - liquid, -toward);
    };
    for (const RockCurve* curve : {&rock.relative_permeability, &rock.capillary_pressure}) {
        for (const double parameter : curve->parameters) {
            for (const double near : {parameter, 1 - parameter}) {
                add(near, near, "");
                add(beside(near, -infinity), near, ", just below it");
                add(beside(near, infinity), near, ", just above it");
            }
            for (const double margin : {1.001 * parameter, 0.999 * parameter}) {
                add(margin, margin, "");
            }
        }
    }
    const auto lower = [](const Point& a, const Point& b) { return a.saturation < b.saturation; };
    const auto same = [](const Point& a, const Point& b) { return a.saturation == b.saturation; };
    std::sort(points.begin(), points.end(), lower);
    points.erase(std::unique(points.begin(), points.end(), same), points.end());
    return points;
}

std::string what_is_wrong(double value) {
    if (std::isnan(value)) return "has no value";
    if (std::isinf(value)) return "is infinite";
    return "is " + rounded_text(value) + " Pa, above 0,";
}

Error flaw_in(const Rock& rock, const RockCurve& curve, const std::string& type_name,
              const std::string& what, double value, const Point& point) {
    return curve.type_field.error("rock '" + rock.name + "': with " + type_name + " " +
                                  std::to_string(curve.type) + " and these parameters, " + what +
                                  " " + what_is_wrong(value) + " at the liquid saturation " +
                                  shortest_text(point.named) + point.place);
}

std::optional<Error> flaw_in_curves_of(const Rock& rock) {
    for (const Point& point : points_to_check(rock)) {
        const double liquid = point.saturation;
        const RelativePermeability mobility = relative_permeability(rock, 1 - liquid);
        for (const auto& [phase, value] :
             {std::pair{"liquid", mobility.liquid}, std::pair{"gas", mobility.gas}}) {
            if (std::isfinite(value)) continue;
            return flaw_in(rock, rock.relative_permeability, "IRP",
                           std::string("the relative permeability of the ") + phase, value, point);
        }
        const double capillary =
            capillary_pressure(rock.capillary_pressure, liquid, checked_temperature);
        if (!std::isfinite(capillary) || capillary > 0) {
            return flaw_in(rock, rock.capillary_pressure, "IPCAP", "the capillary pressure",
                           capillary, point);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Error> flaw_in_curves(const FlowModel& model) {
    std::vector<bool> used(model.rocks.size());
    for (const Element& element : model.mesh.elements) used[element.rock] = true;
    for (std::size_t r = 0; r < model.rocks.size(); ++r) {
        if (!used[r]) continue;
        if (auto flaw = flaw_in_curves_of(model.rocks[r])) return flaw;
    }
    return std::nullopt;
}

}  // namespace quarzel::properties
