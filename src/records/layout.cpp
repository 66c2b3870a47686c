/*
 * Turns a layout text into a flat list of items once, then prints values through that list as
 * often as wanted. The constructor splits the text at its braces, and the parse methods turn what
 * stands inside them into items. Groups and repeat counts are written out as copies, so printing
 * needs no nesting. append_to walks the items in order, gives one value to each item that takes
 * one, and starts again at continuation_ while values remain.
 */
#include "records/layout.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "records/text.h"

namespace quarzel {
namespace {

bool take(std::string_view& text, char c) {
    if (!text.starts_with(c)) return false;
    text.remove_prefix(1);
    return true;
}

/// Takes the text before the delimiter, or all of it, and leaves the delimiter.
std::string_view take_until(std::string_view& text, char delimiter) {
    const std::string_view taken = text.substr(0, text.find(delimiter));
    text.remove_prefix(taken.size());
    return taken;
}

// Without digits in front, from_chars changes neither the number nor the position, so the result
// is the fallback: "8E10.4" gives 8 and leaves "E10.4", while "E10.4" gives the fallback and stays
// whole.
int take_number(std::string_view& text, int otherwise) {
    int number = otherwise;
    const char* stop = std::from_chars(text.data(), text.data() + text.size(), number).ptr;
    text.remove_prefix(stop - text.data());
    return number;
}

// Lets a real form print an integer too. A text here makes std::get throw std::bad_variant_access.
double as_real(const Value& value) {
    const auto* integer = std::get_if<long long>(&value);
    return integer ? static_cast<double>(*integer) : std::get<double>(value);
}

}  // namespace

Layout::Layout(std::string_view text) {
    while (!text.empty()) {
        add_literal(take_until(text, '{'));
        if (take(text, '{')) parse_forms(text, '}');
    }
}

// Reads through the closer and calls itself for a group. If the text ends before the closer, the
// loop reaches parse_form with an empty text, which throws.
void Layout::parse_forms(std::string_view& text, char closer) {
    while (!take(text, closer)) {
        if (take(text, ',') || take(text, ' ')) continue;
        const std::size_t first = items_.size();
        const int count = take_number(text, 1);
        if (take(text, 'X')) {
            items_.push_back({Kind::skip, {count, 0}});
        } else if (take(text, 'P')) {
            take(text, ',');
            // The number before P is not a repeat count but the digits before the point, so one
            // item is added.
            items_.push_back(parse_form(text, count));
        } else if (take(text, '\'')) {
            add_literal(take_until(text, '\''));
            take(text, '\'');
        } else if (take(text, '(')) {
            parse_forms(text, ')');
            const auto group = std::span(items_).subspan(first);
            // An inner group sets this before the group around it does, so the outer one prevails
            // if it takes values. The index stays right because repeat_from puts the copies back
            // from the same place.
            if (std::ranges::any_of(group, &Item::takes_value)) continuation_ = first;
            repeat_from(first, count);
        } else {
            items_.push_back(parse_form(text, 0));
            repeat_from(first, count);
        }
    }
}

Layout::Item Layout::parse_form(std::string_view& text, int leading_digits) {
    constexpr std::string_view letters = "TIFEGAR";  // in the order of Kind, from `tab` on
    const std::size_t letter = letters.find(text.empty() ? '?' : text.front());
    if (letter == std::string_view::npos) {
        throw std::logic_error("malformed layout at \"" + std::string(text) + '"');
    }
    text.remove_prefix(1);
    const int width = take_number(text, 0);
    const int decimals = take(text, '.') ? take_number(text, 0) : 0;
    // The place of the letter is its distance from Kind::tab: E is at 3, and 2 + 3 = 5 is
    // Kind::exponential. The letters and the enumerators must keep the same order.
    const auto kind = static_cast<Kind>(static_cast<std::size_t>(Kind::tab) + letter);
    return {kind, {width, decimals}, leading_digits};
}

void Layout::add_literal(std::string_view text) {
    if (!text.empty()) items_.push_back({.kind = Kind::literal, .literal = std::string(text)});
}

// Replaces the items from first on with count copies of them, so a count of 0 removes them. They
// are copied out beforehand because a vector cannot insert a range of its own elements.
void Layout::repeat_from(std::size_t first, int count) {
    const std::vector<Item> group(items_.begin() + first, items_.end());
    items_.resize(first);
    for (int i = 0; i < count; ++i) items_.insert(items_.end(), group.begin(), group.end());
}

void Layout::Item::append_value(std::string& out, const Value& value) const {
    if (kind == Kind::integer) return append_integer(out, std::get<long long>(value), form.width);
    if (kind == Kind::fixed) return append_fixed(out, as_real(value), form);
    if (kind == Kind::general) return append_general(out, as_real(value), form);
    if (kind == Kind::exponential) {
        return append_exponential(out, as_real(value), form, leading_digits);
    }
    const auto text = std::get<std::string_view>(value);
    // A form without a width has width 0 and takes the text at its own length.
    const std::size_t width = form.width > 0 ? form.width : text.size();
    if (kind == Kind::right && text.size() < width) {
        out.append(width - text.size(), ' ').append(text);
    } else {
        out += padded(text, width);
    }
}

void Layout::append_to(std::string& out, std::span<const Value> values) const {
    for (std::size_t first = 0;; first = continuation_) {
        const std::size_t values_before = values.size();
        int skipped = 0;  // blanks that are written only if something follows them on the line
        for (const Item& item : std::span(items_).subspan(first)) {
            // Blanks still pending are dropped here, and so are the literals after this form.
            if (item.takes_value() && values.empty()) return;
            if (item.kind == Kind::skip) {
                skipped += item.form.width;
            } else if (item.kind == Kind::tab) {
                // Without a line end in out, rfind gives npos, and npos + 1 wraps to 0, so the
                // whole string counts as the line.
                const auto columns_used = static_cast<int>(out.size() - (out.rfind('\n') + 1));
                // Replaces the pending blanks instead of adding to them, as the column is counted
                // from the line start. With 2 characters on the line, T6 leaves 6 - 1 - 2 = 3
                // blanks, and the next text begins in column 6. A column already passed gives 0.
                skipped = std::max(item.form.width - 1 - columns_used, 0);
            } else {
                if (!item.literal.starts_with('\n')) out.append(skipped, ' ');
                skipped = 0;
                out += item.literal;
            }
            if (item.takes_value()) {
                item.append_value(out, values.front());
                values = values.subspan(1);
            }
        }
        if (values.empty()) return;
        // A pass that used up no value would repeat without end.
        if (values.size() == values_before) throw std::logic_error("layout takes no values");
        out += '\n';
    }
}

}  // namespace quarzel
