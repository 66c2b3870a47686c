/*
 * Prints the page heading, the separator and the repeated column names for the tables.
 */
#include "flow/output/page.h"

namespace quarzel::flow {

void print_page_heading(Printer& out, const Conditions& now) {
    out.print("\f\n{10X,A80}\n\n{80X}KCYC ={I5}  -  ITER ={I5}  -  TIME ={E12.6}", now.model.title,
              now.moment.step, now.moment.iteration, now.moment.time);
}

void print_separator(Printer& out) {
    out.print(" {131('@')}\n ");
}

void TableHeading::repeat_before(Printer& out, std::size_t row) const {
    constexpr std::size_t rows_per_page = 57;
    // With first_break 54, rows 53, 110 and 167 match; a first_break of 57 or more never would.
    if ((row + 1) % rows_per_page != first_break) return;
    out.line("\f");
    out.print(lines);
}

}  // namespace quarzel::flow
