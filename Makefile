# Thin wrapper around CMake: no build logic lives here, only the Debian
# packages each target needs and the CMake calls.
BUILD    ?= build
TYPE     ?= Release
PREFIX   ?= /usr/local
DESTDIR  ?=
WERROR   ?= OFF
SANITIZE ?= OFF
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
# WEB=OFF: make test leaves out the web page and its browser tests (for a
# machine without emscripten or without the npm registry).
WEB      ?= ON
# The program's arguments for make run: make run ARGS="--report result.txt".
ARGS     ?=

# The build folder as an absolute path, so that BUILD=/somewhere works too.
OUT := $(abspath $(BUILD))

# Debian packages: the plain build (make run, make install), then what the
# Debian package, the tests and benchmarks, the fuzz targets and the
# formatting add to it.
BUILD_PACKAGES   := cmake g++ pkg-config libncurses-dev
PACKAGE_PACKAGES := dpkg-dev
TEST_PACKAGES    := $(PACKAGE_PACKAGES) googletest libgtest-dev libgmock-dev libvterm-dev \
                    libbenchmark-dev lintian
# The web edition: emscripten (it brings Node.js, which also makes the glyph
# table) and the Terminus fonts the glyphs come from; its browser tests add
# chromium (and npm, where the Node.js build has none of its own).
WEB_PACKAGES     := cmake emscripten xfonts-terminus-dos xfonts-terminus
BROWSER_PACKAGES  = chromium $(if $(shell command -v npm),,npm)
FUZZ_PACKAGES    := clang libclang-rt-14-dev
FORMAT_PACKAGES  := clang-format

# What make test needs, all of it, so that one line names every package.
TEST_ALL_PACKAGES = $(BUILD_PACKAGES) $(TEST_PACKAGES) \
                    $(if $(filter OFF,$(WEB)),,$(WEB_PACKAGES) $(BROWSER_PACKAGES))

# Installs those of the given packages that are missing when run as root;
# otherwise prints the line to run as root and stops. Where there is no
# dpkg, nothing is checked and CMake says what is missing.
need = @missing=""; \
	if command -v dpkg-query >/dev/null 2>&1; then \
	  for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	  done; \
	fi; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing || exit 1; \
	  else \
	    echo "vorlix needs packages that are not installed. Install them, then run make again:"; \
	    echo "  as root: apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

# Source folders that clang-format keeps in shape (those that exist).
FORMAT_DIRS := $(wildcard console terminal state interaction app questionnaire scoring report \
                          screens programs tests bench fuzz web)
FORMAT_FILES = find $(FORMAT_DIRS) -name node_modules -prune -o \
                 \( -name '*.cpp' -o -name '*.h' \) -print

# The page is built in its own folder, with Debian's emscripten, which finds
# its Node.js modules only through NODE_PATH.
WEB_OUT := $(CURDIR)/build-web
EM_ENV  := NODE_PATH=/usr/share/nodejs

CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=$(TYPE) -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
               -DVORLIX_WERROR=$(WERROR) -DVORLIX_SANITIZE=$(SANITIZE)

.PHONY: all run test bench install package fuzz format format-check deps test-deps web browser-deps \
        clean FORCE

# The targets' steps run one after another, in the order given (packages
# first); the compiling itself runs JOBS at a time inside CMake.
.NOTPARALLEL:

all: $(OUT)/.configured
	cmake --build $(OUT) -j $(JOBS)

# The flags the build folder is configured with, rewritten only when they
# change: a change makes the stamp out of date, and CMake runs again.
$(OUT)/.configure-flags: FORCE
	@mkdir -p $(OUT)
	@echo '$(CMAKE_FLAGS)' | cmp -s - $@ 2>/dev/null || echo '$(CMAKE_FLAGS)' > $@

$(OUT)/.configured: CMakeLists.txt $(OUT)/.configure-flags
	$(call need,$(BUILD_PACKAGES))
	cmake -S . -B $(OUT) $(CMAKE_FLAGS)
	@touch $@

# The program gets the terminal; Ctrl+C reaches make as well, which then
# says "Interrupt" (rather than "Error 130", as if the program had failed):
# the shell here waits for the program's own restore of the terminal, then
# ends by the same signal.
run: all
	@trap : INT; $(OUT)/vorlix $(ARGS); status=$$?; \
	if [ $$status -eq 130 ]; then trap - INT; kill -s INT $$$$; fi; exit $$status

deps:
	$(call need,$(BUILD_PACKAGES))

test-deps:
	$(call need,$(TEST_ALL_PACKAGES))

web:
	$(call need,$(WEB_PACKAGES))
	$(EM_ENV) emcmake cmake -S . -B $(WEB_OUT) -DCMAKE_BUILD_TYPE=Release -DVORLIX_WERROR=$(WERROR)
	$(EM_ENV) cmake --build $(WEB_OUT) -j $(JOBS)
	@echo "The page: $(WEB_OUT)/vorlix.html, $$(wc -c < $(WEB_OUT)/vorlix.html) bytes"

