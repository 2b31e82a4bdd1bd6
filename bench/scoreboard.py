#!/usr/bin/env python3
"""Runs the benchmarks that carry a goal and prints one table: figure, goal, measured, ratio, met.

Each program runs once, with only the benchmarks the goals read; a figure that compares two sides
(the codec against libplist or pugixml) takes both from that one run. The ratio says how far the
measured figure is past its goal, in the goal's direction: 1.00 or more is met.

    bench/scoreboard.py BUILD_DIR      (./x bench --goals builds and runs it)

Exit status: 0 when every goal is met, 1 when one is not, 2 when a program cannot be run or a
benchmark a goal reads is missing from its output.
"""

import json
import re
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path


def rows(program_results, name_pattern):
    """The benchmark rows of a run whose name matches, skipped ones left out."""
    pattern = re.compile(name_pattern)
    return [row for row in program_results if pattern.search(row["name"]) and not row.get("error_occurred")]


def milliseconds(row):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[row["time_unit"]]
    return row["real_time"] * scale


def slowest_load(results):
    found = rows(results["bench_loading"], r"^BM_LoadMissionScene/\d+/real_time$")
    return max(milliseconds(r) for r in found) if found else None


def slowest_bot(results):
    found = rows(results["bench_bot"], r"^BM_BotPlaysMission/")
    return min(r["times_real_time"] for r in found) if found else None


def crowd_frame(count):
    def measure(results):
        found = rows(results["bench_characters"], rf"^BM_CrowdOnCityStreets/{count}$")
        return milliseconds(found[0]) if found else None

    return measure


def crowd_spread(results):
    """The largest gap between one size's cost per character and the series' mean, in percent."""
    found = rows(results["bench_characters"], r"^BM_CrowdOnCityStreets/\d+$")
    if len(found) < 2:
        return None
    costs = [r["per_character"] for r in found]
    mean = statistics.fmean(costs)
    return 100.0 * max(abs(c - mean) for c in costs) / mean


def throughput_ratio(ours, theirs, document):
    def measure(results):
        a = rows(results["bench_plist"], rf"^{ours}/{document}$")
        b = rows(results["bench_plist"], rf"^{theirs}/{document}$")
        if not a or not b:
            return None
        return a[0]["bytes_per_second"] / b[0]["bytes_per_second"]

    return measure


# figure, unit, direction ("min" the least acceptable, "max" the most), goal, program, filter, measure
GOALS = [
    ("mission scene load, slowest mission", "ms", "max", 60.0, "bench_loading", "BM_LoadMissionScene/",
     slowest_load),
    ("bot play, slowest mission, whole process", "x real time", "min", 40.0, "bench_bot", "BM_BotPlaysMission",
     slowest_bot),
    ("crowd frame, 500 characters", "ms", "max", 2.0, "bench_characters", "BM_CrowdOnCityStreets",
     crowd_frame(500)),
    ("crowd cost per character, 50 to 500: widest gap from the mean", "%", "max", 30.0, "bench_characters",
     "BM_CrowdOnCityStreets", crowd_spread),
    ("plist parse vs libplist, generated 2 MB", "x", "min", 4.0, "bench_plist", "BM_Parse",
     throughput_ratio("BM_Parse_Stillshot", "BM_Parse_Libplist", 0)),
    ("plist parse vs libplist, StaticData", "x", "min", 4.0, "bench_plist", "BM_Parse",
     throughput_ratio("BM_Parse_Stillshot", "BM_Parse_Libplist", 1)),
    ("plist parse vs pugixml alone, generated 2 MB", "x", "min", 0.4, "bench_plist", "BM_Parse",
     throughput_ratio("BM_Parse_Stillshot", "BM_Parse_Pugixml", 0)),
    ("plist parse vs pugixml alone, StaticData", "x", "min", 0.4, "bench_plist", "BM_Parse",
     throughput_ratio("BM_Parse_Stillshot", "BM_Parse_Pugixml", 1)),
    ("plist write vs libplist, generated 2 MB", "x", "min", 3.0, "bench_plist", "BM_Write",
     throughput_ratio("BM_Write_Stillshot", "BM_Write_Libplist", 0)),
    ("plist write vs libplist, StaticData", "x", "min", 3.0, "bench_plist", "BM_Write",
     throughput_ratio("BM_Write_Stillshot", "BM_Write_Libplist", 1)),
]


def run_programs(build):
    """Each program's benchmark rows, from one run of it with every filter the goals give it."""
    filters = {}
    for goal in GOALS:
        filters.setdefault(goal[4], []).append(goal[5])
    results = {}
    for program, wanted in filters.items():
        path = Path(build) / "bench" / program
        if not path.exists():
            print(f"{path} is not built", file=sys.stderr)
            sys.exit(2)
        print(f"running {program}", file=sys.stderr, flush=True)
        with tempfile.NamedTemporaryFile(suffix=".json") as out:
            done = subprocess.run(
                [str(path), "--benchmark_filter=" + "|".join(sorted(set(wanted))),
                 "--benchmark_out=" + out.name, "--benchmark_out_format=json"],
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if done.returncode != 0:
                print(done.stderr, end="", file=sys.stderr)
                print(f"{program} failed with exit status {done.returncode}", file=sys.stderr)
                sys.exit(2)
            results[program] = json.load(open(out.name))["benchmarks"]
    return results


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-5], file=sys.stderr)
        sys.exit(2)
    results = run_programs(sys.argv[1])
    table = []
    missing = False
    all_met = True
    for figure, unit, direction, goal, _, _, measure in GOALS:
        measured = measure(results)
        if measured is None:
            missing = True
            table.append((figure, f"{'>=' if direction == 'min' else '<='} {goal:g} {unit}", "missing", "", "no"))
            continue
        ratio = measured / goal if direction == "min" else (goal / measured if measured > 0 else float("inf"))
        met = ratio >= 1.0
        all_met = all_met and met
        table.append((figure, f"{'>=' if direction == 'min' else '<='} {goal:g} {unit}", f"{measured:.3g} {unit}",
                      f"{ratio:.2f}", "met" if met else "NOT MET"))
    header = ("figure", "goal", "measured", "ratio", "met")
    widths = [max(len(str(row[i])) for row in [header] + table) for i in range(len(header))]
    for row in [header, tuple("-" * w for w in widths)] + table:
        print("  ".join(str(cell).ljust(width) for cell, width in zip(row, widths)).rstrip())
    sys.exit(2 if missing else 0 if all_met else 1)


if __name__ == "__main__":
    main()
