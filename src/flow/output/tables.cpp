/*
 * Prints the result tables of a step, from the summary to the sources. The summary and the element
 * table come at every level, the connections from level 2, the increments from level 3, and the
 * sources whenever there are some. The diffusion table needs level 2 and the diffusion option
 * together.
 */
#include "flow/output/tables.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "flow/output/page.h"
#include "model/units.h"

namespace quarzel::flow {
namespace {

void print_summary(Printer& out, const Results& results) {
    const Moment& moment = results.now.moment;
    const int convergence = results.converged ? 2 : 1;
    out.print("\f\n {A80}\n", results.now.model.title);
    out.print("{10X}OUTPUT DATA AFTER ({I4},{I3})-{I1}-TIME STEPS{52X}THE TIME IS {E12.6} DAYS",
              moment.step, moment.iteration, convergence, moment.time / seconds_per_day);
    print_separator(out);

    // Takes absolute values, so increments of -5e3 and 2e3 in two elements give 5e3. Without
    // increments the three maxima stay zero.
    std::array<double, 3> largest_increments{};
    for (const PrimaryVariables& increments : results.increments) {
        for (std::size_t j = 0; j < largest_increments.size(); ++j) {
            largest_increments[j] = std::max(largest_increments[j], std::abs(increments[j]));
        }
    }
    out.print(
        "  TOTAL TIME     KCYC   ITER  ITERC   KON        DX1M{9X}DX2M{9X}DX3M{10X}MAX. RES.{6X}"
        "NER    KER        DELTEX");
    // Elements and equations are counted from zero inside and printed from 1. The time is in
    // seconds here, but in days in the heading above.
    out.print(" {E12.6,3I7,I6,5X,3E13.5,2X,E13.5,4X,I4,I6,5X,E13.5}", moment.time, moment.step,
              moment.iteration, results.total_iterations, convergence, largest_increments,
              results.largest.value, results.largest.element + 1, results.largest.equation + 1,
              moment.step_length);
    print_separator(out);
}

}  // namespace

void print_result_tables(Printer& out, const Results& results) {
    const int level = results.now.model.options.print.tables;
    print_summary(out, results);
    print_element_table(out, results);
    if (level >= 2) print_connection_table(out, results);
    if (level >= 2 && results.now.model.options.dimensions.diffusion) {
        print_diffusion_table(out, results);
    }
    if (level >= 3) print_increment_table(out, results);
    if (!results.sources.empty()) print_source_table(out, results);
}

}  // namespace quarzel::flow
