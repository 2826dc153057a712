#!/usr/bin/env bash
# Starts each built program offscreen in a fresh copy of the installation directory and a fresh
# home: each must show its main window (no message in the way) and exit cleanly on its own.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen ZELVIK_SMOKE_SECONDS=3
status=0
for program in Zelvik Virkil Brudex; do
    world=$(mktemp -d)
    mkdir -p "$world/home/.config/autostart"
    cp -r build/bin "$world/install"
    # The cleaner's first start asks for the configuration first: start it as configured.
    if [ "$program" = Zelvik ]; then
        printf 'smoke\r\n' >"$world/install/prof.dat"
    fi
    # The launcher waits with its window (there is no tray offscreen) when it starts at log-on.
    if [ "$program" = Brudex ]; then
        printf '[Desktop Entry]\nType=Application\nExec=%s\n' "$world/install/Brudex" \
            >"$world/home/.config/autostart/Brudex.desktop"
    fi
    if HOME="$world/home" XDG_CONFIG_HOME="$world/home/.config" \
        XDG_DATA_HOME="$world/home/.local/share" WINEPREFIX="$world/home/.wine" \
        timeout 60 "$world/install/$program" >"$world/out" 2>&1 &&
        grep -q '^shown:' "$world/out"; then
        echo "smoke $program: ok ($(grep '^shown:' "$world/out" | tr '\n' ' '))"
    else
        echo "smoke $program: FAILED"
        cat "$world/out"
        status=1
    fi
    rm -rf "$world"
done
exit $status
