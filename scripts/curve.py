#!/usr/bin/env python3
"""The campaign's difficulty curve, as docs/difficulty.md gives it.

Plays careers (the casual bot as the player, the economy as it plays) for a few seeds and
prints, per level, the first try, the battles until won, the stars and the upgrades owned;
then the casual bot's first-try win rate at the upgrades those careers owned at each level
(several seeds each), and the win rate per tier with no and with every upgrade.

    python3 scripts/curve.py [--game build/release/brickspell] [--values FILE]
                             [--careers 3] [--days 10] [--tries 10] [--tier-seeds 24]
"""
import argparse
import concurrent.futures
import re
import statistics
import subprocess
import tempfile

CURVE = re.compile(r"curve level +(\d+) +tier (\d) +first (won|lost) +attempts +(\d+) +(won|open) +stars (\d) +"
                   r"upgrades tried (\S+) won (\S+)")
LEVEL = re.compile(r"^level +(\d+) +tier (\d) +(won|lost|stuck) ", re.M)
DAY = re.compile(r"^day +(\d+) +level +(\d+)", re.M)


def run(args, extra):
    with tempfile.TemporaryDirectory() as d:
        cmd = [args.game, "--headless", "--autoplay", "--data-dir", d] + extra
        if args.values:
            cmd += ["--values", args.values]
        return subprocess.run(cmd, capture_output=True, text=True, check=True).stdout


def career(args, seed):
    out = run(args, ["--career", "--hours", str(24 * args.days), "--seed", str(seed), "--clock", "2026-01-01 08:00:00"])
    levels = {}
    for m in CURVE.finditer(out):
        levels[int(m[1])] = dict(tier=int(m[2]), first=m[3] == "won", attempts=int(m[4]), won=m[5] == "won",
                                 stars=int(m[6]), tried=m[7], wonWith=m[8])
    last = next((int(m[1]) for m in DAY.finditer(out) if int(m[2]) >= 20), None)
    return levels, last


def tries(args, level, upgrades, seed):
    out = run(args, ["--levels", str(level), "--seed", str(seed), "--upgrades", upgrades, "--bot", "casual"])
    return level, LEVEL.search(out)[3] == "won"


def tier_rates(args, upgrades, seed):
    out = run(args, ["--levels", "1-20", "--seed", str(seed), "--upgrades", upgrades, "--bot", "casual"])
    return [(int(m[2]), m[3] == "won") for m in LEVEL.finditer(out)]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--game", default="build/release/brickspell")
    p.add_argument("--values")
    p.add_argument("--careers", type=int, default=3)
    p.add_argument("--days", type=int, default=10)
    p.add_argument("--tries", type=int, default=10)
    p.add_argument("--tier-seeds", type=int, default=24)
    p.add_argument("--jobs", type=int, default=4)
    args = p.parse_args()
    pool = concurrent.futures.ThreadPoolExecutor(args.jobs)

    careers = list(pool.map(lambda s: career(args, s), range(1, args.careers + 1)))
    jobs = [pool.submit(tries, args, level, rec["tried"], 1000 * c + k)
            for c, (levels, _) in enumerate(careers) for level, rec in levels.items() for k in range(args.tries)]
    rate = {}
    for j in jobs:
        level, won = j.result()
        rate.setdefault(level, []).append(won)
    tiers = {}
    for upgrades in ("none", "full"):
        per = {}
        for res in pool.map(lambda s: tier_rates(args, upgrades, s), range(1, args.tier_seeds + 1)):
            for tier, won in res:
                per.setdefault(tier, []).append(won)
        tiers[upgrades] = per

    print("| Level | Tier | First try (careers) | First-try rate at their upgrades | Attempts | Stars | "
          "Upgrades at the first win (balls/life/mana) |")
    print("|---|---|---|---|---|---|---|")
    medians = []
    for level in range(1, 21):
        recs = [c[0].get(level) for c in careers]
        if not any(recs):
            continue
        r = rate.get(level, [])
        att = [x["attempts"] if x["won"] else f'{x["attempts"]}+' for x in recs if x]
        medians.append(statistics.median(x["attempts"] for x in recs if x))
        print(f"| {level} | {next(x for x in recs if x)['tier']} | "
              f"{' '.join('won' if x and x['first'] else ('lost' if x else '-') for x in recs)} | "
              f"{100 * sum(r) / max(1, len(r)):.0f} % | {' '.join(map(str, att))} | "
              f"{' '.join(str(x['stars']) if x and x['won'] else '-' for x in recs)} | "
              f"{' '.join(x['wonWith'] if x else '-' for x in recs)} |")
    print()
    print("Last level won on day: " + ", ".join(str(c[1]) if c[1] else f">{args.days}" for c in careers))
    print(f"Median attempts per level, worst: {max(medians) if medians else 0}")
    for upgrades, per in tiers.items():
        print(f"Casual, {upgrades} upgrades, tiers 1-5 ({args.tier_seeds} seeds x 4 levels): " +
              ", ".join(f"{100 * sum(per.get(t, [])) / max(1, len(per.get(t, []))):.0f}" for t in range(1, 6)))


if __name__ == "__main__":
    main()
