#!/usr/bin/env python3
"""Writes the crab boss's sprites (assets/sprites/crab*_*.svg) and its earth spike
(assets/sprites/earth_spike_N.svg).

    tools/boss_art/crab_art.py [--out assets/sprites]

One drawing, three crabs: the plain crab (teal shell), the strong crab (larger, a navy shell
under steel plates with a gold ridge and two horns) and the mutated crab (hue turned to a
toxic green, bone spikes along the shell, growths and a third eye stalk). Each has the poses its
animator plays:
  walk_0..2  stepping on six legs, claws held forward;
  raise      claws high over the head, open, their tips glowing red-orange, brows down: the
             tell before a slam;
  slam       claws driven into the ground at its sides, the body squashed, earth flying;
  dig_0..2   sinking into a growing heap of earth (played backwards it comes up again);
  mound_0..1 underground: a moving heap with the eye stalks peeking out.
The spike is dark rock with a red-orange glowing seam and tip, so it reads as danger on every
ground; earth_spike_0 is the cracked ground it bursts from, _3 the spike at full height.

The look follows the enemies' (tools/enemy_art): a darkened outline, one highlight and one shadow
tone per shape, eyes looking right. Change this script and run it again rather than editing the
sprites.
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'enemy_art'))
from enemy_art import (BONE, GROWTH, Tone, dot, ellipse, flat, group, line, path, shade)  # noqa: E402

W, H = 264, 212          # the plain crab's canvas, px at 128 per world unit
MARGIN = 12              # the drawing is laid out on 240 px across, with room for the claws
GROUND = 198             # where its feet stand
OUTLINE = 6.0
DANGER = '#FF5A1F'
DANGER_HOT = '#FFB04A'
EARTH = Tone('#8A6A48', hi='#B08E66', sh='#5E4630', line='#33251A')
PEBBLE = Tone('#9C8A74', line='#3A3026')


class Crab:
    def __init__(self, name, scale, shell, claw, belly, plates=None, horns=False, spikes=False, third_eye=False,
                 ridge=None):
        self.name, self.scale = name, scale
        self.shell, self.claw, self.belly = Tone(shell), Tone(claw), Tone(belly)
        self.plates = Tone(plates) if plates else None
        self.ridge = ridge
        self.horns, self.spikes, self.third_eye = horns, spikes, third_eye


CRABS = [
    Crab('crab', 1.0, '#3FA4C8', '#2F86B0', '#F1E2C2'),
    Crab('crab_strong', 1.2, '#34497E', '#2C3C6A', '#D8CDB4', plates='#8A9CBC', horns=True, ridge='#E8B83A'),
    Crab('crab_mutated', 1.1, '#86BE3C', '#5E9A2A', '#E6EFB0', spikes=True, third_eye=True),
]


# --- parts ---------------------------------------------------------------------------------------

def claw(cx, cy, angle, open_deg, tone, mirror, glow=False):
    """A pincer pointing along +x (mirrored for the left claw), opened by open_deg."""
    upper = 'M2 -8 Q20 -30 40 -12 Q30 -8 12 -3 Z'
    lower = 'M2 8 Q18 22 34 10 Q24 8 10 3 Z'
    items = []
    if glow:
        items.append(dot(10, -4, 36, DANGER, 0.3))
        items.append(dot(12, -4, 27, DANGER, 0.4))
        items.append(dot(16, -4, 16, DANGER_HOT, 0.55))
    items += [
        group([path(upper, tone, OUTLINE * 0.8)], 'rotate(%g)' % -open_deg),
        group([path(lower, tone, OUTLINE * 0.8)], 'rotate(%g)' % open_deg),
        ellipse(0, 0, 18, 15, tone, OUTLINE * 0.8),
        flat('M-10 -6 Q-4 -13 6 -11 Q-2 -7 -4 2 Z', tone.hi),
    ]
    if glow:
        items.append(group([path('M26 -17 Q34 -17 40 -12 Q33 -10 27 -11 Z', Tone(DANGER_HOT, line=DANGER), 1.5)],
                           'rotate(%g)' % -open_deg))
        items.append(group([path('M24 12 Q30 13 34 10 Q29 8 24 8 Z', Tone(DANGER_HOT, line=DANGER), 1.5)],
                           'rotate(%g)' % open_deg))
    t = 'translate(%g %g) rotate(%g) scale(1.35)' % (cx, cy, angle)
    if mirror:
        t += ' scale(-1 1)'
    return group(items, t)


def limb(points, tone, width):
    d = 'M' + ' L'.join('%g %g' % p for p in points)
    return line(d, tone.line, width + OUTLINE * 0.9) + line(d, tone.fill, width)


def legs(c, step, lift):
    """Three legs a side from under the shell, alternate pairs stepping."""
    out = []
    for i, (hip_y, knee_dx, foot_dx) in enumerate(((140, 62, 52), (150, 50, 36), (158, 36, 18))):
        s = step if i % 2 == 0 else -step
        up = lift if i % 2 == 0 else 0
        for side in (-1, 1):
            hip = (120 + side * 44, hip_y)
            knee = (120 + side * (44 + knee_dx), hip_y - 34 - up)
            foot = (120 + side * (44 + foot_dx) + s * side, GROUND - 4 - up)
            out.append(limb([hip, knee, foot], c.claw, 7))
    return out


def eyes(c, y_shift, angry):
    stalks = [(100, 62), (140, 60)] + ([(120, 48)] if c.third_eye else [])
    out = []
    for (x, y) in stalks:
        y += y_shift
        out.append(limb([(x, 102), (x + 2, y + 8)], c.shell, 6))
    for (x, y) in stalks:
        y += y_shift
        r = 12 if (x, y - y_shift) != (120, 48) else 9
        out.append('<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" stroke="%s" stroke-width="3"/>' % (x + 2, y, r, c.shell.line))
        out.append(dot(x + 2 + r * 0.42, y + r * 0.1, r * 0.55, '#1A1020'))
        out.append(dot(x + 2 + r * 0.62, y - r * 0.2, r * 0.18, '#FFFFFF'))
        if angry:
            out.append(line('M%g %g L%g %g' % (x - r * 0.9, y - r * 1.35, x + r * 1.3, y - r * 0.55), c.shell.line, 4.5))
    return out


def shell(c, squash=1.0):
    """The carapace, its belly and mouth, with each variant's extra parts."""
    k = squash
    top, bottom = 128 - 44 * k, 128 + 40 * k
    body = 'M58 %g Q56 %g 84 %g Q120 %g 156 %g Q184 %g 182 %g Q186 %g 160 %g Q120 %g 80 %g Q54 %g 58 %g Z' % (
        128, top + 10, top + 2, top - 6, top + 2, top + 10, 128, bottom - 6, bottom, bottom + 4, bottom, bottom - 6, 128)
    out = []
    if c.spikes:
        for (x, y, a) in ((64, top + 14, -140), (84, top + 2, -115), (108, top - 4, -95), (132, top - 4, -85),
                          (156, top + 2, -65), (176, top + 14, -40), (186, 128, 0), (54, 128, 180)):
            ar = math.radians(a)
            tip = (x + math.cos(ar) * 20, y + math.sin(ar) * 20)
            n = (-math.sin(ar) * 6, math.cos(ar) * 6)
            out.append(path('M%.1f %.1f L%.1f %.1f L%.1f %.1f Z' % (x + n[0], y + n[1], tip[0], tip[1], x - n[0], y - n[1]),
                            BONE, 3))
    if c.horns:
        out.append(path('M82 %g Q66 %g 60 %g Q78 %g 96 %g Z' % (top + 8, top - 14, top - 34, top - 14, top + 2), BONE, 4))
        out.append(path('M158 %g Q174 %g 180 %g Q162 %g 144 %g Z' % (top + 8, top - 14, top - 34, top - 14, top + 2), BONE, 4))
    out.append(path(body, c.shell, OUTLINE))
    out.append(flat('M70 %g Q74 %g 100 %g Q84 %g 78 %g Z' % (120, top + 8, top + 2, top + 14, 132), c.shell.hi))
    out.append(flat('M168 %g Q176 %g 160 %g Q150 %g 164 %g Z' % (112, 134, bottom - 4, bottom - 12, 126), c.shell.sh))
    if c.plates:
        for x0 in (84, 112, 140):
            out.append(path('M%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z' % (
                x0, top + 6, x0 + 8, top - 2, x0 + 16, top + 6, x0 + 16, top + 26, x0 + 8, top + 32, x0, top + 26),
                c.plates, 3))
    if c.ridge:
        out.append(line('M70 %g Q120 %g 170 %g' % (top + 36, top + 22, top + 36), c.ridge, 5))
    belly = 'M84 %g Q120 %g 156 %g Q150 %g 120 %g Q90 %g 84 %g Z' % (
        bottom - 22, bottom - 30, bottom - 22, bottom - 2, bottom + 2, bottom - 2, bottom - 22)
    out.append(path(belly, c.belly, 3))
    out.append(line('M108 %g Q120 %g 132 %g' % (bottom - 14, bottom - 19, bottom - 14), c.belly.line, 3))
    if c.spikes:
        for (x, y, r) in ((72, 140, 7), (166, 104, 6), (146, 148, 5)):
            out.append('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
                x, y * k + 128 * (1 - k), r, GROWTH.fill, GROWTH.line))
            out.append(dot(x - r * 0.3, y * k + 128 * (1 - k) - r * 0.3, r * 0.35, GROWTH.hi))
    return out


