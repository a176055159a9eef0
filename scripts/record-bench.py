#!/usr/bin/env python3
"""Records a benchmark run in the tree, so that a change's effect is read from history.

Reads the JSON that a benchmark program writes with --benchmark_format=json (or
--benchmark_out=FILE) and writes bench/results/<program>/<machine kind>.txt: one line per
benchmark with its times, iterations and counters, under a short header naming the machine and
the build. Each run replaces the file; git keeps the earlier ones.

    ./build/release/bench/FightBench --benchmark_format=json > fight.json
    scripts/record-bench.py fight.json

The program name comes from the JSON (its "executable"); the machine kind is the processor model
and count unless --machine names it.
"""

import argparse
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def processor_model():
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as cpuinfo:
            for line in cpuinfo:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown processor"


def slug(text):
    return re.sub(r"[^a-z0-9]+", "-", text.lower()).strip("-") or "unknown"


def machine_kind(context, given):
    if given:
        return slug(given)
    return slug(f"{processor_model()} x{context.get('num_cpus', 0)}")


def program_name(context, given):
    name = given or os.path.basename(context.get("executable", ""))
    if not name:
        sys.exit("record-bench: the JSON names no program; pass --program")
    # The name becomes a folder: nothing but letters, digits and underscores.
    return name if re.fullmatch(r"[A-Za-z0-9_]+", name) else slug(name)


def counters(run):
    known = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
             "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
             "aggregate_name", "aggregate_unit", "label", "error_occurred", "error_message"}
    return [f"{key}={run[key]:.4g}" for key in sorted(run) if key not in known and isinstance(run[key], (int, float))]


def lines(report):
    rows = []
    for run in report.get("benchmarks", []):
        if run.get("error_occurred"):
            rows.append([run["name"], "error", run.get("error_message", ""), "", ""])
            continue
        unit = run.get("time_unit", "ns")
        rows.append([run["name"], f"{run['real_time']:.4g} {unit}", f"{run['cpu_time']:.4g} {unit}",
                     str(run.get("iterations", "")), " ".join(counters(run))])
    widths = [max(len(row[i]) for row in rows + [HEADER]) for i in range(4)]
    return [("  ".join(cell.ljust(widths[i]) for i, cell in enumerate(row[:4])) + "  " + row[4]).rstrip()
            for row in [HEADER] + rows]


HEADER = ["benchmark", "real", "cpu", "iterations", "counters"]


def main():
    parser = argparse.ArgumentParser(description="Write a benchmark's JSON output to bench/results/.")
    parser.add_argument("json", help="the benchmark's JSON output ('-' reads standard input)")
    parser.add_argument("--machine", help="the machine kind (default: processor model and count)")
    parser.add_argument("--program", help="the benchmark program (default: from the JSON)")
    parser.add_argument("--results", default=os.path.join(ROOT, "bench", "results"),
                        help="the results folder (default: bench/results)")
    args = parser.parse_args()

    try:
        if args.json == "-":
            report = json.load(sys.stdin)
        else:
            with open(args.json, encoding="utf-8") as source:
                report = json.load(source)
    except (OSError, json.JSONDecodeError) as error:
        sys.exit(f"record-bench: cannot read {args.json}: {error}")
    context = report.get("context", {})
    if not report.get("benchmarks"):
        sys.exit(f"record-bench: {args.json} holds no benchmark results")

    program = program_name(context, args.program)
    machine = machine_kind(context, args.machine)
    header = [
        f"# {program} on {machine}",
        f"# processor: {processor_model()}, "
        f"{context.get('num_cpus', '?')} cpus at {context.get('mhz_per_cpu', '?')} MHz",
        f"# build: {context.get('library_build_type', '?')} benchmark library; run {context.get('date', '?')}",
    ]
    folder = os.path.join(args.results, program)
    os.makedirs(folder, exist_ok=True)
    target = os.path.join(folder, f"{machine}.txt")
    with open(target, "w", encoding="utf-8") as out:
        out.write("\n".join(header + lines(report)) + "\n")
    print(os.path.relpath(target, ROOT))


if __name__ == "__main__":
    main()
