#!/usr/bin/env python3
"""Seeded autoplayed runs of one stage, measured from the game's own state dumps.

Each run plays the stage headless under --autoplay from the lobby's PLAY and dumps the state every
--interval seconds of real (virtual) time. The figures come from those dumps: the level, the
enemies alive and the kills at fixed stage times, the first level-up, how the run ended and each
boss fight's length. A run is stopped at its first defeat (or victory); --through-defeats lets the
autoplayer revive and play on.

Output, one record a line, fields as key=value separated by spaces (kept stable; new keys are
appended, never renamed):
  at seed=S t=STAGE_SECONDS level=L alive=A kills=K dps=D
  boss seed=S type=T variant=V maxHp=H fight_s=F end=killed|defeat|unfinished dps=D player_hp=P
  run seed=S result=victory|defeat|unfinished survived=STAGE_SECONDS level=L kills=K defeats=N
      first_levelup=STAGE_SECONDS wall_s=W
  median t=STAGE_SECONDS level=L alive=A kills=K runs=N
Levels are the ones the bar shows (from 1). Stage time stands still during boss fights; fight_s is
game time inside the fight (the frozen level-up and chest windows excluded). dps is the player's
damage per second of game time over the last --dps-window seconds before that moment; player_hp
is the player's health as the boss arrives.
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

CHECKPOINTS = [30, 60, 180, 300, 480, 600, 780, 900]
FROZEN_WINDOWS = {"LevelUp", "Chest", "StageFailed", "StageComplete", "Pause"}


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        if "-" in part:
            first, last = part.split("-")
            seeds.extend(range(int(first), int(last) + 1))
        else:
            seeds.append(int(part))
    return seeds


def write_script(path, interval, seconds):
    lines = ["wait 0.5", "click playButton", "wait 1.5", "expect-scene Game"]
    for i in range(int(seconds / interval) + 1):
        lines.append(f"dump dumps/{i:05d}.json")
        lines.append(f"wait {interval}")
    lines.append("quit")
    path.write_text("\n".join(lines) + "\n")


class Run:
    """The dumps of one run, read in order as they are written."""

    def __init__(self, seed, interval, dps_window):
        self.seed = seed
        self.interval = interval
        self.dps_window = dps_window
        self.states = []  # (game seconds since the run began, state)
        self.game_clock = 0.0
        self.result = "unfinished"
        self.defeats = 0
        self.was_failed = False

    def add(self, state):
        windows = set(state.get("windows") or [])
        if state.get("run") is None:
            return False
        if not (windows & FROZEN_WINDOWS) and self.states:
            self.game_clock += self.interval * (state.get("timeScale") or 0)
        self.states.append((self.game_clock, state))
        failed = "StageFailed" in windows
        if failed and not self.was_failed:
            self.defeats += 1
        self.was_failed = failed
        if "StageComplete" in windows:
            self.result = "victory"
            return True
        if failed and self.result == "unfinished":
            self.result = "defeat"
            self.defeat_time = state["run"]["time"]
        return False

    def dps_before(self, index):
        clock, state = self.states[index]
        for back in range(index, -1, -1):
            then, earlier = self.states[back]
            if clock - then >= self.dps_window or back == 0:
                spent = clock - then
                if spent <= 0:
                    return 0.0
                return (damage_of(state) - damage_of(earlier)) / spent
        return 0.0


def damage_of(state):
    stats = state.get("runStats") or {}
    return stats.get("totalDamage") or 0.0


def level_of(state):
    xp = state.get("xp") or {}
    return xp.get("level", -1) + 1


def play(args, seed):
    work = pathlib.Path(tempfile.mkdtemp(prefix=f"balance-s{args.stage}-{seed}-", dir=args.work))
    (work / "dumps").mkdir()
    write_script(work / "run.txt", args.interval, args.minutes * 60 * 1.6 + 120)
    command = [args.exe, "--headless", "--autoplay", "--seed", str(seed), "--stage", str(args.stage),
               "--data-dir", str(work / "data"), "--script", "run.txt", "--frames", "2000000"]
    if args.character:
        command += ["--character", str(args.character)]
    if args.preset:
        command += ["--preset", str(pathlib.Path(args.preset).resolve())]
    if args.autoplay_seed:
        command += ["--autoplay-seed", str(seed)]
    if args.assets:
        command += ["--assets", str(pathlib.Path(args.assets).resolve())]
    for extra in args.game_arg or []:
        command.append(extra)
    if args.frame_time:
        command += ["--frame-time", str(args.frame_time)]
    started = time.monotonic()
    with open(work / "log.txt", "w") as log:
        process = subprocess.Popen(command, cwd=work, stdout=log, stderr=subprocess.STDOUT)
    run = Run(seed, args.interval, args.dps_window)
    read = 0
    done = False
    while not done:
        exited = process.poll() is not None
        names = sorted(os.listdir(work / "dumps"))
        # A dump is whole once the next one exists (or the game has quit).
        ready = names if exited else names[:-1]
        for name in ready[read:]:
            read += 1
            try:
                state = json.loads((work / "dumps" / name).read_text())
            except (OSError, json.JSONDecodeError):
                continue
            if run.add(state) or (run.result == "defeat" and not args.through_defeats):
                done = True
                break
        if exited:
            break
        time.sleep(0.5)
    if process.poll() is None:
        process.kill()
        process.wait()
    run.wall = time.monotonic() - started
    run.errors = [line.rstrip() for line in open(work / "log.txt", errors="replace") if "error" in line.lower()]
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    else:
        run.work = work
    return run


def checkpoint_rows(run, limit):
    rows = []
    for t in CHECKPOINTS:
        if t > limit:
            break
        for i, (_, state) in enumerate(run.states):
            if state["run"]["time"] >= t:
                rows.append((t, level_of(state), state["enemies"]["alive"], state["enemies"]["kills"], run.dps_before(i)))
                break
    return rows


def boss_fights(run):
    fights = []
    current = None
    for i, (clock, state) in enumerate(run.states):
        boss = state.get("boss")
        if boss and current is None:
            current = {"type": boss["type"], "variant": boss["variant"], "maxHp": boss["maxHp"], "start": clock,
                       "dps": run.dps_before(max(i - 1, 0)), "end": "unfinished",
                       "playerHp": (state.get("player") or {}).get("hp", 0.0)}
        if current is not None:
            current["last"] = clock
            if "StageFailed" in (state.get("windows") or []) and current["end"] == "unfinished":
                current["end"] = "defeat"
            if not boss:
                if current["end"] == "unfinished":
                    current["end"] = "killed"
                fights.append(current)
                current = None
    if current is not None:
        fights.append(current)
    return fights


def first_levelup(run):
    for _, state in run.states:
        if level_of(state) >= 2:
            return state["run"]["time"]
    return -1


def fmt(value):
    return f"{value:.1f}" if isinstance(value, float) else str(value)


def line(kind, **fields):
    print(kind + "".join(f" {k}={fmt(v)}" for k, v in fields.items()), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = pathlib.Path(__file__).resolve().parents[2]
    parser.add_argument("--exe", default=str(root / "build/release/app/halcyon"), help="the game executable")
    parser.add_argument("--stage", type=int, default=1, help="stage, from 1")
    parser.add_argument("--seeds", default="1-8", help="run seeds, e.g. 1-8 or 3,5,9")
    parser.add_argument("--jobs", type=int, default=4, help="runs at once")
    parser.add_argument("--minutes", type=float, default=15, help="stage minutes the run may last")
    parser.add_argument("--interval", type=float, default=0.5, help="real seconds between dumps")
    parser.add_argument("--dps-window", type=float, default=20, help="game seconds the damage rate is taken over")
    parser.add_argument("--character", type=int, help="character, from 1 (default: the save's first)")
    parser.add_argument("--preset", help="testing preset every run starts from")
    parser.add_argument("--autoplay-seed", action="store_true", help="cards picked at random (seeded by the run's seed)")
    parser.add_argument("--assets", help="staged asset directory to play with (to try data before building it)")
    parser.add_argument("--frame-time", type=float, help="seconds per headless frame")
    parser.add_argument("--game-arg", action="append", metavar="ARG",
                        help="one more argument for the game, e.g. --game-arg=--dev-invincible (repeatable)")
    parser.add_argument("--through-defeats", action="store_true", help="revive and play on after a defeat")
    parser.add_argument("--work", default=None, help="directory for the runs' data (default: the system's temp)")
    parser.add_argument("--keep", action="store_true", help="keep each run's directory (dumps, log)")
    args = parser.parse_args()
    args.exe = os.path.abspath(args.exe)  # the runs play from their own directories
    if not os.access(args.exe, os.X_OK):
        sys.exit(f"balance: no game executable at {args.exe} (build it, or give --exe)")
    seeds = parse_seeds(args.seeds)
    if args.work:
        pathlib.Path(args.work).mkdir(parents=True, exist_ok=True)
    limit = args.minutes * 60
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = list(pool.map(lambda s: play(args, s), seeds))
    table = {}
    for run in runs:
        for t, level, alive, kills, dps in checkpoint_rows(run, limit):
            line("at", seed=run.seed, t=t, level=level, alive=alive, kills=kills, dps=dps)
            table.setdefault(t, []).append((level, alive, kills))
        for fight in boss_fights(run):
            line("boss", seed=run.seed, type=fight["type"], variant=fight["variant"], maxHp=float(fight["maxHp"]),
                 fight_s=fight["last"] - fight["start"], end=fight["end"], dps=fight["dps"],
                 player_hp=float(fight["playerHp"]))
        last = run.states[-1][1] if run.states else None
        survived = getattr(run, "defeat_time", max((st["run"]["time"] for _, st in run.states), default=0.0))
        line("run", seed=run.seed, result=run.result, survived=float(survived),
             level=level_of(last) if last else 0, kills=last["enemies"]["kills"] if last else 0,
             defeats=run.defeats, first_levelup=float(first_levelup(run)), wall_s=run.wall)
        for error in run.errors:
            line("error", seed=run.seed, text=repr(error))
        if args.keep:
            line("kept", seed=run.seed, dir=str(run.work))
    for t in sorted(table):
        rows = table[t]
        line("median", t=t, level=statistics.median(r[0] for r in rows), alive=statistics.median(r[1] for r in rows),
             kills=statistics.median(r[2] for r in rows), runs=len(rows))


if __name__ == "__main__":
    main()
