# A thin front for CMake and CTest.
#
#   make          the optimised program, build/quarzel
#   make test     all tests
#   make run      an example, in a scratch folder; CASE=examples/NAME picks another
#   make bench    the speed benchmarks
#   make format   lay out the sources

BUILD ?= build
CASE ?= examples/co2-mineral-trapping
JOBS ?= $(shell nproc)
CMAKE_OPTIONS ?=

BUILD_PACKAGES = g++ make cmake liblapack-dev libgtest-dev libgmock-dev
SOURCES = $(shell find src tests tools -name '*.h' -o -name '*.cpp')
MAKEFLAGS += --no-print-directory

.PHONY: program configure test run bench format check-format tidy clean

program: configure
	@cmake --build $(BUILD) -j $(JOBS) --target quarzel

configure:
	@tools/install-packages $(BUILD_PACKAGES)
	@cmake -S . -B $(BUILD) --log-level=WARNING $(CMAKE_OPTIONS)

test: configure
	@cmake --build $(BUILD) -j $(JOBS)
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --no-tests=error

run: program
	@tools/run-case $(BUILD)/quarzel $(CASE) $(BUILD)/run/$(notdir $(CASE:/=))

bench: program
	@tools/install-packages python3 time
	@cmake --build $(BUILD) -j $(JOBS) --target kernel_benchmarks
	@tools/benchmark $(BUILD)

format:
	@tools/install-packages clang-format
	@clang-format -i $(SOURCES)

check-format:
	@tools/install-packages clang-format
	@clang-format --dry-run --Werror $(SOURCES)

tidy: configure
	@tools/install-packages clang-tidy
	@find src -name '*.cpp' | xargs -P $(JOBS) -n 1 \
		clang-tidy -p $(BUILD) --quiet --extra-arg=-Wno-unknown-warning-option \
		--extra-arg=-fno-caret-diagnostics

clean:
	rm -rf $(BUILD)