# The browser tests' npm packages, as locked, installed again when the lock
# file changes.
browser-deps:
	$(call need,$(BROWSER_PACKAGES))
	@cd tests/web && { [ node_modules/.package-lock.json -nt package-lock.json ] || \
	  npm ci --no-audit --no-fund; }

# With WEB=OFF, neither the page nor its browser tests; said at the end.
WEB_TESTED  = $(if $(filter OFF,$(WEB)),,web browser-deps)
WEB_PAGE    = $(if $(filter OFF,$(WEB)),,$(WEB_OUT)/vorlix.html)
WEB_LEFT_OUT_TEXT := WEB=OFF: the web page was not built, and its browser tests (ctest label web) \
                      did not run; everything else did.
WEB_LEFT_OUT = $(if $(filter OFF,$(WEB)),echo '$(WEB_LEFT_OUT_TEXT)';)

test: test-deps $(WEB_TESTED) $(OUT)/.configure-flags
	cmake -S . -B $(OUT) $(CMAKE_FLAGS) -DVORLIX_TESTS=ON -DVORLIX_WEB_PAGE=$(WEB_PAGE)
	@touch $(OUT)/.configured
	cmake --build $(OUT) -j $(JOBS)
	@cd $(OUT) && ctest --output-on-failure -j $(JOBS); status=$$?; $(WEB_LEFT_OUT) exit $$status

# The benchmarks need the test packages; the page's figures (left out with
# WEB=OFF) need the page and its browser packages too.
bench: $(OUT)/.configure-flags $(WEB_TESTED)
	$(call need,$(BUILD_PACKAGES) $(TEST_PACKAGES))
	cmake -S . -B $(OUT) $(CMAKE_FLAGS) -DVORLIX_BENCH=ON
	@touch $(OUT)/.configured
	cmake --build $(OUT) -j $(JOBS) --target vorlix_bench vorlix
	$(OUT)/vorlix_bench
	$(if $(filter OFF,$(WEB)),,cd tests/web && node page_bench.mjs $(WEB_PAGE))

install: all
	DESTDIR=$(DESTDIR) cmake --install $(OUT) --prefix $(PREFIX)

package: all
	$(call need,$(PACKAGE_PACKAGES))
	cd $(OUT) && cpack -G DEB

# Each fuzz target runs for FUZZ_SECONDS, from the corpus it has built up.
FUZZ_SECONDS ?= 60
FUZZ_OUT := $(CURDIR)/build-fuzz
fuzz:
	$(call need,$(BUILD_PACKAGES) $(FUZZ_PACKAGES))
	CXX=clang++ cmake -S . -B $(FUZZ_OUT) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVORLIX_FUZZ=ON -DVORLIX_TESTS=OFF -DVORLIX_WERROR=$(WERROR)
	cmake --build $(FUZZ_OUT) -j $(JOBS)
	@for t in $(FUZZ_OUT)/*_fuzz; do \
	  name=$$(basename $$t); mkdir -p $(FUZZ_OUT)/corpus/$$name; \
	  echo "== $$name for $(FUZZ_SECONDS) s"; \
	  $$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $(FUZZ_OUT)/corpus/$$name \
	    >$(FUZZ_OUT)/$$name.log 2>&1; status=$$?; \
	  tail -n 8 $(FUZZ_OUT)/$$name.log; [ $$status -eq 0 ] || exit $$status; \
	done

format:
	$(call need,$(FORMAT_PACKAGES))
	$(FORMAT_FILES) | xargs clang-format -i

format-check:
	$(call need,$(FORMAT_PACKAGES))
	$(FORMAT_FILES) | xargs clang-format --dry-run --Werror

# Removes the build folders that it finds to be this project's (they hold a
# CMakeCache.txt of the project vorlix), and no other folder: anything else
# named by BUILD is refused with a message.
CLEAN_DIRS := $(sort $(CURDIR)/build $(FUZZ_OUT) $(CURDIR)/build-sanitize $(WEB_OUT) $(OUT))
clean:
	@refused=0; \
	for dir in $(CLEAN_DIRS); do \
	  [ -e "$$dir" ] || [ -L "$$dir" ] || continue; \
	  case "$(CURDIR)/" in "$$dir"/*) \
	    echo "make clean: not removing $$dir: the source tree is in it"; refused=1; continue;; \
	  esac; \
	  if [ ! -L "$$dir" ] && [ -d "$$dir" ] && \
	     grep -qx 'CMAKE_PROJECT_NAME:STATIC=vorlix' "$$dir/CMakeCache.txt" 2>/dev/null; then \
	    echo "rm -rf $$dir"; rm -rf "$$dir"; \
	  else \
	    echo "make clean: not removing $$dir: it is not a vorlix build folder (no CMakeCache.txt of vorlix in it)"; \
	    refused=1; \
	  fi; \
	done; \
	exit $$refused
