# Torvane: make play | make test | make build | make deps
JOBS ?= $(shell nproc)
BUILD_DEBUG := build/debug
BUILD_RELEASE := build/release

.PHONY: deps build build-debug play test bench fuzz clean
FUZZ_SECONDS ?= 15
# Long enough for inputs nested a hundred thousand levels deep.
FUZZ_MAX_LEN ?= 262144

deps:
	./scripts/install-deps

build: deps
	cmake --preset release
	cmake --build $(BUILD_RELEASE) -j $(JOBS)

build-debug: deps
	cmake --preset debug
	cmake --build $(BUILD_DEBUG) -j $(JOBS)

play: build
	$(BUILD_RELEASE)/torvane $(ARGS)

test: build-debug
	cd $(BUILD_DEBUG) && ctest --output-on-failure -j $(JOBS) --timeout 600
	$(BUILD_DEBUG)/torvane --headless --seconds 3 --data-dir $(BUILD_DEBUG)/smoke-data
	$(MAKE) fuzz

# Builds every fuzz target with libFuzzer and runs each for FUZZ_SECONDS.
fuzz: deps
	cmake --preset fuzz
	cmake --build build/fuzz -j $(JOBS) --target fuzzers
	@mkdir -p build/fuzz/corpus
	@set -e; for f in build/fuzz/fuzz_*; do \
	  name=$$(basename $$f); mkdir -p build/fuzz/corpus/$$name; \
	  echo "fuzz: $$name for $(FUZZ_SECONDS) s"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) -print_final_stats=0 build/fuzz/corpus/$$name 2>build/fuzz/$$name.log \
	    || { tail -n 40 build/fuzz/$$name.log; exit 1; }; \
	done

bench: build
	$(BUILD_RELEASE)/torvane_bench

clean:
	rm -rf build
