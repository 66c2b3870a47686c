/*
 * Writes numbers into fixed-width fields and reads them back by the rules of Fortran edit
 * descriptors. The writers format the magnitude with std::to_chars, then hand it to one of two
 * helpers that pad on the left or fill the field with asterisks. General form measures the rounded
 * value and passes it to the fixed or the exponential writer. The parsers drop blanks, rewrite
 * what std::from_chars would not accept, and require that it consumes the whole text.
 */
#include "records/fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace quarzel {
namespace {

void append_right_aligned(std::string& line, std::string_view text, int width) {
    const int room = width - static_cast<int>(text.size());
    if (room < 0) {
        line.append(width, '*');
    } else {
        line.append(room, ' ').append(text);
    }
}

/// Adds the sign. The zero before the point gives way when the field is too narrow for it.
void append_signed(std::string& line, bool negative, std::string_view magnitude, int width) {
    const auto length = [&] { return static_cast<int>(magnitude.size()) + (negative ? 1 : 0); };
    // In three columns "0.25" becomes ".25". The size test keeps "0." whole, as a bare point would
    // show no digit.
    if (length() > width && magnitude.size() > 2 && magnitude.starts_with("0.")) {
        magnitude.remove_prefix(1);
    }
    if (length() > width) {
        line.append(width, '*');
        return;
    }
    line.append(width - length(), ' ');
    if (negative) line += '-';
    line += magnitude;
}

void append_not_finite(std::string& line, double value, int width) {
    // A NaN fails both comparisons below and keeps this text. The widths 8 and 9 are the lengths
    // of the long spellings.
    std::string_view text = "NaN";
    if (value > 0) text = width >= 8 ? "Infinity" : "Inf";
    if (value < 0) text = width >= 9 ? "-Infinity" : "-Inf";
    append_right_aligned(line, text, width);
}

/// A magnitude rounded to a number of significant digits: 0.digits times ten to the exponent.
class Rounded {
public:
    // For 1234.6 and four digits the text is "1.235e+03". The exponent is read as 3 and raised to
    // 4, since the point moves before the first digit. The first digit is then copied over the
    // point, so that digits() finds "1235" from index 1. That copy must come last: with a single
    // digit there is no point, and it overwrites the 'e'.
    Rounded(double value, int digit_count) : digit_count_(digit_count) {
        const char* end = std::to_chars(text_.data(), text_.data() + text_.size(), std::abs(value),
                                        std::chars_format::scientific, digit_count - 1)
                              .ptr;
        const char* sign = std::find<const char*>(text_.data(), end, 'e') + 1;
        std::from_chars(sign + 1, end, exponent_);
        exponent_ = (*sign == '-' ? -exponent_ : exponent_) + 1;
        text_[1] = text_[0];  // closes the gap of the point
    }

    std::string_view digits() const { return {&text_[1], digit_count_}; }
    int exponent() const { return exponent_; }

private:
    // Point and exponent add at most six characters, so there is room for 42 digits.
    std::array<char, 48> text_{};
    std::size_t digit_count_;
    int exponent_ = 0;
};

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Removes spaces inside the number too, so "1 2" reads as 12. A tab stays and makes the field
// unreadable.
std::string without_blanks(std::string_view field) {
    std::string text;
    std::ranges::remove_copy(field, std::back_inserter(text), ' ');
    return text;
}

}  // namespace

void append_integer(std::string& line, long long value, int width) {
    append_right_aligned(line, std::to_string(value), width);
}

void append_fixed(std::string& line, double value, RealForm form) {
    if (!std::isfinite(value)) return append_not_finite(line, value, form.width);
    std::array<char, 400> text;  // the largest double has 309 digits before the point
    char* end = std::to_chars(text.data(), text.data() + text.size(), std::abs(value),
                              std::chars_format::fixed, form.decimals)
                    .ptr;
    // std::to_chars writes no point without decimals, but the field has to show one: 12 becomes
    // "12.".
    if (form.decimals == 0) *end++ = '.';
    // The sign bit, unlike a comparison with 0, keeps the minus of a negative zero and of a small
    // negative value that rounds to zero.
    append_signed(line, std::signbit(value), {text.data(), end}, form.width);
}

