# Torvane: make play | make test | make build | make deps
JOBS ?= $(shell nproc)
BUILD_DEBUG := build/debug
BUILD_RELEASE := build/release

.PHONY: deps build build-debug play test bench clean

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

bench: build
	$(BUILD_RELEASE)/torvane_bench

clean:
	rm -rf build
