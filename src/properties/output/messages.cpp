/*
 * Turns what happens to an element into text, in two styles. The print functions write fixed
 * layouts to the listing, and the describe functions return a short phrase for the same
 * Transition, Fault or Inconsistency. Each picks its wording by the kind, which also decides what
 * the numbers in the record mean. Nothing is remembered between calls, so the caller supplies the
 * index or count on which headings and limits depend. A new kind needs wording in both functions
 * of its pair.
 */
#include "properties/output/messages.h"

namespace quarzel::properties {

void print_call(Printer& out, const Moment& moment) {
    out.print("\n %%%%%%%%%% E O S %%%%%%%%%% E O S %%%%%%%%%%  [KCYC,ITER] = [{I4},{I3}]\n",
              moment.step, moment.iteration);
}

void print_primary_variables(Printer& out, std::size_t index, std::string_view element,
                             const PrimaryVariables& x) {
    // The heading comes with index 0 only, so a listing has to start there and go on in order.
    if (index == 0) out.line(" PRIMARY VARIABLES");
    out.print(" AT ELEMENT *{A5}* --- {4(2X,E12.6)}", element, x);
}

void print_transition(Printer& out, std::string_view element, const Transition& transition) {
    // The names are bound by position, so they rely on the order of the members in Transition;
    // swapping two numbers there would still compile and print them under the wrong labels.
    const auto& [kind, value, limit, pressure] = transition;
    switch (kind) {
        case Transition::Kind::gas_evolves:
            // This is the one kind that prints the pressure; the others use the value, some with
            // the limit.
            return out.print(
                " $$$$$$$$$$$ GAS PHASE EVOLVES AT ELEMENT *{A5}*  $$$$${3X} X3 = {E12.6}"
                "   XCO2aq = {E12.6} PX = {E12.6} PA",
                element, value, limit, pressure);
        case Transition::Kind::gas_disappears:
            return out.print(
                " $$$$$$$$ GAS PHASE DISAPPEARS AT ELEMENT *{A5}*  $$$$$    SG = {E12.6}", element,
                value);
        case Transition::Kind::liquid_evolves:
            return out.print(
                " $$$$$$$$ LIQUID PHASE EVOLVES AT ELEMENT *{A5}*  $$$$$    X3 = {E12.6}"
                "  Y2M = {E12.6}",
                element, value, limit);
        case Transition::Kind::liquid_disappears:
            return out.print(
                " $$$$$ LIQUID PHASE DISAPPEARS AT ELEMENT *{A5}*  $$$$$    SG = {E12.6}", element,
                value);
        case Transition::Kind::salt_precipitates:
            return out.print(
                " ======== PRECIPITATION STARTS AT ELEMENT *{A5}*  =====    XS = {E12.6}"
                "      XEQ = {E12.6}",
                element, value, limit);
        case Transition::Kind::solid_disappears:
            return out.print(
                " ====== SOLID PHASE DISAPPEARS AT ELEMENT *{A5}*  =====    XS = {E12.6}"
                "      XEQ = {E12.6}",
                element, value, limit);
        case Transition::Kind::salt_overshoots:
            // The value comes before the element here, the reverse of the other kinds, because the
            // arguments follow the order of the fields in the text.
            return out.print(
                " >>>>EXCESSIVE NACL MASS FRACTION INCREASE :  XX(2)={E12.6}"
                " =======PRECIPITATION STARTS AT ELEMENT *{A5}*",
                value, element);
    }
}

std::string describe(const Transition& transition) {
    const std::string value = shortest_text(transition.value);
    const std::string limit = shortest_text(transition.limit);
    switch (transition.kind) {
        case Transition::Kind::gas_evolves:
            return "gas would evolve: X3 is " + value + " but only " + limit + " dissolves";
        case Transition::Kind::gas_disappears:
            return "the gas would disappear: its saturation is " + value;
        case Transition::Kind::liquid_evolves:
            return "liquid would condense: X3 is " + value + " but a gas needs " + limit;
        case Transition::Kind::liquid_disappears:
            return "the liquid would disappear: the gas saturation is " + value;
        case Transition::Kind::solid_disappears:
            return "the solid salt would dissolve";
        // Both salt kinds leave the switch and share the sentence after it, which also gives the
        // function a result on every path.
        case Transition::Kind::salt_precipitates:
        case Transition::Kind::salt_overshoots:
            break;
    }
    return "salt would precipitate: its mass fraction is " + value;
}

void print_fault(Printer& out, std::string_view element, const Fault& fault,
                 const PrimaryVariables& x, int level) {
    // Only this detail depends on the print level. Below that level the other tests fail as well,
    // and just the closing line is printed.
    if (fault.kind == Fault::Kind::excessive_solid && level >= print_level::transitions) {
        out.print(
            " >>>> EXCESSIVE SOLID SATURATION INCREASE :  SS = {E12.6} ======= AT ELEMENT *{A5}*",
            x[variable::salt], element);
    } else if (fault.kind == Fault::Kind::water_vapour_pressure) {
        out.print(" TEMPERATURE = {E12.6}  OUT OF RANGE IN SAT ", fault.temperature);
    } else if (fault.kind == Fault::Kind::brine_vapour_pressure) {
        out.print("  TEMPERATURE ={E12.6}  SALT FRACTION = {E12.6}  OUT OF RANGE IN SATB ",
                  fault.temperature, fault.salt_fraction);
    } else if (fault.kind == Fault::Kind::liquid_water) {
        out.print(" TEMPERATURE = {E12.6}  OUT OF RANGE IN COWAT", fault.temperature);
    } else if (fault.kind == Fault::Kind::co2_partial_pressure) {
        const Fault::Search& search = fault.search;
        // The target of the search is printed as XLCO2, the start pressure as P00, and the last
        // pressure and fraction tried as PS and X2S.
        out.print(
            " ### no convergence in NSIN at *{A5}* for (T, XS, XLCO2) = ({F8.4}, {E12.6}, {E12.6})"
            " P00={E12.6}\n     latest parameters are   PS={E12.6}   X2S={E12.6}",
            element, fault.temperature, fault.salt_fraction, search.target, search.start_pressure,
            search.last_pressure, search.last_fraction);
    }
    // This line is printed for every fault. For kinds without a branch above, such as a pressure
    // out of range, it is the whole message.
    out.print(" +++++++++   CANNOT FIND PARAMETERS AT ELEMENT *{A5}*          XX(M) ={4(1X,E12.6)}",
              element, x);
}

std::string describe(const Fault& fault, const PrimaryVariables& x) {
    // Built before the switch because several kinds begin with it. It takes the temperature from
    // the primary variables, whereas print_fault shows the one stored in the fault.
    const std::string temperature = "the temperature " + shortest_text(x[variable::temperature]);
    switch (fault.kind) {
        case Fault::Kind::pressure_range:
            return "the pressure " + shortest_text(x[variable::pressure]) +
                   " is not above 0 and at most 1e8 Pa";
        case Fault::Kind::temperature_range:
            return temperature + " is outside 0.2 to 110 degrees C";
        case Fault::Kind::excessive_solid:
            return "solid salt would fill the pore space";
        case Fault::Kind::water_vapour_pressure:
        case Fault::Kind::liquid_water:
            // This range is narrower than the one above: 0.5 degrees lies within 0.2 to 110 but
            // outside 1 to 110. The limits are written into the text, so they must be kept equal
            // to those that are tested.
            return temperature + " is outside 1 to 110 degrees C, the range of liquid water";
        case Fault::Kind::brine_vapour_pressure:
            return temperature + " is out of range for the vapour pressure of this brine";
        case Fault::Kind::critical_temperature:
            return "the critical temperature of the brine cannot be found";
        case Fault::Kind::co2_partial_pressure:
            return "no partial pressure was found for a CO2 mass fraction of " +
                   shortest_text(fault.search.target);
        case Fault::Kind::co2_beyond_table:
            return "CO2TAB does not cover CO2 at this pressure and temperature";
        // No number is quoted, since the fault does not say here which variable it was.
        case Fault::Kind::not_finite:
            break;
    }
    return "a primary variable is not finite";
}

void print_inconsistency(Printer& out, std::string_view element, const Inconsistency& found) {
    switch (found.kind) {
        case Inconsistency::Kind::no_water:
            return out.print(
                " erroneous initial conditions at element *{A5}* --- salt mass fraction xs = "
                "{E20.13}",
                element, found.value);
        case Inconsistency::Kind::saturations_exceed_one:
            // Thirteen decimals let a sum such as 1.00000001 be told from 1; with E12.6 it would
            // read as exactly 1.
            return out.print(
                " INPUT PRIMARY VARIABLES SPECIFIED AT ELEMENT *{A5}* ARE NOT CONSISTENT:\n"
                " THE SUM OF SOLID AND GAS SATURATION = {E20.13} EXCEEDS 1.",
                element, found.value);
        case Inconsistency::Kind::salt_in_gas:
            return out.print(
                " SPECIFICATION OF SALT MASS FRACTION XSM = {E12.6} AT ELEMENT *{A5}* IS ERRONEOUS:"
                " THE ELEMENT IS IN GAS CONDITIONS",
                found.value, element);
        // The only kind that uses the limit, which holds the vapour pressure.
        case Inconsistency::Kind::liquid_below_vapour_pressure:
            return out.print(
                " INITIAL PRESSURE P = {E12.6} AT ELEMENT *{A5}* LIES BELOW THE VAPOUR PRESSURE "
                "{E12.6} OF ITS LIQUID",
                found.value, element, found.limit);
    }
}

std::string describe(const Inconsistency& found) {
    const std::string value = shortest_text(found.value);
    switch (found.kind) {
        case Inconsistency::Kind::no_water:
            return "the salt mass fraction " + value + " leaves no water";
        case Inconsistency::Kind::saturations_exceed_one:
            return "the solid and gas saturations add up to " + value;
        // The hint is for a pressure typed in bar: 100 meant as bar is read as 100 Pa, far below
        // the vapour pressure of water at 20 degrees C, about 2340 Pa.
        case Inconsistency::Kind::liquid_below_vapour_pressure:
            return "P: a liquid at " + value + " Pa lies below its vapour pressure, " +
                   rounded_text(found.limit) + " Pa, at this temperature (is the pressure in bar?)";
        case Inconsistency::Kind::salt_in_gas:
            break;
    }
    return "a gas without liquid cannot hold the salt mass fraction " + value;
}

void print_conversion(Printer& out, int number, std::string_view element,
                      const PrimaryVariables& x) {
    // The number counts conversions from 1. The first brings the heading, the first ten are
    // listed, and from the eleventh on nothing is printed, though the caller must go on counting
    // for print_conversion_summary.
    if (number == 1) {
        out.print(
            " Found non-standard primary variables and performed conversion to internal useage\n"
            " List converted variables for first ten occurrences\n");
    }
    if (number <= 10) out.print(" ELEMENT *{A5}*  --- {4(1X,E20.14)}", element, x);
}

void print_conversion_summary(Printer& out, int converted) {
    // Takes the full count, including elements beyond the ten listed, and stays silent when there
    // were none.
    if (converted > 0) out.print(" A total of{I4} elements were converted", converted);
}

void print_inconsistency_summary(Printer& out) {
    out.line(" CHECK PRIMARY VARIABLE GIVEN IN INPUT");
}

void print_initialisation_stop(Printer& out) {
    // Written with line, which is given plain text, because print reads braces as the marks of a
    // field. This only prints the notice; it does not end the run itself.
    out.line(
        " }}}}}}}}}}} ERRONEOUS DATA INITIALIZATION }}}}}}}}}}           STOP EXECUTION----------");
}

}  // namespace quarzel::properties
