#!/usr/bin/env bash
# Times `kadrion-cli op gaussian-blur` against ImageMagick's `convert -gaussian-blur`
# and libvips' `vips gaussblur` of the same sigma, as whole processes on one
# generated 24-megapixel photo (bench/peers.sh does the generating, the timing
# and installs the peer tools with apt-get when missing).
#
#   bench/blur_peers.sh [--build DIR] [--runs N] [--format jpg|ppm]
#
# For the blur alone, without decoding and encoding: build/bin/bench_blur.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec "$here/peers.sh" "$@" "$here/blur_peers.tsv"
