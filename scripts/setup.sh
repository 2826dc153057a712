#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need.
set -euo pipefail
# qt6-translations-l10n: Qt's own Polish texts; fonts-liberation2: the metric-compatible Arial
# the layouts are drawn for; dpkg-dev, file, appstream: building and checking the .deb;
# locales and libc-l10n: the Polish locale and the C library's Polish messages, so that an
# error box shows the system's reason in Polish; fp-utils: chmcmd, which compiles the help into
# Help.chm.
packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          libsqlite3-dev clang-format xvfb xauth desktop-file-utils fonts-dejavu-core
          qt6-translations-l10n fonts-liberation2 dpkg-dev file appstream locales libc-l10n
          fp-utils)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi
# The Polish locale is generated only where it is missing (Debian ships none compiled).
if ! locale -a 2>/dev/null | grep -qiE '^pl_PL\.utf-?8$'; then
    $sudo localedef -i pl_PL -c -f UTF-8 -A /usr/share/locale/locale.alias pl_PL.UTF-8
fi
