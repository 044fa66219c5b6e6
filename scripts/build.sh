#!/usr/bin/env bash
# Configures and builds into build/ (programs and data folders in build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_TYPE="${BUILD_TYPE:-Release}"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE"
fi
# Headers that the source globs pick up after a pull need the moc step to look
# again; it only re-runs moc where something changed (under a second otherwise).
find build -path '*_autogen/timestamp' -delete
cmake --build build --parallel "$(nproc)"
