#!/usr/bin/env python3
"""The window process under Xvfb: what the player's battery and memory pay.

Runs the game in a real window on a private Xvfb screen through four states a player
spends time in, driving it with xdotool as a player would, and reports for each the CPU
share of a core while the state stands (sampled from /proc over its steady part), the CPU
time per frame, the frames run and presented (the window's own count, logged on quit) and
the peak resident memory of the window process:

  menu     the menu standing still under its title panel (the rays turn), as it opens
  map      the menu standing still after the title panel is closed
  aiming   a battle with the finger held on the field
  paused   a battle paused with the back key
  volley   a volley of --balls balls (stored ball count, 200) after the release
  held     --balls balls all in flight at once: the window reads a values file in which
           blocks never break, a frost wall stands under the field from the start and never
           melts, the speed-up and the clean-up of a long volley wait an hour and the mages
           hold fire; measured from 1 s after the window counts them all in flight (the
           launcher fires one each 0.1 s), the count its own of moving bodies (--frame-log)

  bench/window_bench.py BUILD/brickspell [OTHER/brickspell ...] [--rounds N] [--frames N]
                        [--renderer software] [--audio dummy] [--states menu,aiming]
                        [--balls 400] [--perf DIR]   (--states held --balls 400: all in flight)

Pictures a second are counted while the state is measured, from the counts the window
notes each second (--frame-log). --perf DIR keeps a call-graph profile of each measured
state (perf record; read it with perf report -i DIR/STATE-BUILDDIR.data --sort dso).
A calm screen is drawn 20 times a second from 1 s after the last input and 12 from 5 s:
the menu states measure from 2 s after their last input for --seconds.

Several executables are measured side by side, round by round, so a loaded machine
weighs on each alike. Needs Xvfb and xdotool.
"""
import argparse
import json
import os
import threading
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCREEN = (720, 1280)
WINDOW = (540, 960)
DESIGN = (1080, 1920)
BALLS = 200

PREPARE = """store set LanguageFistStart float 1
store set Language text en
store set FirstStartBool float 0
store set TrainingCount float 3
store set Campaigning_Complete_Level float 8
store set Next_Game_State float 9
store set BulletCount float {balls}
scene menu
frames 2
"""


def design_to_window(x, y):
    k = WINDOW[0] / DESIGN[0]
    return int(x * k), int((DESIGN[1] - y) * k)


