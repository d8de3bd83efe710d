BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build test bench run clean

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

clean:
	@rm -rf $(BUILD)
