#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Quiet and quick when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-translations-l10n libgl-dev
  libjpeg62-turbo-dev libjpeg-turbo-progs libpng-dev zlib1g-dev
  libexiv2-dev libgif-dev libraw-dev libtiff-dev
  fonts-liberation fonts-dejavu fonts-urw-base35
  libical-dev
  libheif-dev libheif-examples libavif-bin libwebp-dev webp libjxl-dev libjxl-tools
  liblcms2-dev liblcms2-utils qtkeychain-qt6-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  python3-icalendar python3-recurring-ical-events
  xvfb xauth php-cli poppler-utils dbus gnome-keyring
  desktop-file-utils appstream dpkg-dev lintian
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
