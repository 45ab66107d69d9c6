#!/usr/bin/env python3
"""Writes the five stage timelines (assets/data/timelines/stage_N.json): the waves, the camera
zooms and the boss clips of each stage.

    tools/timelines/stage_timelines.py [--out assets/data/timelines]

Every stage follows one shape over its fifteen minutes, played with its own enemy kinds:
  0:00-0:30  a trickle of one plain kind from the edges;
  0:30-4:25  plain kinds build up, a first ring of enemies around the player, an elite kind;
  4:25-5:05  room for the first boss: no wave plays;
  5:05-9:25  the middle: several kinds at once, mutated kinds arrive, a first special spike;
  9:25-10:05 room for the second boss;
  10:05-14:25 mutated and shade kinds, large rings, specials, a flood of fodder at the end;
  14:25-15:00 room for the last boss, whose end is the stage's end.
Later stages bring their mutated kinds earlier and spawn a little more. The camera zooms out as
the crowds grow and back in for the last boss. Change this script and run it again rather than
editing the timelines.
"""

import argparse
import json
import os

# The boss clips of each stage (type, drops a chest); waves leave room around them. Each fight
# crowns one of the stage's three build-ups (4:30, 9:30, the end), and each stage has its own
# line-up: the first stage meets the plain crab, mask and mega slime; later stages bring the queen
# wasp, the void and the bell and the strong, then the mutated variants, the hardest last.
BOSSES = [
    [("Crab", True), ("Mask", True), ("MegaSlime", False)],
    [("Crab_Strong", True), ("MegaSlime_Strong", True), ("Void", False)],
    [("QueenWasp", True), ("Mask_Strong", True), ("Bell", False)],
    [("QueenWasp_Strong", True), ("Bell_Strong", True), ("Void_Strong", False)],
    [("Void_Mutated", True), ("Mask_Mutated", True), ("Bell_Mutated", False)],
]
BOSS_STARTS = [270, 570, 870]
BOSS_LENGTH = 30
ROOM = 5  # seconds without waves before and after each boss clip

# Per stage: plain kinds (the first, the stage's weakest, is the opening trickle), elites, mutated kinds in order of
# arrival, specials, the fast kind that forms the rings, the time mutated kinds arrive, and the
# factor on every rate and count.
STAGES = [
    dict(plain=["Pumpkin", "Bat", "Slime", "Plant"], elite=["Bug", "Vampire", "Jellyfish"],
         mutated=["Mutated_Pumpkin", "Mutated_Bat", "Mutated_Slime", "Shade"], special=["Special_Slime"],
         swarm="Bat", mutation=480, density=1.0),
    dict(plain=["Bat", "Vampire", "Eye", "Hand"], elite=["Jellyfish", "ShadeBat", "Shade"],
         mutated=["Mutated_Vampire", "Mutated_Eye", "ShadeVampire", "Mutated_ShadeBat"], special=["Special_Shade"],
         swarm="ShadeBat", mutation=420, density=1.03),
    dict(plain=["Bug", "Jellyfish", "Wasp", "PurpleJellyfish"], elite=["StagBeetle", "ShadeJellyfish", "Mutated_Wasp"],
         mutated=["Mutated_Jellyfish", "Mutated_PurpleJellyfish", "DarkenedJellyfish", "Mutated_StagBeetle"],
         special=["Special_Jellyfish"], swarm="Wasp", mutation=360, density=1.06),
    dict(plain=["Slime", "FireSlime", "Bug", "Plant"], elite=["Hand", "Mutated_Slime", "Shade"],
         mutated=["Mutated_FireSlime", "Mutated_Plant", "Mutated_Bug", "Mutated_Hand"], special=["Special_Slime"],
         swarm="Mutated_Bug", mutation=330, density=1.09),
    dict(plain=["Eye", "Shade", "ShadeBat", "ShadeJellyfish"], elite=["ShadeVampire", "Mutated_Eye", "DarkenedJellyfish"],
         mutated=["Mutated_Shade", "Mutated_ShadeBat", "Mutated_ShadeJellyfish", "Mutated_ShadeVampire"],
         special=["Special_Shade", "Special_Jellyfish"], swarm="Mutated_ShadeBat", mutation=305, density=1.12),
]

