#!/usr/bin/env bash
# Times every operation of bench/peers/*.tsv as a whole process, ours against
# ImageMagick's convert and libvips' vips, on generated photos, and records the
# peak memory (maximum resident set) of every process beside its time.
#
#   bench/peers.sh [--build DIR] [--runs N] [--format jpg|ppm] [--cpus LIST] [--only PATTERN] [--out FILE] [TSV ...]
#
# --cpus LIST runs every tool under `taskset -c LIST` (e.g. 0 or 0-1): the same
# CPUs for ours and the peers.
#
# Table columns (tab-separated, '#' starts a comment line):
#   1 op name (label)
#   2 arguments of `kadrion-cli op` (NAME --param value ...); IN OUT are appended.
#     When it contains {in} or {camera} it is a whole kadrion-cli command line instead.
#   3 convert arguments placed between IN and OUT, or a whole command line when
#     it contains {in} or {camera}; "-" when the peer has no such operation
#   4 vips command after `vips` with {in} and {out}; "-" when none
# A line "#@ size WxH" makes the rows after it use a photo of that size
# (default 6000 x 4000, 24 MP; bench/peers/large.tsv is the 96-MP set).
# Placeholders: {in} {out} {small} (256 x 256 texture) {over} (2000 x 1500 PNG
# with alpha) {mask} (grey mask of the photo's size) {camera} (the photo as a camera
# writes it: EXIF with Make, Model, dates, GPS and a thumbnail, and an sRGB profile;
# JPEG only, made by bench_camera_photo; its rows are left out with --format ppm).
# Fields are run through the shell, so quote colours: --fill '#9bc9f7'.
#
# Fair settings: every tool reads and writes the same format; JPEG is written at
# quality 90 with 4:2:0 chroma subsampling by all three (ours always subsamples;
# ImageMagick and vips would keep full chroma at quality 90 unless told). Runs
# are paired: each round runs ours, convert and vips once, in turn, and the
# median of N rounds (default 3) counts, for time and for memory alike.
# ImageMagick's installed policy caps its pixel cache (often 256 MiB of memory),
# beyond which it spills to disk; its limits are raised through a policy file of
# our own (MAGICK_CONFIGURE_PATH). When the raise does not take, its columns are
# marked '*' (may have spilled to disk).
# The time ratio is ours / fastest peer (goal <= 1.0); the memory ratio is ours /
# that same peer's peak (goal <= 1.25); t/vips and m/vips are the same against
# vips alone, run with its defaults. ImageMagick and the vips tools are
# installed with apt-get when missing; the program itself needs neither. Where
# the `convert` found is not ImageMagick, its columns stay empty.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="$root/build"
runs=3
format=jpg
cpus=""
only=""
results=""
tables=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$(cd "$2" && pwd)"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        --format) format="$2"; shift 2 ;;
        --cpus) cpus="$2"; shift 2 ;;
        --only) only="$2"; shift 2 ;;
        --out) results="$2"; shift 2 ;;
        -h|--help) sed -n '2,39p' "$0"; exit 0 ;;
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
[[ -x /usr/bin/time ]] || need_pkgs+=(time)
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
small="$work/texture.ppm"
over="$work/over.png"
out="$work/out.$format"
[[ -z "$results" ]] && results="$work/results.tsv"

# ImageMagick's limits, raised above its policy's caps by a policy of our own.
mkdir -p "$work/im-policy"
cat >"$work/im-policy/policy.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE policymap [
<!ELEMENT policymap (policy)*>
<!ATTLIST policymap xmlns CDATA #FIXED ''>
<!ELEMENT policy EMPTY>
<!ATTLIST policy xmlns CDATA #FIXED '' domain NMTOKEN #REQUIRED name NMTOKEN #IMPLIED
  pattern CDATA #IMPLIED rights NMTOKEN #IMPLIED stealth NMTOKEN #IMPLIED value CDATA #IMPLIED>
]>
<policymap>
  <policy domain="resource" name="memory" value="16GiB"/>
  <policy domain="resource" name="map" value="16GiB"/>
  <policy domain="resource" name="width" value="100KP"/>
  <policy domain="resource" name="height" value="100KP"/>
  <policy domain="resource" name="area" value="4GP"/>
  <policy domain="resource" name="disk" value="16GiB"/>
</policymap>
EOF
export MAGICK_CONFIGURE_PATH="$work/im-policy"
export MAGICK_WIDTH_LIMIT=100000 MAGICK_HEIGHT_LIMIT=100000 MAGICK_AREA_LIMIT=4GP MAGICK_MEMORY_LIMIT=16GiB MAGICK_MAP_LIMIT=16GiB
IMLIMITS=(-limit width 100000 -limit height 100000 -limit area 4GP -limit memory 16GiB -limit map 16GiB)
im_mark=""
have_im=1
"$im" -version 2>/dev/null | grep -q 'ImageMagick' || have_im=""
if [[ -z "$have_im" ]]; then
    echo "no ImageMagick here ($im is something else): its columns stay empty" >&2
