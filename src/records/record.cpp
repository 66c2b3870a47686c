/*
 * Reads the fixed columns of one line from left to right. column_ is the number of columns passed
 * so far, and the field methods go through take, which moves it on. Numbers also go through
 * take_field, which notes the field's place and name for later errors. Warnings are given only
 * when a Warnings object is set, while tabs, unreadable fields and values out of range are thrown
 * as errors.
 */
#include "records/record.h"

#include <algorithm>
#include <utility>

#include "records/printer.h"
#include "records/text.h"

namespace quarzel {
namespace {

// substr throws if it starts beyond the end, so the start is held to the line's length. A line of
// 12 characters gives 2 of them for the ten columns from 10 on, and an empty field for those from
// 20 on.
std::string_view columns(std::string_view line, std::size_t first, std::size_t width) {
    return line.substr(std::min(first, line.size()), width);
}

// Takes columns counted from 1, both included, while the rest of the class counts them from 0.
std::string columns_named(std::size_t first, std::size_t last) {
    if (first == last) return "column " + std::to_string(last);
    return "columns " + std::to_string(first) + '-' + std::to_string(last);
}

/// "columns 1-5: column 3 holds a tab, ...", where `what` is what should stand in its columns.
std::string tab_refusal(const std::string& place, std::size_t column, std::string_view what) {
    return place + ": column " + std::to_string(column) +
           " holds a tab, which counts as one column; write blanks in place of tabs, so that " +
           std::string(what) + " in its columns";
}

}  // namespace

std::string Record::text(int width) {
    const std::string_view field = take(width);
    refuse_tabs(columns_named(column_ - width + 1, column_));
    return padded(field, width);
}

// Does not look for tabs itself, but a text or number read after it does, and its check reaches
// back over these columns.
std::string Record::remark(int width) {
    return padded(take(width), width);
}

int Record::integer(int width, std::string_view name) {
    const std::string_view field = take_field(width, name);
    const auto value = parse_integer(field);
    if (!value) throw unreadable("whole number");
    // The 0 stands for no implied decimals, so only blanks inside the number can give a warning.
    if (warnings_ != nullptr) check_number(field, *value, 0);
    return *value;
}

double Record::real(RealForm form, std::string_view name) {
    const std::string_view field = take_field(form.width, name);
    const auto value = parse_real(field, form.decimals);
    if (!value) throw unreadable("number");
    if (warnings_ != nullptr) check_number(field, *value, form.decimals);
    return *value;
}

int Record::integer(int width, std::string_view name, const Range& range) {
    const int value = integer(width, name);
    // The field has been parsed by now, so one that is no number is refused as unreadable and not
    // as out of range.
    if (!range.holds(value)) throw field_error(range.refusal(value));
    return value;
}

double Record::real(RealForm form, std::string_view name, const Range& range) {
    const double value = real(form, name);
    if (!range.holds(value)) throw field_error(range.refusal(value));
    return value;
}

// Skips in a row keep the start of the first, so take sees them as one stretch: 2 and then 3
// columns after column 10 are reported as columns 11-15.
void Record::skip(int width) {
    if (skipped_from_ >= column_) skipped_from_ = column_;
    column_ += width;
}

// Looks at the start of the line without moving column_, so the same columns can still be read as
// fields.
std::string Record::head(int width) const {
    return padded(line_, width);
}

std::string Record::head_name(int width) const {
    std::string name = head(width);
    if (const std::size_t tab = name.find('\t'); tab != std::string::npos) {
        throw error(tab_refusal(columns_named(1, width), tab + 1, "the name stands"));
    }
    return name;
}

std::string_view Record::take(int width) {
    // Text in skipped columns counts only when a field follows it; after the last it is a comment.
    if (skipped_from_ < column_ && warnings_ != nullptr) {
        // This must run before the lines below, which move column_ and close the skipped stretch.
        const std::string_view skipped = columns(line_, skipped_from_, column_ - skipped_from_);
        // A tab there is refused with the field.
        if (!is_blank(skipped) && skipped.find('\t') == std::string_view::npos) {
            warn("texts in skipped columns", columns_named(skipped_from_ + 1, column_) + ": \"" +
                                                 std::string(trimmed(skipped)) +
                                                 "\" stands where nothing is read; ignored");
        }
    }
    column_ += width;
    skipped_from_ = column_;
    return columns(line_, column_ - width, width);
}

std::string_view Record::take_field(int width, std::string_view name) {
    const std::string_view field = take(width);
    // Noted before the tab check, because place_of_field reads these members to word the error.
    last_field_from_ = column_ - width;
    last_field_to_ = column_;
    last_name_ = name;
    refuse_tabs(place_of_field());
    return field;
}

void Record::refuse_tabs(const std::string& place) {
    // Checks from where the last check ended, not from the start of this field, so skipped columns
    // and remarks before it are covered as well. A tab there makes the columns seen in an editor
    // differ from those counted here. If the check starts after column 10 and the tab is at offset
    // 2, the error names column 13.
    const std::size_t first = std::exchange(tabs_checked_to_, column_);
    const std::size_t tab = columns(line_, first, column_ - first).find('\t');
    if (tab == std::string_view::npos) return;
    throw error(tab_refusal(place, first + tab + 1, "each field stands"));
}

FieldPlace Record::last_field() const {
    return {where_, place_of_field()};
}

std::string Record::place_of_field() const {
    return columns_named(last_field_from_ + 1, last_field_to_) + " (" + last_name_ + ')';
}

Error Record::unreadable(std::string_view kind) const {
    // The field is cut from the line again by its noted columns, so this must follow the
    // take_field of the same field.
    const std::string_view field =
        columns(line_, last_field_from_, last_field_to_ - last_field_from_);
    return error(place_of_field() + ": " + not_a(kind, trimmed(field)));
}

// Warns of a number that was read but may not be what was meant. With 4 decimals, "12345" is
// reported as having its last 4 digits as the fraction, with the value read beside it.
void Record::check_number(std::string_view field, double value, int decimals) {
    const std::string_view number = trimmed(field);
    const bool has_blanks = number.find(' ') != std::string_view::npos;
    // Zero is left out, since a shifted decimal point does not change it.
    const bool has_implied_fraction =
        decimals > 0 && value != 0 && number.find('.') == std::string_view::npos;
    if (!has_blanks && !has_implied_fraction) return;

    const std::string digits =
        decimals == 1 ? "digit is" : std::to_string(decimals) + " digits are";
    const std::string fraction = "no decimal point, so its last " + digits + " the fraction";
    const std::string quoted = '"' + std::string(number) + '"';
    std::string text = place_of_field() + ": ";
    if (has_blanks) {
        text += "blanks inside " + quoted + " are ignored";
        if (has_implied_fraction) text += ", and it has " + fraction;
    } else {
        text += quoted + " has " + fraction;
    }
    text += "; read as " + shortest_text(value);
    // A number with both traits gives one warning, filed under the blanks, whose text names both.
    warn(has_blanks ? "numbers with blanks inside" : "reals without a decimal point", text);
}

void Record::warn(std::string_view kind, const std::string& text) const {
    if (warnings_ != nullptr) warnings_->add(kind, where_, text);
}

// The article is fixed, so the kind must be a word that goes with "a", such as "number".
std::string not_a(std::string_view kind, std::string_view value) {
    return '"' + std::string(value) + "\" is not a " + std::string(kind);
}

}  // namespace quarzel
