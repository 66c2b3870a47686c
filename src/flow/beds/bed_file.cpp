/*
 * Carries the history of the confining beds between runs as one number for each active element.
 * Position alone ties a number to its element, so the elements must keep their order from run to
 * run. Reading, drafting and the line given in an error all rest on four values to a line.
 */
#include "flow/beds/bed_file.h"

#include <algorithm>
#include <string>

namespace quarzel::flow {
namespace {

constexpr const char* file_name = "TABLE";
constexpr std::size_t values_per_line = 4;

}  // namespace

std::vector<double> read_bed_file(const WorkingFolder& folder, std::size_t active_count) {
    std::vector<double> integrals(active_count);
    if (!folder.exists(file_name)) return integrals;

    Reader file = folder.read(file_name);
    // The inner loop moves n on: with 10 active elements, three lines give 4, 4 and 2 values.
    for (std::size_t n = 0; n < active_count && !file.at_end();) {
        Record record = file.next("HXCOEF");
        for (const std::size_t end = std::min(n + values_per_line, active_count); n < end; ++n) {
            integrals[n] = record.real({20, 13}, "HXCOEF");
        }
    }
    return integrals;
}

void refuse_history_at_time_zero(const std::vector<double>& integrals, const Mesh& mesh,
                                 const Moment& first_step) {
    // The profiles of the saved time would be squeezed into the depth that heat reaches in one
    // step, and drive far more heat through the elements than the beds hold.
    if (first_step.step < 2 || first_step.time != 0) return;
    std::size_t kept = 0;
    while (kept < integrals.size() &&
           (integrals[kept] == 0 || mesh.elements[kept].heat_exchange_area == 0)) {
        ++kept;
    }
    if (kept == integrals.size()) return;
    const auto line = static_cast<int>(kept / values_per_line) + 1;
    throw Error(Location{file_name, line},
                "the confining beds have a history here, but this run starts at time 0 with step " +
                    std::to_string(first_step.step) +
                    ", as the restart record of INCON has reached TIMAX; give a later TIMAX to "
                    "continue the earlier run, or remove TABLE to start the beds afresh");
}

WorkingFolder::Replacement draft_bed_file(const std::vector<double>& integrals) {
    TextBuffer file;
    file.print("{4E20.13}", integrals);
    return {file_name, file.text()};
}

}  // namespace quarzel::flow
