/*
 * Builds a deck in a scratch folder, runs the simulator on it within the test process, and parses
 * the text files it leaves. Edits rewrite the input files, so they have to come before run, and
 * the readers of results after it. The readers rest on two helpers: split, which drops blank
 * pieces, and reals_in, which finds numbers by their decimal points and so passes over labels and
 * integers. A missing column or printed table ends in an exception.
 */
#include "runs/support/deck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "control/run.h"
#include "records/text.h"

namespace quarzel::test {
namespace {

/// The reals of a line. Neighbouring fields may touch, and an exponent of three digits has no E.
std::vector<double> reals_in(const std::string& line) {
    const auto is_digit = [&](std::size_t i) { return std::isdigit(line[i]) != 0; };
    std::vector<double> values;
    for (std::size_t point = line.find('.'); point != std::string::npos;
         point = line.find('.', point + 1)) {
        // A point without a digit after it, as at the end of a sentence or in "1.", starts no
        // value.
        if (!is_digit(point + 1)) continue;
        std::size_t first = point;
        std::size_t end = line.find_first_not_of("0123456789", point + 1);
        while (first > 0 && is_digit(first - 1)) --first;
        if (first > 0 && line[first - 1] == '-') --first;
        const std::string tail = padded(line.substr(std::min(end, line.size())), 5);
        // In "0.123-101" the sign and three digits are an exponent, 0.123E-101. In "0.123-456.7"
        // the fifth character of the tail is a point, so -456.7 is the next field, and in
        // "0.1-0.5" the point comes sooner still. Padding to five characters keeps these tests in
        // range at the end of a line.
        const bool bare_exponent = (tail[0] == '-' || tail[0] == '+') &&
                                   tail.find_first_not_of("0123456789", 1) >= 4 && tail[4] != '.';
        if (tail[0] == 'E' || bare_exponent) end += 4;
        values.push_back(parse_real(line.substr(first, end - first), 0).value());
    }
    return values;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    for (std::string piece; std::getline(stream, piece, separator);) {
        if (!is_blank(piece)) pieces.emplace_back(trimmed(piece));
    }
    return pieces;
}

/// A real in ten columns with as many digits as they hold, so that a change of a second in a time
/// of years is kept. The point is always written: without it the field would give a fraction.
std::string as_field(double value) {
    for (int digits = 9; digits > 1; --digits) {
        std::array<char, 32> buffer{};
        std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, value);
        std::string text = buffer.data();
        if (text.find('.') == std::string::npos) {
            // With an exponent the point goes before the e: "1e+10" becomes "1.e+10", and "10000"
            // becomes "10000.".
            text.insert(std::min(text.find('e'), text.size()), ".");
        }
        // 12345678901 takes 14 columns with nine digits, 1.23456789e+10, and first fits with five,
        // as 1.2346e+10.
        if (text.size() <= 10) return std::string(10 - text.size(), ' ') + text;
    }
    throw std::invalid_argument("a real that ten columns cannot hold");
}

template <std::size_t size>
std::array<double, size> last_of(const std::vector<double>& values) {
    std::array<double, size> last;
    // With fewer values than asked for, the subtraction wraps round to a huge index, on which at()
    // throws.
    for (std::size_t i = 0; i < size; ++i) last[i] = values.at(values.size() - size + i);
    return last;
}

}  // namespace

std::vector<double> Table::column(const std::string& name) const {
    const auto place = std::ranges::find(names, name);
    if (place == names.end()) throw std::logic_error("no column " + name);
    std::vector<double> values;
    for (const std::vector<double>& row : rows) values.push_back(row.at(place - names.begin()));
    return values;
}

Deck::Deck() {
    for (const std::string file : {"CO2TAB", "thermo.dat"}) {
        write(file, project_text("data/" + file));
    }
}

Deck::Deck(const std::string& folder) : Deck() {
    // The shipped files are already there from the delegated constructor, so the copy needs
    // overwrite_existing: a folder with its own CO2TAB or thermo.dat replaces them.
    std::filesystem::copy(project_path(folder), path(),
                          std::filesystem::copy_options::overwrite_existing |
                              std::filesystem::copy_options::recursive);
}

void Deck::edit(const std::string& file, const std::string& old_text, const std::string& new_text) {
    write(file, replaced(text_of(file), old_text, new_text));
}

void Deck::set_end_time(double time) {
    set_parameter(2, 11, as_field(time));
}

void Deck::set_newton_tolerance(double share) {
    set_parameter(3, 1, as_field(share));
}

void Deck::set_option(int number, int digit) {
    set_parameter(1, 16 + number, std::to_string(digit));
}