def pebbles(seed_shift, y0):
    out = []
    for i, (x, y, r) in enumerate(((60, -18, 5), (176, -24, 4), (92, -34, 3.5), (150, -40, 4.5), (120, -30, 3))):
        dy = (6 if (i + seed_shift) % 2 == 0 else -4)
        out.append(ellipse(x + seed_shift * 3, y0 + y + dy, r, r * 0.8, PEBBLE, 2))
    return out


def mound(height, width=84):
    d = 'M%g %g Q%g %g 120 %g Q%g %g %g %g Z' % (120 - width, GROUND, 120 - width * 0.7, GROUND - height * 1.1,
                                                 GROUND - height, 120 + width * 0.7, GROUND - height * 1.1, 120 + width,
                                                 GROUND)
    return [path(d, EARTH, OUTLINE),
            flat('M%g %g Q%g %g 116 %g Q%g %g %g %g Z' % (120 - width * 0.8, GROUND - 4, 120 - width * 0.6,
                                                         GROUND - height * 0.95, GROUND - height * 0.86,
                                                         120 - width * 0.5, GROUND - height * 0.6, 120 - width * 0.6,
                                                         GROUND - 4), EARTH.hi),
            dot(120 - width * 0.3, GROUND - height * 0.45, 3.5, EARTH.sh), dot(120 + width * 0.35, GROUND - height * 0.3, 4, EARTH.sh),
            dot(120 + width * 0.05, GROUND - height * 0.7, 3, EARTH.sh)]


