BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps configure build test bench run install package screenshot clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/bench/bench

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

clean:
	@rm -rf $(BUILD)
