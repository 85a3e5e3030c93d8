# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup configure build run test bench fuzz sanitize tsan clean format format-check tidy install install-build \
  package templates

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

# The whole program, Qt layers and designer module included, with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the suite run on it; the package build is left out (it is a
# second, release build of its own, with no sanitizer in it). Leaks of the libraries below us
# that live as long as the process are listed in tools/sanitizers/lsan.supp.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizers/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
sanitize: setup
	@cmake -S . -B $(BUILD)-asan -DCMAKE_CXX_COMPILER=clang++ -DTAVU_BENCH=OFF \
	  -DTAVU_SANITIZE=address,undefined >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -LE packaging

# ThreadSanitizer over the banded PNG writer, which compresses a band's pieces on several threads.
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 QT_QPA_PLATFORM=offscreen
tsan: setup
	@cmake -S . -B $(BUILD)-tsan -DCMAKE_CXX_COMPILER=clang++ -DTAVU_BENCH=OFF \
	  -DTAVU_SANITIZE=thread >/dev/null
	@cmake --build $(BUILD)-tsan -j $(JOBS) --target test_render
	@cd $(BUILD)-tsan && $(TSAN_ENV) ./tests/render/test_render --gtest_filter='*Band*:*Png*:*PictureCache*'

# Formatting as .clang-format has it: `make format` rewrites, `make format-check` (run by CI)
# lists what differs and fails.
FORMAT_FILES = $$(git ls-files '*.cpp' '*.h')
format:
	@clang-format -i $(FORMAT_FILES)

format-check:
	@clang-format --dry-run -Werror $(FORMAT_FILES)

# clang-tidy with the checks of .clang-tidy over every compiled source (the commands of
# $(BUILD)/compile_commands.json; g++'s own warning options are no error to clang); prints the
# findings and fails when there is one.
tidy: build
	@run-clang-tidy -quiet -p $(BUILD) -j $(JOBS) -extra-arg=-Wno-unknown-warning-option \
	  '^$(CURDIR)/(src|tests|bench|fuzz|tools)/' >$(BUILD)/tidy.log 2>&1; status=$$?; \
	  sed 's/\x1b\[[0-9;]*m//g' $(BUILD)/tidy.log | grep -E '(warning|error):' | sort -u; \
	  exit $$status

clean:
	@rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan $(BUILD)-fuzz $(INSTALL_BUILD)
