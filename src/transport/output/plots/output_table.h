// The skeleton of every plot and time-series file: a header, then rows of numbers for blocks.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "records/printer.h"
#include "transport/output/plots/block_view.h"

namespace quarzel::transport {

using Row = std::vector<double>;

/// Numbers and lists of numbers, joined in their order.
template <typename... Parts>
Row row_of(const Parts&... parts) {
    Row row;
    const auto append = [&]<typename Part>(const Part& part) {
        if constexpr (std::is_arithmetic_v<Part>) {
            row.push_back(part);
        } else {
            for (const double value : part) row.push_back(value);
        }
    };
    (append(parts), ...);
    return row;
}

/// All that tells one file from another.
struct OutputTable {
    std::string header;  // its lines, without the last line end
    Layout layout;       // of a row
    std::function<Row(const OutputSetting&, const BlockView&)> row;
};

/// The three plot files that every run writes.
struct PlotTables {
    OutputTable aqueous, solid, gas;
};

class TableFile {
public:
    TableFile(Printer& out, OutputTable table, OutputSetting setting)
        : out_(out), table_(std::move(table)), setting_(setting) {}

    /// Prints the header the first time, and whenever the time is 0.
    void print_header_if_due(double time);
    /// Prints the line that a plotting program takes as the start of a new time, given in seconds.
    void start_zone(double time);
    void print_label(std::string_view label) { out_.line(label); }

    Row row_for(const BlockView& block) const { return table_.row(setting_, block); }
    template <typename... Values>
    void print_row(const Values&... values) {
        out_.print(table_.layout, values...);
    }

    /// A zone with the row of every block.
    void print_zone(double time, std::span<const BlockView> blocks);

private:
    Printer& out_;
    OutputTable table_;
    OutputSetting setting_;
    bool started_ = false;
};

}  // namespace quarzel::transport
