/*
 * Gathers what is in place by rock and prints a table for each rock that has any phase volume,
 * then one for the whole system. The system figures are added up from the rock balances, so both
 * kinds of table rest on the same numbers.
 */
#include "flow/output/balance_tables.h"

#include <cstddef>
#include <vector>

#include "flow/balances.h"
#include "model/units.h"

namespace quarzel::flow {
namespace {

void print_table(Printer& out, const Balance& balance) {
    const Layout stars(" {57('*')} {72('*')}");
    out.print("\n{26X}PHASES PRESENT{40X}COMPONENT MASS IN PLACE (kg)");
    out.print(stars);
    out.print(
        " PHASES     *      GAS          AQUEOUS        SOLID{7X}"
        "COMPONENTS *     WATER          SALT             CO2           HEAT");
    out.print(stars);
    out.print("{12X}*{46X}PHASES{5X}*");
    out.print(" VOL. (m^3) *{3(1X,E14.8)} GAS PHASE  *{4(1X,E14.8)}", balance.volume,
              balance.held.phases[phase::gas]);
    out.print(" MASS (kg)  *{3(1X,E14.8)} AQUEOUS    *{4(1X,E14.8)}", balance.mass,
              balance.held.phases[phase::aqueous]);
    out.print(" {57('*')} SOLID SALT *{4(1X,E14.8)}", balance.held.phases[phase::solid]);
    // Rock holds no component mass, so zeros fill those columns and put its heat under HEAT.
    out.print("{59X}ROCK       *{4(1X,E14.8)}", ByComponent<double>{}, balance.held.rock_heat);
    out.print("{59X}TOTAL      *{4(1X,E14.8)}", balance.held.total());
    out.print("{59X,72('*')}\n\n {130('*')}\n");
}

}  // namespace

void print_balance_tables(Printer& out, const Conditions& now) {
    const Moment& moment = now.moment;
    out.print("\f\n ********** VOLUME- AND MASS-BALANCES **{91('*')}\n");
    out.print(
        " ********** [KCYC,ITER] = [{I4},{I3}] *****{34X}"
        "THE TIME IS {E12.5} SECONDS, OR {E12.5} DAYS\n",
        moment.step, moment.iteration, moment.time, moment.time / seconds_per_day);

    const std::vector<Balance> balances = balances_by_rock(now);
    Balance system;
    for (std::size_t r = 0; r < balances.size(); ++r) {
        // Added before the skip below, so that the system total also covers the rocks that get no
        // table.
        system += balances[r];
        // A lone rock would only repeat the system table, and a rock whose phase volumes are all
        // zero is left out.
        if (balances.size() == 1 || balances[r].volume == ByPhase<double>{}) continue;
        out.print("\n Balances for domain #{I3}, *{A5}*", r + 1, now.model.rocks[r].name);
        print_table(out, balances[r]);
    }
    out.print("\n Balances for entire system");
    print_table(out, system);
}

}  // namespace quarzel::flow
