// FGTAB: one comma-separated line for each of the lists FOFT, COFT and GOFT that is not empty.
// Not called by the program, which accepts these lists but leaves their files empty.
#pragma once

#include "flow/results.h"
#include "records/printer.h"

namespace quarzel::flow {

void print_element_series(Printer& file, const Results& results);
void print_connection_series(Printer& file, const Results& results);
void print_source_series(Printer& file, const Results& results);

}  // namespace quarzel::flow
