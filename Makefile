# Set-up, build, run and test on Debian. Every target first installs what is missing.
BUILD     ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS      ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_BUILD ?= build-fuzz
SANITIZE_BUILD ?= build-asan
SANITIZE ?= 1

# Every Debian package the build, the tests and the benchmarks use (the package: dpkg-dev for
# dpkg-shlibdeps, file, librsvg2-bin for the icon, desktop-file-utils to check the desktop entry).
PACKAGES = cmake ninja-build g++ make pkg-config ccache \
           qt6-base-dev qt6-svg-dev libgl-dev zlib1g-dev libpugixml-dev \
           libgtest-dev libgmock-dev googletest libbenchmark-dev \
           iproute2 procps xvfb xauth xdotool xclip libxtst-dev \
           dpkg-dev file librsvg2-bin desktop-file-utils
# Only `make fuzz` needs these (libFuzzer comes with clang's runtime libraries).
FUZZ_PACKAGES = clang libclang-rt-14-dev

.PHONY: all deps configure build run test test-sanitize fuzz bench package screenshots clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then sudo=""; \
	  elif command -v sudo >/dev/null 2>&1; then sudo="sudo"; \
	  else echo "Missing packages. Run as root:"; \
	       echo "  apt-get update && apt-get install -y$$missing"; exit 1; fi; \
	  echo "Installing:$$missing"; \
	  $$sudo apt-get update && DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y --no-install-recommends$$missing || exit 1; \
	fi

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE); \
	fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/app/cx4410

# The whole suite, then the core suite again under the sanitizers (SANITIZE=0 leaves that out).
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@if [ "$(SANITIZE)" != 0 ]; then $(MAKE) --no-print-directory test-sanitize; fi

# The core and its tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@if [ ! -f $(SANITIZE_BUILD)/build.ninja ]; then \
	  cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	    -DCX_SANITIZE=ON -DCX_BUILD_GUI=OFF -DCX_BUILD_BENCH=OFF; \
	fi
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# Builds the fuzz harnesses (clang, libFuzzer) and runs each for FUZZ_SECONDS on a copy of its
# seed corpus; a finding stops with the crashing input saved in $(FUZZ_BUILD)/findings/.
fuzz:
	@$(MAKE) --no-print-directory deps PACKAGES="$(FUZZ_PACKAGES)"
	@if [ ! -f $(FUZZ_BUILD)/build.ninja ]; then \
	  CXX=clang++ cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE); \
	fi
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for h in fuzz/corpus/*/; do \
	  h=$$(basename $$h); work=$(FUZZ_BUILD)/corpus/$$h; found=$(FUZZ_BUILD)/findings/$$h; \
	  mkdir -p $$work $$found; \
	  echo "== fuzz_$$h for $(FUZZ_SECONDS) s"; \
	  ./$(FUZZ_BUILD)/fuzz_$$h -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -timeout=20 \
	    -print_final_stats=1 -artifact_prefix=$$found/ $$work fuzz/corpus/$$h \
	    >$(FUZZ_BUILD)/fuzz_$$h.log 2>&1; rc=$$?; \
	  grep -E '^(stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|property failed)' \
	    $(FUZZ_BUILD)/fuzz_$$h.log; \
	  [ $$rc = 0 ] || { echo "fuzz_$$h found a fault; see $(FUZZ_BUILD)/fuzz_$$h.log, input in $$found"; exit 1; }; \
	done

# The Debian package (CPack; dependencies from dpkg-shlibdeps), written to $(BUILD)/.
package: build
	cmake --build $(BUILD) --target package

# The main window and each editor rendered offscreen into docs/ for the README.
screenshots: build
	cmake --build $(BUILD) --target screenshots

bench: build
	@for b in $(BUILD)/bench/bench_*; do \
	  [ -x "$$b" ] || continue; echo "== $$b"; \
	  QT_QPA_PLATFORM=offscreen "$$b" || exit 1; \
	done

clean:
	rm -rf $(BUILD)
