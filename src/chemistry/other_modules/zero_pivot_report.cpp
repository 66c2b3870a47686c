/*
 * Prints the same fatal warning to the flow output and the run log, hands the speciation to the
 * dump and then throws; the throw comes last, since nothing after it would be written.
 */
#include "chemistry/other_modules/zero_pivot_report.h"

#include <string>

namespace quarzel::chemistry {

void report_zero_pivot(SolverReports reports, const BlockLabel& block, const Speciation& speciation,
                       int iterations) {
    for (Printer* out : {&reports.files.flow_out, &reports.run_log}) {
        out->print(
            "\n{5X}******** WARNING ********\n"
            "{2X}COMPUTATIONAL SINGULARITY IN CHEMICAL SOLVER (IV(N) = 0.0)\n"
            "{8X}-- EXECUTION ABORTED --\n");
    }
    reports.dump.dump(block, speciation, iterations);
    throw Error("zero pivot in the chemical equations of element " + std::string(block.name));
}

}  // namespace quarzel::chemistry