void Deck::set_parameter(int record, std::size_t column, const std::string& text) {
    std::string input = text_of("flow.inp");
    std::size_t line_end = input.find("\nPARAM");
    // Starting from the newline before PARAM, each step moves to the next one. After `record`
    // steps line_end is the newline just before the record, so adding a column that counts from 1
    // lands on it: set_end_time(1e4) writes "    10000." over columns 11-20 of record 2.
    for (int i = 0; i < record; ++i) line_end = input.find('\n', line_end + 1);
    write("flow.inp", input.replace(line_end + column, text.size(), text));
}

void Deck::run(FluidModule module) {
    control::run(path(), scratch_.console, scratch_.warnings, module);
}

void Deck::prepare_restart() {
    write("INCON", text_of("SAVE"));
    if (has("savechem")) write("inchem", text_of("savechem"));
}

std::vector<MeshElement> Deck::mesh() const {
    std::vector<MeshElement> elements;
    std::istringstream lines(text_of("MESH"));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && !is_blank(line)) {
        const auto real_at = [&](std::size_t column) {
            // Padding lets a line end before column 80 without cutting a field short.
            return parse_real(padded(line, 80).substr(column - 1, 10), 4).value();
        };
        elements.push_back({real_at(21), real_at(51), real_at(71)});
    }
    return elements;
}

std::vector<SavedElement> Deck::saved() const {
    Reader in = scratch_.folder.read("SAVE");
    in.next("the header");
    std::vector<SavedElement> elements;
    for (Record record = in.next("an element"); record.head(3) != "+++";
         record = in.next("an element")) {
        // After the first 15 columns the line gives the porosity first and the permeabilities
        // last; taking them from the two ends passes over any reals between.
        const std::vector<double> medium = reals_in(record.line().substr(15));
        elements.push_back({record.head(5), medium.at(0), last_of<3>(medium),
                            last_of<variable::count>(in.reals(4, {4, {20, 13}}, "X"))});
    }
    return elements;
}

double Deck::saved_time() const {
    const std::string save = text_of("SAVE");
    // With "7 18 1 0.00000000E+00 0.10000000E+06" after the +++, the integers are passed over and
    // the time is the last real, 1e5.
    return reals_in(save.substr(save.rfind("+++"))).back();
}

std::vector<Balance> Deck::balances() const {
    std::vector<Balance> balances;
    Balance balance{};
    bool is_of_system = false;
    for (const std::string& line : split(text_of("flow.out"), '\n')) {
        const auto has_text = [&](const char* text) { return line.find(text) != line.npos; };
        if (has_text("SECONDS, OR")) balance.time = reals_in(line).front();
        // Other balances may use the same row labels, so rows count only between this heading and
        // TOTAL. The time printed earlier stays in `balance` until the next one replaces it.
        if (has_text("Balances for")) is_of_system = has_text("entire system");
        if (!is_of_system) continue;
        const std::vector<double> values = reals_in(line);
        if (has_text("GAS PHASE  *")) {
            balance.volume = {values.at(0), values.at(1), values.at(2)};
            balance.in_phase[phase::gas] = last_of<4>(values);
        }
        if (has_text("AQUEOUS    *")) balance.in_phase[phase::aqueous] = last_of<4>(values);
        if (has_text("SOLID SALT *")) balance.in_phase[phase::solid] = last_of<4>(values);
        if (has_text("TOTAL      *")) {
            balance.total = last_of<4>(values);
            balances.push_back(balance);
            is_of_system = false;
        }
    }
    return balances;
}

std::vector<Table> Deck::zones(const std::string& file) const {
    std::vector<Table> zones;
    std::vector<std::string> names;
    for (const std::string& line : split(text_of(file), '\n')) {
        if (line.starts_with("VARIABLES =")) {
            names = split(line.substr(line.find('=') + 1), ',');
        } else if (line.starts_with("ZONE")) {
            zones.push_back({reals_in(line).front(), names});
        } else if (!zones.empty()) {
            zones.back().rows.push_back(reals_in(line));
        }
    }
    return zones;
}

Table Deck::table(const std::string& file) const {
    Table table;
    for (const std::string& line : split(text_of(file), '\n')) {
        if (table.names.empty()) {
            table.names = split(line, '\t');
            continue;
        }
        table.rows.emplace_back();
        for (const std::string& cell : split(line, '\t')) {
            table.rows.back().push_back(std::stod(cell));
        }
    }
    return table;
}

std::vector<std::vector<double>> Deck::last_printed(const std::string& heading) const {
    const std::string all = text_of("flow.out");
    // The leading newline ties the heading to the start of a line, and rfind picks the last of the
    // tables printed.
    const std::size_t start = all.rfind('\n' + heading);
    if (start == std::string::npos) throw std::logic_error("no table under " + heading);
    std::vector<std::vector<double>> rows;
    std::istringstream lines(all.substr(start + 1));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && !line.starts_with(" @@@")) {
        if (std::vector<double> values = reals_in(line); !values.empty()) {
            rows.push_back(std::move(values));
        }
    }
    return rows;
}

}  // namespace quarzel::test
