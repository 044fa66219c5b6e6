#!/usr/bin/env python3
"""Turns the results files of bench/peers.sh (--out FILE) into one Markdown table
for the README: ours beside vips, ratios against vips, misses in bold.

    bench/peers_table.py RESULTS.tsv [RESULTS.tsv ...]
"""
import csv
import sys

TIME_GOAL, MEMORY_GOAL = 1.0, 1.25


def photo(size):
    w, h = (int(v) for v in size.split("x"))
    return f"{round(w * h / 1e6)} MP"


def cpus(value):
    return "all" if value == "all" else value.replace("-", "–")


def ratio(text, goal):
    if text in ("", "-"):
        return "–"
    return f"**{text}**" if float(text) > goal else text


def main(paths):
    print("| photo | format | CPUs | op | ours s | ours MiB | vips s | vips MiB | time / vips | memory / vips |")
    print("|---|---|---|---|--:|--:|--:|--:|--:|--:|")
    for path in paths:
        with open(path, newline="") as f:
            for row in csv.DictReader(f, delimiter="\t"):
                vips_s = row["vips_s"] if row["vips_s"] not in ("-", "fail") else "–"
                vips_m = row["vips_mib"] if row["vips_mib"] not in ("-", "fail") else "–"
                print(f"| {photo(row['size'])} | {row['format'].upper()} | {cpus(row['cpus'])} | {row['op']} "
                      f"| {row['ours_s']} | {row['ours_mib']} | {vips_s} | {vips_m} "
                      f"| {ratio(row['vips_time_ratio'], TIME_GOAL)} | {ratio(row['vips_mem_ratio'], MEMORY_GOAL)} |")


if __name__ == "__main__":
    main(sys.argv[1:])