NO_OVERRIDE = dict(useDamageOverride=False, damageOverride=1, useHPOverride=False, hpOverride=1,
                   useSpeedOverride=False, speedOverride=1, useDropOverride=False, dropOverride=[])


def override(**changes):
    """An override with these values set and their flags on (damageOverride=2 sets useDamageOverride)."""
    o = dict(NO_OVERRIDE)
    for name, value in changes.items():
        flag = "useHPOverride" if name == "hpOverride" else "use" + name[0].upper() + name[1:]
        if flag not in o or name not in o:
            raise SystemExit(f"no override named {name}")
        o[flag] = True
        o[name] = value
    return o


def clip(kind, start, end, fields, ring=False, wave_override=None):
    return dict(kind=kind, start=start, duration=end - start, circularSpawn=ring,
                waveOverride=wave_override or NO_OVERRIDE, **fields)


class Waves:
    def __init__(self, density):
        self.density = density
        self.clips = []

    def continuous(self, kind, start, end, per_second, **options):
        rate = round(per_second * self.density, 3)
        self.clips.append(clip(kind, start, end, dict(type="ContinuousWave", continuousSpawnPerSecond=rate), **options))

    def maintain(self, kind, start, end, count, **options):
        self.clips.append(clip(kind, start, end, dict(type="MaintainWave", enemiesCount=max(1, round(count * self.density))),
                               **options))

    def burst(self, kind, start, end, bursts, size, **options):
        self.clips.append(clip(kind, start, end, dict(type="BurstWave", enemiesCount=max(1, round(size * self.density)),
                                                      burstCount=bursts), **options))


def stage_waves(s):
    plain, elite, mutated, special = s["plain"], s["elite"], s["mutated"], s["special"]
    w = Waves(s["density"])
    m = s["mutation"]
    # The opening: one plain kind trickling in, a few that keep coming back.
    w.continuous(plain[0], 2, 30, 0.35)
    w.maintain(plain[0], 12, 60, 4)
    # Building up to the first boss.
    w.continuous(plain[0], 30, 120, 0.9)
    w.continuous(plain[1], 45, 180, 0.5)
    w.maintain(plain[2], 90, 180, 10)
    w.burst(plain[1], 100, 120, 1, 12, ring=True)
    w.continuous(plain[2], 120, 265, 0.6)
    w.continuous(plain[0], 120, 265, 0.8)
    w.continuous(plain[3], 180, 265, 0.6)
    w.maintain(elite[0], 180, 265, 12)
    w.burst(plain[1], 200, 260, 3, 15)
    w.burst(s["swarm"], 240, 260, 1, 25, ring=True, wave_override=override(speedOverride=2.4, dropOverride=[
        dict(dropType="SmallGem", chance=100)]))
    # The middle.
    w.continuous(plain[2], 305, 565, 0.9)
    w.continuous(plain[3], 305, 565, 0.7)
    w.continuous(elite[0], 305, 565, 0.5)
    w.continuous(elite[1], 360, 565, 0.5)
    w.maintain(plain[1], 305, 565, 30)
    w.maintain(elite[2], 305, 450, 20)
    w.burst(s["swarm"], 380, 440, 3, 25, ring=True)
    w.burst(special[0], 420, 430, 1, 2)
    w.continuous(plain[0], 450, 565, 1.0)
    w.continuous(mutated[0], m, 565, 0.4)
    w.burst(elite[1], 500, 540, 2, 20)
    # One elite of the middle that carries a chest.
    w.maintain(elite[2], 480, 560, 1, wave_override=override(hpOverride=400, dropOverride=[
        dict(dropType="Chest", chance=100), dict(dropType="BigGem", chance=100)]))
    # The end.
    w.continuous(mutated[0], 605, 865, 0.8)
    w.continuous(mutated[1], 605, 865, 0.7)
    w.continuous(mutated[2], 680, 865, 0.7)
    w.continuous(mutated[3], 740, 865, 0.8)
    w.continuous(elite[0], 605, 740, 0.8)
    w.continuous(elite[2], 605, 865, 0.6)
    w.continuous(plain[3], 605, 865, 1.0)
    w.maintain(elite[1], 605, 865, 40)
    w.maintain(mutated[1], 740, 865, 40)
    w.burst(s["swarm"], 640, 730, 3, 30, ring=True)
    w.burst(mutated[2], 780, 860, 4, 35, ring=True)
    w.burst(special[-1], 700, 710, 1, 3)
    w.burst(special[0], 820, 830, 1, 4)
    w.continuous(plain[0], 780, 865, 2.0)
    w.continuous(plain[1], 800, 865, 1.5)
    return w.clips


