/*
 * Writes the single reports around the time loop: arithmetic precision, problem size, timings,
 * units used and the reason for a failure. The functions keep no state and write straight to the
 * printer they are given, so their order in flow.out is the order in which the caller runs them.
 */
#include "control/output/run_report.h"

namespace quarzel::control {

// Has to run before the caller replaces a zero factor by the default, or the box would call the
// default user-specified.
void print_precision(Printer& out, const MachinePrecision& precision, double given_factor) {
    // Every row of the box is 84 columns wide after the indent: two asterisks and 82 columns
    // between them. A changed text or field width must be balanced in the closing blanks, as in 36
    // + 46 for the row on the default.
    const Layout rule = "{24X,84('*')}";
    const Layout empty_row = "{24X}*{82X}*";
    out.line();
    out.print(rule);
    out.print("{24X}*{23X}EVALUATE FLOATING POINT ARITHMETIC{25X}*");
    out.print(rule);
    out.print(empty_row);
    out.print("{24X}* FLOATING POINT PROCESSOR HAS APPROXIMATELY{I3} SIGNIFICANT DIGITS{17X}*",
              precision.significant_digits);
    out.print(empty_row);
    out.print(
        "{24X}* DEFAULT VALUE OF INCREMENT FACTOR FOR NUMERICAL DERIVATIVES IS DFAC = {E10.4} *",
        precision.derivative_factor);
    if (given_factor == 0) {
        out.print("{24X}* DEFAULT VALUE FOR DFAC WILL BE USED{46X}*");
    } else {
        out.print("{24X}* USER-SPECIFIED VALUE DFAC = {E10.4} WILL BE USED{30X}*", given_factor);
    }
    out.print(empty_row);
    out.print(rule);
    out.line();

    // IEEE doubles come out of probe_precision with 15 digits (the logarithm of 1.1e-16 is -15.96,
    // truncated), so neither warning appears for them.
    if (precision.significant_digits <= 8) {
        out.line(
            " WWWWWWWWWW WARNING WWWWWWWWWW: NUMBER OF SIGNIFICANT DIGITS IS INSUFFICIENT;"
            " CONVERGENCE WILL BE POOR OR FAIL\n"
            " WWWWWWWWWWWWWWWWWWWWWWWWWWWWW: CODE SHOULD BE RUN IN DOUBLE PRECISION!\n");
    } else if (precision.significant_digits <= 12) {
        out.line(
            " WWWWWWWWWW WARNING WWWWWWWWWW: NUMBER OF SIGNIFICANT DIGITS IS MARGINAL;"
            " EXPECT DETERIORATED CONVERGENCE BEHAVIOR\n");
    }
}

void print_problem_size(Printer& out, const FlowModel& model) {
    const Mesh& mesh = model.mesh;
    out.print(
        "\n MESH HAS{I7} ELEMENTS ({I7} ACTIVE) AND{I7} CONNECTIONS (INTERFACES) BETWEEN THEM"
        "\n GENER HAS{I6} SINKS/SOURCES",
        mesh.elements.size(), mesh.active_count, mesh.connections.size(), model.sources.size());
    if (mesh.modifiers_in_effect) {
        out.line(" BLOCK-BY-BLOCK PERMEABILITY MODIFICATION IS IN EFFECT");
    }
}

void print_input_time(Printer& out, double seconds) {
    out.print("\n\n END OF MORVEN2 INPUT JOB --- ELAPSED TIME = {F8.4} SECONDS\n", seconds);
}

// Lists the units noted so far, so it belongs after the work is done.
void print_version_summary(Printer& out, const VersionLog& versions) {
    out.print(
        "\f\n {131('*')}\n *{120X}*\n *{49X}SUMMARY OF PROGRAM UNITS USED{51X}*\n *{120X}*"
        "\n {131('*')}\n"
        "\n       UNIT    VERSION     DATE                 COMMENTS\n {131('_')}\n");
    for (const std::string& record : versions.records()) out.print("{A130}", record);
    out.print("\n\n{131('*')}");
}

// When the simulation is bypassed, the caller's input time is 0 and the whole run counts as
// calculation.
void print_run_time(Printer& out, double seconds, double input_seconds) {
    out.print(
        "\n\n END OF MORVEN2 SIMULATION RUN --- ELAPSED TIME = {F10.3} SEC"
        "-- CALCULATION TIME = {F10.3} SEC-- DATA INPUT TIME = {F8.3} SEC\n\f",
        seconds, seconds - input_seconds, input_seconds);
}

void print_failure(Printer& out, std::string_view reason) {
    out.line("\n quarzel: " + std::string(reason));
}

}  // namespace quarzel::control
