# The commands of the README. Each one installs what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build test play bench clean format format-check fuzz sanitize clang tsan \
	screen-references \
	web-deps web web-serve web-test

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

play: build
	./scripts/play.sh $(BUILD_DIR)

bench: build
	./scripts/bench.sh $(BUILD_DIR)

# The screenshot test's reference frames drawn anew, after a deliberate
# change to how a compared screen looks.
screen-references: build
	./scripts/refresh-screen-references.sh $(BUILD_DIR)

# Every target built with clang as well, warnings as errors as with GCC: the
# two compilers warn about different things.
CLANG_DIR ?= build-clang
clang: deps
	cmake -S . -B $(CLANG_DIR) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(CLANG_DIR) -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS each, in a clang build instrumented
# for libFuzzer, ASan and UBSan.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DXQ_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	./tests/fuzz/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer;
# SANITIZE_LEAKS=0 leaves out the leak check at exit. A small quarantine of
# freed memory keeps the long run's memory bound meaningful. Built with clang,
# warnings as errors, so it is also the clang warnings gate CI relies on (with
# asserts on; the ThreadSanitizer build below is clang without them).
SANITIZE_DIR ?= build-asan
SANITIZE_LEAKS ?= 1
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=$(SANITIZE_LEAKS):quarantine_size_mb=4 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/cmake/LeakSuppressions.txt \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DXQ_SANITIZE=address,undefined
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# The engine and game tests and the end-to-end runs under ThreadSanitizer:
# the engine searches beside the main thread, and any race fails the run.
# Only what those tests run is built; CTest runs their cases side by side.
TSAN_DIR ?= build-tsan
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
tsan: deps
	cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DXQ_SANITIZE=thread
	cmake --build $(TSAN_DIR) -j $(JOBS) \
		--target engine_tests game_tests xiangqi xiangqi-engine giftserver xq_resources
	$(TSAN_ENV) ctest --test-dir $(TSAN_DIR) --output-on-failure -j $(JOBS) -L '^(engine_tests|game_tests|e2e)$$'

FORMAT_SOURCES = find src tests bench tools -name '*.cpp' -o -name '*.h'
format:
	$(FORMAT_SOURCES) | xargs clang-format -i

# Fails on any source that `make format` would change.
format-check: deps
	$(FORMAT_SOURCES) | xargs clang-format --dry-run -Werror

# The browser build: the same game compiled to WebAssembly into WEB_DIR, its
# C libraries built once from Debian's sources into a cache outside the tree.
WEB_DIR ?= build-web
WEB_PORT ?= 8080
web-deps: deps
	./scripts/install-web-deps.sh

web: web-deps
	JOBS=$(JOBS) ./scripts/build-web.sh $(BUILD_DIR) $(WEB_DIR)

web-serve: web
	python3 web/serve.py $(WEB_DIR)/site --port $(WEB_PORT)

# Plays the page in the machine's Chromium (headless) against a local gift
# server; its pictures go to WEB_SHOTS (docs/screens keeps the web-*.png).
WEB_SHOTS ?= $(WEB_DIR)/shots
web-test: web build
	cd web/test && npm ci --no-audit --no-fund --silent
	node web/test/run.mjs $(WEB_DIR) $(BUILD_DIR) $(WEB_SHOTS)

clean:
	rm -rf $(BUILD_DIR) $(WEB_DIR)
