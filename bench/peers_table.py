#!/usr/bin/env python3
"""Turns the results files of bench/peers.sh (--out FILE) into one Markdown table
for the README: a row per photo size, CPUs and operation, with ours beside vips
for each format measured, ratios against vips, misses in bold. A row measured
twice keeps the figures of the last.

    bench/peers_table.py RESULTS.tsv [RESULTS.tsv ...]
"""
import csv
import sys

TIME_GOAL, MEMORY_GOAL = 1.0, 1.25


def photo(size):
    w, h = (int(v) for v in size.split("x"))
    return f"{round(w * h / 1e6)} MP"


def figure(text):
    return "–" if text in ("", "-", "fail") else text


def ratio(text, goal):
    if text in ("", "-", "fail"):
        return "–"
    return f"**{text}**" if float(text) > goal else text


def main(paths):
    rows, formats = {}, []
    for path in paths:
        with open(path, newline="") as f:
            for r in csv.DictReader(f, delimiter="\t"):
                key = (r["size"], r["cpus"], r["op"])
                rows.setdefault(key, {})[r["format"]] = r
                if r["format"] not in formats:
                    formats.append(r["format"])
    head = ["photo", "CPUs", "op"]
    for fmt in formats:
        name = fmt.upper()
        head += [f"{name} ours s", "MiB", "vips s", "MiB", "time / vips", "memory / vips"]
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * 3 + "--:|" * (6 * len(formats)))
    def pixels(key):
        w, h = (int(v) for v in key[0].split("x"))
        return w * h

    # Smaller photos first; within a size, rows in the order they were first measured.
    for (size, cpus, op), by_format in sorted(rows.items(), key=lambda item: pixels(item[0])):
        cells = [photo(size), "all" if cpus == "all" else cpus.replace("-", "–"), op]
        for fmt in formats:
            r = by_format.get(fmt)
            if r is None:
                cells += ["–"] * 6
                continue
            cells += [figure(r["ours_s"]), figure(r["ours_mib"]), figure(r["vips_s"]), figure(r["vips_mib"]),
                      ratio(r["vips_time_ratio"], TIME_GOAL), ratio(r["vips_mem_ratio"], MEMORY_GOAL)]
        print("| " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main(sys.argv[1:])
