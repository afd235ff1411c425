# Quick start: `make run` builds and starts the program, `make test` builds
# and runs every test. WERROR=ON turns warnings into errors (CI does).
BUILD     ?= build
BUILDTYPE ?= RelWithDebInfo
WERROR    ?= OFF
SANITIZE  ?= OFF
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS = -DCMAKE_BUILD_TYPE=$(BUILDTYPE) -DKANALNETZ_WERROR=$(WERROR) -DKANALNETZ_SANITIZE=$(SANITIZE)

.PHONY: all deps configure build run test bench bench-build bench-smoke fuzz clean

all: build

# The libraries beyond the machine's compilers and test frameworks:
# nlohmann-json (Debian's nlohmann-json3-dev, headers only) for kanalplan's
# project file, libxml2 (libxml2-dev) for reading ISYBAU files, GDAL
# (libgdal-dev) for the GIS layers and the DXF drawing of kanalplan.
# Installed here when one is missing and the user is root. The browsers `bericht
# --pdf` prints with, Chromium's headless shell (which kanalplan takes
# first) beside the full Chromium, are installed with them when the user is
# root; no build needs them, so without root their lack is only named.
hat = $(shell command -v $(1) 2>/dev/null)
DEPS_PAKETE = $(if $(wildcard /usr/include/nlohmann/json.hpp),,nlohmann-json3-dev) \
              $(if $(wildcard /usr/include/libxml2/libxml/parser.h),,libxml2-dev) \
              $(if $(wildcard /usr/include/gdal/ogrsf_frmts.h),,libgdal-dev)
BROWSER_PAKETE = $(if $(call hat,chromium-headless-shell)$(call hat,chrome-headless-shell),,chromium-headless-shell) \
                 $(if $(call hat,chromium)$(call hat,chromium-browser)$(call hat,google-chrome),,chromium)
deps:
	@[ -z "$(strip $(DEPS_PAKETE) $(BROWSER_PAKETE))" ] || { \
	  if [ "$$(id -u)" = 0 ]; then \
	    apt-get update -qq </dev/null && \
	    apt-get install -y -qq $(DEPS_PAKETE) $(BROWSER_PAKETE) </dev/null; \
	  elif [ -n "$(strip $(DEPS_PAKETE))" ]; then \
	    echo "Es fehlen Bibliotheken: sudo apt-get install $(DEPS_PAKETE)" >&2; exit 1; \
	  else \
	    echo "Für bericht --pdf fehlt: sudo apt-get install $(BROWSER_PAKETE)" >&2; \
	  fi; }

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kanalnetz

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench-build: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKANALNETZ_BENCH=ON -DKANALNETZ_TESTS=OFF
	cmake --build build-bench -j $(JOBS)

bench: bench-build
	./build-bench/bench/hydraulik_bench
	./build-bench/bench/sitzung_bench
	./build-bench/bench/sitzung_bench_ohne_hydraulik --benchmark_filter=BM_Sitzung/
	./build-bench/bench/sitzung_bench_ohne_zahlenausgabe --benchmark_filter=BM_Sitzung/
	./build-bench/bench/entwurf_bench
	./build-bench/bench/lageplan_bench
	./build-bench/bench/schaechte_bench
	./build-bench/bench/dokument_bench
	./build-bench/bench/projektdatei_bench
	./build-bench/bench/isybau_bench

# Every benchmark built and run once for a moment: a broken one cannot
# land. No timing is judged.
bench-smoke: bench-build
	@for b in build-bench/bench/*_bench*; do \
	  [ -x "$$b" ] || continue; echo "$$b"; \
	  "$$b" --benchmark_min_time=0.001 >/dev/null || exit 1; \
	done

fuzz: deps
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKANALNETZ_FUZZ=ON -DKANALNETZ_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS)

clean:
	rm -rf build build-bench build-fuzz build-asan
