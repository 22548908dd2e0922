# The newcomer's entry points: `make play` builds and starts the game, `make test` runs every test.
# Both install whatever Debian packages are missing first (scripts/install-deps).

JOBS ?= $(shell nproc 2>/dev/null || echo 4)
# ctest runs test programs side by side; more than 8 at once only fights over the machine.
CTEST_JOBS := $(shell n=$(JOBS); [ $$n -gt 8 ] && n=8; echo $$n)
ARGS ?=

.PHONY: all deps test play asan bench fuzz soak clean debug release

all: test

deps:
	@bash scripts/install-deps

debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Tests never need a sound card; the dummy driver lets SDL_mixer open anyway.
test asan: export SDL_AUDIODRIVER = dummy

test: debug
	ctest --preset debug -j $(CTEST_JOBS)
	@if [ -x build/debug/app/bowblade-tables ]; then \
	  echo "build/debug/app/bowblade-tables check"; \
	  build/debug/app/bowblade-tables check; \
	fi

play: release
	@if [ ! -x build/release/app/bowblade ]; then \
	  echo "make play: build/release/app/bowblade was not built (the window needs app/window/main.cpp)" >&2; \
	  exit 1; \
	fi
	build/release/app/bowblade $(ARGS)

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(CTEST_JOBS)

bench: release
	@set -e; found=0; \
	for b in build/release/bench/bench_*; do \
	  [ -x "$$b" ] || continue; found=1; \
	  echo "== $$b"; "$$b"; \
	done; \
	if [ $$found -eq 0 ]; then echo "make bench: no benchmark programs under build/release/bench" >&2; exit 1; fi

# Fuzzing with clang's libFuzzer (sanitizers on); not part of make test. Every target runs for
# FUZZ_SECONDS, side by side; an input that crashes one belongs in fuzz/regressions/<target>/, which
# make test replays. Example: make fuzz FUZZ_SECONDS=600 FUZZ_TARGETS="tables prefab"
FUZZ_SECONDS ?= 180
FUZZ_TARGETS ?= tables prefab anim store services richtext options

fuzz:
	@bash fuzz/install-deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	bash fuzz/run $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# Monster soak under the address and undefined-behaviour sanitizers: SOAK_BATTLES seeded battles
# over all stages, two to a process (every fourth process two snowman stages), a random joystick;
# not part of make test. It reports crashes and leaks and fails on either.
SOAK_BATTLES ?= 1000

soak: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS) --target monster_soak
	bash scripts/soak $(SOAK_BATTLES) $(JOBS)

clean:
	rm -rf build
