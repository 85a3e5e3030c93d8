# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup configure build run test bench fuzz sanitize clean format install install-build package templates

all: build

setup:
	@./tools/setup.sh

$(BUILD)/CMakeCache.txt:
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

configure: setup $(BUILD)/CMakeCache.txt

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./tools/run.sh $(BUILD)/src/cli/tavucal $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The time every file of a release build and of the package carries (the compiled-in resources,
# the package's files): the last commit's, unless SOURCE_DATE_EPOCH is given. Two builds of one
# commit are then the same to the byte.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null || echo 1797724800)
export SOURCE_DATE_EPOCH

# make install [PREFIX=/usr/local] [DESTDIR=staging dir]: the program, its menu entry, the .cln file
# type and icons, the manual pages and the manual. Built apart, in release form and without tests
# or benchmarks, so that only what is installed is compiled.
PREFIX ?= /usr/local
INSTALL_BUILD ?= $(BUILD)-install
$(INSTALL_BUILD)/CMakeCache.txt:
	@cmake -S . -B $(INSTALL_BUILD) -DCMAKE_BUILD_TYPE=Release -DTAVU_TESTS=OFF -DTAVU_BENCH=OFF \
	  $(CMAKE_FLAGS) >/dev/null

install-build: setup $(INSTALL_BUILD)/CMakeCache.txt
	@cmake --build $(INSTALL_BUILD) -j $(JOBS)

install: install-build
	@DESTDIR="$(DESTDIR)" cmake --install $(INSTALL_BUILD) --prefix "$(PREFIX)"

# make package: $(INSTALL_BUILD)/tavucal_VERSION_ARCH.deb
package: install-build
	@cd $(INSTALL_BUILD) && cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; exit 1; }
	@ls $(INSTALL_BUILD)/tavucal_*.deb

# Writes the built-in designs (src/document/calendar_templates.cpp) into resources/templates; the
# files are committed, and a test checks that they match the code.
templates: build
	@$(BUILD)/tools/make_templates/make_templates resources/templates

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && QT_QPA_PLATFORM=offscreen "$$b"; done

# make fuzz FUZZ_SECONDS=300
FUZZ_SECONDS ?= 60
fuzz: setup
	@JOBS=$(JOBS) ./tools/fuzz.sh $(FUZZ_SECONDS)

# The document layers with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	@cmake -S . -B $(BUILD)-asan -DCMAKE_CXX_COMPILER=clang++ -DTAVU_QT=OFF -DTAVU_BENCH=OFF \
	  -DTAVU_SANITIZE=address,undefined >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz $(INSTALL_BUILD)
