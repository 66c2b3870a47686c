/*
 * Writes the loader's messages on the mesh and initial conditions to flow.out, in fixed wording
 * filled in through descriptors. The callers do the counting and the ignoring; these functions
 * only choose whether and how to report it.
 */
#include "input/output/loading_report.h"

namespace quarzel::input {

// The rock comes before the element, the reverse of print_default_rock, and the compiler cannot
// catch a swap.
void print_unknown_rock(Printer& out, std::string_view rock, std::string_view element) {
    out.print(" REFERENCE TO UNKNOWN MATERIAL {A5} AT ELEMENT *{A5}* --- WILL IGNORE ELEMENT", rock,
              element);
}

// The text fixes domain 1, so the rock passed must be the first.
void print_default_rock(Printer& out, std::string_view element, std::string_view rock) {
    out.print(
        " WWWWW WARNING WWWWW: ELEMENT *{A5}* HAS NO DOMAIN ASSIGNMENT;"
        " ASSIGN TO DOMAIN # 1, *{A5}*",
        element, rock);
}

void print_unknown_end(Printer& out, std::string_view element, std::size_t connection) {
    // The index counts from 0: connection 0 is printed as 1.
    out.print(" REFERENCE TO UNKNOWN ELEMENT {A5} AT CONNECTION {I7} --- WILL IGNORE CONNECTION",
              element, connection + 1);
}

void print_direction_counts(Printer& out, const std::array<std::size_t, 3>& counts) {
    out.print(
        "*{T10}The numbers of connections in the X-, Y- and Z-directions are"
        " {I6}, {I6} and {I6} respectively{T130}*\n*{T130}*\n{130('*')}\n\n",
        counts);
}

void print_connection_counts(Printer& out, std::size_t read, std::size_t kept) {
    if (kept == read) {
        out.print(
            " all NCON ={I7} connections read from file *MESH* reference known elements,"
            " and have been initialized to the data arrays\n",
            kept);
        return;
    }
    // Kept must not exceed read, or the unsigned difference wraps round. With 120 read and 117
    // kept, 3 are reported as ignored.
    out.print(
        " of{I7} connections read from file *MESH*, NDUM ={I7} connections make reference to"
        " unknown elements and will be ignored\n"
        " initialize a total of NCON ={I7} connections to the data arrays\n",
        read, read - kept, kept);
}

void print_unknown_state(Printer& out, std::size_t number, std::string_view element) {
    constexpr std::size_t most_listed = 50;
    // Number 50 is still listed and 51 is not; print_unknown_state_count can still give the full
    // total.
    if (number > most_listed) return;
    out.print(" WILL IGNORE INITIAL CONDITION AT UNKNOWN ELEMENT {R7}", element);
}

void print_unknown_state_count(Printer& out, std::size_t count) {
    if (count == 0) return;
    out.print("\n WWWWW WARNING WWWWW: INCON data at {I5} unknown elements have been ignored",
              count);
}

void print_other_rock_count(Printer& out, int in_file, int in_input) {
    out.print(
        " WWWWW WARNING WWWWW: number of domains read from file *INCON* is{I3}\n"
        "{22X}this is different from NM ={I3} provided through input data\n"
        " the latter value NM ={I3} will be used\n",
        in_file, in_input, in_input);
}

// Takes the digit as it was before the reset.
void print_option_reset(Printer& out, int digit) {
    out.print(
        "\n\n SUBROUTINE RFILE: HAVE ENCOUNTERED '+++' ON FILE *INCON* ---"
        " RESET MOP(19) ={I2} TO DEFAULT VALUE ZERO.\n",
        digit);
}

}  // namespace quarzel::input
