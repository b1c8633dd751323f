# The two commands of the README:
#   make run   installs what is missing, builds the programs and their data (no tests), and
#              runs the background updater in the foreground (Ctrl+C stops it)
#   make test  installs what is missing, checks the sources' format, builds, and runs every
#              test, then again under AddressSanitizer and UndefinedBehaviorSanitizer, and the
#              tests that run threads (tests/CMakeLists.txt) under ThreadSanitizer
BUILD      ?= build
BUILD_SAN  ?= build-sanitize
BUILD_THREAD ?= build-thread
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
# ccache, when installed, finds the objects of another checkout of the same sources.
export CCACHE_BASEDIR := $(CURDIR)
# make deb VO_PACKAGE_MAINTAINER="Name <address>": who the package names as its maintainer.
CONFIGURE_OPTIONS = -DVO_WERROR=$(WERROR) \
	$(if $(VO_PACKAGE_MAINTAINER),-DVO_PACKAGE_MAINTAINER="$(VO_PACKAGE_MAINTAINER)")
# The compiler's warnings stop the build (WERROR=OFF lets them by, for a compiler newer than
# Debian 12's); every target builds the same way, so that make test after make run rebuilds
# nothing.
WERROR ?= ON

.PHONY: run test deps format-check configure programs build build-sanitize build-thread \
	test-plain test-sanitize test-thread test-fresh install uninstall deb clean

run: programs
	./$(BUILD)/vantrel-orbilune /s

test: format-check test-plain test-sanitize test-thread

deps:
	@scripts/install-deps.sh

format-check: deps
	@scripts/check-format.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIGURE_OPTIONS) >/dev/null

# The programs with what they ship (data, icons, manual pages): what running and packaging need.
programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target programs

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

build-sanitize: deps
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVO_SANITIZE=ON -DVO_BUILD_BENCHMARKS=OFF -DVO_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: build-sanitize
	cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Only the test programs that run threads, and what they start. Qt and GLib are not built with
# ThreadSanitizer: their atomics and futex locks are invisible to it, so what they do inside
# (frees, copies, their own threads) would read as races. ignore_noninstrumented_modules drops
# only the accesses made inside those libraries; every access of our own code is still checked.
# The build runs a program of ours too (the icon generator), so it gets the same options.
build-thread: deps
	@cmake -S . -B $(BUILD_THREAD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVO_SANITIZE=thread -DVO_BUILD_BENCHMARKS=OFF -DVO_WERROR=$(WERROR) >/dev/null
	@TSAN_OPTIONS="ignore_noninstrumented_modules=1" cmake --build $(BUILD_THREAD) -j $(JOBS) --target thread_tests

# The updater starts the desktops' tools (QProcess: fork, then exec) from a process that runs
# threads; ThreadSanitizer would end such a child before its exec (die_after_fork).
test-thread: build-thread
	cd $(BUILD_THREAD) && TSAN_OPTIONS="ignore_noninstrumented_modules=1 second_deadlock_stack=1 die_after_fork=0" \
		ctest --output-on-failure -j $(JOBS) -L threads

# make install [PREFIX=/usr/local] [DESTDIR=staging root]: everything goes under PREFIX (below
# DESTDIR when set), whatever prefix the build was configured with.
install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# make uninstall [PREFIX=...]: removes what make install listed in build/install_manifest.txt,
# and the folders it leaves empty.
uninstall:
	@scripts/uninstall.sh $(BUILD)/install_manifest.txt "$(DESTDIR)$(PREFIX)"

# make test-fresh: the README's commands on a fresh minimal Debian 12 root, as a newcomer runs
# them, then the package installed by apt-get into another (scripts/fresh-root.sh; needs sudo).
test-fresh:
	@scripts/fresh-root.sh

# make deb: the Debian package of the build, vantrel-orbilune_<version>_<architecture>.deb in
# this folder, for `sudo apt install ./vantrel-orbilune_*.deb`.
deb: programs
	rm -rf $(BUILD)/package
	cd $(BUILD) && cpack -G DEB -B package >/dev/null
	cp $(BUILD)/package/vantrel-orbilune_*.deb .
	@echo "Made $$(cd $(BUILD)/package && ls vantrel-orbilune_*.deb)"

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_THREAD)