elif ! "$im" -list resource 2>/dev/null | grep -Eq 'Memory: *16GiB'; then
    im_mark="*"
    echo "ImageMagick's memory limit could not be raised: its columns are marked '*' (may spill to disk)" >&2
fi

# ours_picture WxH FILE: a generated photo of our own in FILE's format, where ImageMagick
# cannot make the inputs (it is missing, or a stand-in).
ours_picture() {
    "$build/bin/bench_camera_photo" --make "$1" "$work/made.jpg"
    if [[ "$2" == *.jpg ]]; then mv "$work/made.jpg" "$2"; else "$ours" convert "$work/made.jpg" "$2"; rm -f "$work/made.jpg"; fi
}

[[ -s "$small" ]] || "$im" -size 256x256 -seed 3 plasma:fractal -depth 8 "$small" 2>/dev/null \
    || ours_picture 256x256 "$small"
[[ -s "$over" ]] || "$im" -size 2000x1500 radial-gradient:white-black -alpha copy -fill '#c04020' -colorize 100 \
    -depth 8 "$over" 2>/dev/null || ours_picture 2000x1500 "$over"

# make_photo WxH: the photo and grey mask of that size (made once, kept in $work).
photo="" mask="" camera=""
make_photo() {
    local size="$1" w h
    w=${size%x*}; h=${size#*x}
    photo="$work/photo-$size.$format"
    mask="$work/mask-$size.pgm"
    camera="$work/camera-$size.jpg"
    if [[ ! -s "$photo" ]]; then
        echo "generating a $w x $h test photo in $photo" >&2
        # Smooth shapes with fine noise on top: detail like a real photo.
        "$im" "${IMLIMITS[@]}" -size $((w / 4))x$((h / 4)) -seed 7 plasma:fractal -blur 0x2 -resize "${w}x${h}!" \
            -seed 7 -attenuate 0.4 +noise Gaussian -depth 8 -quality 92 "$photo" 2>/dev/null \
            || ours_picture "$size" "$photo"
    fi
    [[ -s "$mask" ]] || "$im" "${IMLIMITS[@]}" -size "${h}x${w}" gradient:white-black -rotate 90 -depth 8 "$mask" \
        2>/dev/null || ours_picture "$size" "$mask"
    if [[ "$format" == jpg && ! -s "$camera" ]]; then
        "$build/bin/bench_camera_photo" "$photo" "$camera"
    fi
}

# run_once CMD: one run; sets t (seconds) and m (peak MiB), or t=fail.
run_once() {
    local cmd="$1" t0 t1
    rm -f "$out"
    t0=$(date +%s.%N)
    local pin=()
    [[ -n "$cpus" ]] && pin=(taskset -c "$cpus")
    if ! /usr/bin/time -f '%M' -o "$work/mem.txt" "${pin[@]}" bash -c "$cmd" >/dev/null 2>"$work/err.txt"; then
        t=fail m=fail
        return
    fi
    t1=$(date +%s.%N)
    t=$(echo "$t1 - $t0" | bc -l)
    m=$(( $(tail -n 1 "$work/mem.txt") / 1024 ))
}

median() {
    sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# JPEG at quality 90 with 4:2:0 chroma for every tool (our writer's default).
im_out="'$out'"
vips_out="'$out'"
if [[ "$format" == jpg ]]; then
    im_out="-quality 90 -sampling-factor 4:2:0 '$out'"
    vips_out="'$out[Q=90,subsample-mode=on]'"
fi

# fill_in TEXT [OUT]: placeholders replaced; {out} becomes OUT when given.
fill_in() {
    local s="$1" o="${2:-$out}"
    s="${s//\{in\}/$photo}"
    s="${s//\{out\}/$o}"
    s="${s//\{small\}/$small}"
    s="${s//\{over\}/$over}"
    s="${s//\{mask\}/$mask}"
    s="${s//\{camera\}/$camera}"
    printf '%s' "$s"
}

row_format='%-24s %9s %7s %9s %7s %9s %7s %6s %6s %6s %6s\n'
printf "$row_format" op ours MiB "convert$im_mark" MiB vips MiB t/best m/best t/vips m/vips
printf "$row_format" ------------------------ --------- ------- --------- ------- --------- ------- ------ ------ ------ ------
printf 'size\top\tours_s\tours_mib\tconvert_s\tconvert_mib\tvips_s\tvips_mib\ttime_ratio\tmem_ratio\tvips_time_ratio\tvips_mem_ratio\tformat\tcpus\n' >"$results"
worst=0
for table in "${tables[@]}"; do
    size=6000x4000
    make_photo "$size"
    while IFS=$'\t' read -r name our imargs vipsargs || [[ -n "${name:-}" ]]; do
        if [[ "$name" =~ ^#@\ size\ ([0-9]+x[0-9]+) ]]; then
            size="${BASH_REMATCH[1]}"
            make_photo "$size"
            echo "# photo $size" >&2
            continue
        fi
        [[ -z "${name// }" || "$name" == \#* ]] && continue
        [[ -n "$only" && "$name" != *$only* ]] && continue
        [[ "$format" != jpg && "$our$imargs$vipsargs" == *"{camera}"* ]] && continue
        if [[ "$our" == *"{in}"* || "$our" == *"{camera}"* ]]; then
            ours_cmd="$(fill_in "'$ours' $our")"
        else
            ours_cmd="$(fill_in "'$ours' op $our '{in}' '{out}'")"
        fi
        im_cmd="" vips_cmd=""
        if [[ -n "$have_im" && "$imargs" != "-" && -n "$imargs" ]]; then
            if [[ "$imargs" == *"{in}"* || "$imargs" == *"{camera}"* ]]; then
                im_cmd="$(fill_in "'$im' ${IMLIMITS[*]} $imargs" "$im_out")"
            else
                im_cmd="$(fill_in "'$im' ${IMLIMITS[*]} '{in}' $imargs {out}" "$im_out")"
            fi
        fi
        [[ "$vipsargs" != "-" && -n "$vipsargs" ]] && vips_cmd="$(fill_in "vips $vipsargs" "$vips_out")"
        declare -A times=() mems=() failed=()
        for tool in ours im vips; do times[$tool]=""; mems[$tool]=""; failed[$tool]=""; done
        for ((r = 0; r < runs; r++)); do
            for tool in ours im vips; do
                case $tool in ours) cmd=$ours_cmd ;; im) cmd=$im_cmd ;; vips) cmd=$vips_cmd ;; esac
                [[ -z "$cmd" || -n "${failed[$tool]}" ]] && continue
                run_once "$cmd"
                if [[ "$t" == fail ]]; then failed[$tool]=1; continue; fi
                times[$tool]+="$t"$'\n'
                mems[$tool]+="$m"$'\n'
            done
        done
        declare -A T=() M=()
        for tool in ours im vips; do
            if [[ -n "${failed[$tool]}" ]]; then T[$tool]=fail; M[$tool]=-
            elif [[ -z "${times[$tool]}" ]]; then T[$tool]=-; M[$tool]=-
            else
                T[$tool]=$(printf '%s' "${times[$tool]}" | median | xargs printf '%.3f')
                M[$tool]=$(printf '%s' "${mems[$tool]}" | median | xargs printf '%.0f')
            fi
        done
        fastest="" fastest_mem=""
        for tool in im vips; do
            [[ "${T[$tool]}" == "-" || "${T[$tool]}" == fail ]] && continue
            if [[ -z "$fastest" ]] || (( $(echo "${T[$tool]} < $fastest" | bc -l) )); then
                fastest=${T[$tool]}; fastest_mem=${M[$tool]}
            fi
        done
        ratio="-" mratio="-"
        if [[ -n "$fastest" && "${T[ours]}" != fail ]]; then
            ratio=$(printf '%.2f' "$(echo "${T[ours]} / $fastest" | bc -l)")
            mratio=$(printf '%.2f' "$(echo "${M[ours]} / $fastest_mem" | bc -l)")
            if (( $(echo "$ratio > $worst" | bc -l) )); then worst=$ratio; fi
        fi
        vratio="-" vmratio="-"
        if [[ "${T[vips]}" != "-" && "${T[vips]}" != fail && "${T[ours]}" != fail ]]; then
            vratio=$(printf '%.2f' "$(echo "${T[ours]} / ${T[vips]}" | bc -l)")
            vmratio=$(printf '%.2f' "$(echo "${M[ours]} / ${M[vips]}" | bc -l)")
        fi
        label="$name"
        [[ "$size" != 6000x4000 ]] && label="$name@$size"
        printf "$row_format" "$label" "${T[ours]}" "${M[ours]}" "${T[im]}" "${M[im]}" "${T[vips]}" "${M[vips]}" "$ratio" "$mratio" \
            "$vratio" "$vmratio"
        printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$size" "$name" "${T[ours]}" "${M[ours]}" \
            "${T[im]}" "${M[im]}" "${T[vips]}" "${M[vips]}" "$ratio" "$mratio" "$vratio" "$vmratio" "$format" "${cpus:-all}" \
            >>"$results"
        unset times mems failed T M
    done <"$table"
done
echo "format $format; CPUs ${cpus:-all}; median of $runs paired rounds (ours, convert, vips in turn); seconds and peak MiB;" \
     "worst time ratio $worst; rows also in $results"
