// What standard error says of the input that the loading leaves aside, whatever MOP(7) is. flow.out
// says some of it in its own words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/rock.h"
#include "records/record.h"
#include "records/warnings.h"

namespace quarzel::input {

/// `elements` is the subject: "element 'A1  1' is", or "the 3 elements from 'A1  1' are".
void warn_of_unknown_rock(const Record& record, std::string_view elements, std::string_view rock);

/// An element with volume that stands after one without, and so is inactive too.
void warn_of_element_made_inactive(const Record& record, std::string_view element, double volume,
                                   std::string_view first_without_volume);

/// `unknown` is the name that matches no element, or empty when an index block gives none.
void warn_of_unknown_end(Warnings& warnings, const Location& where, std::string_view first,
                         std::string_view second, std::string_view unknown);

void warn_of_unknown_source_element(Warnings& warnings, const Location& where,
                                    std::string_view source, std::string_view element);
void warn_of_unknown_source_type(Warnings& warnings, const Location& where, std::string_view source,
                                 std::string_view element, std::string_view type);
void warn_of_missing_wellbore_file(Warnings& warnings, const Location& where,
                                   std::string_view source, std::string_view file);

/// A source of a component or of heat whose rates are all 0, but which gives an enthalpy.
void warn_of_enthalpy_without_rate(Warnings& warnings, const Location& where,
                                   std::string_view source, std::string_view element, bool tabled);

void warn_of_unknown_state(const Record& record, std::string_view element);
void warn_of_unknown_rock_state(Warnings& warnings, const Location& where, std::string_view rock);

/// `list` is FOFT, COFT, GOFT or the wdata list; `found_as` says what the name was looked for as.
void warn_of_unwatched_name(Warnings& warnings, const Location& where, std::string_view list,
                            const std::string& name, std::string_view found_as);

/// ELST names no element, so the step lines show that of the largest residual.
void warn_of_unknown_step_line_element(Warnings& warnings, const Location& where,
                                       const std::string& name);

/// Print time `number`, from 1, is not after the start of a fresh run.
void warn_of_print_time_before_start(Warnings& warnings, const Location& where, std::size_t number,
                                     double time, double start);
/// Print time `number`, from 1, lies beyond TIMAX.
void warn_of_print_time_after_end(Warnings& warnings, const Location& where, std::size_t number,
                                  double time, double end_time);

/// The restart record ends at or after TIMAX, so the run begins again at time 0.
void warn_of_clock_sent_back(const Location& where, Warnings& warnings, double saved_time,
                             double end_time, int saved_step);

/// The restart record counts `in_file` rocks where block ROCKS has `in_input`.
void warn_of_other_rock_count(Warnings& warnings, const Location& where, int in_file, int in_input);

/// A restart record sets the fluid-module option MOP(19) back to 0.
void warn_of_option_reset(Warnings& warnings, const Location& where, int digit);

/// A rock whose name, with no letter, looks like the type of a curve record.
/// A rock whose name is a keyword of the flow input.
void warn_of_rock_like_a_keyword(const Record& record, std::string_view rock);
void warn_of_rock_like_a_curve(const Record& record, std::string_view rock,
                               std::string_view rock_above);

// Records given twice. `first` is the place of the earlier one.
void warn_of_rock_given_again(const Record& record, std::string_view rock, std::size_t first_row,
                              std::size_t row);
void warn_of_element_given_again(const Record& record, std::string_view element,
                                 const Location& first);
void warn_of_connection_given_again(Warnings& warnings, const Location& where,
                                    std::string_view first_element, std::string_view second_element,
                                    const Location& first);
void warn_of_source_given_again(Warnings& warnings, const Location& where, std::string_view source,
                                std::string_view element, std::string_view type,
                                const Location& first);
void warn_of_state_given_again(const Record& record, std::string_view element,
                               const Location& first);
void warn_of_rock_state_given_again(const Record& record, std::string_view rock,
                                    const Location& first);

/// Under KREACT(5) 2, with a DIFF0 that asks for the diffusion of vapour in the gas, or
/// without one (`with_diffusivity` false) but with a BE that asks for the diffusion of vapour.
void warn_of_rock_without_gas_diffusion(Warnings& warnings, const Rock& rock, bool vapour_enhanced,
                                        bool with_diffusivity);
void warn_of_gas_diffusion_without_diffusivity(Warnings& warnings, const Location& where);
/// Terms that the deck asks for and the flow assembly of KREACT(5) 2 leaves out.
void warn_of_diffusion_left_out(Warnings& warnings, const Location& where);
void warn_of_radiation_left_out(Warnings& warnings, const Location& where,
                                std::string_view first_element, std::string_view second_element,
                                double emittance);
void warn_of_modifiers_left_out(Warnings& warnings, const Location& where);

}  // namespace quarzel::input
