#!/usr/bin/env bash
# Builds the Debian package build/zelvik_<version>_<arch>.deb from the same build as the tests:
# the programs installed below /usr, library dependencies computed by dpkg-shlibdeps, debug
# information stripped. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
      "${launcher[@]}" >/dev/null
cmake --build build -j "$(nproc)" >&2
rm -f build/zelvik_*.deb
(cd build && cpack --config CPackConfig.cmake >&2)
ls build/zelvik_*.deb
