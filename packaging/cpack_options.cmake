# Read by cpack when it builds the package, not at configure time, so that
# a dpkg-shlibdeps installed after configuring is still used.
find_program(VORLIX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VORLIX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(WARNING "dpkg-shlibdeps (Debian package dpkg-dev) not found: "
                  "the package's dependencies are a fixed list")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1")
endif()
# Debian keeps the descriptions of kitty, alacritty and the direct-colour
# terminals in ncurses-term; without them those get the simple colour rules.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ncurses-term")
