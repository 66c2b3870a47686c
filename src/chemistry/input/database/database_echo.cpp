/*
 * Prints a chemical system's species and reactions as report tables and changes nothing in the
 * system. The full echo runs from the primaries through the log K fits to one reaction table each
 * for complexes, minerals, gases and surface complexes. A shared table class turns each reaction's
 * short list of terms into a full row, one column for each primary. Throughout, the species list
 * is taken to hold the primaries first and the complexes after them.
 */
#include "chemistry/input/database/database_echo.h"

#include "chemistry/reactions/equilibrium_constants.h"

namespace quarzel::chemistry {
namespace {

// Both the heading and the log K of each row take this value, so the printed temperature cannot
// drift from the one evaluated.
constexpr double table_temperature = 25;  // degrees C

void echo_components(Printer& out, const ChemicalSystem& system) {
    out.print_free("  Components     a0    charge");
    for (std::size_t i = 0; i < system.primary_count; ++i) {
        const AqueousSpecies& primary = system.species[i];
        out.print("  {A10}  {F8.3}  {F5.1}", primary.name, primary.ion_size, primary.charge);
    }
}

// Unlike the reaction tables, this heading is printed even where the system has no reactions.
void echo_fits(Printer& out, const ChemicalSystem& system) {
    out.print(
        "\n\n Log K interpolation coefficients (a,b,c,d,e)"
        "\n valid temperature range (deg.C.): {F5.1} to {F5.1}"
        "\n {15X}        a*ln(TK)       b          c*TK     d*(TK)**-1  e*(TK)**-2",
        system.lowest_temperature, system.highest_temperature);
    const Layout layout(" {A20,5(1PE12.4)}");
    // The order a to e must match the terms named in the heading, as the layout itself carries no
    // names.
    const auto row = [&](const std::string& name, const Reaction& reaction) {
        const LogKFit& fit = reaction.log_k;
        out.print(layout, name, fit.a, fit.b, fit.c, fit.d, fit.e);
    };
    // Complex k has its reaction at k but its name at primary_count + k: with 5 primaries, complex
    // 2 is species 7.
    for (std::size_t k = 0; k < system.complexes.size(); ++k) {
        row(system.species[system.primary_count + k].name, system.complexes[k]);
    }
    for (const auto& mineral : system.minerals) row(mineral.name, mineral.reaction);
    for (const auto& gas : system.gases) row(gas.name, gas.reaction);
    for (const auto& complex : system.surface_complexes) row(complex.name, complex.reaction);
}

/// A table with a column for each primary. Its heading is printed with its first row.
class ReactionTable {
public:
    ReactionTable(Printer& out, const ChemicalSystem& system, Layout heading, Layout row)
        : out_(out), system_(system), heading_(std::move(heading)), row_(std::move(row)) {}

    // The properties must come in the order of the row layout's leading fields, since log K and
    // then the coefficients follow them.
    template <typename... Properties>
    void add(const Reaction& reaction, const Properties&... properties) {
        if (!started_) print_heading();
        // Starts at zero, so a primary that the reaction lacks prints as 0. With 4 primaries, the
        // terms 1 of primary 0 and -1 of primary 2 give 1, 0, -1, 0. Each term's index must be
        // below primary_count, as nothing checks it here.
        std::vector<double> coefficients(system_.primary_count);
        for (const Term& term : reaction.terms) coefficients[term.primary] = term.coefficient;
        out_.print(row_, properties..., log_k_at(reaction.log_k, table_temperature), coefficients);
    }

private:
    void print_heading() {
        std::vector<std::string_view> names;
        for (std::size_t i = 0; i < system_.primary_count; ++i) {
            names.push_back(system_.species[i].name);
        }
        out_.print(heading_, table_temperature, names);
        started_ = true;
    }

    // Held by reference, so the printer and the system must outlive the table.
    Printer& out_;
    const ChemicalSystem& system_;
    Layout heading_;
    Layout row_;
    // Set by the first row; a table that gets no rows therefore leaves no heading in the report.
    bool started_ = false;
};

}  // namespace

void echo_reactions(Printer& out, const ChemicalSystem& system) {
    echo_components(out, system);
    echo_fits(out, system);

    ReactionTable complexes(
        out, system,
        "\n Derived Species Reactions\n  species{8X}a0   charge  logK({F3.0} C)  {20A7}",
        "{A12,F8.3,1X,F5.1,3X,F10.3,20F7.2}");
    for (std::size_t k = 0; k < system.complexes.size(); ++k) {
        const AqueousSpecies& complex = system.species[system.primary_count + k];
        complexes.add(system.complexes[k], complex.name, complex.ion_size, complex.charge);
    }

    ReactionTable minerals(
        out, system, "\n Mineral Reactions\n  minerals    m.vol(L/mol)  logK({F3.0} C)  {20A7}",
        "{A12,2X,F10.4,2X,F10.3,1X,20F7.2}");
    for (const Mineral& mineral : system.minerals) {
        minerals.add(mineral.reaction, mineral.name, mineral.molar_volume);
    }

    ReactionTable gases(out, system, "\n Gas Reactions\n  gases   {18X}logK({F4.0}C)  {20A7}",
                        "{A12,14X,F10.3,1X,20F7.2}");
    for (const Gas& gas : system.gases) gases.add(gas.reaction, gas.name);

    ReactionTable surface(
        out, system, "\n Surface Adsorption Reactions\n  surf.cmplex{15X}logK({F4.0}C)  {20A7}",
        "{A12,7X,F5.1,3X,F10.3,20F7.2}");
    for (const SurfaceComplex& complex : system.surface_complexes) {
        surface.add(complex.reaction, complex.name, complex.charge);
    }
}

void echo_complex_lists(Printer& out, const std::vector<std::string_view>& possible,
                        const ChemicalSystem& system) {
    const Layout row("{10X,A20}");
    out.line("\n --- List of all possible aqueous complexes --- ");
    for (const std::string_view name : possible) out.print(row, name);
    out.line("\n --- Aqueous complexes selected -------------- ");
    // Starts past the primaries; without complexes the loop prints nothing, though the headings
    // still appear.
    for (std::size_t i = system.primary_count; i < system.species.size(); ++i) {
        out.print(row, system.species[i].name);
    }
    out.line(" ---------------------------------------------- \n");
}

}  // namespace quarzel::chemistry
