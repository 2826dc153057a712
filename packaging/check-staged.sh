#!/usr/bin/env bash
# Checks a built .deb without installing it: unpacks it into a staging root, validates its
# desktop entries and metadata, and starts the staged cleaner offscreen as a normal user with a
# fresh home. It must keep running, keep its data in that user's data folder and write nothing
# into the program folder.
#   packaging/check-staged.sh build-deb/zelvik_*.deb
set -euo pipefail
deb=$(readlink -f "$1")
stage=$(mktemp -d /tmp/zelvik-stage.XXXXXX)
home=$(mktemp -d /tmp/zelvik-home.XXXXXX)
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    chmod -R u+w "$stage" 2>/dev/null
    rm -rf "$stage" "$home"
}
trap cleanup EXIT
fail() { echo "check-staged: $*" >&2; exit 1; }

dpkg -x "$deb" "$stage"
chmod 755 "$stage"
programs=$stage/usr/lib/zelvik
for program in Zelvik Virkil; do
    [ -x "$programs/$program" ] || fail "$program missing from the program folder"
    command=$(echo "$program" | tr A-Z a-z)
    [ "$(readlink -f "$stage/usr/bin/$command")" = "$programs/$program" ] ||
        fail "/usr/bin/$command does not lead to the program folder"
done
[ -f "$programs/defaults/Viry.dat" ] || fail "the shipped virus list is missing"
desktop-file-validate "$stage"/usr/share/applications/*.desktop
appstreamcli validate --no-net --no-color "$stage"/usr/share/metainfo/*.metainfo.xml >/dev/null ||
    fail "AppStream metadata does not validate"
for size in 16 32 48 128 256; do
    [ -f "$stage/usr/share/icons/hicolor/${size}x${size}/apps/pl.zelvik.Zelvik.png" ] ||
        fail "no ${size}px icon"
done

# A normal user: CI runs as root, who may write anywhere.
run_as=()
if [ "$(id -u)" -eq 0 ]; then
    id -u zelvik-ci >/dev/null 2>&1 || useradd --no-create-home --shell /usr/sbin/nologin zelvik-ci
    chown zelvik-ci "$home"
    run_as=(runuser -u zelvik-ci --)
else
    chmod -R a-w "$programs"
fi
snapshot() { (cd "$programs" && find . -printf '%p %s %T@\n' | sort); }
before=$(snapshot)

"${run_as[@]}" env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen \
    "$stage/usr/bin/zelvik" >"$home/log" 2>&1 &
app=$!
sleep 3
kill -0 "$app" 2>/dev/null || { cat "$home/log" >&2; fail "the staged Zelvik did not keep running"; }
kill "$app"
wait "$app" 2>/dev/null || true
app=""

[ -f "$home/.local/share/zelvik/Viry.dat" ] ||
    fail "no data folder with the shipped virus list in the user's home"
[ "$(snapshot)" = "$before" ] || fail "the program folder was changed"
echo "check-staged: $(basename "$deb") starts as a normal user and keeps its data in the home"
