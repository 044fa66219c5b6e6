#!/usr/bin/env bash
# The Debian package: cpack from the build tree (it installs under /usr by itself, so nothing
# is compiled again), its control fields, lintian (errors fail, warnings are printed), then
# the package unpacked into a scratch root and both programs run from there.
# Usage: debian_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
source "$(dirname "$0")/user_session.sh"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$work/pkg/kadrion_${version}_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$work/pkg")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Version)" = "$version" ] || fail "package version $(field Version), not $version"
depends=$(field Depends)
for d in libqt6widgets6 libexiv2 libraw qt6-qpa-plugins; do
  [[ "$depends" == *"$d"* ]] || fail "Depends lacks $d: $depends"
done
# Not a pipe into grep -q: under pipefail its early exit fails dpkg-deb with SIGPIPE.
[[ "$(field Description)" == *"студия оформления фотографий"* ]] || fail "no Russian description"
# The desktop's caches are refreshed by the triggers of the packages owning them.
members=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sort | tr '\n' ' ')
[ "$members" = "./control ./md5sums " ] || fail "control members: $members"

env HOME="$home" "${as_user[@]}" lintian --fail-on error "$deb" || fail "lintian found errors"

root=$work/root
dpkg-deb -x "$deb" "$root"
id=org.kadrion.Kadrion
for f in applications/$id.desktop metainfo/$id.metainfo.xml icons/hicolor/48x48/apps/$id.png \
         doc/kadrion/copyright doc/kadrion/changelog.gz kadrion/Help/index.htm; do
  [ -s "$root/usr/share/$f" ] || fail "package lacks /usr/share/$f"
done
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo release"
chmod -R a-w "$root"

said=$(run "$root/usr/bin/kadrion-cli" --version)
[ "$said" = "kadrion-cli $version" ] || fail "kadrion-cli --version said: $said"
run "$root/usr/bin/kadrion-cli" catalogue-sheet "$work/out/sheet.png" || fail "kadrion-cli found no catalogue"
window_program_stays_up "$root/usr/bin/kadrion" "$work/out/sheet.png"
