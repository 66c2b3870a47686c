"""Ways to damage an input file. Each takes a random generator and a list of lines to change."""

import re

REALS = ["0.", "0.", "-1.", "1.", "2.", "0.5", "0.999999", "-0.5", "-1.e-9", "1.e-30", "1.e-12",
         "1.e5", "1.e12", "1.e20", "-1.e20", "1.e150", "1.e300", "-1.e300", "1.7e308", "1.e-300",
         "5.e-324", "1.e999", "10.", "11.", "10.5", "374.", "-273.15", "NaN", "Inf"]
COUNTS = ["0", "0", "-1", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "15", "-13",
          "33", "99", "101", "999", "9999", "99999", "-9999", "2147483647", "99999999999"]
BYTES = b"\0\t\r\n \"'*+,-.0159AEe{}\x7f\xff"  # no slash: a file name must stay in its folder
NUMBER = re.compile(rb"(?<![A-Za-z'(+\d.])-?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?(?![A-Za-z'(])")


def some_number(rng, lines):
    found = [(n, match) for n in rng.sample(range(len(lines)), min(len(lines), 300))
             for match in NUMBER.finditer(lines[n])]
    return rng.choice(found) if found else (None, None)


def wrong_value(rng, old):
    if b"." not in old:
        return rng.choice(COUNTS).encode()
    if rng.random() < 0.3:
        return b"%.2e" % (float(old) * rng.choice([-1, 1e-6, 1e-3, 0.1, 10, 1e3, 1e6]))
    return rng.choice(REALS).encode()


def change_fixed_number(rng, lines):
    """The other fields keep their columns."""
    n, match = some_number(rng, lines)
    if match:
        new = wrong_value(rng, match[0]).rjust(len(match[0]))[-match.end():]
        lines[n] = lines[n][:match.end() - len(new)] + new + lines[n][match.end():]


def change_free_number(rng, lines):
    n, match = some_number(rng, lines)
    if match:
        lines[n] = lines[n][:match.start()] + wrong_value(rng, match[0]) + lines[n][match.end():]


def fill_field(rng, lines):
    """Reaches the fields that the seed leaves blank."""
    n = rng.randrange(len(lines))
    width, values = rng.choice([(5, COUNTS), (10, REALS)])
    start = rng.randrange(0, 80, width)
    field = rng.choice(values).encode().rjust(width)[:width]
    lines[n] = lines[n].ljust(start)[:start] + field + lines[n][start + width:]


def change_option_digits(rng, lines):
    """MOP and KREACT are the long runs of digits."""
    found = [(n, match) for n, line in enumerate(lines[:200])
             for match in re.finditer(rb"(?<![.\d])\d{8,}", line)]
    if found:
        n, match = rng.choice(found)
        line = bytearray(lines[n])
        for _ in range(rng.randint(1, 4)):
            line[rng.randrange(*match.span())] = rng.choice(b"0011223456789")
        lines[n] = bytes(line)


def change_solute_options(rng, lines):
    """Sound choices in the third line, so that other damage meets every scheme and solver."""
    if len(lines) > 2:
        line = bytearray(lines[2].ljust(45))
        for field in rng.sample(range(9), 4):
            line[5 * field:5 * field + 5] = b"%5d" % rng.randrange(7 if field == 2 else 4)
        lines[2] = bytes(line)


def change_byte(rng, lines):
    n = rng.randrange(len(lines))
    at = rng.randint(0, len(lines[n]))
    new = bytes(rng.choices(BYTES, k=rng.randint(0, 1)))
    lines[n] = lines[n][:at] + new + lines[n][at + rng.randint(0, 1):]


def change_line(rng, lines):
    """Drops, blanks, doubles or copies a line."""
    n = rng.randrange(len(lines))
    lines[n:n + 1] = rng.choice([[], [b""], [b"", lines[n]], [lines[n]] * 2, [rng.choice(lines)]])


def cut_short(rng, lines):
    del lines[rng.randrange(len(lines)) + 1:]
    lines[-1] = lines[-1][:rng.randint(0, len(lines[-1]))]


def damaged(rng, name, text):
    """Mostly by numbers that read well and are wrong: they get past the readers."""
    ways = {change_byte: 2, change_line: 2, cut_short: 0.5}
    if name in ("chemical.inp", "thermo.dat"):
        ways[change_free_number] = 15
    else:
        ways |= {change_fixed_number: 13, fill_field: 2}
    if name == "flow.inp":
        ways[change_option_digits] = 6
    if name == "solute.inp":
        ways[change_solute_options] = 10
    lines = text.split(b"\n")
    rng.choices(list(ways), list(ways.values()))[0](rng, lines)
    return b"\n".join(lines)
