BUILD ?= build
CHECK_BUILD ?= build-check
CLANG_BUILD ?= build-clang
ARM64_BUILD ?= build-arm64
WINDOWS_BUILD ?= build-windows
WEB_BUILD ?= build-web
WEB_PORT ?= 8000
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

# UBSan prints where its report came from. LeakSanitizer stays on and needs no suppressions:
# the tests under the offscreen platform leave no leak at exit, and the end-to-end test ends
# the program with a signal, before leak checking would run.
CHECK_ENV = ASAN_OPTIONS=detect_stack_use_after_return=1 UBSAN_OPTIONS=print_stacktrace=1

.PHONY: deps configure build test check test-clang test-arm64 test-windows test-lockstep package-windows web run-web test-web bench bench-windows bench-web run install package screenshot clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The whole suite again, built with AddressSanitizer, UBSan and the standard library's
# assertions (build type Check in CMakeLists.txt), without the benchmarks.
check: deps
	@cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=Check -DBUILD_BENCHMARKS=OFF >/dev/null
	@cmake --build $(CHECK_BUILD) -j $(JOBS)
	@cd $(CHECK_BUILD) && $(CHECK_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The core, the editor and their tests, golden pixels included, built with clang for x86-64-v3,
# where fused multiply-add instructions are at hand and clang would contract a * b + c: the pixels
# must not depend on a compiler's default (-ffp-contract=off, CMakeLists.txt). Without Qt and the
# benchmarks; the processor must have x86-64-v3 (AVX2 and FMA among it).
test-clang:
	@bash scripts/install-cross-deps.sh clang
	@for flag in avx2 bmi2 fma f16c movbe; do grep -qw $$flag /proc/cpuinfo || \
		{ echo "make test-clang: this processor lacks $$flag, which x86-64-v3 has" >&2; exit 1; }; done
	@cmake -S . -B $(CLANG_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-march=x86-64-v3 \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_QT=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
	@cmake --build $(CLANG_BUILD) -j $(JOBS)
	@cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS)

# crosstest TARGET,BUILD_DIR,TOOLCHAIN,CMAKE_OPTIONS: installs what the cross build for TARGET
# needs, builds it with cmake/TOOLCHAIN.cmake and runs its tests through that toolchain's emulator.
define crosstest
	@bash scripts/install-cross-deps.sh $(1)
	@cmake -S . -B $(2) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/$(3).cmake -DCMAKE_BUILD_TYPE=Release \
		-DBUILD_BENCHMARKS=OFF $(4) >/dev/null
	@cmake --build $(2) -j $(JOBS)
	@cd $(2) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
endef

# Every test, the window's and the end-to-end ones included, cross-built for arm64 Linux and run
# under qemu-user.
test-arm64:
	$(call crosstest,arm64,$(ARM64_BUILD),aarch64-linux-gnu)

# The Windows program, cross-built for 64-bit Windows with MinGW-w64: the core's, the behaviour's,
# the window's and the setup program's tests under Wine.
test-windows:
	$(call crosstest,windows,$(WINDOWS_BUILD),x86_64-w64-mingw32)

# The Windows downloads: a zip of the program and its setup program, in $(WINDOWS_BUILD).
package-windows:
	@bash scripts/install-cross-deps.sh windows
	@cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/x86_64-w64-mingw32.cmake \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=OFF >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target package-windows

# The page: static files in $(WEB_BUILD)/page for any static web server (the page holding its
# style, script and module; the module without SIMD; the app's manifest, icons and service worker;
# the page in one file; each file's .br and .gz), from both of the module's builds.
web:
	@bash scripts/install-cross-deps.sh web
	@cmake -S . -B $(WEB_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/wasm32-emscripten.cmake -DCMAKE_BUILD_TYPE=Release \
		-DBUILD_BENCHMARKS=OFF -DREPLAY=$(CURDIR)/$(BUILD)/web/replay >/dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS) --target page
	@echo "The page is in $(WEB_BUILD)/page"

# Served as a deployment serves it: its precompressed files, revalidated at each use.
run-web: web
	@echo "Serving the page at http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C ends)"
	@node tests/web/serve.mjs $(WEB_BUILD)/page $(WEB_PORT) >/dev/null

# The core's tests and the golden pixels on the WebAssembly build under node, and the page in
# Chromium, Firefox and WebKitGTK against the native editor's replay, built in $(BUILD).
test-web: web configure
	@bash scripts/install-web-test-deps.sh
	@cmake --build $(BUILD) -j $(JOBS) --target replay
	@cmake --build $(WEB_BUILD) -j $(JOBS)
	@cd $(WEB_BUILD) && ctest --output-on-failure -j 2

# The three windows in lock step: the Linux program, the Windows program under Wine and the page in
# Chromium, one seeded stream of user events, compared after every step (tests/e2e/lockstep_test.sh;
# LOCKSTEP_SEED and LOCKSTEP_STEPS choose a longer hunt).
test-lockstep: build web
	@bash scripts/install-cross-deps.sh windows
	@bash scripts/install-web-test-deps.sh
	@cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/x86_64-w64-mingw32.cmake \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=OFF >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target uniform-bsplines windowhand
	@bash scripts/wine-desktop.sh /usr/lib/wine/wine64 $(CURDIR)/$(WINDOWS_BUILD)/wine
	@bash tests/e2e/lockstep_test.sh $(BUILD)/app/uniform-bsplines /usr/lib/wine/wine64 $(CURDIR)/$(WINDOWS_BUILD)/wine \
		$(WINDOWS_BUILD)/app/uniform-bsplines.exe $(WINDOWS_BUILD)/tests/windowhand.exe $(WEB_BUILD)/page

bench: build
	@$(BUILD)/bench/bench
	@$(BUILD)/bench/softextended_bench
	@$(BUILD)/bench/softdrag_bench
	@bash scripts/frame-bench.sh $(BUILD)/bench/frame_bench

# The Windows program's drag under Wine beside the Qt program's, timed from the outside on one
# Xvfb screen at 100 % and at 125, 150 and 200 % filling it (scripts/windows-frame-bench.sh).
bench-windows: build
	@bash scripts/install-cross-deps.sh windows
	@cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/x86_64-w64-mingw32.cmake \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=OFF >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target uniform-bsplines
	@bash scripts/windows-frame-bench.sh /usr/lib/wine/wine64 $(CURDIR)/$(WINDOWS_BUILD)/wine-bench \
		$(WINDOWS_BUILD)/app/uniform-bsplines.exe $(BUILD)/app/uniform-bsplines

# The drag step and the plot in headless Chromium against the native build, in one run (a
# benchmark module of their own, web/bench), the page's weight as sent and its first picture;
# then the page's own time per move and its first picture on slow 3G (web/bench/page_bench.mjs).
bench-web: web configure
	@bash scripts/install-web-test-deps.sh
	@cmake --build $(BUILD) -j $(JOBS) --target webbench_native
	@cmake --build $(WEB_BUILD) -j $(JOBS) --target webbench
	@bash web/bench/bench_web.sh $(BUILD)/web/bench/webbench_native $(WEB_BUILD)

run: build
	@bash scripts/run.sh $(BUILD)/app/uniform-bsplines

# DESTDIR, from the command line or the environment, is put before PREFIX, as usual.
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@cd $(BUILD) && cpack -G DEB

# The README's picture, from real clicks under Xvfb.
screenshot: build
	@bash scripts/screenshot.sh $(BUILD)/app/uniform-bsplines docs/screenshot.png

# Every build folder the targets above make. The page tests' npm packages (tests/web/node_modules)
# stay: they are installed, not built.
clean:
	@rm -rf $(BUILD) $(CHECK_BUILD) $(CLANG_BUILD) $(ARM64_BUILD) $(WINDOWS_BUILD) $(WEB_BUILD)
