#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "records/range.h"
#include "records/reader.h"

namespace quarzel {

/// One free-format record, read value by value. It begins on the reader's next line and takes as
/// many lines as its values need; the rest of its last line is skipped.
///
/// Values are separated by blanks or commas, texts may be quoted, and r*value repeats a value. A
/// value is omitted by two commas in a row, and all further values by a slash; it then reads as
/// `omitted`. `name` says what the value is, for the error message.
class FreeRecord {
public:
    /// At the end of the file, the error says that it ends before `expected`.
    FreeRecord(Reader& in, std::string_view expected);

    /// Without its quotes and its trailing blanks.
    std::string text(std::string_view name, std::string_view omitted = {});
    int integer(std::string_view name, int omitted = 0);
    double real(std::string_view name, double omitted = 0);
    /// The same, refused where the value read lies outside `range`; an omitted value is not
    /// checked. The message names the value as `name` does: "the exchange capacity: -1 is out
    /// of range: it must be 0 or above".
    int integer(std::string_view name, const Range& range, int omitted = 0);
    double real(std::string_view name, const Range& range, double omitted = 0);

    /// What stands on the record's last line after the values read: "" where nothing does, or
    /// where a slash ends the record. A value left over often means that a comma split a number.
    std::string left_over() const;

    /// The place of the value read last.
    Location where() const { return in_.where(); }
    Error error(const std::string& reason) const { return in_.error(reason); }

private:
    struct Token {
        std::string text;
        bool quoted = false;
    };

    std::optional<int> read_integer(std::string_view name);
    std::optional<double> read_real(std::string_view name);
    Error out_of_range(std::string_view name, const Range& range, double value) const;
    std::optional<Token> next_token(std::string_view name);
    char skip_to_next_mark(std::string_view name);
    int take_repeat_count();
    std::optional<Token> take_token(std::string_view name);
    UnreadableValue unreadable(const Token& token, std::string_view name,
                               std::string_view kind) const;

    Reader& in_;
    std::string line_;
    std::size_t column_ = 0;
    bool comma_is_separator_ = false;  // a value came last, so one comma omits nothing
    std::optional<Token> repeated_;
    int repeats_left_ = 0;
};

}  // namespace quarzel
