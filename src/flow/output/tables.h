// OUT: the tables of flow.out.
#pragma once

#include "flow/results.h"
#include "records/printer.h"

namespace quarzel::flow {

/// The summary of the step, and all tables that the print level KDATA asks for.
void print_result_tables(Printer& out, const Results& results);

void print_element_table(Printer& out, const Results& results);
void print_increment_table(Printer& out, const Results& results);
void print_connection_table(Printer& out, const Results& results);
/// OUTDF.
void print_diffusion_table(Printer& out, const Results& results);
void print_source_table(Printer& out, const Results& results);

}  // namespace quarzel::flow