void append_exponential(std::string& line, double value, RealForm form, int leading_digits) {
    if (!std::isfinite(value)) return append_not_finite(line, value, form.width);
    const Rounded rounded(value, form.decimals + leading_digits);
    // Digits moved before the point lower the exponent: with one leading digit, 1234.56 has
    // exponent 4 - 1 = 3. Zero is set apart because Rounded gives it the exponent 1.
    const int exponent = value == 0 ? 0 : rounded.exponent() - leading_digits;
    const int size = std::abs(exponent);

    std::array<char, 48> text;
    char* end = text.data();
    if (leading_digits == 0) *end++ = '0';
    end = std::ranges::copy(rounded.digits().substr(0, leading_digits), end).out;
    *end++ = '.';
    end = std::ranges::copy(rounded.digits().substr(leading_digits), end).out;
    // With four decimals 1e-120 becomes "0.1000-119", a form that parse_real() accepts.
    if (size < 100) *end++ = 'E';  // a third digit takes the letter's place
    *end++ = exponent < 0 ? '-' : '+';
    if (size < 10) *end++ = '0';
    end = std::to_chars(end, text.data() + text.size(), size).ptr;
    append_signed(line, std::signbit(value), {text.data(), end}, form.width);
}

// The choice rests on the value after rounding. With four digits, 9999.6 rounds to 0.1000 times
// ten to the 5, one place too many for fixed form, and is written 0.1000E+05. In a width of 10,
// 12.34 has two whole digits and takes six columns with two decimals, then four blanks. The width
// has to exceed those four columns.
void append_general(std::string& line, double value, RealForm form) {
    if (!std::isfinite(value)) return append_not_finite(line, value, form.width);
    const int whole_digits = Rounded(value, form.decimals).exponent();
    if (whole_digits < 0 || whole_digits > form.decimals) {
        return append_exponential(line, value, form);
    }
    constexpr int exponent_width = 4;
    append_fixed(line, value, {form.width - exponent_width, form.decimals - whole_digits});
    // Asterisks in the narrower field are carried on, so that an overflow fills the full width.
    line.append(exponent_width, line.back() == '*' ? '*' : ' ');
}

std::optional<int> parse_integer(std::string_view field) {
    std::string text = without_blanks(field);
    if (text.empty()) return 0;
    // std::from_chars takes no plus sign. It is dropped only before a digit, so "+-5" remains
    // unreadable.
    if (text.size() > 1 && text[0] == '+' && is_digit(text[1])) text.erase(0, 1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

std::optional<double> parse_real(std::string_view field, int decimals) {
    const std::string text = without_blanks(field);
    if (text.empty()) return 0.0;

    std::string_view rest = text;
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+')) rest.remove_prefix(1);
    const std::string_view mantissa = rest.substr(0, rest.find_first_not_of("0123456789."));
    rest.remove_prefix(mantissa.size());

    // With two decimals "12345" becomes 12345e-2, or 123.45. A written exponent adds to this:
    // "12345E1" gives 1234.5.
    long long exponent = mantissa.find('.') == std::string_view::npos ? -decimals : 0;
    if (!rest.empty()) {
        if (rest.find_first_of("EeDd") == 0) rest.remove_prefix(1);
        const std::optional<int> written = parse_integer(rest);
        // The test for an empty rest catches "1.5E", since parse_integer() would read the missing
        // exponent as 0.
        if (rest.empty() || !written) return std::nullopt;
        exponent += *written;
    }

    const std::string plain = std::string(mantissa) + 'e' + std::to_string(exponent);
    double value = 0;
    const char* end = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), end, value);
    // A value too small for a double reads as the 0 set above, while one too large is refused.
    const bool underflow = error == std::errc::result_out_of_range && exponent < 0;
    if (stop != end || (error != std::errc{} && !underflow)) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace quarzel
