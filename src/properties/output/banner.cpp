/*
 * Writes the fixed introductory text of the fluid module, filling in the sizes and options of this
 * run. print_banner starts a page and calls the three helpers in the order in which they are to be
 * read; print_table_summary stands apart and needs only the table. The printer is the only thing
 * they share, so the order of the calls is the order on the page. The lists of choices are plain
 * text and do not follow from the options, so a choice whose meaning changes must be reworded here
 * too.
 */
#include "properties/output/banner.h"

namespace quarzel::properties {
namespace {

void print_dimensions(Printer& out, const Dimensions& dimensions) {
    // The numbers of components and phases are constants of the module, while the equations and
    // the secondary parameters come from the run. Both layouts below take the four in the same
    // order, NK, NEQ, NPH, NB.
    const std::size_t components = component::count;
    const std::size_t phases = phase::count;
    const std::size_t parameters = dimensions.phase_parameters();
    out.print("    OPTIONS SELECTED ARE: (NK,NEQ,NPH,NB) = ({I1},{I1},{I1},{I2})\n", components,
              dimensions.equations, phases, parameters);
    out.print(
        "{26X}NK  = {I2}   - NUMBER OF FLUID COMPONENTS\n"
        "{26X}NEQ = {I2}   - NUMBER OF EQUATIONS PER GRID BLOCK\n"
        "{26X}NPH = {I2}   - NUMBER OF PHASES THAT CAN BE PRESENT\n"
        "{26X}NB  = {I2}   - NUMBER OF SECONDARY PARAMETERS (OTHER THAN COMPONENT MASS FRACTIONS)\n"
        "\n{19X}FOR NB = 6, DIFFUSION IS \"OFF\", FOR NB = 8, DIFFUSION IS \"ON\"\n",
        components, dimensions.equations, phases, parameters);
    out.print(
        "    AVAILABLE OPTIONS: (NK,NEQ,NPH,NB)=(3,4,3,6 OR 8) -WATER, NACL, CO2; NON-ISOTHERMAL;"
        "      VAR. (P, XS OR SS+10, X3 OR SG+10, T)\n"
        "{39X}(3,3,3,6 OR 8) -WATER, NACL, CO2; ISOTHERMAL;    "
        "      VAR. (P, XS OR SS+10, X3 OR SG+10, T)\n"
        "\n    DEFAULT OPTIONS ARE (3,4,3,6) - NON-ISOTHERMAL, DIFFUSION \"OFF\"\n");
}

void print_variables(Printer& out) {
    out.print(
        " {131('*')}\n"
        "\n THE PRIMARY VARIABLES ARE\n"
        "  P   - PRESSURE\n"
        "  XSM - SALT MASS FRACTION IN TWO-COMPONENT H2O-NaCl (XS)  OR"
        " SOLID SATURATION  (SS+10.)\n"
        "  X3  - CO2 MASS FRACTION  OR  SG+10. - GAS PHASE SATURATION + 10.\n"
        "  T   - TEMPERATURE\n");

    // The widths of the two layouts belong together. In a row, 28 characters and two stars make
    // the 30 stars of the left border, and 55 and two make the 57 of the right one; 39 blanks part
    // the boxes in both. Changing one width means changing its partner.
    const Layout border = " {30('*'),39X} {57('*')}";
    const Layout row = " *{A28}*{39X} *{A55}*";
    out.print(border);
    out.print(row, "         COMPONENTS", "   FLUID PHASE CONDITION        PRIMARY VARIABLES");
    out.print(border);
    // A row has two text fields, so even a blank one must be given two strings.
    out.print(row, "", "");
    out.print(row, "       # 1  -  WATER",
              "   SINGLE-PHASE GAS           P,     XSM,      X3,   T");
    out.print(row, "", "");
    out.print(row, "       # 2  -  NACL", "   SINGLE-PHASE AQUEOUS       P,     XSM,      X3,   T");
    out.print(row, "", "");
    out.print(row, "       # 3  -  CO2", "   TWO-PHASE                  P,     XSM,  SG+10.,   T");
    out.print(row, "", "");
    out.print(row, "       # 4  -  HEAT", "");
    out.print(row, "", "");
    out.print(border);
    out.line();
}

void print_choices(Printer& out, const FluidOptions& options) {
    // Options are numbered from 1 in the text but stored from 0, so ie(11) reads as_written[10].
    // The array must hold at least 15 entries for the calls below. The numbers are shown as the
    // user wrote them.
    const auto ie = [&](std::size_t number) { return options.as_written[number - 1]; };
    // The middle line fits the stars: 27 blanks, 62 characters, 40 blanks and the two outer stars
    // make 131.
    out.print(
        " {131('*')}\n"
        " *{27X}ARRAY *IE*  ALLOWS TO MAKE CHOICES AMONG DIFFERENT EOS OPTIONS{40X}*\n"
        " {131('*')}\n");
    out.print(
        "    IE(1)  ={I2}: *** NUMBER OF ADDITIONAL RECORDS READ IN DATA BLOCK SELEC.\n"
        "\n    IE(11) ={I2}: *** ALLOWS CHOICE OF DEPENDENCE OF PERMEABILITY ON ACTIVE FLOW"
        " POROSITY.\n"
        "           = 0: PERMEABILITY DOES NOT VARY WITH FLOW POROSITY.\n"
        "           = 1: PERMEABILITY VARIES AS PHIF**FE(1).\n"
        "           = 2: SERIES FRACTURE MODEL.\n"
        "           = 3: SERIES TUBE MODEL.\n",
        ie(1), ie(11));
    out.print(
        "    IE(12) ={I2}: *** ALLOWS CHOICE OF MODEL FOR WATER SOLUBILITY IN CO2.\n"
        "           = 0: AFTER GAVRIN AND HOLTBY (2005).\n"
        "           = 1: EVAPORATION MODEL (WATER DENSITY IN GAS BASED ON DENSITY OF VAPOR IN"
        " EQUILIBRIUM WITH BRINE).\n",
        ie(12));
    out.print(
        "    IE(13) ={I2}: *** Allows choice of dependence of brine density on dissolved CO2.\n"
        "           = 0: brine density varies with dissolved CO2, according to the correlation for"
        " CO2 molar volume in solution\n"
        "{15X}(a cubic in temperature, given in the Quarzel manual).\n"
        "           = 1: brine density is independent of CO2 concentration.\n",
        ie(13));
    out.print(
        "    IE(14) ={I2}: *** ALLOWS CHOICE OF TREATMENT OF THERMOPHYSICAL PROPERTIES DEPENDENCE"
        " ON SALT CONTENT.\n"
        "           = 0: FULL DEPENDENCE (DEFAULT).\n"
        "           = 1 or larger: SUPPRESS ALL PROPERTY DEPENDENCE ON SALINITY, EXCEPT FOR SALT"
        " SOLUBILITY AND BRINE ENTHALPY.\n"
        "               (i.e., suppress salinity effects on brine density, viscosity, and enthalpy,"
        " and on heat of CO2 dissolution)\n",
        ie(14));
    out.print(
        "    IE(15) ={I2}: *** ALLOWS CHOICE OF CORRELATION FOR  BRINE ENTHALPY.\n"
        "           = 0: Ostrel et al. (2000).\n"
        "           = 1: PALLENDOR (1981).\n"
        "           = 2: BRUNNET (1978).\n",
        ie(15));
    out.print(" {131('*')}\n");
}

}  // namespace

void print_table_summary(Printer& out, const Co2Table& table) {
    const Layout border = "{30X} {49('*')}";
    // One layout serves both axes. With a name of one letter a line is 49 characters wide, as the
    // border is; a longer name would push the right edge out.
    const Layout span = "{30X} *  {A}(1) = {E12.6};  {A}({I3}) = {E12.6}  *";
    // Neither axis may be empty, since front and back need an element.
    const auto& p = table.pressures;
    const auto& t = table.temperatures;
    out.print(border);
    out.print("{30X} *     CO2 PROPERTIES READ FROM FILE CO2TAB      *");
    out.print("{30X} *         NPK={I3};  NTK={I3,21X}*", p.size(), t.size());
    // The size doubles as the index of the last entry because the printed indices count from 1: 40
    // pressures show P(1) and P( 40).
    out.print(span, "P", p.front(), "P", p.size(), p.back());
    out.print(span, "T", t.front(), "T", t.size(), t.back());
    out.print(border);
}

void print_banner(Printer& out, const Options& options) {
    // The form feed puts the title at the top of a new page.
    out.print(
        "\f\n {131('*')}\n"
        " *{32X}BRINA: EQUATION OF STATE FOR MIXTURES OF WATER/SODIUM CHLORIDE/CO2{32X}*\n"
        " {131('*')}\n");
    print_dimensions(out, options.dimensions);
    print_variables(out);
    print_choices(out, options.fluid);
}

}  // namespace quarzel::properties
