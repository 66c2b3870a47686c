#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "records/error.h"
#include "records/fields.h"
#include "records/range.h"
#include "records/text.h"
#include "records/warnings.h"

namespace quarzel {

/// The form of nearly all real input fields.
inline constexpr RealForm e10_4{10, 4};
/// The width of a keyword and of the name of a rock, an element or a source.
inline constexpr int name_width = 5;

/// One line of fixed-column input, read field by field from left to right. A short line reads as
/// if filled with blanks. `name` is the field's name in the manual, for the error message. A tab
/// in or before a field is refused: it takes one column, and would shift what follows it.
///
/// With `warnings`, a reading that is legal but seldom meant is said there: blanks inside a number,
/// a real without a point whose last digits become the fraction, and text in columns that are
/// skipped before a later field (not in those passed over). What stands after the last field read
/// is a comment.
///
/// Read each field in a statement of its own or in a braced list: the order in which the arguments
/// of a call are evaluated is not defined.
class Record {
public:
    Record(std::string_view line, Location where, Warnings* warnings = nullptr)
        : line_(line), where_(std::move(where)), warnings_(warnings) {}

    /// Exactly `width` characters.
    std::string text(int width);
    /// The same, for a remark that nothing reads: it may hold tabs.
    std::string remark(int width);
    int integer(int width, std::string_view name);
    double real(RealForm form, std::string_view name);
    /// The same, refused at this field where the value lies outside `range`.
    int integer(int width, std::string_view name, const Range& range);
    double real(RealForm form, std::string_view name, const Range& range);
    /// nX: columns that the layout leaves blank.
    void skip(int width);
    /// Columns of fields that this reading has no use for, or that another reads.
    void pass_over(int width) { take(width); }

    /// Says at this record what the reading leaves aside, if it was read with warnings.
    void warn(std::string_view kind, const std::string& text) const;

    /// Whether nothing but blanks stands from the reading's place to the end of the line.
    bool rest_is_blank() const {
        return column_ >= line_.size() || is_blank(line_.substr(column_));
    }
    /// The first `width` columns, wherever the reading stands.
    std::string head(int width) const;
    /// The same for a name, which holds no tab.
    std::string head_name(int width) const;
    const std::string& line() const { return line_; }
    const Location& where() const { return where_; }

    /// An error that points at this record.
    Error error(const std::string& reason) const { return {where_, reason}; }
    /// The field read last, by its columns and name.
    FieldPlace last_field() const;
    /// An error that points at the field read last.
    Error field_error(const std::string& reason) const { return last_field().error(reason); }

private:
    std::string_view take(int width);
    std::string_view take_field(int width, std::string_view name);
    /// Refuses a tab between the last check and the end of the field read last, at `place`.
    void refuse_tabs(const std::string& place);
    Error unreadable(std::string_view kind) const;
    /// "columns 51-60 (GX)" for the field read last.
    std::string place_of_field() const;
    void check_number(std::string_view field, double value, int decimals);

    std::string line_;
    Location where_;
    Warnings* warnings_;
    std::size_t column_ = 0;
    std::size_t skipped_from_ = 0;     // the first column skipped since the last field
    std::size_t last_field_from_ = 0;  // the columns of the field read last, from 0
    std::size_t last_field_to_ = 0;    // one past its last column
    std::size_t tabs_checked_to_ = 0;  // one past the last column checked for tabs
    std::string last_name_;
};

/// Says that a value cannot be read: `"1.5x" is not a number`.
std::string not_a(std::string_view kind, std::string_view value);

}  // namespace quarzel
