/*
 * Writes the opening pages of flow.out: fixed texts first, then a table of array limits that mixes
 * compiled-in capacities with figures typed into the text. The texts are handed to the printer as
 * arguments of an {A} field, while the table is built from layouts whose braces mark fields.
 */
#include "control/output/run_report.h"
#include "model/capacities.h"

namespace quarzel::control {
namespace {

// The line break after the opening parenthesis belongs to the text, so each of these raw strings
// starts with an empty line of its own.
constexpr std::string_view banner = R"(
     QUARZEL simulates non-isothermal reactive fluid flow and geochemical transport in porous and
     fractured geologic media. It is built on the multiphase flow code MORVEN2.

     Version 1.0, December 2026

     Written by the Quarzel developers.
)";

constexpr std::string_view references = R"(
     When you publish results, please cite the works that your problem rests on.

     General approaches and methods
       The 1967 IFC Formulation for Industrial Use: water and steam.
       Helgeson, Kirkham and Flowers (1981): effective radii of the aqueous ions.

     CO2 geological sequestration
       Span and Wagner, J. Phys. Chem. Ref. Data 25 (1996) 1509: equation of state of CO2.
       Fenghour, Wakeham and Vesovic, J. Phys. Chem. Ref. Data 27 (1998) 31: viscosity of CO2.

     Nuclear-waste geological disposal
       The source of the equilibrium constants, named in the header of your thermodynamic database.

     Geothermal systems
       The 1977 ASME equation for the viscosity of water and steam.

     Vadose-zone reactive transport
       Dzombak and Morel (1990): surface complexes of hydrous ferric oxide.
)";

// The version number here and the one in the banner are separate text; a new version has to be
// entered in both.
constexpr std::string_view title_page = R"(
          #     #   #####   ######   #     #  #######  #     #   #####
          ##   ##  #     #  #     #  #     #  #        ##    #  #     #
          # # # #  #     #  #     #  #     #  #        # #   #        #
          #  #  #  #     #  ######   #     #  #####    #  #  #    ####
          #     #  #     #  #   #     #   #   #        #   # #   #
          #     #  #     #  #    #     # #    #        #    ##  #
          #     #   #####   #     #     #     #######  #     #  #######

          MORVEN2 solves the balances of mass and heat for fluids of several phases and
          components, on a mesh of any shape in one, two or three dimensions.

          *************************************************************************
          *   MORVEN2 version 1.0, with the Quarzel conjugate-gradient solvers    *
          *************************************************************************

          This output belongs to whoever ran the program.
          The program may be used on the terms under which you received it. It has no warranty.
)";

/// The figures without a name are printed for the readers of this table only: no storage has them.
void print_limits(Printer& out) {
    // The names and widths in braces are filled from the arguments in order, so a field added to
    // the layout needs its argument at the same place. A form such as {131('=')} repeats a
    // character and takes no argument.
    out.print(
        "\n\n PARAMETERS FOR FLEXIBLE DIMENSIONING OF MAJOR ARRAYS (MAIN PROGRAM) ARE AS FOLLOWS\n"
        "\n MNEL ={I7}   MNCON ={I7}   MNEQ =  3   MNK =  2   MNPH =  2   MNB =  8"
        "   MNOGN ={I5}   MGTAB ={I6}\n {131('=')}",
        capacity::elements, capacity::connections, capacity::sources, capacity::source_table_rows);
    out.print(
        "\n MAXIMUM NUMBER OF VOLUME ELEMENTS (GRID BLOCKS):{12X}MNEL  ={I8}"
        "\n MAXIMUM NUMBER OF CONNECTIONS (INTERFACES):{17X}MNCON ={I8}"
        "\n MAXIMUM LENGTH OF PRIMARY VARIABLE ARRAYS:{18X}MPRIM =   24000"
        "\n MAXIMUM NUMBER OF GENERATION ITEMS (SINKS/SOURCES):{9X}MNOGN ={I8}",
        capacity::elements, capacity::connections, capacity::sources);
    // There is no leading line break here, because this row continues the list above. MGTAB is the
    // one figure filled in; MSEC, MNZ, LIRN and LICN stay as typed when a capacity changes.
    out.print(
        " MAXIMUM NUMBER OF TABULAR (TIME-DEPENDENT) GENERATION DATA: MGTAB ={I8}"
        "\n LENGTH OF SECONDARY PARAMETER ARRAY:{24X}MSEC  =  704000"
        "\n MAXIMUM NUMBER OF JACOBIAN MATRIX ELEMENTS:{17X}MNZ   =  432000\n"
        "\n LARGE LINEAR EQUATION ARRAYS: LENGTH OF IRN IS{14X}LIRN  =  432000"
        "\n{31X}LENGTH OF ICN AND CO IS{7X}LICN  =  432000\n"
        "\n {131('=')}",
        capacity::source_table_rows);
    // This goes through line, not print, because the braces in the restriction are meant to be
    // seen and would otherwise be read as fields.
    out.line(
        "\n array dimensioning is made according to the needs of the conjugate gradient solvers"
        "\n when using MA28 or LUBAND, only a smaller-size problem can be accommodated"
        "\n restriction with MA28 is: "
        "{number of elements} + 2 * {number of connections} < {MNEL + 2* MNCON}/4");
    // The closing rule needs a print of its own, since line would not expand the repeat.
    out.print("\n {131('=')}");
}

}  // namespace

void print_front_matter(Printer& out) {
    out.print(" {131('*')}\n{A}", banner);
    out.print(" {131('-')}\n{A}\n {131('*')}\n\n", references);
    // The form feed puts the title on a new page, which the table of limits then shares.
    out.print("\f\n{A}", title_page);
    print_limits(out);
}

}  // namespace quarzel::control
