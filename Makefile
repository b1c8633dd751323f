# The two commands of the README:
#   make run   installs what is missing, builds, and runs the background updater in the
#              foreground (Ctrl+C stops it)
#   make test  installs what is missing, checks the sources' format, builds, and runs every
#              test, then again under AddressSanitizer and UndefinedBehaviorSanitizer
BUILD      ?= build
BUILD_SAN  ?= build-sanitize
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local

.PHONY: run test deps format-check build build-sanitize test-plain test-sanitize install clean

run: build
	./$(BUILD)/vantrel-orbilune /s

test: format-check test-plain test-sanitize

deps:
	@scripts/install-deps.sh

format-check: deps
	@scripts/check-format.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

build-sanitize: deps
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVO_SANITIZE=ON -DVO_BUILD_BENCHMARKS=OFF >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: build-sanitize
	cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# make install [PREFIX=/usr/local] [DESTDIR=staging root]: everything goes under PREFIX (below
# DESTDIR when set), whatever prefix the build was configured with.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(BUILD_SAN)
