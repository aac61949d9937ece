#!/usr/bin/env python3
"""Compares the match simulator's speed with another build of it, by CPU time.

    python3 scripts/sim_speed.py --reference OTHER/daifugo-sim [--sim build/app/daifugo-sim]
                                 [--games 300] [--level 16] [--seed 1] [--rounds 5]

Each round runs the reference and then this simulator on the same arguments
(`--games N --seed S --level L`, every check on) and takes the CPU time (user and system) each
process used. The rounds alternate the two so that a machine busy with other work slows both
alike; the report gives every round, the games per CPU second of both and the median ratio.
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def cpu_seconds(args):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode != 0:
        sys.exit(f"sim_speed: {' '.join(args)} failed: {done.stderr.strip()}")
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--reference", required=True)
    p.add_argument("--sim", default=os.path.join(ROOT, "build", "app", "daifugo-sim"))
    p.add_argument("--games", type=int, default=300)
    p.add_argument("--level", type=int, default=16)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--rounds", type=int, default=5)
    a = p.parse_args()
    for sim in (a.reference, a.sim):
        if not os.access(sim, os.X_OK):
            sys.exit(f"sim_speed: no simulator at {sim}")
    tail = ["--games", str(a.games), "--seed", str(a.seed), "--level", str(a.level)]
    ratios, old, new = [], [], []
    for r in range(a.rounds):
        o = cpu_seconds([a.reference] + tail)
        n = cpu_seconds([a.sim] + tail)
        old.append(o)
        new.append(n)
        ratios.append(o / n)
        print(f"round {r + 1}: reference {o:.2f} s, this {n:.2f} s of CPU: {o / n:.2f}x")
    print(f"games per CPU second: reference {a.games / statistics.median(old):.0f}, "
          f"this {a.games / statistics.median(new):.0f}; median ratio {statistics.median(ratios):.2f}x")


if __name__ == "__main__":
    main()
