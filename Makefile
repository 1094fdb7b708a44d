# The two commands of the README.
#   make run   build (Release), lay out build/game/ and start the program there
#   make test  build (Debug, AddressSanitizer + UndefinedBehaviorSanitizer) and run every test
#   make fuzz  build the fuzz targets (clang, libFuzzer) and run each for FUZZ_SECONDS

JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
DEBUG_DIR := build/debug
GAME_DIR := $(CURDIR)/build/game

.PHONY: run test fuzz build deps format bench clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DNOCTILA_GAME_DIR=$(GAME_DIR)
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	cd $(GAME_DIR) && ./noctila

test: deps
	cmake -S . -B $(DEBUG_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNOCTILA_SANITIZE=ON
	cmake --build $(DEBUG_DIR) -j $(JOBS)
	cd $(DEBUG_DIR) && ctest --output-on-failure -j $(JOBS)

FUZZ_SECONDS ?= 120
fuzz: deps
	cmake -S . -B $(DEBUG_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNOCTILA_SANITIZE=ON
	cmake --build $(DEBUG_DIR) -j $(JOBS) --target fuzzers
	tests/fuzz/long_run.sh $(DEBUG_DIR) $(FUZZ_SECONDS)

bench: build
	bench/run_benchmarks.sh $(RELEASE_DIR) $(GAME_DIR)

format:
	find src art tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
