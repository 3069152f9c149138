# `make run` plays the game; `make test` builds and runs the test suite. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: setup build run test e2e bench contact-sheets soak kill-test clean

setup:
	@scripts/setup

build: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-host $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The roads of tests/e2e, each played twice and compared; screenshots in $(BUILD)/e2e/<road>/. The replay
# draws every frame (--draw-every-frame), and so does a second play of every tests/scripts script: their
# screenshots must be byte-identical with those of the plays that draw only the frames they read.
e2e: build
	@E2E_REPLAY_DRAWN=1 ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -R '^E2e/|^All/Script\.'

bench: build
	@scripts/run-bench $(BUILD)

# One picture per category of drawn items in $(BUILD)/contact-sheets/.
contact-sheets: build
	@cmake --build $(BUILD) --target contact-sheets

# The random player for 100 000 events under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan),
# as SOAK_SHARDS seeded shards played side by side (seeds SOAK_SEED on); logs in build-asan/soak/.
SOAK_EVENTS ?= 100000
SOAK_SHARDS ?= 8
SOAK_SEED ?= 1
soak: setup
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DENGINE_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 >/dev/null
	@cmake --build build-asan -j $(JOBS) --target test_soak resources
	@SOAK_EVENTS=$(SOAK_EVENTS) SOAK_SHARDS=$(SOAK_SHARDS) SOAK_SEED=$(SOAK_SEED) \
	  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 cmake --build build-asan --target soak

# The saving program killed 1 000 times.
kill-test: build
	@cmake --build $(BUILD) --target kill-test

clean:
	rm -rf $(BUILD) build-asan
