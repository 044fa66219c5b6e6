#!/usr/bin/env bash
# The installed tree: cmake --install into a fresh prefix, the freedesktop
# validators over it, then both programs run from it with the prefix read-only
# (as an unprivileged user when the tests run as root, whom permissions do not bind).
# Usage: installed_tree.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/user_session.sh"
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.kadrion.Kadrion
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
appstreamcli validate-tree --no-net "$prefix"
for s in 16 22 24 32 48 64 128 256 512; do
  [ -s "$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png" ] || fail "no ${s}x${s} icon"
done
[ -x "$prefix/bin/kadrion" ] && [ -x "$prefix/bin/kadrion-cli" ] || fail "programs missing in bin/"
[ -f "$prefix/share/kadrion/Help/index.htm" ] || fail "help missing"
leftovers=$(find "$prefix/share/kadrion" -mindepth 1 -maxdepth 1 \( -name 'kadrion*' -o -name 'test_*' -o -name 'bench_*' \
            -o -name 'fuzz_*' -o -name Conf.ini -o -name Recent.lst \) -print)
[ -z "$leftovers" ] || fail "not data: $leftovers"

chmod -R a-w "$prefix"

# The command-line program finds the catalogue through its own location.
run "$prefix/bin/kadrion-cli" catalogue-sheet "$work/out/sheet.png" || fail "kadrion-cli found no catalogue"
[ -s "$work/out/sheet.png" ] || fail "no contact sheet"
tile=$(ls "$prefix/share/kadrion/SFrames" | head -n 1)
run "$prefix/bin/kadrion-cli" frame --tile "$prefix/share/kadrion/SFrames/$tile" --width 6 \
  "$work/out/sheet.png" "$work/out/framed.png" >/dev/null || fail "frame from the installed tiles"

window_program_stays_up "$prefix/bin/kadrion" "$work/out/framed.png"