# --- poses ---------------------------------------------------------------------------------------

def walk(c, t):
    s = math.sin(2 * math.pi * t)
    bob = -2.5 * abs(s)
    arm_l, arm_r = (70, 122), (170, 122)
    items = legs(c, 6 * s, 5 * max(0.0, s))
    body = [limb([arm_l, (50, 120)], c.claw, 9), limb([arm_r, (190, 120)], c.claw, 9),
            claw(36, 112, -20 + 4 * s, 14, c.claw, True), claw(204, 112, 20 - 4 * s, 14, c.claw, False)]
    body += shell(c) + eyes(c, 0, False)
    return items + [group(body, 'translate(0 %g)' % bob)]


def raise_pose(c):
    items = legs(c, 0, 0)
    body = [limb([(72, 112), (56, 80), (54, 62)], c.claw, 9), limb([(168, 112), (184, 80), (186, 62)], c.claw, 9),
            claw(52, 48, -70, 30, c.claw, True, glow=True), claw(188, 48, 70, 30, c.claw, False, glow=True)]
    body += shell(c) + eyes(c, -4, True)
    return items + [group(body, 'translate(0 -4)')]


def slam(c):
    items = legs(c, 8, 0)
    body = [limb([(70, 132), (40, 150), (30, 168)], c.claw, 9), limb([(170, 132), (200, 150), (210, 168)], c.claw, 9),
            claw(28, 178, 95, 6, c.claw, True), claw(212, 178, -95, 6, c.claw, False)]
    body += shell(c, 0.88) + eyes(c, 10, True)
    items.append(group(body, 'translate(0 8)'))
    for x in (28, 212):  # the ground gives: cracks and flung earth
        items.append(line('M%g %g L%g %g M%g %g L%g %g' % (x - 14, GROUND + 2, x - 26, GROUND - 12, x + 14, GROUND + 2,
                                                          x + 24, GROUND - 14), EARTH.line, 3))
        items.append(ellipse(x - 20, GROUND - 22, 4, 3.2, PEBBLE, 2))
        items.append(ellipse(x + 18, GROUND - 26, 3.5, 3, PEBBLE, 2))
    return items


def dig(c, i):
    depth = (24, 52, 84)[i]
    clip = '<clipPath id="above"><rect x="0" y="0" width="%d" height="%d"/></clipPath>' % (W, GROUND - 10)
    sunk = group(walk(c, 0.25 * i), 'translate(0 %g)' % depth)
    return [clip, '<g clip-path="url(#above)">%s</g>' % sunk] + mound((16, 30, 42)[i], 70 + 8 * i) + pebbles(i, GROUND - 30)


