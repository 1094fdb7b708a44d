# SPDX-License-Identifier: GPL-3.0-or-later
# The commands of the README.
#   make run         build (Release), lay out build/game/ and start the program there
#   make test        build (Debug, AddressSanitizer + UndefinedBehaviorSanitizer) and run every test
#   make fuzz        build the fuzz targets (clang, libFuzzer) and run each for FUZZ_SECONDS
#   make bench       every speed and memory figure, from a Release build with the benchmarks
#                    in build/bench/ (bench/run_benchmarks.sh)
#   make format      lay out every C++ file of src/, art/, tests/ and bench/ with clang-format
#   make deb         the Debian package, hardened and reproducible, in build/deb/ (scripts/deb)
#   make dist-check  what a distribution does: hardened GCC and Clang builds with their tests
#                    run as an unprivileged user, make deb and its checks (lintian), the
#                    source tarball (scripts/dist-check)
#   make web         the browser page in build/web/ (Emscripten)
#   make web-run     make web, then serve build/web/ on http://127.0.0.1:WEB_PORT/ (8337)
#   make windows     the Windows programs in build/windows/Noctila/ (mingw-w64, static), the
#                    zip and the installer beside it

JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
DEBUG_DIR := build/debug
BENCH_DIR := build/bench
GAME_DIR := $(CURDIR)/build/game

.PHONY: run test fuzz build deps test-deps format bench deb dist-check clean web web-deps web-run \
	windows windows-deps

deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps --tests

# A player's build: no tests, so only the player's packages are needed.
build: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	    -DNOCTILA_GAME_DIR=$(GAME_DIR)
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# A normal end of the program gives status 1, as the DOS program did: that is no failure.
run: build
	cd $(GAME_DIR) && { ./noctila; status=$$?; [ $$status -le 1 ] || exit $$status; }

test: test-deps
	cmake -S . -B $(DEBUG_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNOCTILA_SANITIZE=ON \
	    -DNOCTILA_WERROR=ON
	cmake --build $(DEBUG_DIR) -j $(JOBS)
	cd $(DEBUG_DIR) && ctest --output-on-failure -j $(JOBS)

FUZZ_SECONDS ?= 120
fuzz: test-deps
	cmake -S . -B $(DEBUG_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNOCTILA_SANITIZE=ON
	cmake --build $(DEBUG_DIR) -j $(JOBS) --target fuzzers
	tests/fuzz/long_run.sh $(DEBUG_DIR) $(FUZZ_SECONDS)

# The benchmarks need a Release build with them in it, beside the player's build of make run.
# With it the Windows programs are cross-built (as for the Windows tests, in
# $(BENCH_DIR)/windows-build/) where the cross-compiler and Wine are there, to be measured
# under Wine; without them the benchmarks say they left that part out.
BENCH_WINDOWS = $(if $(and $(shell command -v x86_64-w64-mingw32-g++-posix),$(shell command -v wine)),ON,OFF)
bench: test-deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DNOCTILA_WINDOWS_TESTS=$(BENCH_WINDOWS)
	cmake --build $(BENCH_DIR) -j $(JOBS)
	bench/run_benchmarks.sh $(BENCH_DIR) $(BENCH_DIR)/game

deb: deps
	JOBS=$(JOBS) scripts/deb

dist-check: test-deps
	JOBS=$(JOBS) scripts/dist-check

format:
	find src art tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# The browser page: the art tool built and run natively, then the core and the web host with
# Emscripten. build/web/ is plain static files for any web server.
WEB_DIR := $(CURDIR)/build/web
WEB_ART_DIR := build/web-art
WEB_BUILD_DIR := build/web-build
WEB_PORT ?= 8337
# Debian's emscripten finds its JavaScript parser only through NODE_PATH.
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs

web-deps:
	@scripts/install-deps --web

web: web-deps
	cmake -S . -B $(WEB_ART_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	    -DNOCTILA_GAME_DIR=$(CURDIR)/$(WEB_ART_DIR)/game
	cmake --build $(WEB_ART_DIR) -j $(JOBS) --target game_art
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DNOCTILA_WEB=ON -DNOCTILA_ART_DIR=$(CURDIR)/$(WEB_ART_DIR)/game \
	    -DNOCTILA_ICON_DIR=$(CURDIR)/$(WEB_ART_DIR)/icons -DNOCTILA_WEB_DIR=$(WEB_DIR)
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

web-run: web
	node scripts/serve-web.mjs $(WEB_DIR) $(WEB_PORT)

# The Windows programs: the art tool built and run natively, then the cross build with
# mingw-w64 (cmake/mingw-w64.cmake: static, nothing but Windows' own DLLs), warnings as
# errors, each program with its icon, version and manifest. build/windows/Noctila/ is the
# folder a player unpacks, packed as noctila-VERSION-windows.zip and as the installer
# noctila-VERSION-setup.exe (NSIS), both reproducible (packaging/windows/).
WINDOWS_DIR := $(CURDIR)/build/windows
WINDOWS_ART_DIR := build/windows-art
WINDOWS_BUILD_DIR := build/windows-build

windows-deps:
	@scripts/install-deps --windows

windows: windows-deps
	cmake -S . -B $(WINDOWS_ART_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	    -DNOCTILA_GAME_DIR=$(CURDIR)/$(WINDOWS_ART_DIR)/game
	cmake --build $(WINDOWS_ART_DIR) -j $(JOBS) --target game_art
	cmake -S . -B $(WINDOWS_BUILD_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DNOCTILA_WINDOWS=ON -DNOCTILA_WERROR=ON \
	    -DNOCTILA_ART_DIR=$(CURDIR)/$(WINDOWS_ART_DIR)/game \
	    -DNOCTILA_ICON_DIR=$(CURDIR)/$(WINDOWS_ART_DIR)/icons -DNOCTILA_WINDOWS_DIR=$(WINDOWS_DIR)
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)

clean:
	rm -rf build
