# `make run` plays the game; `make test` builds and runs the test suite. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: setup build run test bench contact-sheets clean

setup:
	@scripts/setup

build: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-host $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@scripts/run-bench $(BUILD)

# One picture per category of drawn items in $(BUILD)/contact-sheets/.
contact-sheets: build
	@cmake --build $(BUILD) --target contact-sheets

clean:
	rm -rf $(BUILD) build-asan
