# Thin wrapper around CMake: no build logic lives here.
BUILD    ?= build
TYPE     ?= Release
PREFIX   ?= /usr/local
DESTDIR  ?=
WERROR   ?= OFF
SANITIZE ?= OFF
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages needed to build and test.
PACKAGES := cmake g++ make pkg-config googletest libgtest-dev libgmock-dev \
            libbenchmark-dev libvterm-dev

# The web edition: emscripten (it brings Node.js, which also makes the glyph
# table) and the Terminus fonts the glyphs come from. Debian's emscripten
# finds its Node.js modules only through NODE_PATH.
WEB_BUILD    ?= build-web
WEB_PACKAGES := cmake make emscripten xfonts-terminus-dos xfonts-terminus
EM_ENV       := NODE_PATH=/usr/share/nodejs

CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=$(TYPE) -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
               -DVORLIX_WERROR=$(WERROR) -DVORLIX_SANITIZE=$(SANITIZE)

.PHONY: all run test bench install package fuzz format deps clean web browser-deps

all: $(BUILD)/.configured
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/.configured: CMakeLists.txt
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	@touch $@

run: all
	./$(BUILD)/vorlix

# Installs what is missing (as root), or says what to install and stops.
deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing || exit 1; \
	  else \
	    echo "Missing packages. Install them with:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

# The browser tests need the page, chromium and tests/web's npm packages
# (npm comes with some Node.js builds, and is its own package in Debian).
browser-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="chromium $$(command -v npm >/dev/null || echo npm)"
	@cd tests/web && { [ node_modules/.package-lock.json -nt package-lock.json ] || \
	  npm ci --no-audit --no-fund; }

web:
	@$(MAKE) --no-print-directory deps PACKAGES="$(WEB_PACKAGES)"
	$(EM_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DVORLIX_WERROR=$(WERROR)
	$(EM_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

test: deps web browser-deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DVORLIX_TESTS=ON \
	  -DVORLIX_WEB_PAGE=$(CURDIR)/$(WEB_BUILD)/vorlix.html
	@touch $(BUILD)/.configured
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DVORLIX_BENCH=ON
	@touch $(BUILD)/.configured
	cmake --build $(BUILD) -j $(JOBS) --target vorlix_bench vorlix
	./$(BUILD)/vorlix_bench

install: all
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

package: all
	cd $(BUILD) && cpack -G DEB

# Each fuzz target runs for FUZZ_SECONDS, from the corpus it has built up.
FUZZ_SECONDS ?= 60
fuzz:
	@$(MAKE) --no-print-directory deps PACKAGES="clang libclang-rt-14-dev"
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVORLIX_FUZZ=ON -DVORLIX_TESTS=OFF -DVORLIX_WERROR=$(WERROR)
	cmake --build build-fuzz -j $(JOBS)
	@for t in build-fuzz/*_fuzz; do \
	  mkdir -p build-fuzz/corpus/$$(basename $$t); \
	  echo "== $$t for $(FUZZ_SECONDS) s"; \
	  $$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus/$$(basename $$t) \
	    >build-fuzz/$$(basename $$t).log 2>&1; status=$$?; \
	  tail -n 8 build-fuzz/$$(basename $$t).log; [ $$status -eq 0 ] || exit $$status; \
	done

format:
	find console terminal web state app questionnaire scoring report screens tests bench fuzz main.cpp \
	  -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
