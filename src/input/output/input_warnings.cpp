/*
 * Words the warnings about input that is ignored, overridden, repeated or without effect, and
 * passes each on with a heading and a place. Callers that hold a record use its warn; the others
 * give a Warnings collector and a Location to add. The functions decide nothing about the input
 * and alter none of it: the caller has found the case and carries out what the text says, so a
 * change in the loading must be matched here. Some functions use the same heading for related
 * cases, and those strings must stay alike letter for letter to remain one heading.
 */
#include "input/output/input_warnings.h"

#include "records/printer.h"
#include "records/text.h"

namespace quarzel::input {
namespace {

// Gives a time its unit, for the message about the restart clock, which names two times.
std::string seconds(double time) {
    return shortest_text(time) + " s";
}

// The opening shared by both print-time warnings. It ends in a comma and a blank because the
// caller adds the rest of the clause, and the number is written as passed, with no 1 added.
std::string print_time(std::size_t number, double time) {
    return "TIMES: print time " + std::to_string(number) + " is " + shortest_text(time) + " s, ";
}

}  // namespace

// The subject brings its own verb, so one text serves one element or many: "the 3 elements from
// 'A1  1' are" runs on into " of rock". It is turned into a std::string first because a
// string_view cannot be joined with +.
void warn_of_unknown_rock(const Record& record, std::string_view elements, std::string_view rock) {
    record.warn("elements of an unknown rock",
                std::string(elements) + " of rock " + in_quotes(rock) +
                    ", which block ROCKS does not have; left out of the mesh, with the "
                    "connections that name them");
}

// The volume is that of the element being made inactive. The other name is the first element
// without volume, which need not be the one directly above.
void warn_of_element_made_inactive(const Record& record, std::string_view element, double volume,
                                   std::string_view first_without_volume) {
    record.warn("elements with a volume made inactive by one without",
                "element " + in_quotes(element) + " has a volume of " + shortest_text(volume) +
                    " m3, but stands after " + in_quotes(first_without_volume) +
                    ", which has none; every element after the first without volume is inactive, "
                    "a boundary whose state does not change");
}

// Both ends are named in either case, to identify the connection. An empty unknown chooses the
// text about the index block; otherwise it should be one of the two ends, as in connection A-B
// where B is the name not found.
void warn_of_unknown_end(Warnings& warnings, const Location& where, std::string_view first,
                         std::string_view second, std::string_view unknown) {
    const std::string connection = "connection " + in_quotes(first) + "-" + in_quotes(second);
    warnings.add("connections to an unknown element", where,
                 unknown.empty()
                     ? connection + " has no element in the index block of the mesh; ignored"
                     : connection + " names " + in_quotes(unknown) +
                           ", which is no element of the mesh; ignored");
}

void warn_of_unknown_source_element(Warnings& warnings, const Location& where,
                                    std::string_view source, std::string_view element) {
    warnings.add("sources in an unknown element", where,
                 "source " + in_quotes(source) + " is in element " + in_quotes(element) +
                     ", which is not in the mesh; ignored");
}

void warn_of_unknown_source_type(Warnings& warnings, const Location& where, std::string_view source,
                                 std::string_view element, std::string_view type) {
    warnings.add("sources of an unknown type", where,
                 "source " + in_quotes(source) + " in element " + in_quotes(element) +
                     " is of type " + in_quotes(type) +
                     ", which is no type of sink or source; ignored");
}

// Names the source and its file but not the element, unlike the other warnings about ignored
// sources.
void warn_of_missing_wellbore_file(Warnings& warnings, const Location& where,
                                   std::string_view source, std::string_view file) {
    warnings.add("sources without their wellbore file", where,
                 "source " + in_quotes(source) + " reads its wellbore pressures from the file " +
                     in_quotes(file) + ", which is not in the folder; ignored");
}

// The ending depends on where the rate would have been given: a table is said to hold only zeros,
// while a single rate is traced to its columns.
void warn_of_enthalpy_without_rate(Warnings& warnings, const Location& where,
                                   std::string_view source, std::string_view element, bool tabled) {
    // The parentheses around the choice of ending are needed, since + binds more tightly than ?:
    // and would otherwise take the whole text into the condition.
    warnings.add(
        "sources with an enthalpy and no rate", where,
        "source " + in_quotes(source) + " in element " + in_quotes(element) +
            " gives an enthalpy but no rate, and so does nothing" +
            (tabled ? ": every rate of its table is 0" : "; the rate stands in columns 41-50"));
}

void warn_of_unknown_state(const Record& record, std::string_view element) {
    record.warn("initial conditions for an unknown element",
                "initial condition for " + in_quotes(element) +
                    ", which is no element of the mesh; ignored");
}

void warn_of_unknown_rock_state(Warnings& warnings, const Location& where, std::string_view rock) {
    warnings.add("initial conditions for an unknown rock", where,
                 "initial condition for rock " + in_quotes(rock) +
                     ", which block ROCKS does not have; ignored");
}

// The phrase found_as has to read on after "is", such as "no element of the mesh". The list name
// opens the message because several lists share this heading.
void warn_of_unwatched_name(Warnings& warnings, const Location& where, std::string_view list,
                            const std::string& name, std::string_view found_as) {
    warnings.add("names in an output list that match nothing", where,
                 std::string(list) + ": " + in_quotes(name) + " is " + std::string(found_as) +
                     "; left out of the list");
}

// Uses the heading of warn_of_unwatched_name, but has its own text: an unknown ELST is not just
// dropped, since the step lines fall back on another element.
void warn_of_unknown_step_line_element(Warnings& warnings, const Location& where,
                                       const std::string& name) {
    warnings.add("names in an output list that match nothing", where,
                 "ELST: '" + name +
                     "' is no element of the mesh; the step lines show the element of the "
                     "largest residual");
}

// A time equal to the start also counts as not after it, so the text fits a print time of 0 in a
// run that starts at 0.
void warn_of_print_time_before_start(Warnings& warnings, const Location& where, std::size_t number,
                                     double time, double start) {
    warnings.add("print times that the run never reaches", where,
                 print_time(number, time) + "not after the start of the run at " +
                     shortest_text(start) + " s; nothing is printed for it");
}

// Shares its heading with the warning for times before the start. Here only times beyond the end
// belong: one equal to TIMAX does not fit the text.
void warn_of_print_time_after_end(Warnings& warnings, const Location& where, std::size_t number,
                                  double time, double end_time) {
    warnings.add("print times that the run never reaches", where,
                 print_time(number, time) + "beyond " + quoted_value("TIMAX", end_time) +
                     " s; the run ends before it");
}

// The place comes before the collector here, the reverse of the other functions. Equality is
// included: a record saved at 100 s with a TIMAX of 100 s sends the clock back. Only the time
// returns to 0, while the step number goes on, so a saved step of 40 gives "from step 41".
void warn_of_clock_sent_back(const Location& where, Warnings& warnings, double saved_time,
                             double end_time, int saved_step) {
    warnings.add("restarts that go back to time 0", where,
                 "the restart record's time " + seconds(saved_time) +
                     " is not below TIMAX = " + seconds(end_time) +
                     ", so the run starts again at time 0 and repeats the whole period, sources "
                     "and all, from step " +
                     std::to_string(saved_step + 1) +
                     "; to continue the earlier run, give a TIMAX beyond the saved time");
}

// Two ints side by side can be swapped without a compile error: the restart file's count comes
// first, then that of block ROCKS. The text says "may" because differing counts alone do not prove
// that the rocks differ.
void warn_of_other_rock_count(Warnings& warnings, const Location& where, int in_file,
                              int in_input) {
    warnings.add("restart records of another rock count", where,
                 "the restart record counts " + std::to_string(in_file) +
                     " rocks, but block ROCKS has " + std::to_string(in_input) +
                     "; the initial state may come from a deck with other rocks");
}

// The digit is the value of MOP(19) before the reset, so the caller must keep it until this call.
void warn_of_option_reset(Warnings& warnings, const Location& where, int digit) {
    warnings.add(
        "options reset by a restart record", where,
        "the restart record sets MOP(19) = " + std::to_string(digit) + " of block PARAM back to 0");
}

// Two rocks are involved: the one with the odd name, and the one above, whose count in columns
// 6-10 is named as the cause. If the rock above has a blank name, the text points to it by
// position instead of quoting nothing.
void warn_of_rock_like_a_curve(const Record& record, std::string_view rock,
                               std::string_view rock_above) {
    record.warn(
        "rocks that look like curve records",
        "rock " + in_quotes(rock) +
            " has no letter in its name; it looks like a record of curves, read as a rock "
            "because columns 6-10 of " +
            (rock_above.empty() ? std::string("the rock above") : "rock " + in_quotes(rock_above)) +
            " announce too few records");
}

// The reader alone can tell what was meant, so the text offers both explanations: a missing blank
// record at the end of ROCKS, or too high a count in a rock above.
void warn_of_rock_like_a_keyword(const Record& record, std::string_view rock) {
    record.warn("rocks that look like keywords",
                "rock " + in_quotes(rock) +
                    " bears the name of a block; read as a rock because ROCKS has not ended: if "
                    "the block was meant, ROCKS lacks its blank record, or columns 6-10 of a rock "
                    "above announce more records than it has");
}

// For names the first row wins, as in NameIndex, whose emplace keeps the earlier entry. With
// first_row 2 and row 5, whatever names the rock gets row 2, and row 5 is reached only through its
// number. Swapping the two arguments would compile and reverse the advice.
void warn_of_rock_given_again(const Record& record, std::string_view rock, std::size_t first_row,
                              std::size_t row) {
    record.warn("records given twice",
                "rock " + in_quotes(rock) + " is given again, in row " + std::to_string(row) +
                    "; elements and INDOM that name it take row " + std::to_string(first_row) +
                    ", and this one only by its number");
}

// The first element wins for lookups by name, as it does for rocks. The Location is that of the
// earlier record; the repeated one is placed by the record itself.
void warn_of_element_given_again(const Record& record, std::string_view element,
                                 const Location& first) {
    record.warn("records given twice",
                "element " + in_quotes(element) + " is given again, after " + to_string(first) +
                    "; connections, sources, initial conditions and output lists that name it "
                    "find the first");
}

// Unlike a repeated rock or element, a repeated connection is not hidden by the first: both stay
// in force, which is why the text speaks of doubled exchange and not of a record left unused.
void warn_of_connection_given_again(Warnings& warnings, const Location& where,
                                    std::string_view first_element, std::string_view second_element,
                                    const Location& first) {
    warnings.add("records given twice", where,
                 "connection " + in_quotes(first_element) + "-" + in_quotes(second_element) +
                     " is given again, after " + to_string(first) +
                     "; both carry flow, so the two elements exchange twice as much");
}

// Repeated sources add up as well: rates of 2 and 3 give the element 5. The type is quoted along
// with the source and element names, so the message shows all three.
void warn_of_source_given_again(Warnings& warnings, const Location& where, std::string_view source,
                                std::string_view element, std::string_view type,
                                const Location& first) {
    warnings.add("records given twice", where,
                 "source " + in_quotes(source) + " of type " + in_quotes(type) + " in element " +
                     in_quotes(element) + " is given again, after " + to_string(first) +
                     "; both act, so the element gets both rates");
}

// Here the later record wins, the opposite of rocks and elements, where a name finds the first.
void warn_of_state_given_again(const Record& record, std::string_view element,
                               const Location& first) {
    record.warn("records given twice", "initial condition for " + in_quotes(element) +
                                           " is given again, after " + to_string(first) +
                                           "; this one replaces it");
}

// Same rule as for the state of an element: the later record replaces the earlier.
void warn_of_rock_state_given_again(const Record& record, std::string_view rock,
                                    const Location& first) {
    record.warn("records given twice", "initial condition for rock " + in_quotes(rock) +
                                           " is given again, after " + to_string(first) +
                                           "; this one replaces it");
}

// At least one of the two flags should be true, since the last sentence explains the wanted
// diffusion by DIFF0 when with_diffusivity is set and by BE otherwise. With both set, BE is
// mentioned too, but the advice rests on DIFF0.
void warn_of_rock_without_gas_diffusion(Warnings& warnings, const Rock& rock, bool vapour_enhanced,
                                        bool with_diffusivity) {
    const FieldPlace& field = rock.fields.tortuosity;
    // Empty columns mean that the tortuosity was never read, as the rock has no second record. The
    // warning then points to the rock itself, leaves out the column prefix and says why the value
    // is 0.
    const bool given = !field.columns.empty();
    warnings.add("diffusion switched off by a tortuosity of 0", given ? field.where : rock.where,
                 (given ? field.columns + ": rock " : std::string("rock ")) + in_quotes(rock.name) +
                     " has a TORTUO of 0" + (given ? "" : " (it has no second record)") +
                     ", which under KREACT(5) 2 switches off the diffusion of vapour in "
                     "the gas through every connection of its elements" +
                     (vapour_enhanced ? ", even where BE is given" : "") +
                     (with_diffusivity
                          ? "; give it a tortuosity above 0 for the diffusion that DIFF0 asks for"
                          : "; give it a tortuosity above 0, besides a DIFF0, for the diffusion "
                            "of vapour that BE asks for"));
}

// The counterpart of the tortuosity warning: here DIFF0 itself is 0, so BE has nothing to enhance,
// whatever the rocks hold. It names both column ranges because the cause and the value without
// effect stand in different fields.
void warn_of_gas_diffusion_without_diffusivity(Warnings& warnings, const Location& where) {
    warnings.add("diffusion switched off by a DIFF0 of 0", where,
                 "columns 61-70 (BE): a vapour enhancement is given, but under KREACT(5) 2 a DIFF0 "
                 "of 0 (columns 41-50) switches off the diffusion in the gas that it enhances");
}

void warn_of_diffusion_left_out(Warnings& warnings, const Location& where) {
    warnings.add("terms that KREACT(5) 2 leaves out", where,
                 "columns 16-20 (NB): NB 8 asks for the diffusion of DIFFU, but under KREACT(5) 2 "
                 "the flow takes only the diffusion in the gas of DIFF0");
}

// The sign only lengthens the text. An emittance of 0.8 gives the radiation clause alone; -1 also
// gets the clause on conduction, because a negative value has a second meaning that is lost as
// well. A value of 0 is not filtered out here, so the caller must do that.
void warn_of_radiation_left_out(Warnings& warnings, const Location& where,
                                std::string_view first_element, std::string_view second_element,
                                double emittance) {
    warnings.add("terms that KREACT(5) 2 leaves out", where,
                 "columns 71-80 (SIGX): connection " + in_quotes(first_element) + "-" +
                     in_quotes(second_element) +
                     " gives an emittance, but under KREACT(5) 2 the flow leaves out radiation" +
                     (emittance < 0 ? ", and the connection conducts heat, which a negative SIGX "
                                      "switches off elsewhere"
                                    : ""));
}

// Has the same heading as the diffusion and radiation warnings, but is the one of the three that
// names a setting, KREACT(15), to keep the effect.
void warn_of_modifiers_left_out(Warnings& warnings, const Location& where) {
    warnings.add("terms that KREACT(5) 2 leaves out", where,
                 "rock 'SEED' asks for permeability modifiers, but under KREACT(5) 2 the flow "
                 "leaves them out; KREACT(15) 1 or 2 makes them lasting changes at the start");
}

}  // namespace quarzel::input
