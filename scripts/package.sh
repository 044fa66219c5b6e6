#!/usr/bin/env bash
# Builds the Debian package: configures build-deb/ for /usr (./test.sh's build/ stays as it
# is), builds it and leaves kadrion_<version>_amd64.deb in build-deb/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build-deb/build.ninja ]; then
  # cpack installs without building everything first: the tests are not in the package.
  cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
fi
find build-deb -path '*_autogen/timestamp' -delete
# Only what the package holds: the programs and the data they find beside them.
cmake --build build-deb --parallel "$(nproc)" --target kadrion kadrion-cli static_data catalogue icons
cd build-deb
cpack -G DEB
ls -1 "$PWD"/kadrion_*.deb
