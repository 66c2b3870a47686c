// Numbers to and from the text of one field. Users' existing files depend on every corner of these
// rules; tests/records/fields.tsv lists them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarzel {

/// The w and d of a real field Ew.d, Fw.d or Gw.d.
struct RealForm {
    int width;
    int decimals;
};

// Each of these appends exactly the field's width: asterisks when the value does not fit.

/// Iw.
void append_integer(std::string& line, long long value, int width);
/// Fw.d.
void append_fixed(std::string& line, double value, RealForm form);
/// Ew.d with `leading_digits` before the point: 0 gives 0.1235E+04, 1 (written 1P) 1.2346E+03.
void append_exponential(std::string& line, double value, RealForm form, int leading_digits = 0);
/// Gw.d: d significant digits, in fixed form where they allow it.
void append_general(std::string& line, double value, RealForm form);

// Blanks are ignored and a blank field is zero. Nothing is returned for text that is not a finite
// number of the type.

std::optional<int> parse_integer(std::string_view field);
/// Without a point, the last `decimals` digits are the fraction. The exponent starts with E, D or a
/// bare sign.
std::optional<double> parse_real(std::string_view field, int decimals);

}  // namespace quarzel
