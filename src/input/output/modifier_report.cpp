/*
 * Prints the report on permeability modifiers as fixed text with a few values filled in.
 * print_modifier_summary explains the options and shows what rock SEED sets, a null rock standing
 * for a deck without one; print_modifier_rule states the option in effect, and
 * print_impermeable_count the share of impermeable elements. The functions keep no state and write
 * straight to the Printer, so the order of the calls is the order on the page. The framed lines
 * are padded by hand to 131 columns after the leading blank.
 */
#include "input/output/modifier_report.h"

#include <string_view>

namespace quarzel::input {
namespace {

constexpr const char* ampersands = " {131('&')}";

constexpr std::string_view explanation = R"(
 When data block ROCKS has a domain named SEED, the absolute permeability of each grid block is
 modified:   k --> k' = k*m,   where k is the permeability of the block's rock, and the modifier m
 is generated internally or given by the user block by block.

 Capillary pressure is then scaled as   Pcap --> Pcap' = Pcap/SQRT(m)   (Leverett scaling).
 User-supplied modifiers are entered as parameter PMX in columns 41-50 of an element record.
 The options are chosen through data block ROCKS; s is a random number between 0 and 1:

      (1) externally supplied:        m = PMX - PER(2)
      (2) linear (DROK not 0):        m = PER(1) * s - PER(2)
      (3) logarithmic (DROK = 0):     m = exp(-PER(1) * s) - PER(2)

 Permeabilities are modified if a domain SEED is present.
 They are left as they are if there is none.
)";

// The counts add up to the width of the frame: 65 + 66 in either banner, and 30 + 71 + 30 or 27 +
// 78 + 26 around the two messages. A change of wording has to be made up in the blanks or the
// counts.
void print_presence(Printer& out, bool present) {
    const char* banner = present ? " {65('>'),66('<')}" : " {66('>'),65('<')}";
    out.print(banner);
    if (present) {
        out.print(
            " {30('>')}   domain SEED is present, permeability modification will be made      "
            "{30('<')}");
    } else {
        out.print(
            " {27('>')}    domain SEED is not present, no permeability modification will be made"
            "     {26('<')}");
    }
    out.print(banner);
    out.line();
}

void print_parameters(Printer& out, const Rock* seed_rock) {
    // The default Rock lets the reads below go through when there is no SEED; its values reach
    // only the lambda, which then leaves them out.
    const Rock rock = seed_rock ? *seed_rock : Rock{};
    const auto print = [&](std::string_view name, double value, std::string_view meaning) {
        if (seed_rock) {
            out.print(" {A6} = {E12.6}   {A}", name, value, meaning);
        } else {
            out.print(" {A6} = {A}", name, meaning);
        }
    };
    // In rock SEED these fields carry options instead of rock properties: the density holds DROK,
    // the porosity POR, and the first two permeabilities the scale and the shift.
    print("DROK", rock.grain_density,
          "seed of the \"linear\" generation; 0 (default): none, positive: linear modification");
    print("POR", rock.porosity,
          "seed of the \"logarithmic\" generation; 0 (default): none, positive: logarithmic "
          "modification");
    out.print("\n     {100('*')}\n     * {A96} *\n     * {A96} *\n     {100('*')}\n",
              "DROK takes precedence when DROK and POR are both non-zero.",
              "The modifiers of the element records are used when both are zero.");
    print("PER(1)", rock.permeability[0],
          "optional scale factor; 0 means 1: modifiers in (0, 1), positive: in (0, PER(1))");
    print("PER(2)", rock.permeability[1],
          "optional shift; 0: none, otherwise m' = m - PER(2), and every m' below 0 is set to 0");
    out.line();
}

}  // namespace

void print_modifier_summary(Printer& out, const Rock* seed_rock) {
    out.line("\f");
    out.print(ampersands);
    out.print(
        " {32('&')}   Summary of capabilities for random permeability modification   "
        "{33('&')}");
    out.print(ampersands);
    out.line(explanation);
    print_presence(out, seed_rock != nullptr);
    print_parameters(out, seed_rock);
}

void print_modifier_rule(Printer& out, const ModifierRule& rule, std::size_t element_count) {
    out.print(ampersands);
    // This branch prints its own closing row of ampersands and returns, since seed and scale play
    // no part in modifiers taken as given.
    if (rule.kind == ModifierRule::Kind::as_given) {
        out.print(
            " &&&{25X}   Option 1: Externally supplied permeability modification is in effect   "
            "{26X}&&&\n {131('&')}\n");
        return;
    }
    out.print(
        " &&&   Generate random permeability modifiers for{I5} grid blocks with seed S = {E12.6}, "
        "scale factor SRAN = {E12.6}  &&&",
        element_count, rule.seed, rule.scale);
    if (rule.kind == ModifierRule::Kind::linear) {
        out.print(
            " &&&{31X}   Option 2: \"Linear\" permeability modification is in effect   {31X}&&&");
    } else {
        // Five letters more than in "Linear" take five blanks less, 29 + 28 instead of 31 + 31,
        // which keeps the line at 131 columns.
        out.print(
            " &&&{29X}   Option 3: \"Logarithmic\" permeability modification is in effect   "
            "{28X}&&&");
    }
    out.print(ampersands);
}

// With 5 of 200 elements impermeable, the last figure is 100.0 * 5 / 200 = 2.50.
void print_impermeable_count(Printer& out, std::size_t impermeable, std::size_t element_count) {
    out.print(" of NEL = {I5} grid blocks, a total of IM = {I5} or {F5.2} % is impermeable\n",
              element_count, impermeable,
              100.0 * static_cast<double>(impermeable) / static_cast<double>(element_count));
}

}  // namespace quarzel::input
