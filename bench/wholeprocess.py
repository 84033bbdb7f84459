#!/usr/bin/env python3
"""Whole-process figures: programs started from outside, each beside its reference in the same run.

Every case is a command that bench_windowwatch starts and times through the X server, to a
mapped, painted and answering window, or (--exit) to its exit. The cases run in turn, round after
round (A B A B ...), so that a change in the machine's load falls on all of them alike; each
figure is the median of the rounds, printed with its range and its ratio to the first case (the
reference).

  bench/wholeprocess.py [--rounds N] [--display :N] [--watch PATH] [--between COMMAND] CASE [CASE ...]

  CASE   name=watch options -- program [arguments]     (the watcher's options: see
         bench_windowwatch.cpp; "--exit" for a program that is timed to its exit)

--between is a shell command run before every run of every case, outside the time: it clears
what the run before left (a copy's target) and waits for the disks (sync), so that each run
starts alike.

A display is started (Xvfb with a black root) when --display names one that is not running.

The start of the program on a large Album against a bare Qt window:

  bench/bench_start --make-album /tmp/album 100000
  bench/wholeprocess.py --watch build/bench/bench_windowwatch \\
      "bare=--min-width 700 -- build/bench/bench_barewindow" \\
      "kelvara=--min-width 700 --title 'Выпуск 1987' -- build/src/app/kelvara /tmp/album"

A benchmark binary against its reference, to exit:

  bench/wholeprocess.py "plain=--exit -- build/bench/bench_x --plain" "ours=--exit -- build/bench/bench_x --ours"
"""

import argparse
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import time

FIGURES = ("exit", "mapped", "painted", "titled", "usable", "opaque")


def start_display(display):
    probe = subprocess.run(["xdpyinfo", "-display", display], capture_output=True) if shutil.which(
        "xdpyinfo") else None
    if probe is not None and probe.returncode == 0:
        return None
    lock = "/tmp/.X%s-lock" % display.lstrip(":")
    if probe is None and os.path.exists(lock):
        return None
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1600x1000x24", "-br", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(lock):
            break
        time.sleep(0.05)
    time.sleep(0.3)
    return server


def run_case(watch, options, command, env):
    line = subprocess.run([watch] + options + ["--"] + command, capture_output=True, text=True, env=env)
    words = line.stdout.split()
    figures = {}
    for i, word in enumerate(words[:-1]):
        if word in FIGURES:
            figures[word] = float(words[i + 1])
    # What the program printed itself (its own figures), beside the watcher's line.
    figures["said"] = [l for l in line.stdout.splitlines() if l.split()[:1] and l.split()[0] not in FIGURES]
    ok = line.returncode == 0 and "failed" not in line.stdout
    return figures if ok else None, line.stdout.strip() + line.stderr.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--display", default=":71")
    parser.add_argument("--watch", default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                        "bench_windowwatch"))
    parser.add_argument("--between", default="", help="shell command run, untimed, before every run")
    parser.add_argument("cases", nargs="+")
    args = parser.parse_args()
    if args.rounds < 5:
        parser.error("at least 5 rounds: the figures are medians")

    cases = []
    for case in args.cases:
        name, _, rest = case.partition("=")
        words = shlex.split(rest)
        if "--" not in words:
            parser.error("a case needs '--' before its program: " + case)
        cut = words.index("--")
        cases.append((name, words[:cut], words[cut + 1:]))

    env = dict(os.environ)
    env["DISPLAY"] = args.display
    env["QT_QPA_PLATFORM"] = "xcb"
    server = None
    if any("--exit" not in options for _, options, _ in cases):
        server = start_display(args.display)
    results = {name: [] for name, _, _ in cases}
    try:
        for round_number in range(args.rounds):
            for name, options, command in cases:
                if args.between:
                    subprocess.run(args.between, shell=True, check=False)
                figures, text = run_case(args.watch, options, command, env)
                if figures is None:
                    print("%s, round %d: failed: %s" % (name, round_number + 1, text), file=sys.stderr)
                    continue
                results[name].append(figures)
    finally:
        if server is not None:
            server.terminate()
            server.wait()

    reference = cases[0][0]
    print("median of %d rounds, alternating; ms from the start of the process (range); x: to %s"
          % (args.rounds, reference))
    for name, _, _ in cases:
        runs = results[name]
        if not runs:
            print("%-12s no run succeeded" % name)
            continue
        parts = []
        for figure in FIGURES:
            values = [r[figure] for r in runs if figure in r]
            if not values:
                continue
            median = statistics.median(values)
            text = "%s %.0f (%.0f-%.0f)" % (figure, median, min(values), max(values))
            base = [r[figure] for r in results[reference] if figure in r]
            if name != reference and base and statistics.median(base) > 0:
                text += " %.2fx" % (median / statistics.median(base))
            parts.append(text)
        print("%-12s %s  [%d runs]" % (name, "; ".join(parts), len(runs)))
        for said in runs[-1]["said"]:
            print("%-12s   (last run) %s" % ("", said))
    return 0


if __name__ == "__main__":
    sys.exit(main())
