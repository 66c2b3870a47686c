/*
 * Prints the texts for the heat exchange with confining beds: the message for a run without the
 * equations it needs, the thermal data, and the heat flow by element. Only the last looks at the
 * print level, and it asks ConfiningBeds::exchange for the figures of each element as it goes.
 */
#include "flow/output/bed_report.h"

namespace quarzel::flow {

void print_beds_need_heat_balance(Printer& out) {
    out.print(
        " ERRONEOUS CALL TO SUBROUTINE QLOSS\n"
        " SEMI-ANALYTICAL HEAT EXCHANGE (MOP(15) > 0) IS ONLY AVAILABLE FOR NEQ = NK1\n"
        " RESET MOP(15) TO ZERO AND CONTINUE WITHOUT SEMIANALYTICAL HEAT LOSS");
}

void print_bed_properties(Printer& out, const BedProperties& beds) {
    out.print(
        "\n\n {131('=')}\n"
        " PERFORM SEMI-ANALYTICAL HEAT EXCHANGE CALCULATION\n"
        "      THERMAL PARAMETERS ARE:\n"
        "      TEMPERATURE = {E12.5}   HEAT CONDUCTIVITY = {E12.5}   DENSITY = {E12.5}"
        "   SPECIFIC HEAT = {E12.5}\n"
        "      DIFFUSIVITY = {E12.5}\n"
        " {131('=')}\n\n",
        beds.temperature, beds.rock.wet_conductivity, beds.rock.grain_density,
        beds.rock.specific_heat, beds.diffusivity);
}

void print_bed_exchange(Printer& out, const ConfiningBeds& beds, const Conditions& now) {
    const int level = now.model.options.print.confining_beds;
    // Level 1 prints nothing here; level 2 gives the flow line and level 3 adds the profile line.
    if (level < 2) return;
    out.print(" SUBROUTINE QLOSS   -----   (KCYC,ITER) = ({I4},{I3})", now.moment.step,
              now.moment.iteration);

    const Layout flow_line(
        " ELEMENT *{A5}*   ---   FLOH= {E12.5}   QNK1= {E12.6}   AI(N)= {E12.5}   TCUR= {E12.5}"
        "   DQDT= {E12.5}");
    const Layout profile_line("{27X}PP= {E12.5}     QQ= {E12.5,22X}  DPPDT= {E12.5}");
    for (const std::size_t n : beds.elements()) {
        const Element& element = now.model.mesh.elements[n];
        const BedExchange bed = beds.exchange(now, n);
        // The sign turns a loss into an inflow and the division makes it a rate: a heat_loss of 50
        // on an area of 10 in a step of 100 gives -5. The step length must not be zero.
        const double inflow = -bed.heat_loss * element.heat_exchange_area / now.moment.step_length;
        out.print(flow_line, element.name, inflow, bed.heat_loss, element.heat_exchange_area,
                  now.fluids[n].base.temperature, bed.heat_loss_slope);
        if (level >= 3) {
            out.print(profile_line, bed.linear_coefficient, bed.quadratic_coefficient,
                      bed.linear_slope);
        }
    }
}

}  // namespace quarzel::flow