class Xdo:
    def __init__(self, env, origin, balls=BALLS):
        self.env, self.origin, self.balls = env, origin, balls

    def run(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def move(self, design):
        x, y = design_to_window(*design)
        self.run("mousemove", self.origin[0] + x, self.origin[1] + y)

    def tap(self, design):
        self.move(design)
        self.run("click", 1)

    def down(self, design):
        self.move(design)
        self.run("mousedown", 1)

    def up(self):
        self.run("mouseup", 1)

    def key(self, name):
        self.run("key", name)


# Design places of what the states tap (the menu's start card and play button, the field).
START_CARD = (540, 520)
PLAY = (540, 398)
FIELD_PRESS = (540, 1000)
FIELD_AIM = (700, 1100)


def enter_battle(x):
    time.sleep(1.5)
    x.tap(START_CARD)
    time.sleep(0.5)
    x.tap(PLAY)
    time.sleep(3.0)  # the battle loads and the field steps in


STATES = {
    # name: (setup before the measured part, seconds measured, teardown)
    "menu": (lambda x: time.sleep(2.0), None),
    "map": (lambda x: (time.sleep(1.5), x.tap(START_CARD), time.sleep(2.0)), None),
    "aiming": (lambda x: (enter_battle(x), x.down(FIELD_PRESS), time.sleep(0.3), x.move(FIELD_AIM),
                          time.sleep(1.0)), lambda x: x.up()),
    "paused": (lambda x: (enter_battle(x), x.key("Escape"), time.sleep(1.5)), None),
    "volley": (lambda x: (enter_battle(x), x.down(FIELD_PRESS), time.sleep(0.3), x.move(FIELD_AIM),
                          time.sleep(1.0), x.up(), time.sleep(3.0)), None),
    "held": (lambda x: (enter_battle(x), x.down(FIELD_PRESS), time.sleep(0.3), x.move(FIELD_AIM),
                        time.sleep(1.0), x.up(), time.sleep(0.1 * x.balls)), None),
}
HELD = {"held"}  # the states that run with the values of write_held_values


def write_held_values(path):
    """The shipped values with a volley that never comes back (nothing a player meets)."""
    with open(os.path.join(HERE, "..", "data", "scene_values.json")) as f:
        v = json.load(f)
    battle = v["scenes"]["battle"]
    helper = battle["GameHelper"]["GameHelper"]
    helper.update({"SpeedBoostTimeConst": 3600, "DeleteTimeConst": 3600, "Mag_Shooting": False,
                   "Frost_Wall_At_Start": True})
    battle["Frost_Wall"] = {"Frost_Wall": {"Full_Strength": 1e6}}
    for template in v["templates"].values():
        for types in template.values():
            if "Health_Block" in types and "Hp_Block" in types["Health_Block"]:
                types["Health_Block"]["Hp_Block"] = 99000
    with open(path, "w") as f:
        json.dump(v, f, ensure_ascii=False)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    tick = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / tick


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def threads(pid):
    return len(os.listdir(f"/proc/{pid}/task"))


def window_origin(env, pid):
    for _ in range(50):
        try:
            out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)], env=env,
                                 capture_output=True, text=True, timeout=10).stdout.split()
        except subprocess.TimeoutExpired:  # a wrapper's pid (a profiler): the window sits centred
            break
        if out:
            geo = subprocess.run(["xdotool", "getwindowgeometry", "--shell", out[-1]], env=env,
                                 capture_output=True, text=True).stdout
            v = dict(line.split("=", 1) for line in geo.split() if "=" in line)
            return int(v.get("X", 0)), int(v.get("Y", 0))
        time.sleep(0.1)
    return ((SCREEN[0] - WINDOW[0]) // 2, (SCREEN[1] - WINDOW[1]) // 2)


def knows_frame_log(exe):
    """Older builds have no --frame-log (then no pictures a second are counted)."""
    with tempfile.TemporaryDirectory(prefix="brickspell-window-probe-") as d:
        return subprocess.run([exe, "--headless", "--frame-log", "--frames", "0", "--data-dir", d],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


NOTE = re.compile(r"window at ([0-9.]+) s: run (\d+), drawn (\d+)(?:, moving (\d+))?")


def wait_moving(lines, count, timeout):
    """Until the window's last note counts `count` moving bodies (then 1 s more), or timeout."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        notes = [n for _, line in lines[-3:] for n in [NOTE.search(line)] if n and n.group(4)]
        if notes and int(notes[-1].group(4)) >= count:
            time.sleep(1.0)
            return
        time.sleep(0.2)


def measure(exe, state, data, env, seconds, frames, perf="", balls=BALLS):
    setup, teardown = STATES[state]
    run_dir = tempfile.mkdtemp(prefix="brickspell-window-")
    try:
        shutil.copytree(data, run_dir, dirs_exist_ok=True)
        log = ["--frame-log"] if knows_frame_log(exe) else []
        if state in HELD:
            values = os.path.join(run_dir, "held_values.json")
            write_held_values(values)
            log += ["--values", values]
            frames += int(60 * (0.1 * balls + 10))  # the launcher's time to fire them all
        p = subprocess.Popen([exe, "--data-dir", run_dir, "--scene", "menu", "--frames", str(frames), *log],
                             env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        lines = []  # (arrival, line) of what the window says, read as it comes

        def read():
            for line in p.stderr:
                lines.append((time.monotonic(), line))

        reader = threading.Thread(target=read, daemon=True)
        reader.start()
        x = Xdo(env, window_origin(env, p.pid), balls)
        setup(x)
        if state in HELD:  # a window that runs slower than real time fires slower: until all are out
            wait_moving(lines, balls, timeout=60.0)
        prof = None
        if perf:  # a call-graph profile of the measured part, all threads of the window process
            os.makedirs(perf, exist_ok=True)
            out = os.path.join(perf, f"{state}-{os.path.basename(os.path.dirname(os.path.abspath(exe)))}.data")
            prof = subprocess.Popen(["perf", "record", "-q", "-g", "-p", str(p.pid), "-o", out],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        c0, t0 = cpu_seconds(p.pid), time.monotonic()
        time.sleep(seconds)
        c1, t1 = cpu_seconds(p.pid), time.monotonic()
        if prof:
            prof.send_signal(signal.SIGINT)
            prof.wait(timeout=60)
        rss, nthreads = peak_rss_mb(p.pid), threads(p.pid)
        if teardown:
            teardown(x)
        p.send_signal(signal.SIGTERM)  # a build that does not stop at --frames stops here
        p.wait(timeout=30)
        reader.join(timeout=5)
        err = "".join(line for _, line in lines)
        m = re.search(r"frames (\d+), drawn (\d+)", err)
        run, drawn = (int(m.group(1)), int(m.group(2))) if m else (0, 0)
        # Pictures a second between the window's first and last note inside the measured part.
        notes = [(float(n.group(1)), int(n.group(3)), int(n.group(4) or -1)) for at, line in lines if t0 <= at <= t1
                 for n in [NOTE.search(line)] if n]
        fps = (notes[-1][1] - notes[0][1]) / (notes[-1][0] - notes[0][0]) if len(notes) >= 2 else 0.0
        moving = min(n[2] for n in notes) if notes else -1  # the fewest in flight while measured
        share = (c1 - c0) / (t1 - t0)
        return {"cpu": 100.0 * share, "ms_per_frame": 1000.0 * share / 60.0, "frames": run, "drawn": drawn,
                "fps": fps, "rss": rss, "threads": nthreads, "moving": moving}
    finally:
        shutil.rmtree(run_dir, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("exe", nargs="+")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=8.0, help="measured seconds of each state")
    ap.add_argument("--frames", type=int, default=3000, help="frames the window runs at most (a cap: each state ends when measured)")
    ap.add_argument("--renderer", default="", help="SDL_RENDER_DRIVER for the window (software)")
    ap.add_argument("--audio", default="", help="SDL_AUDIODRIVER (dummy plays silently in real time)")
    ap.add_argument("--states", default=",".join(s for s in STATES if s not in HELD),
                    help=f"states to measure, of {','.join(STATES)} (held only when named)")
    ap.add_argument("--display", default=":93")
    ap.add_argument("--balls", type=int, default=BALLS, help="the stored ball count the volley fires")
    ap.add_argument("--perf", default="", help="directory for a perf profile of each measured state (perf report -i)")
    a = ap.parse_args()

    xvfb = subprocess.Popen(["Xvfb", a.display, "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=a.display)
    if a.audio:
        env["SDL_AUDIODRIVER"] = a.audio
    if a.renderer:
        env["SDL_RENDER_DRIVER"] = a.renderer
    data = tempfile.mkdtemp(prefix="brickspell-window-data-")
    try:
        time.sleep(1.0)
        script = os.path.join(data, "prepare.bs")
        with open(script, "w") as f:
            f.write(PREPARE.format(balls=a.balls))
        store = os.path.join(data, "store")
        os.mkdir(store)
        subprocess.run([a.exe[0], "--headless", "--script", script, "--data-dir", store], check=True,
                       stdout=subprocess.DEVNULL)
        results = {}
        for r in range(a.rounds):
            for state in a.states.split(","):
                for exe in a.exe:
                    res = measure(exe, state, store, env, a.seconds, a.frames, a.perf, a.balls)
                    results.setdefault((state, exe), []).append(res)
                    print(f"round {r + 1} {state:7s} {exe}: {res['cpu']:6.1f} % of a core, "
                          f"{res['fps']:.0f} pictures/s, {res['drawn']}/{res['frames']} frames drawn, "
                          f"{res['rss']:.0f} MB, {res['threads']} threads, at least {res['moving']} moving", flush=True)
        print("\n| state | build | % of a core (median, range) | CPU ms per frame | pictures/s | frames drawn / run "
              "| peak RSS MB | fewest moving |")
        print("|---|---|---|---|---|---|---|---|")
        for (state, exe), rs in results.items():
            cpu = [x["cpu"] for x in rs]
            print(f"| {state} | {exe} | {statistics.median(cpu):.1f} ({min(cpu):.1f}–{max(cpu):.1f}) | "
                  f"{statistics.median(x['ms_per_frame'] for x in rs):.2f} | "
                  f"{statistics.median(x['fps'] for x in rs):.0f} | "
                  f"{statistics.median(x['drawn'] for x in rs):.0f} / {statistics.median(x['frames'] for x in rs):.0f} | "
                  f"{max(x['rss'] for x in rs):.0f} | {min(x['moving'] for x in rs)} |")
    finally:
        xvfb.send_signal(signal.SIGTERM)
        xvfb.wait()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
