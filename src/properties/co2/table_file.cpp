/*
 * Reads the CO2 table from its file into memory and refuses one that the lookups could not work
 * with. The grid comes first, because the saturation line is checked against its size and takes
 * its liquid properties from its nodes. Loading from the working folder wraps this reading with
 * progress messages, and a failure is logged before the error goes on to the caller.
 */
#include "properties/co2/table_file.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "properties/output/banner.h"

namespace quarzel::properties {
namespace {

constexpr const char* file_name = "CO2TAB";
constexpr RealList five_e12_6{5, {12, 6}, 1};

constexpr int max_pressures = 200;
constexpr int max_temperatures = 100;
constexpr int max_saturation_points = 50;

// The least count must not be negative, since the result is converted to an unsigned type. The
// error is raised through the record that held the count.
std::size_t checked_count(const Record& record, const std::string& name, int count, int least,
                          int most) {
    if (count < least || count > most) {
        throw record.error(name + " is " + std::to_string(count) + " but must be from " +
                           std::to_string(least) + " to " + std::to_string(most));
    }
    return count;
}

std::vector<double> read_ascending(Reader& in, std::size_t count, const std::string& name) {
    std::vector<double> values = in.reals(count, five_e12_6, name);
    // Equal neighbours count as disorder as well: 10, 20, 20 is refused. The lookups divide by the
    // difference of neighbouring nodes and search by bisection, so both need strictly rising
    // values.
    const auto disorder = std::adjacent_find(values.begin(), values.end(), std::greater_equal{});
    if (disorder != values.end()) {
        throw in.error(name + " do not ascend: " + shortest_text(disorder[1]) + " follows " +
                       shortest_text(disorder[0]));
    }
    return values;
}

/// Three lists: the densities, the viscosities and the enthalpies.
std::vector<Co2Properties> read_properties(Reader& in, std::size_t count) {
    // The three calls follow the order of the lists in the file and cannot be swapped.
    const auto densities = in.reals(count, five_e12_6, "the densities");
    const auto viscosities = in.reals(count, five_e12_6, "the viscosities");
    const auto enthalpies = in.reals(count, five_e12_6, "the enthalpies");
    std::vector<Co2Properties> properties;
    for (std::size_t i = 0; i < count; ++i) {
        properties.push_back({densities[i], viscosities[i], enthalpies[i]});
    }
    return properties;
}

void read_grid(Reader& in, Co2Table& table) {
    Record counts = in.next("the counts NPK and NTK");
    // Two is the least count that forms an interval, which the table's search relies on.
    const std::size_t pressure_count =
        checked_count(counts, "NPK", counts.integer(5, "NPK"), 2, max_pressures);
    const std::size_t temperature_count =
        checked_count(counts, "NTK", counts.integer(5, "NTK"), 2, max_temperatures);
    table.pressures = read_ascending(in, pressure_count, "the pressures");
    table.temperatures = read_ascending(in, temperature_count, "the temperatures");
    // The three lists of one pressure stand together before those of the next. Appending them in
    // this order gives the layout that node() indexes: with 3 temperatures, node(1, 2) is entry 1
    // * 3 + 2 = 5.
    for (std::size_t i = 0; i < pressure_count; ++i) {
        const auto isobar = read_properties(in, temperature_count);
        table.nodes.insert(table.nodes.end(), isobar.begin(), isobar.end());
    }
}

void read_saturation_line(Reader& in, Co2Table& table) {
    Record counts = in.next("the counts ISATOFF and NSAT");
    const int written_offset = counts.integer(5, "ISATOFF");
    // A negative count is taken as zero, which means a table without a saturation line.
    const int written_count = std::max(counts.integer(5, "NSAT"), 0);
    counts.integer(5, "the third count");

    // The line's nodes must lie on the grid.
    const int pressure_count = static_cast<int>(table.pressures.size());
    const int temperature_count = static_cast<int>(table.temperatures.size());
    // Point k sits at temperature k and pressure k + offset, so the count may exceed neither side
    // of the grid.
    const std::size_t count =
        checked_count(counts, "NSAT", written_count, 0,
                      std::min({max_saturation_points, pressure_count, temperature_count}));
    // The count has to be checked first, or this upper bound could be negative. With 50 pressures
    // and 20 points the offset may be 0 to 30, and at 30 the last point lies on the last pressure,
    // index 49.
    const std::size_t offset =
        checked_count(counts, "ISATOFF", written_offset, 0, pressure_count - written_count);

    const auto temperatures = read_ascending(in, count, "the saturation temperatures");
    const auto pressures = in.reals(count, five_e12_6, "the saturation pressures");
    const auto gas = read_properties(in, count);
    for (std::size_t k = 0; k < count; ++k) {
        // The liquid is a copy, so the node in the grid keeps the negative density that cell()
        // looks for. The gas side has no node of its own and comes from the lists just read.
        Co2Properties liquid = table.node(k + offset, k);
        liquid.density = std::abs(liquid.density);
        table.saturation_line.push_back({temperatures[k], pressures[k], gas[k], liquid});
    }
}

}  // namespace

Co2Table read_co2_table(Reader& in) {
    Co2Table table;
    in.next("the title");
    read_grid(in, table);
    read_saturation_line(in, table);
    return table;
}

Co2Table load_co2_table(RunFiles files) {
    if (!files.folder.exists(file_name)) {
        files.flow_out.line(" FILE *CO2TAB* DOES NOT EXIST --- STOP EXECUTION");
        throw Error({file_name}, "the file does not exist; copy data/CO2TAB into this folder");
    }
    files.flow_out.line(" FILE *CO2TAB*  EXISTS --- OPEN AS AN OLD FILE");
    Co2Table table;
    // The table is read in full before it is summarised. On an error the log gets its closing
    // message and the same exception travels on.
    try {
        Reader in = files.folder.read(file_name);
        table = read_co2_table(in);
    } catch (const Error&) {
        files.flow_out.line(" &&&&& ERROR ON FILE *CO2TAB* &&&&& --- STOP");
        throw;
    }
    print_table_summary(files.flow_out, table);
    return table;
}

}  // namespace quarzel::properties
