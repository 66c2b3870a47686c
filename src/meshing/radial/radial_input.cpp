#include "meshing/radial/radial_input.h"

#include <algorithm>
#include <string>

#include "meshing/counts.h"
#include "meshing/names.h"
#include "meshing/output/radial_report.h"
#include "meshing/radial/growth_factor.h"

namespace quarzel::meshing {
namespace {

constexpr std::size_t max_radii = 2501;

/// The radius so many places before the last one. Before the first lies the axis.
double radius_from_end(const RadialGrid& grid, std::size_t places) {
    return places < grid.radii.size() ? grid.radii[grid.radii.size() - 1 - places] : 0;
}

double last_radius(const RadialGrid& grid) {
    return radius_from_end(grid, 0);
}

std::size_t read_radius_count(Record& record, const RadialGrid& grid) {
    const std::size_t count = read_count(record, 5, "N");
    if (grid.radii.size() + count > max_radii) {
        throw record.error("a radial mesh has at most " + std::to_string(max_radii) + " radii");
    }
    return count;
}

/// Equal radii are allowed: a ring without volume begins the inactive elements.
void add_radius(RadialGrid& grid, double radius, const Reader& in) {
    if (radius < last_radius(grid)) {
        throw in.error("the radii must not decrease, but " + shortest_text(radius) + " follows " +
                       shortest_text(last_radius(grid)));
    }
    grid.radii.push_back(radius);
}

void read_listed_radii(Reader& in, RadialGrid& grid) {
    Record record = in.next("the number of RADII");
    const std::size_t count = read_radius_count(record, grid);
    for (const double radius : in.reals(count, eight_e10_4, "RADII")) add_radius(grid, radius, in);
    grid.listed_count += count;
}

void read_equidistant_radii(Reader& in, RadialGrid& grid) {
    Record record = in.next("the data of EQUID");
    const std::size_t count = read_radius_count(record, grid);
    record.skip(5);
    const double increment = record.real(e10_4, "DELR");
    for (std::size_t i = 0; i < count; ++i) add_radius(grid, last_radius(grid) + increment, in);
    grid.equidistant_count += count;
}

void read_logarithmic_radii(Reader& in, Printer& out, RadialGrid& grid) {
    Record record = in.next("the data of LOGAR");
    const std::size_t count = read_radius_count(record, grid);
    record.skip(5);
    const double final_radius = record.real(e10_4, "RLOG");
    double increment = record.real(e10_4, "DELR");
    if (increment == 0) increment = last_radius(grid) - radius_from_end(grid, 1);

    const auto search = find_growth_factor((final_radius - last_radius(grid)) / increment, count);
    print_factor_search(out, search);
    // With a target that is not positive the bracket can close on a number that is no root.
    if (!search.found || search.target_sum <= 0) {
        throw in.error("LOGAR cannot reach RLOG = " + shortest_text(final_radius) +
                       " from the radius " + shortest_text(last_radius(grid)) + " in " +
                       std::to_string(count) +
                       " increments that start from DELR = " + shortest_text(increment));
    }
    // The bisection leaves the factor uncertain in its tenth digit, and that moves the end of many
    // increments off RLOG by micrometres: then a repeated RLOG, meant to close the mesh with a ring
    // without volume, would make a thin active ring or a decreasing radius. So the last ends at
    // RLOG.
    for (std::size_t i = 1; i <= count; ++i) {
        increment *= search.factor;
        const double next = i < count ? last_radius(grid) + increment : final_radius;
        add_radius(grid, std::min(next, final_radius), in);
    }
    grid.logarithmic_count += count;
}

std::vector<double> read_layers(Reader& in) {
    Record record = in.next("the number of layers");
    const std::size_t count = read_count(record, 5, "NLAY");
    if (count == 0 || count > max_layers) {
        throw record.error("NLAY must be 1 to " + std::to_string(max_layers) +
                           ": the element names tell no more layers apart");
    }
    std::vector<double> thicknesses = in.reals(count, eight_e10_4, "H");
    for (std::size_t layer = 0; layer < count; ++layer) {
        if (layer > 0 && thicknesses[layer] == 0) thicknesses[layer] = thicknesses[layer - 1];
        thicknesses[layer] = std::max(thicknesses[layer], 0.0);
    }
    return thicknesses;
}

}  // namespace

RadialGrid read_radial_grid(Reader& in, Printer& out) {
    RadialGrid grid;
    for (std::string label; (label = in.next("the sub-block LAYER").head(name_width)) != "LAYER";) {
        if (label == "RADII") {
            read_listed_radii(in, grid);
        } else if (label == "EQUID") {
            read_equidistant_radii(in, grid);
        } else if (label == "LOGAR") {
            read_logarithmic_radii(in, out, grid);
        } else {
            out.print(" HAVE READ UNKNOWN BLOCK LABEL {A5}  ---  STOP EXECUTION", label);
            throw in.error('"' + label + "\" is none of RADII, EQUID, LOGAR and LAYER");
        }
    }
    if (grid.radii.size() < 2) throw in.error("a radial mesh needs two radii or more before LAYER");
    grid.thicknesses = read_layers(in);
    check_element_count(grid.ring_count() * grid.thicknesses.size(), in.where());
    return grid;
}

}  // namespace quarzel::meshing
