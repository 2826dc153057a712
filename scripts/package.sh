#!/usr/bin/env bash
# Builds the Debian package into build-deb/ : the programs installed below /usr, with their
# library dependencies computed by dpkg-shlibdeps. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DZELVIK_TESTS=OFF -DZELVIK_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-deb -j "$(nproc)" >&2
(cd build-deb && cpack --config packaging/CPackConfig.cmake >/dev/null)
ls build-deb/zelvik_*.deb
