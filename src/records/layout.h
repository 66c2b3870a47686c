#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "records/fields.h"

namespace quarzel {

/// One value to be printed.
using Value = std::variant<long long, double, std::string_view>;

/// How a printed record looks: its literal text, with the forms of its values in braces.
///
///     "\n MESH HAS{I7} ELEMENTS AT TIME {E12.6}\n {131('=')}"
///     "{A5,10X,4E15.8}"        " ELEMENT *{A5}*{4(1X,E12.6)}"
///
///     Iw                  an integer in w columns
///     Fw.d  Ew.d  Gw.d    a real in fixed, exponent or general form
///     1PEw.d              exponent form with one digit before the point
///     Aw  Rw  A           text in w columns, aligned left or right; text as it stands
///     nX  Tn              skip n columns; skip to column n (neither leaves trailing blanks)
///     'text'              literal text, for use in a group or for a brace
///     nE10.4  n(...)      a form or a group, n times
///
/// The record ends at the first form that has no value left. When values remain at its end, it goes
/// on in a new line from its last outer group that takes values, or else from its start.
///
/// A string converts to a layout where one is expected. Name the layout of a long table before the
/// loop over its rows, so that it is parsed once.
class Layout {
public:
    Layout(std::string_view text);
    Layout(const char* text) : Layout(std::string_view(text)) {}
    Layout(const std::string& text) : Layout(std::string_view(text)) {}

    /// Appends the record to `out`, without a final line end.
    void append_to(std::string& out, std::span<const Value> values) const;

private:
    enum class Kind { literal, skip, tab, integer, fixed, exponential, general, left, right };
    struct Item {
        Kind kind;
        RealForm form{};
        int leading_digits = 0;
        std::string literal;

        bool takes_value() const { return kind >= Kind::integer; }
        void append_value(std::string& out, const Value& value) const;
    };

    void parse_forms(std::string_view& text, char closer);
    static Item parse_form(std::string_view& text, int leading_digits);
    void add_literal(std::string_view text);
    void repeat_from(std::size_t first, int count);

    std::vector<Item> items_;
    std::size_t continuation_ = 0;  // the item that begins a continuation line
};

}  // namespace quarzel
