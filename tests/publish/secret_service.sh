#!/usr/bin/env bash
# The upload's secret store against a real Secret Service: a private D-Bus session
# with a fresh, unlocked gnome-keyring in a scratch home. Runs the store's test,
# then a first and a second `kadrion-cli upload` with a Service.ini that holds the
# key and password: after the first the file holds no secret, and the second still
# finds them (in the store). Exit 77 (skipped) only where D-Bus cannot start.
set -euo pipefail
build="$1"

if [ "${2:-}" != "--inside" ]; then
  for tool in dbus-run-session gnome-keyring-daemon; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is not installed, so no Secret Service can run here"
      exit 77
    fi
  done
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/home" "$scratch/run"
  chmod 700 "$scratch/run"
  export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" XDG_DATA_HOME="$scratch/home/.local/share"
  export XDG_CONFIG_HOME="$scratch/home/.config" SCRATCH="$scratch"
  if ! timeout 5 dbus-run-session -- true 2>/dev/null; then
    echo "SKIPPED: a D-Bus session cannot start here"
    exit 77
  fi
  exec timeout 120 dbus-run-session -- bash "$0" "$build" --inside 2> >(grep -v "Failed to set fd limit" >&2)
fi

echo -n "keyring-password" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
KADRION_SECRET_SERVICE_TEST=1 "$build/bin/test_publish" --gtest_filter='RealSecretStore.*' --gtest_brief=1

key=0123456789abcdef0123456789abcdef
pass=1234567
ini="$SCRATCH/Service.ini"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf '[Service]\r\nAddress=http://127.0.0.1:%s\r\nKey=%s\r\nLogin=tester\r\nPassword=%s\r\nTimeout=2\r\n' \
  "$port" "$key" "$pass" >"$ini"
printf 'P6\n2 2\n255\n%012d' 0 >"$SCRATCH/photo.ppm"
upload() { QT_QPA_PLATFORM=offscreen "$build/bin/kadrion-cli" upload --settings "$ini" --name "Закат" "$SCRATCH/photo.ppm" 2>&1 || true; }

first="$(upload)"
grep -q "перенесены в хранилище паролей" <<<"$first" || { echo "first run did not move the secrets: $first"; exit 1; }
if grep -q -e "$key" -e "$pass" "$ini"; then
  echo "Service.ini still holds a secret after the first run:"; cat "$ini"; exit 1
fi
second="$(upload)"
# Nothing listens on the port: the second run fails at the connection, not for lack of secrets.
grep -q "проверьте соединение" <<<"$second" || { echo "second run did not find the secrets: $second"; exit 1; }
if grep -q -e "$key" -e "$pass" <<<"$first$second"; then echo "a secret was printed"; exit 1; fi
echo "Service.ini holds no secret after the first run; the second run read them from the Secret Service"
