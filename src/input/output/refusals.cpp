/*
 * Turns a refusal into a text for flow.out and an Error that is returned, not thrown. A table row
 * for each capacity holds the wording of both, and both kinds of refusal end their text with the
 * same skip line.
 */
#include "input/output/refusals.h"

#include <array>
#include <cstddef>
#include <string>

#include "model/capacities.h"

namespace quarzel::input {
namespace {

// `complaint` is a Printer format with one integer field, which refuse_for_capacity fills with
// `size`; a new row needs exactly one too.
struct Limit {
    std::size_t size;
    const char* items;
    const char* parameter;
    const char* complaint;
};

/// In the order of Capacity.
constexpr std::array<Limit, 4> limits{{
    {capacity::elements, "elements", "MNEL",
     " NUMBER OF ELEMENTS SPECIFIED IN DATA BLOCK \"ELEME\" EXCEEDS ALLOWABLE MAXIMUM OF {I7}"},
    {capacity::connections, "connections", "MNCON",
     "NUMBER OF CONNECTIONS SPECIFIED IN DATA BLOCK \"CONNE\" EXCEEDS ALLOWABLE MAXIMUM OF {I7}"},
    {capacity::sources, "sinks and sources", "MNOGN",
     " NUMBER OF SINKS/SOURCES SPECIFIED IN DATA BLOCK \"GENER\" EXCEEDS ALLOWABLE MAXIMUM OF "
     "{I6}"},
    {capacity::source_table_rows, "rows in the time tables", "MGTAB",
     " NUMBER OF TABULAR GENERATION DATA SPECIFIED IN DATA BLOCK \"GENER\" EXCEEDS ALLOWABLE "
     "MAXIMUM OF {I7}"},
}};

void print_skip(Printer& out) {
    out.print("\n {17('-')} SKIP FLOW SIMULATION {17('-')}");
}

}  // namespace

Error refuse_for_capacity(Capacity exceeded, const Location& where, Printer& flow_out) {
    // The enumerator is the row number: Capacity::sources is 2 and picks the MNOGN row, so a
    // reordering of either list has to be made in both.
    const Limit& limit = limits[static_cast<std::size_t>(exceeded)];
    flow_out.print(limit.complaint, limit.size);
    flow_out.print(" INCREASE PARAMETER *{A}* IN MAIN PROGRAM, AND RECOMPILE", limit.parameter);
    print_skip(flow_out);
    return {where, "more than " + std::to_string(limit.size) + ' ' + limit.items + " (" +
                       limit.parameter + ')'};
}

Error refuse_improper_incon(std::string_view header, const Error& reason, Printer& flow_out) {
    flow_out.print(" IMPROPER FORMAT ON FILE INCON --- IDENTIFIER \"{A5}\"", header);
    print_skip(flow_out);
    return reason;
}

}  // namespace quarzel::input
