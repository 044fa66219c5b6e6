#!/usr/bin/env bash
# Times every operation of bench/peers/*.tsv as a whole process, ours against
# ImageMagick's convert and libvips' vips, on one generated 24-megapixel photo.
#
#   bench/peers.sh [--build DIR] [--runs N] [--format jpg|ppm] [--only PATTERN] [TSV ...]
#
# Table columns (tab-separated, '#' starts a comment line):
#   1 op name (label)
#   2 arguments of `kadrion-cli op` (NAME --param value ...); IN OUT are appended
#   3 convert arguments placed between IN and OUT, or a whole command line when
#     it contains {in}; "-" when the peer has no such operation
#   4 vips command after `vips` with {in} and {out}; "-" when none
# Placeholders: {in} {out} {small} (256 x 256 texture) {over} (2000 x 1500 PNG
# with alpha) {mask} (grey mask of the photo's size). Fields are run through
# the shell, so quote colours: --fill '#9bc9f7'.
#
# Each command runs N times (default 3), the best wall time counts; decoding
# and encoding are included and every tool reads and writes the same format.
# The ratio is ours / fastest peer (goal <= 1.0). ImageMagick and the vips
# tools are installed with apt-get when missing; the program itself needs neither.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="$root/build"
runs=3
format=jpg
only=""
tables=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$(cd "$2" && pwd)"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        --format) format="$2"; shift 2 ;;
        --only) only="$2"; shift 2 ;;
        -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
        *) tables+=("$1"); shift ;;
    esac
done
[[ ${#tables[@]} -eq 0 ]] && tables=("$here"/peers/*.tsv)

ours="$build/bin/kadrion-cli"
if [[ ! -x "$ours" ]]; then
    echo "kadrion-cli not found in $build/bin (build it, or pass --build DIR)" >&2
    exit 1
fi

need_pkgs=()
command -v vips >/dev/null 2>&1 || need_pkgs+=(libvips-tools)
[[ -x /usr/bin/convert ]] || command -v convert >/dev/null 2>&1 || need_pkgs+=(imagemagick)
if [[ ${#need_pkgs[@]} -gt 0 ]]; then
    echo "installing ${need_pkgs[*]} for the benchmark" >&2
    SUDO=""; [[ $(id -u) -ne 0 ]] && SUDO=sudo
    $SUDO apt-get update -qq && $SUDO apt-get install -y -qq "${need_pkgs[@]}" >/dev/null
fi
# The ImageMagick program itself, not a wrapper script in front of it.
im=/usr/bin/convert
[[ -x $im ]] || im="$(command -v convert)"

work="${BENCH_DIR:-$build/bench-peers}"
mkdir -p "$work"
photo="$work/photo.$format"
small="$work/texture.ppm"
over="$work/over.png"
mask="$work/mask.pgm"
out="$work/out.$format"

# Policy files of ImageMagick often cap pictures far below 24 MP.
export MAGICK_WIDTH_LIMIT=100000 MAGICK_HEIGHT_LIMIT=100000 MAGICK_AREA_LIMIT=4GP MAGICK_MEMORY_LIMIT=8GiB
IMLIMITS=(-limit width 100000 -limit height 100000 -limit area 4GP -limit memory 8GiB -limit map 8GiB)

if [[ ! -s "$photo" ]]; then
    echo "generating a 6000 x 4000 test photo in $photo" >&2
    # Smooth shapes with fine noise on top: detail like a real photo.
    "$im" "${IMLIMITS[@]}" -size 1500x1000 -seed 7 plasma:fractal -blur 0x2 -resize 6000x4000! \
        -seed 7 -attenuate 0.4 +noise Gaussian -depth 8 -quality 92 "$photo"
fi
[[ -s "$small" ]] || "$im" -size 256x256 -seed 3 plasma:fractal -depth 8 "$small"
[[ -s "$over" ]] || "$im" -size 2000x1500 radial-gradient:white-black -alpha copy -fill '#c04020' -colorize 100 \
    -depth 8 "$over"
[[ -s "$mask" ]] || "$im" "${IMLIMITS[@]}" -size 4000x6000 gradient:white-black -rotate 90 -depth 8 "$mask"

# Best wall time in seconds of N runs of a shell command line; "fail" when it fails.
best_time() {
    local cmd="$1" best="" t0 t1 t
    for ((i = 0; i < runs; i++)); do
        rm -f "$out"
        t0=$(date +%s.%N)
        if ! bash -c "$cmd" >/dev/null 2>"$work/err.txt"; then
            echo fail
            return
        fi
        t1=$(date +%s.%N)
        t=$(echo "$t1 - $t0" | bc -l)
        if [[ -z "$best" ]] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
    done
    printf '%.3f' "$best"
}

# JPEG is written at quality 90 by every tool (our writer's default).
im_out="'$out'"
vips_out="'$out'"
if [[ "$format" == jpg ]]; then
    im_out="-quality 90 '$out'"
    vips_out="'$out[Q=90]'"
fi

# fill_in TEXT [OUT]: placeholders replaced; {out} becomes OUT when given.
fill_in() {
    local s="$1" o="${2:-$out}"
    s="${s//\{in\}/$photo}"
    s="${s//\{out\}/$o}"
    s="${s//\{small\}/$small}"
    s="${s//\{over\}/$over}"
    s="${s//\{mask\}/$mask}"
    printf '%s' "$s"
}

printf '%-22s %8s %8s %8s %7s\n' op ours convert vips ratio
printf '%-22s %8s %8s %8s %7s\n' ---------------------- -------- -------- -------- -------
worst=0
for table in "${tables[@]}"; do
    while IFS=$'\t' read -r name our imargs vipsargs || [[ -n "${name:-}" ]]; do
        [[ -z "${name// }" || "$name" == \#* ]] && continue
        [[ -n "$only" && "$name" != *$only* ]] && continue
        ours_cmd="$(fill_in "'$ours' op $our '{in}' '{out}'")"
        t_ours=$(best_time "$ours_cmd")
        if [[ "$imargs" == "-" || -z "$imargs" ]]; then
            t_im="-"
        elif [[ "$imargs" == *"{in}"* ]]; then
            t_im=$(best_time "$(fill_in "'$im' ${IMLIMITS[*]} $imargs" "$im_out")")
        else
            t_im=$(best_time "$(fill_in "'$im' ${IMLIMITS[*]} '{in}' $imargs {out}" "$im_out")")
        fi
        if [[ "$vipsargs" == "-" || -z "$vipsargs" ]]; then
            t_vips="-"
        else
            t_vips=$(best_time "$(fill_in "vips $vipsargs" "$vips_out")")
        fi
        fastest=""
        for t in "$t_im" "$t_vips"; do
            [[ "$t" == "-" || "$t" == fail ]] && continue
            if [[ -z "$fastest" ]] || (( $(echo "$t < $fastest" | bc -l) )); then fastest=$t; fi
        done
        ratio="-"
        if [[ -n "$fastest" && "$t_ours" != fail ]]; then
            ratio=$(printf '%.2f' "$(echo "$t_ours / $fastest" | bc -l)")
            if (( $(echo "$ratio > $worst" | bc -l) )); then worst=$ratio; fi
        fi
        printf '%-22s %8s %8s %8s %7s\n' "$name" "$t_ours" "$t_im" "$t_vips" "$ratio"
    done <"$table"
done
echo "photo: $photo ($format, 6000 x 4000), best of $runs runs, seconds; worst ratio $worst"
