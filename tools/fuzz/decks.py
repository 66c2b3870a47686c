"""What the scripts of this folder share: sound decks, a way to run one, and checks of its results.

A deck is a dictionary from the names of its files to their bytes.
"""

import os
import re
import resource
import signal
import subprocess
import tempfile
from contextlib import contextmanager
from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
EXAMPLES = ROOT / "examples"
SEED_FOLDERS = [*sorted((HERE / "seeds").iterdir()),
                EXAMPLES / "calcite-water", EXAMPLES / "dry-out"]
SCRATCH = "/dev/shm" if os.path.isdir("/dev/shm") else None
SANITIZER_STATUS = 99
ENVIRONMENT = {
    **os.environ,
    "OMP_NUM_THREADS": "1",
    "OPENBLAS_NUM_THREADS": "1",
    "ASAN_OPTIONS": f"exitcode={SANITIZER_STATUS}:hard_rss_limit_mb=2000"
                    ":max_allocation_size_mb=1000:handle_abort=1",
    "UBSAN_OPTIONS": f"exitcode={SANITIZER_STATUS}:print_stacktrace=1",
}


def read_folder(folder):
    return {path.name: path.read_bytes() for path in sorted(folder.iterdir()) if path.is_file()}


def write_folder(folder, deck):
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in deck.items():
        (folder / name).write_bytes(text)


def load(folder):
    """The input files of a folder, with the shipped data files that it lacks."""
    deck = {name: text for name, text in read_folder(folder).items()
            if not name.endswith((".md", ".tsv"))}
    needed = ["CO2TAB", "thermo.dat"] if "solute.inp" in deck else ["CO2TAB"]
    return {**{name: (ROOT / "data" / name).read_bytes() for name in needed}, **deck}


@contextmanager
def started(program, deck):
    """The program at work on a copy of the deck. Yields the process and its folder."""
    with tempfile.TemporaryDirectory(prefix="quarzel-deck-", dir=SCRATCH) as name:
        write_folder(Path(name), deck)
        with subprocess.Popen([Path(program).resolve()], cwd=name, env=ENVIRONMENT,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE) as process:
            yield process, Path(name)


@dataclass
class Result:
    status: int
    message: str  # standard error
    files: dict  # the folder afterwards

    @property
    def out_of_time(self):
        return self.status == -signal.SIGKILL


def run(program, deck, seconds=60):
    """The limit is on processor time, so a busy machine does not change the outcome."""
    with started(program, deck) as (process, folder):
        resource.prlimit(process.pid, resource.RLIMIT_CPU, (seconds, seconds))
        message = process.communicate()[1].decode("latin-1")
        return Result(process.returncode, message, read_folder(folder))


def results_of(program, deck):
    """The files after a run that must succeed."""
    result = run(program, deck)
    if result.status != 0:
        raise SystemExit(f"a sound deck ends with status {result.status}: {result.message}")
    return result.files


END_TIME = re.compile(rb"(?m)(^PARAM.*\n.*\n.{10})(.{10})")  # TIMAX is the second group


def restart_of(deck, results):
    """The deck that goes on for as long again, from side files in place of blocks."""
    flow = re.sub(rb"(?ms)^(ELEME|CONNE|GENER|INCON).*?\n\n", b"", deck["flow.inp"])
    flow = END_TIME.sub(lambda found: found[1] + b"%10.3e" % (2 * float(found[2])), flow)
    kept = {name: results[name] for name in ("MESH", "GENER", "TABLE", "SAVE", "savechem")
            if results.get(name)}
    restart = {**deck, **kept, "flow.inp": flow, "INCON": results["SAVE"]}
    if "savechem" in results:
        restart["inchem"] = results["savechem"]
    return restart


def without_indices(deck):
    return {name: re.sub(rb"(?ms)^\+\+\+.*", b"\n", text) if name in ("MESH", "GENER") else text
            for name, text in deck.items()}


def sound_decks(program):
    """Each seed, its restart, and for the wells also side files as a user would write them."""
    decks = {}
    for folder in SEED_FOLDERS:
        deck = decks[folder.name] = load(folder)
        decks[folder.name + "-restart"] = restart_of(deck, results_of(program, deck))
    decks["wells-by-name"] = without_indices(decks["wells-restart"])
    for deck in decks.values():
        results_of(program, deck)
    return decks


NOT_A_NUMBER = re.compile(rb"(?i)nan|inf|\*")


def flaw_in_save(text):
    """Why this is not a complete SAVE of finite values, or None."""
    lines = text.split(b"\n")
    if len(lines) < 6 or not lines[-3].startswith(b"+++") or len(lines[-2]) != 45 or lines[-1]:
        return "SAVE is not complete"
    # An element's name may be anything; ten blank columns follow it.
    values = b"\n".join(line[15:] if line[5:15] == b" " * 10 else line for line in lines)
    return "SAVE holds a value that is not finite" if NOT_A_NUMBER.search(values) else None


def flaw_in_savechem(text):
    return "savechem holds a value that is not finite" if NOT_A_NUMBER.search(text) else None
