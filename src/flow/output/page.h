// The frame that the tables of flow.out share.
#pragma once

#include <cstddef>

#include "flow/conditions.h"
#include "records/printer.h"

namespace quarzel::flow {

/// A new page with the title, the step and the time.
void print_page_heading(Printer& out, const Conditions& now);
void print_separator(Printer& out);

/// The column names of a table, and the number of the first row that begins a new page.
struct TableHeading {
    Layout lines;
    std::size_t first_break;

    /// Repeats the heading when the row, counted from 0, begins a page.
    void repeat_before(Printer& out, std::size_t row) const;
};

}  // namespace quarzel::flow
