# Sourced by the install tests: a scratch folder ($work, removed on exit), fail(), and
# run(), which starts a program with a clean environment and a fresh home, as an
# unprivileged user when the tests run as root (whom permissions do not bind).
work=$(mktemp -d /tmp/kadrion-install.XXXXXX)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

home=$work/home
mkdir -p "$home/runtime" "$work/out"
chmod 700 "$home/runtime"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$home" "$work/out"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
run() {
  env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen "${as_user[@]}" "$@"
}

# The window program (PROGRAM PHOTO) starts and keeps running; its settings go to the user's folder.
window_program_stays_up() {
  set +e
  run timeout 4 "$1" "$2" >"$work/kadrion.log" 2>&1
  local code=$?
  set -e
  [ "$code" -eq 124 ] || { cat "$work/kadrion.log" >&2; fail "the window program ended with $code"; }
  [ -d "$home/.config/Kadrion" ] || fail "settings folder not in the user's configuration folder"
}
