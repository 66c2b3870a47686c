/*
 * Splits free-format lines into tokens and converts them to texts and numbers. The public readers
 * all draw on next_token(), which skips blanks, moves to further lines as needed, takes a repeat
 * count and then a token. The column, the comma flag and the repeated token carry over from one
 * call to the next, so values must be asked for in the order they are written. An omitted value
 * travels as an empty optional until the reader puts its default in place.
 */
#include "records/free_record.h"

#include <algorithm>

#include "records/text.h"

namespace quarzel {

FreeRecord::FreeRecord(Reader& in, std::string_view expected)
    : in_(in), line_(in.next(expected).line()) {}

std::string FreeRecord::text(std::string_view name, std::string_view omitted) {
    const std::optional<Token> token = next_token(name);
    return std::string(token ? without_trailing_blanks(token->text) : omitted);
}

int FreeRecord::integer(std::string_view name, int omitted) {
    return read_integer(name).value_or(omitted);
}

double FreeRecord::real(std::string_view name, double omitted) {
    return read_real(name).value_or(omitted);
}

int FreeRecord::integer(std::string_view name, const Range& range, int omitted) {
    // Only a value actually read is checked, so a default may lie outside the range.
    const std::optional<int> value = read_integer(name);
    if (!value) return omitted;
    if (!range.holds(*value)) throw out_of_range(name, range, *value);
    return *value;
}

double FreeRecord::real(std::string_view name, const Range& range, double omitted) {
    const std::optional<double> value = read_real(name);
    if (!value) return omitted;
    if (!range.holds(*value)) throw out_of_range(name, range, *value);
    return *value;
}

std::optional<int> FreeRecord::read_integer(std::string_view name) {
    const std::optional<Token> token = next_token(name);
    if (!token) return std::nullopt;
    const std::optional<int> value = parse_integer(token->text);
    // A quoted token is refused even if it holds digits. Without that test '' would pass as 0,
    // because parse_integer() takes blank text for zero.
    if (!value || token->quoted) throw unreadable(*token, name, "whole number");
    return value;
}

std::optional<double> FreeRecord::read_real(std::string_view name) {
    const std::optional<Token> token = next_token(name);
    if (!token) return std::nullopt;
    const std::optional<double> value = parse_real(token->text, 0);
    if (!value || token->quoted) throw unreadable(*token, name, "number");
    return value;
}

std::string FreeRecord::left_over() const {
    // After one read of "3*1.5" two repeats remain, and "1.5" is reported. If the repeated value
    // is itself omitted, the rest of the line decides.
    if (repeats_left_ > 0 && repeated_) return repeated_->text;
    // For "1,5" read as one number the value is 1, and this finds the "5".
    const std::size_t first = line_.find_first_not_of(" \t,", column_);
    if (first == std::string::npos || line_[first] == '/') return {};
    return std::string(without_trailing_blanks(std::string_view(line_).substr(first)));
}

Error FreeRecord::out_of_range(std::string_view name, const Range& range, double value) const {
    return error(std::string(name) + ": " + range.refusal(value));
}

std::optional<FreeRecord::Token> FreeRecord::next_token(std::string_view name) {
    // In "3,,5" the first comma is passed as the separator after 3. The second stays in place and
    // take_token() returns nothing, which omits the second value. The next call passes that comma
    // and reads 5. In ",5" no value has come before, so the first comma already omits one.
    if (repeats_left_ == 0) {
        char mark = skip_to_next_mark(name);
        if (mark == ',' && comma_is_separator_) {
            ++column_;
            mark = skip_to_next_mark(name);
        }
        if (mark == '/') return std::nullopt;  // stays in place and omits the later values too
        repeats_left_ = take_repeat_count();
        repeated_ = take_token(name);
        comma_is_separator_ = true;
    }
    --repeats_left_;
    return repeated_;
}

char FreeRecord::skip_to_next_mark(std::string_view name) {
    // Lines that are blank from here on are passed over, so a value may stand on a later line. A
    // separating comma at the end of a line works too, as the caller skips again after it.
    while ((column_ = line_.find_first_not_of(" \t", column_)) == std::string::npos) {
        line_ = in_.next(name).line();
        column_ = 0;
    }
    return line_[column_];
}

int FreeRecord::take_repeat_count() {
    const std::size_t star = line_.find_first_not_of("0123456789", column_);
    // Digits without a star after them belong to the value itself, so the column is left alone.
    if (star == column_ || star == std::string::npos || line_[star] != '*') return 1;
    const std::string digits = line_.substr(column_, star - column_);
    const int count = parse_integer(digits).value_or(0);
    // A count of 0, or one too large for an int, ends here.
    if (count == 0) throw UnreadableValue(where(), not_a("repeat count", digits));
    column_ = star + 1;
    return count;
}

std::optional<FreeRecord::Token> FreeRecord::take_token(std::string_view name) {
    const char quote = line_[column_];
    if (quote != '\'' && quote != '"') {
        const std::size_t first = column_;
        column_ = std::min(line_.find_first_of(" \t,/", first), line_.size());
        // Nothing before the next separator means an omitted value, as in "2*,7", where two values
        // are omitted before the 7.
        if (column_ == first) return std::nullopt;
        return Token{line_.substr(first, column_ - first)};
    }
    Token token{.quoted = true};
    while (true) {
        const std::size_t closing = line_.find(quote, column_ + 1);
        if (closing == std::string::npos) {
            throw UnreadableValue(where(), std::string(name) + ": the closing quote is missing");
        }
        token.text.append(line_, column_ + 1, closing - column_ - 1);
        column_ = closing + 1;
        // At the end of the line this reads the string's terminating null character, which is not
        // a quote. For 'it''s' the first pass takes "it", the doubled quote adds one, and the next
        // pass starts after it and takes "s".
        if (line_[column_] != quote) return token;
        token.text += quote;  // a doubled quote stands for itself
    }
}

UnreadableValue FreeRecord::unreadable(const Token& token, std::string_view name,
                                       std::string_view kind) const {
    const std::string shown = token.quoted ? '\'' + token.text + '\'' : token.text;
    return {where(), std::string(name) + ": " + not_a(kind, shown)};
}

}  // namespace quarzel