ZOOMS = [  # start, length, half height, easing
    (150, 4, 5.5, "SineInOut"),
    (450, 4, 6.0, "SineInOut"),
    (720, 5, 6.5, "QuadOut"),
    (820, 6, 7.0, "QuadOut"),
    (866, 2, 6.0, "BackOut"),
]


def boss_rooms():
    return [(start - ROOM, start + BOSS_LENGTH + ROOM) for start in BOSS_STARTS]


def tracks_of(clips):
    """One track per kind and a second (third...) where its clips would overlap."""
    tracks = []
    for c in sorted(clips, key=lambda c: (c["kind"], c["start"])):
        for t in tracks:
            if t["enemyType"] == c["kind"] and t["clips"][-1]["start"] + t["clips"][-1]["duration"] <= c["start"]:
                break
        else:
            same = sum(1 for t in tracks if t["enemyType"] == c["kind"])
            t = dict(type="WaveTrack", name=c["kind"] + ("" if same == 0 else " " + str(same + 1)),
                     enemyType=c["kind"], clips=[])
            tracks.append(t)
        body = {k: v for k, v in c.items() if k != "kind"}
        t["clips"].append(dict(type=body.pop("type"), start=body.pop("start"), duration=body.pop("duration"), **body))
    return tracks


def check_rooms(clips, stage):
    for c in clips:
        for low, high in boss_rooms():
            if c["start"] < high and c["start"] + c["duration"] > low:
                raise SystemExit(f"stage {stage}: a {c['kind']} wave at {c['start']} s plays in the room of a boss")


def timeline(index):
    clips = stage_waves(STAGES[index])
    check_rooms(clips, index + 1)
    bosses = [dict(type="Boss", start=start, duration=BOSS_LENGTH, bossType=boss, bossUIWarningDuration=2,
                   bossRedCircleSpawnDuration=1, bossRedCircleStayDuration=2,
                   bossSpawnOffsetFromPlayer=dict(x=0, y=1.5), shouldSpawnChest=chest)
              for start, (boss, chest) in zip(BOSS_STARTS, BOSSES[index])]
    zooms = [dict(type="CameraControl", start=start, duration=length, targetCameraSize=size, easingType=easing)
             for start, length, size, easing in ZOOMS]
    return [dict(type="BossTrack", name="Bosses", clips=bosses), dict(type="CameraTrack", name="Zoom", clips=zooms)] + \
        tracks_of(clips)


def write(tracks, path):
    """One track header a line and one clip a line, so a diff shows which wave changed."""
    lines = ['{"tracks": [']
    for i, track in enumerate(tracks):
        head = {k: v for k, v in track.items() if k != "clips"}
        lines.append("  " + json.dumps(head)[:-1] + ', "clips": [')
        for j, c in enumerate(track["clips"]):
            lines.append("    " + json.dumps(c) + ("," if j + 1 < len(track["clips"]) else ""))
        lines.append("  ]}" + ("," if i + 1 < len(tracks) else ""))
    lines.append("]}")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "data", "timelines"))
    args = parser.parse_args()
    for i in range(len(STAGES)):
        write(timeline(i), os.path.join(args.out, f"stage_{i + 1}.json"))


if __name__ == "__main__":
    main()