def mound_pose(c, i):
    peek = [group(eyes(c, 0, False), 'translate(%g %g)' % (-2 + 4 * i, 62 - 4 * i))]
    return peek + mound(44 + 3 * i, 90) + pebbles(i + 1, GROUND - 36)


def crab_svg(c, items, note):
    w, h = math.ceil(W * c.scale), math.ceil(H * c.scale)
    pivot_y = (H - GROUND) / H
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" data-pivot="0.500 %.3f">\n'
            '  <!-- %s Generated by tools/boss_art/crab_art.py; edit there. -->\n'
            '  <g stroke-linejoin="round" stroke-linecap="round" transform="scale(%g) translate(%d 0)">%s</g>\n</svg>\n') % (
        w, h, w, h, pivot_y, note, c.scale, MARGIN, ''.join(items))


# --- the spike -----------------------------------------------------------------------------------

SW, SH, SGROUND = 60, 100, 88
ROCK = Tone('#5C4A40', hi='#85705F', sh='#3E3029', line='#22160F')


def spike_svg(i):
    height = (0, 0.38, 0.78, 1.0)[i]
    items = [path('M6 %g Q30 %g 54 %g Q30 %g 6 %g Z' % (SGROUND, SGROUND - 8, SGROUND, SGROUND + 8, SGROUND), EARTH, 3)]
    items.append(line('M18 %g L28 %g L24 %g M40 %g L32 %g' % (SGROUND, SGROUND - 3, SGROUND + 4, SGROUND + 1,
                                                             SGROUND - 4), EARTH.line, 2))
    if height > 0:
        top = SGROUND - 80 * height
        body = 'M14 %g L26 %g L30 %g L35 %g L46 %g Q30 %g 14 %g Z' % (SGROUND, top + 12, top, top + 10, SGROUND,
                                                                       SGROUND + 5, SGROUND)
        items.append(dot(30, top + 6, 12, DANGER, 0.35))
        items.append(path(body, ROCK, 4))
        items.append(flat('M18 %g L27 %g L26 %g L22 %g Z' % (SGROUND - 2, top + 16, top + 34 * height, SGROUND - 2), ROCK.hi))
        items.append(line('M30 %g L32 %g L29 %g L31 %g' % (top + 6, top + 30 * height, top + 50 * height, SGROUND - 4),
                          DANGER, 3.2))
        items.append(line('M30 %g L32 %g' % (top + 6, top + 20 * height), DANGER_HOT, 1.6))
        items.append(path('M26 %g L30 %g L34 %g Z' % (top + 10, top, top + 9), Tone(DANGER, line='#6E0E06'), 2))
    if i >= 2:
        items += [ellipse(10, SGROUND - 14, 3.2, 2.6, PEBBLE, 1.5), ellipse(50, SGROUND - 20, 2.8, 2.4, PEBBLE, 1.5)]
    note = ('The earth spike, frame %d of its rise: %s.' %
            (i, ('the cracked ground it bursts from', 'the tip breaking out', 'rising', 'at full height')[i]))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" data-pivot="0.500 %.3f">\n'
            '  <!-- %s Generated by tools/boss_art/crab_art.py; edit there. -->\n'
            '  <g stroke-linejoin="round" stroke-linecap="round">%s</g>\n</svg>\n') % (
        SW, SH, SW, SH, (SH - SGROUND) / SH, note, ''.join(items))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--out', default=os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'sprites'))
    args = parser.parse_args()
    written = 0

    def write(name, text):
        nonlocal written
        with open(os.path.join(args.out, name + '.svg'), 'w') as f:
            f.write(text)
        written += 1

    for c in CRABS:
        poses = [('walk_%d' % i, walk(c, i / 3), 'Walking frame %d.' % i) for i in range(3)]
        poses += [('raise', raise_pose(c), 'Claws raised and glowing: the tell before a slam.'),
                  ('slam', slam(c), 'The slam: claws in the ground.')]
        poses += [('dig_%d' % i, dig(c, i), 'Digging in, frame %d.' % i) for i in range(3)]
        poses += [('mound_%d' % i, mound_pose(c, i), 'Burrowed, frame %d.' % i) for i in range(2)]
        for pose, items, note in poses:
            write('%s_%s' % (c.name, pose), crab_svg(c, items, '%s: %s' % (c.name.replace('_', ' '), note)))
    for i in range(4):
        write('earth_spike_%d' % i, spike_svg(i))
    print('wrote %d sprites' % written)


if __name__ == '__main__':
    main()
