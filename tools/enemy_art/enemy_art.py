#!/usr/bin/env python3
"""Writes the enemy sprites (assets/sprites/enemy_*.svg): one drawing per base kind, and the
Mutated, Shade and Special variants derived from it, each with its walking frames.

    tools/enemy_art/enemy_art.py [--out assets/sprites]

The drawings share one look: a darkened outline about 6 % of the sprite's height, one highlight
and one shadow tone per shape, eyes looking right (enemy art faces right at positive scale).
Variants are rules over a kind's palette and shape, so that the whole family changes together:
  Mutated_  hue turned, bone spikes at the kind's spike points, a few growths on the body;
  Shade     dark violet body, eyes that glow;
  Special_  a gold rim around the whole silhouette.
Each kind has walking frames _walk_0 .. _walk_2, one cycle of its motion (a hop, a squash, a
flap, a pulse or a step); frame and still sprite share the canvas and the pivot.
The game lays each enemy's shadow on the canvas's bottom edge, so a walker's canvas ends just under
its feet (the shadow then sits under them) and a flier's keeps the room below its body.
"""

import argparse
import colorsys
import math
import os

OUTLINE = 4.0   # px; about 6 % of a 64 px tall enemy
GROUND_MARGIN = 5  # px of canvas under a walker's feet, for its outline
GROUND_MARGIN_GROWN = 9  # the same with a downward spike, a gold rim or a halo
WALKING = ('hop', 'squash', 'step')  # the motions of kinds that stand on the ground
DETAIL = 2.5    # inner lines
FRAMES = 3


# --- colour -------------------------------------------------------------------------------------

def rgb(hexcode):
    hexcode = hexcode.lstrip('#')
    return tuple(int(hexcode[i:i + 2], 16) / 255 for i in (0, 2, 4))


def hexof(c):
    return '#%02X%02X%02X' % tuple(max(0, min(255, round(v * 255))) for v in c)


def shade(hexcode, factor):
    """factor < 1 darkens towards black, > 1 lightens towards white."""
    r, g, b = rgb(hexcode)
    if factor < 1:
        return hexof((r * factor, g * factor, b * factor))
    t = factor - 1
    return hexof((r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t))


def turn_hue(hexcode, degrees, saturate=1.0):
    h, l, s = colorsys.rgb_to_hls(*rgb(hexcode))
    return hexof(colorsys.hls_to_rgb((h + degrees / 360) % 1, l, min(1, s * saturate)))


class Tone:
    """One shape's colours: its fill, the highlight and shadow on it, and its outline."""

    def __init__(self, fill, hi=None, sh=None, line=None):
        self.fill = fill
        self.hi = hi or shade(fill, 1.35)
        self.sh = sh or shade(fill, 0.72)
        self.line = line or shade(fill, 0.38)

    def mapped(self, f):
        return Tone(f(self.fill), f(self.hi), f(self.sh), f(self.line))


class Palette:
    def __init__(self, body, accent, eye='#FFFFFF', pupil='#1A1020', glow=None, extra=None, aura=None):
        self.aura = aura  # a soft halo that lifts a dark body off a dark ground
        self.body = Tone(body) if isinstance(body, str) else body
        self.accent = Tone(accent) if isinstance(accent, str) else accent
        self.extra = Tone(extra) if isinstance(extra, str) else (extra or self.accent)
        self.eye, self.pupil, self.glow = eye, pupil, glow

    def mapped(self, f):
        return Palette(self.body.mapped(f), self.accent.mapped(f), self.eye, self.pupil, self.glow, self.extra.mapped(f),
                       self.aura and f(self.aura))


# --- drawing helpers ----------------------------------------------------------------------------

def path(d, tone, width=OUTLINE, fill=None):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%g"/>' % (d, fill or tone.fill, tone.line, width)


def flat(d, colour):
    return '<path d="%s" fill="%s"/>' % (d, colour)


def line(d, colour, width=DETAIL):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%g"/>' % (d, colour, width)


def ellipse(cx, cy, rx, ry, tone, width=OUTLINE, fill=None):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" stroke="%s" stroke-width="%g"/>' % (
        cx, cy, rx, ry, fill or tone.fill, tone.line, width)


def dot(cx, cy, r, colour, opacity=None):
    extra = ' opacity="%g"' % opacity if opacity is not None else ''
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"%s/>' % (cx, cy, r, colour, extra)


def group(items, transform=None):
    t = ' transform="%s"' % transform if transform else ''
    return '<g%s>%s</g>' % (t, ''.join(items))


def eyes(pal, points, r, line_colour, look=0.45, lid=False):
    """Eyes at the given centres, pupils turned right. Shades' eyes glow instead."""
    out = []
    for (x, y) in points:
        if pal.glow:
            out.append(dot(x, y, r * 1.9, pal.glow, 0.35))
            out.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" stroke="%s" stroke-width="1.2"/>' % (
                x, y, r * 1.05, r * 0.8, pal.glow, line_colour))
            out.append(dot(x + r * 0.35, y - r * 0.15, r * 0.35, '#FFFFFF'))
        else:
            out.append('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
                x, y, r, pal.eye, line_colour))
            out.append(dot(x + r * look, y + r * 0.1, r * 0.52, pal.pupil))
            out.append(dot(x + r * look + r * 0.2, y - r * 0.18, r * 0.16, '#FFFFFF'))
        if lid:
            out.append(line('M%g %g Q%g %g %g %g' % (x - r * 1.1, y - r * 0.7, x, y - r * 1.5, x + r * 1.1, y - r * 0.9),
                            line_colour, 2))
    return ''.join(out)


def phase_wave(t):
    return math.sin(2 * math.pi * t)


# --- base kinds ---------------------------------------------------------------------------------
# Each draws into a canvas of its size (y down), given its palette and a walk phase t in [0, 1);
# None means the still pose. It returns (svg body, growth points); spikes are its spike points.

class Kind:
    def __init__(self, name, size, pivot, palette, draw, spikes, growths, motion, turn):
        self.name, self.size, self.pivot, self.palette, self.turn = name, size, pivot, palette, turn
        self.draw, self.spikes, self.growths, self.motion = draw, spikes, growths, motion


def motion_transform(kind, t, w, h):
    """The frame's whole-body motion: a hop, a squash about the feet or a float."""
    if t is None:
        return None
    s = phase_wave(t)
    fy = h * (1 - kind.pivot[1])  # the feet, in canvas pixels
    if kind.motion == 'hop':
        up = -3.5 * max(0.0, s)
        k = 0.06 * -min(0.0, s)
        return 'translate(0 %g) translate(%g %g) scale(%g %g) translate(%g %g)' % (
            up, w / 2, fy, 1 + k, 1 - k, -w / 2, -fy)
    if kind.motion == 'squash':
        k = 0.09 * s
        return 'translate(%g %g) scale(%g %g) translate(%g %g)' % (w / 2, fy, 1 + k, 1 - k, -w / 2, -fy)
    if kind.motion == 'float':
        return 'translate(0 %g)' % (-2.5 * s)
    if kind.motion == 'step':
        return 'translate(0 %g)' % (-1.5 * abs(s))
    if kind.motion == 'flap':
        return 'translate(0 %g)' % (1.5 * s)
    return None


def draw_pumpkin(p, t):
    b, a = p.body, p.accent
    leaf_turn = 0 if t is None else 8 * phase_wave(t)
    items = [
        path('M33 14 Q32 6 37 3 L40 6 Q36 9 37 15 Z', a),
        group([path('M37 9 Q46 2 52 8 Q45 13 37 11 Z', p.extra, 3)], 'rotate(%g 37 10)' % leaf_turn),
        path('M34 14 Q18 12 10 24 Q4 36 10 48 Q18 60 36 59 Q54 60 62 48 Q68 36 62 24 Q54 12 38 14 Z', b),
        flat('M14 26 Q20 17 30 17 Q20 24 18 40 Q17 48 20 54 Q10 46 11 36 Z', b.hi),
        flat('M60 30 Q64 44 56 54 Q48 58 40 57 Q54 50 56 30 Z', b.sh),
        line('M26 17 Q18 36 28 57', b.line, DETAIL),
        line('M46 17 Q54 36 44 57', b.line, DETAIL),
        path('M26 46 Q36 52 50 44 Q46 54 36 54 Q28 53 26 46 Z', b, 2.5, fill=b.line),
        flat('M33 49 L35 52 L37 49 Z M41 48 L43 51 L45 47 Z', b.fill),
    ]
    items.append(eyes(p, [(31, 34), (46, 34)], 5.2, b.line))
    return ''.join(items)


def draw_bat(p, t):
    b, a = p.body, p.accent
    flap = 0 if t is None else 28 * phase_wave(t)

    def wing(mirror):
        d = 'M30 30 Q16 12 3 19 Q9 24 7 32 Q15 30 17 39 Q23 32 30 36 Z'
        w = [path(d, a), line('M11 21 Q17 18 23 24', a.hi, 3)]
        tr = 'rotate(%g 30 31)' % (-flap)
        if mirror:
            tr = 'translate(72 0) scale(-1 1) ' + tr
        return group(w, tr)

    items = [
        wing(False), wing(True),
        path('M28 17 L30 25 L34 21 Z M44 17 L42 25 L38 21 Z', b, 3),
        ellipse(36, 33, 13, 14, b),
        flat('M26 35 Q26 23 36 21 Q30 27 30 39 Z', b.hi),
        flat('M46 35 Q46 45 36 47 Q44 41 44 33 Z', b.sh),
        eyes(p, [(35, 31), (44, 31)], 4.4, b.line),
        path('M36 40 L38 43.5 L40 40', b, 1.2, fill='#FFFFFF'),
    ]
    return ''.join(items)


def draw_slime(p, t):
    b = p.body
    return ''.join([
        path('M6 52 Q4 36 18 24 Q28 14 34 11 Q36 22 46 26 Q60 34 58 52 Q58 58 32 58 Q6 58 6 52 Z', b),
        flat('M12 48 Q11 36 22 28 Q28 23 31 20 Q28 32 20 38 Q15 43 15 50 Z', b.hi),
        flat('M54 48 Q54 55 34 55 Q48 52 50 40 Z', b.sh),
        '<ellipse cx="19" cy="32" rx="3" ry="4.5" fill="%s" transform="rotate(30 19 32)"/>' % shade(b.fill, 1.75),
        eyes(p, [(33, 40), (46, 40)], 5, b.line),
        line('M36 49 Q40 52 44 49', b.line, 2),
    ])


def draw_fire_slime(p, t):
    b, a = p.body, p.accent
    lick = 0 if t is None else phase_wave(t)
    tip1, tip2, tip3 = 4 - 3 * lick, 12 + 3 * lick, 10 - 2 * lick
    body = ('M8 54 Q2 40 12 28 Q12 38 18 36 Q14 22 26 %g Q28 22 34 24 Q34 14 44 %g Q42 24 50 30 '
            'Q52 %g 58 22 Q66 38 58 54 Q50 60 32 60 Q14 60 8 54 Z') % (tip1, tip2, tip3 + 8)
    core = 'M18 54 Q12 44 20 36 Q22 42 28 40 Q28 32 36 30 Q38 38 44 38 Q50 40 48 50 Q46 56 32 56 Q22 56 18 54 Z'
    return ''.join([
        path(body, b),
        flat(core, a.fill),
        flat('M22 50 Q20 44 24 40 Q26 46 30 46 Q30 52 22 50 Z', a.hi),
        flat('M56 50 Q54 56 40 57 Q50 52 52 42 Z', b.sh),
        eyes(p, [(31, 44), (44, 44)], 4.8, b.line),
        line('M35 52 Q39 55 43 52', b.line, 2),
    ])


def draw_vampire(p, t):
    b, a, e = p.body, p.accent, p.extra
    sway = 0 if t is None else 3 * phase_wave(t)
    cape = ('M14 34 Q8 52 %g 74 L24 70 L30 76 L36 71 L42 76 L48 70 L%g 74 Q64 52 58 34 Q36 26 14 34 Z'
            % (10 + sway, 62 + sway))
    return ''.join([
        path(cape, a),
        flat('M52 40 Q58 56 %g 72 L54 70 Q56 54 50 40 Z' % (60 + sway), a.sh),
        path('M18 36 Q10 26 14 18 Q22 30 30 32 Z M54 36 Q62 26 58 18 Q50 30 42 32 Z', a, 3, fill=shade(a.fill, 0.55)),
        path('M26 40 L36 68 L46 40 Z', e, 3),
        ellipse(36, 26, 14, 15, b),
        flat('M24 28 Q24 16 34 13 Q28 20 29 32 Z', b.hi),
        path('M21 22 Q22 8 36 8 Q50 8 51 22 Q46 16 40 17 L36 23 L32 17 Q26 16 21 22 Z', e, 3, fill=shade(e.fill, 0.3)),
        eyes(p, [(34, 27), (45, 27)], 3.6, b.line),
        path('M35 35 Q40 38 45 35 L43 37 L42 40 L40 37 L38 40 L37 37 Z', b, 1.3, fill='#FFFFFF'),
    ])


def draw_plant(p, t):
    b, a = p.body, p.accent
    sway = 0 if t is None else 5 * phase_wave(t)
    return ''.join([
        path('M26 70 Q20 60 30 56 L42 56 Q52 60 46 70 Z', p.extra, 3),
        path('M34 58 Q32 46 %g 36 L%g 38 Q38 48 40 58 Z' % (34 + sway, 40 + sway), a, 3),
        path('M36 52 Q22 44 12 50 Q20 58 36 56 Z', a, 3),
        path('M38 50 Q52 40 62 46 Q54 56 38 54 Z', a, 3),
        line('M16 51 Q26 50 34 54 M58 47 Q48 48 40 52', a.hi, 2),
        group([
            path('M36 6 Q18 6 12 20 Q10 30 18 36 L54 36 Q62 30 60 20 Q54 6 36 6 Z', b),
            flat('M18 20 Q22 10 34 9 Q24 14 22 26 Z', b.hi),
            path('M18 34 Q30 44 58 32 Q48 44 34 44 Q22 42 18 34 Z', b, 3, fill=shade(b.fill, 0.3)),
            flat('M26 37 L29 41 L32 38 Z M40 38 L43 42 L46 37 Z M50 35 L53 38 L55 34 Z', '#FFFFFF'),
            dot(24, 14, 2.2, b.hi), dot(46, 12, 2.6, b.hi), dot(54, 22, 2, b.hi),
            eyes(p, [(32, 23), (46, 23)], 4.6, b.line),
        ], 'rotate(%g 36 38)' % (sway * 0.8)),
    ])


def draw_jellyfish(p, t, long_tentacles=False, frill=False):
    b, a = p.body, p.accent
    k = 0 if t is None else phase_wave(t)
    bell_w, bell_top = 26 + 2 * k, 8 - 2 * k
    tents = []
    n = 4 if not long_tentacles else 5
    for i in range(n):
        x = 18 + i * (36 / (n - 1))
        length = 64 if not long_tentacles else 72
        wiggle = 4 * math.sin(2 * math.pi * ((t or 0) + i / n))
        d = 'M%g 40 Q%g %g %g %g Q%g %g %g %g' % (
            x, x - 5 - wiggle, 48, x + wiggle, 54, x + 5 + wiggle, 60, x - wiggle * 0.5, length)
        tents.append(line(d, a.line, 6.5))
        tents.append(line(d, a.fill, 3))
    rim = ''
    if frill:
        rim = path('M%g 40 Q%g 48 %g 44 Q30 50 36 44 Q42 50 %g 44 Q%g 48 %g 40 Z' % (
            36 - bell_w, 36 - bell_w + 4, 36 - bell_w + 12, 36 + bell_w - 12, 36 + bell_w - 4, 36 + bell_w), a, 3)
    bell = 'M%g 40 Q%g %g 36 %g Q%g %g %g 40 Q36 46 %g 40 Z' % (
        36 - bell_w, 36 - bell_w, bell_top, bell_top, 36 + bell_w, bell_top, 36 + bell_w, 36 - bell_w)
    crown = ''
    if frill:
        crown = path('M24 %g L27 %g L31 %g L36 %g L41 %g L45 %g L48 %g' % (
            bell_top + 8, bell_top - 1, bell_top + 5, bell_top - 3, bell_top + 5, bell_top - 1, bell_top + 8), a, 2.5)
    return ''.join(tents + [
        crown,
        path(bell, b),
        flat('M%g 36 Q%g %g 30 %g Q20 %g 18 34 Z' % (
            36 - bell_w + 5, 36 - bell_w + 4, bell_top + 10, bell_top + 4, bell_top + 12), b.hi),
        flat('M%g 36 Q%g 42 40 42 Q%g 38 %g 26 Z' % (36 + bell_w - 3, 36 + bell_w - 8, 36 + bell_w - 6, 36 + bell_w - 4),
             b.sh),
        rim,
        eyes(p, [(32, 30), (45, 30)], 4.6, b.line),
        line('M35 37 Q39 40 43 37', b.line, 2),
    ])


def draw_purple_jellyfish(p, t):
    return draw_jellyfish(p, t, long_tentacles=True, frill=True)


def insect_legs(t, hips, rows, reach, bend, stride, colour, width):
    """Three pairs of bent legs from the hips (left x, right x) at the given rows, stepping in
    alternate pairs: reach is (knee, foot) distance outwards, bend the knee's rise."""
    step = 0 if t is None else stride * phase_wave(t)
    legs = []
    for i, y in enumerate(rows):
        s = step if i % 2 == 0 else -step
        for hip, out, sign in ((hips[0], -1, 1), (hips[1], 1, -1)):
            legs.append(line('M%g %g L%g %g L%g %g' % (hip, y, hip + out * reach[0], y - bend + sign * s,
                                                       hip + out * reach[1], y + bend + sign * s), colour, width))
    return legs


def draw_bug(p, t):
    b, a = p.body, p.accent
    return ''.join(insect_legs(t, (30, 46), (34, 44, 54), (16, 22), 4, 5, a.line, 4) + [
        line('M44 22 Q50 10 58 8 M38 20 Q40 8 46 4', a.line, 3),
        dot(58, 8, 3, a.fill), dot(46, 4, 3, a.fill),
        ellipse(36, 46, 20, 18, b),
        flat('M20 44 Q22 32 34 30 Q26 38 26 54 Z', b.hi),
        flat('M54 48 Q52 60 40 63 Q50 54 50 42 Z', b.sh),
        line('M36 30 L36 63', b.line, DETAIL),
        dot(28, 50, 3, b.line), dot(44, 54, 3.4, b.line), dot(46, 40, 2.6, b.line),
        ellipse(40, 27, 13, 10, a),
        flat('M30 26 Q32 20 40 19 Q34 23 34 30 Z', a.hi),
        eyes(p, [(37, 26), (47, 26)], 4, a.line),
    ])


def draw_stag_beetle(p, t):
    """Heavy: about half again as big as a common enemy."""
    b, a = p.body, p.accent
    jaw = 0 if t is None else 4 * phase_wave(t)
    return ''.join(insect_legs(t, (40, 64), (50, 64, 78), (22, 30), 6, 6, a.line, 5.5) + [
        path('M44 32 Q30 16 %g 6 Q38 10 40 18 Q46 14 48 24 Z' % (34 - jaw), a, 4),
        path('M60 32 Q74 16 %g 6 Q66 10 64 18 Q58 14 56 24 Z' % (70 + jaw), a, 4),
        ellipse(52, 66, 28, 26, b, 5),
        flat('M28 62 Q30 46 46 42 Q36 52 36 76 Z', b.hi),
        flat('M76 68 Q74 86 58 90 Q70 78 72 60 Z', b.sh),
        line('M52 42 L52 92', b.line, 3),
        ellipse(52, 36, 17, 12, a, 4.5),
        flat('M39 35 Q42 27 52 26 Q44 31 44 40 Z', a.hi),
        eyes(p, [(49, 35), (61, 35)], 5, a.line),
    ])


def draw_wasp(p, t):
    b, a = p.body, p.accent
    flap = 0 if t is None else 30 * phase_wave(t)
    wing = 'rgba'  # placeholder so the palette stays in one place
    del wing
    wings = [
        group([path('M30 24 Q18 2 8 10 Q8 22 30 28 Z', Tone('#E8F6FF', line='#5A7A90'), 3),
               line('M14 12 Q20 16 26 24', '#FFFFFF', 2)], 'rotate(%g 30 27)' % -flap),
        group([path('M38 24 Q46 0 58 6 Q60 20 38 28 Z', Tone('#D8ECFA', line='#5A7A90'), 3)],
              'rotate(%g 38 27)' % flap),
    ]
    return ''.join([
        path('M8 40 L2 44 L8 46 Z', b, 2.5, fill=b.line),
        path('M10 42 Q12 28 28 32 Q34 38 30 48 Q20 56 10 42 Z', b),
        path('M16 34 L18 52 M22 32 L24 53', b, 0.1),
        line('M17 34 Q14 42 19 51', b.line, 4),
        line('M24 32 Q21 42 25 52', b.line, 4),
        flat('M13 38 Q16 32 24 32 Q17 36 16 42 Z', b.hi),
    ] + wings + [
        ellipse(37, 40, 8, 8, a),
        path('M44 34 Q52 26 60 32 Q66 40 60 48 Q52 54 44 46 Z', a),
        flat('M47 36 Q53 30 58 33 Q52 35 50 40 Z', a.hi),
        line('M54 30 Q56 20 62 18 M58 32 Q64 24 68 24', a.line, 2.5),
        line('M48 50 L46 58 M40 47 L38 56 M34 46 L30 54', a.line, 3),
        eyes(p, [(53, 40), (60, 40)], 3.6, a.line),
    ])


def draw_hand(p, t):
    """An open hand, fingers up, crawling on its wrist; the eyes sit on the palm."""
    b = p.body
    wiggle = 0 if t is None else phase_wave(t)
    fingers = []
    for i, (x, top, lean) in enumerate(((22, 12, -5), (32, 6, -1), (42, 7, 3), (51, 14, 7))):
        s = (3 if i % 2 == 0 else -3) * wiggle
        d = 'M%g 34 L%g %g' % (x, x + lean + s, top + abs(s) * 0.5)
        fingers.append(line(d, b.line, 13))
        fingers.append(line(d, b.fill, 7))
        fingers.append(line('M%g %g L%g %g' % (x - 1.5, 30, x + lean * 0.6 + s - 1.5, top + 6), b.hi, 2))
    thumb = 'M16 44 L%g %g' % (6 - 2 * wiggle, 30 + 2 * wiggle)
    return ''.join(fingers + [
        line(thumb, b.line, 13), line(thumb, b.fill, 7),
        path('M26 56 L26 64 Q36 68 46 64 L46 56 Z', p.accent, 3),
        path('M14 36 Q14 26 24 26 L50 26 Q60 26 59 38 L57 50 Q54 60 36 60 Q18 60 15 50 Z', b),
        flat('M18 38 Q18 30 26 29 Q21 36 22 50 Z', b.hi),
        flat('M56 40 Q54 54 42 57 Q51 50 53 36 Z', b.sh),
        line('M26 52 Q36 56 46 51', b.line, 2),
        eyes(p, [(31, 40), (44, 40)], 5, b.line, lid=True),
    ])


def draw_eye(p, t):
    b, a = p.body, p.accent
    wave = 0 if t is None else phase_wave(t)
    tail = []
    for i, off in enumerate((-6, 0, 6)):
        w = 4 * math.sin(2 * math.pi * ((t or 0) + i / 3))
        d = 'M18 %g Q10 %g 4 %g' % (36 + off, 36 + off + w, 38 + off * 1.6 - w)
        tail.append(line(d, a.line, 6))
        tail.append(line(d, a.fill, 3))
    look = 0.35 + 0.05 * wave
    iris = a.fill
    items = tail + [
        ellipse(38, 36, 22, 22, b),
        flat('M20 32 Q22 18 36 15 Q26 22 26 42 Z', b.hi),
        flat('M58 40 Q56 54 42 58 Q52 50 54 36 Z', b.sh),
        line('M22 44 Q28 46 30 52 M24 26 Q30 28 32 24 M50 54 Q48 48 52 44', '#D04848', 1.6),
    ]
    if p.glow:
        items += [dot(46, 36, 15, p.glow, 0.35), dot(46, 36, 10, p.glow), dot(49, 33, 3, '#FFFFFF')]
    else:
        items += [
            '<circle cx="%g" cy="36" r="10" fill="%s" stroke="%s" stroke-width="2"/>' % (38 + 22 * look, iris, a.line),
            dot(38 + 22 * look + 1, 36, 5, p.pupil),
            dot(38 + 22 * look + 3.5, 32.5, 2, '#FFFFFF'),
        ]
    items.append(line('M20 24 Q38 8 58 24', b.line, 3))
    return ''.join(items)


def draw_shade(p, t):
    b = p.body
    wave = 0 if t is None else phase_wave(t)
    tail = 'M14 34 Q10 54 %g 66 Q22 58 26 66 Q32 56 38 66 Q44 58 %g 66 Q62 50 58 34 Q56 10 36 10 Q16 10 14 34 Z' % (
        8 + 4 * wave, 52 - 4 * wave)
    return ''.join([
        path(tail, b),
        flat('M20 34 Q20 18 34 14 Q26 22 26 46 Q24 54 18 58 Q16 46 20 34 Z', b.hi),
        flat('M54 36 Q56 52 48 60 Q50 46 48 30 Z', b.sh),
        path('M22 30 Q24 18 38 18 Q52 18 52 32 Q50 42 38 42 Q24 42 22 30 Z', b, 2.5, fill=shade(b.fill, 0.35)),
        path('M10 42 Q4 46 6 52 Q12 48 16 46 Z M58 40 Q68 42 66 50 Q60 46 56 46 Z', b, 3),
        eyes(p, [(33, 30), (45, 30)], 4.2, b.line),
    ])


# --- the catalogue ------------------------------------------------------------------------------

def base_kinds():
    """name -> Kind. Sizes in pixels at 128 per world unit; pivots from the bottom-left."""
    k = {}

    # turn: how far mutation turns the hue, chosen so that no mutant takes a sibling kind's colour.
    def add(name, size, pivot, palette, draw, spikes, growths, motion, turn=70):
        k[name] = Kind(name, size, pivot, palette, draw, spikes, growths, motion, turn)

    add('Pumpkin', (72, 66), (0.5, 0.1), Palette('#F08A24', '#6E8A2E', extra='#5CA83A'), draw_pumpkin,
        [(12, 26, -120), (22, 15, -100), (60, 24, -60), (66, 40, -20), (6, 42, 180)], [(20, 46), (54, 44)], 'hop')
    add('Bat', (72, 58), (0.5, 0.45), Palette('#7D4DBA', '#6A3FA0'), draw_bat,
        [(36, 19, -90), (26, 26, -130), (46, 26, -50)], [(30, 40), (42, 42)], 'flap')
    add('Slime', (64, 62), (0.5, 0.08), Palette('#5CC24A', '#3E9A30'), draw_slime,
        [(34, 12, -90), (14, 30, -140), (52, 30, -40), (6, 46, 180), (60, 46, 0)], [(16, 44), (50, 50)], 'squash')
    add('Vampire', (72, 80), (0.5, 0.06), Palette('#E8D8CC', '#9A1E2E', extra='#3A2A40'), draw_vampire,
        [(12, 36, -150), (60, 36, -30), (22, 14, -120), (50, 14, -60)], [(22, 26), (18, 54)], 'step', 150)
    add('Plant', (72, 74), (0.5, 0.06), Palette('#D8455A', '#4E9E3A', extra='#9A6A3A'), draw_plant,
        [(14, 18, -150), (26, 8, -110), (48, 7, -70), (60, 18, -30)], [(22, 28), (52, 26)], 'step')
    add('Jellyfish', (72, 74), (0.5, 0.3), Palette('#7FC8F0', '#5AA0D8'), draw_jellyfish,
        [(14, 26, -150), (22, 13, -120), (36, 7, -90), (50, 13, -60), (58, 26, -30)], [(22, 32), (52, 34)], 'float', -90)
    add('Bug', (76, 70), (0.5, 0.08), Palette('#4FAE5A', '#2F6E9A'), draw_bug,
        [(20, 40, -160), (26, 32, -130), (52, 56, 20), (54, 38, -20)], [(28, 56), (46, 46)], 'step')
    add('Wasp', (72, 62), (0.5, 0.4), Palette('#F4C430', '#3A3020'), draw_wasp,
        [(12, 34, -130), (22, 31, -100), (60, 32, -60)], [(18, 48), (56, 46)], 'flap')
    add('Hand', (68, 72), (0.5, 0.08), Palette('#A8B894', '#6A5A8A'), draw_hand,
        [(12, 40, -160), (58, 32, -30), (60, 48, 10), (14, 54, 160)], [(20, 48), (52, 44)], 'step')
    add('Eye', (68, 66), (0.45, 0.35), Palette('#F2ECE4', '#4A8AD8', pupil='#101018'), draw_eye,
        [(24, 20, -130), (38, 14, -90), (52, 20, -50), (58, 48, 30), (24, 54, 140)], [(26, 46), (46, 54)], 'float')
    add('FireSlime', (64, 64), (0.5, 0.06), Palette('#E8502A', '#FFC43A'), draw_fire_slime,
        [(12, 36, -150), (56, 34, -30), (6, 50, 180), (60, 50, 0)], [(16, 50), (52, 52)], 'squash')
    add('PurpleJellyfish', (72, 80), (0.5, 0.3), Palette('#B46AE0', '#8E48C0'), draw_purple_jellyfish,
        [(14, 24, -150), (20, 12, -120), (52, 12, -60), (58, 24, -30)], [(22, 30), (52, 32)], 'float')
    add('StagBeetle', (104, 100), (0.5, 0.06), Palette('#8A3A24', '#4A2A1E'), draw_stag_beetle,
        [(26, 56, -160), (30, 44, -130), (74, 44, -50), (78, 56, -20), (40, 86, 140), (64, 88, 40)],
        [(36, 70), (64, 76)], 'step')
    add('Shade', (72, 72), (0.5, 0.2), Palette('#4A2A72', '#3A2060', glow='#9CFFF0', aura='#A070F0'),
        draw_shade,
        [(16, 24, -140), (26, 12, -110), (46, 12, -70), (56, 24, -40)], [(20, 46), (52, 48)], 'float', 35)
    return k


SHADE = Palette(Tone('#43246A', hi='#6A44A0', sh='#2C1548', line='#160A28'),
                Tone('#36205A', hi='#58408A', sh='#22123C', line='#120822'), glow='#9CFFF0', aura='#A070F0')
DARKENED = Palette(Tone('#263040', hi='#3C4A5E', sh='#18202C', line='#0A0E16'),
                   Tone('#1E2836', hi='#34425A', sh='#121822', line='#080B12'), glow='#FF8A4A', aura='#6A90B8')


class Variant:
    def __init__(self, name, base, palette=None, mutated=False, special=False):
        self.name, self.base, self.palette, self.mutated, self.special = name, base, palette, mutated, special


def mutated(p, degrees):
    """Mutation turns the hue and deepens the colour a little."""
    return p.mapped(lambda c: turn_hue(c, degrees, 1.1))


def catalogue(bases):
    v = []
    plain = ['Pumpkin', 'Bat', 'Slime', 'Vampire', 'Plant', 'Jellyfish', 'Bug', 'Wasp', 'Hand', 'Eye',
             'FireSlime', 'PurpleJellyfish', 'StagBeetle', 'Shade']
    for name in plain:
        v.append(Variant(name, name))
    shades = {'ShadeJellyfish': 'Jellyfish', 'ShadeBat': 'Bat', 'ShadeVampire': 'Vampire'}
    for name, base in shades.items():
        v.append(Variant(name, base, SHADE))
    for name in plain:
        v.append(Variant('Mutated_' + name, name, mutated(bases[name].palette, bases[name].turn), mutated=True))
    for name, base in shades.items():
        # Shades stay violet: a small turn towards magenta, the spikes say the rest.
        v.append(Variant('Mutated_' + name, base, mutated(SHADE, 35), mutated=True))
    v.append(Variant('DarkenedJellyfish', 'Jellyfish', DARKENED))
    for name in ('Jellyfish', 'Slime', 'Shade'):
        v.append(Variant('Special_' + name, name, special=True))
    return v


def snake(name):
    out = []
    for i, ch in enumerate(name.replace('_', '')):
        if ch.isupper() and i > 0:
            out.append('_')
        out.append(ch.lower())
    return ''.join(out)


# --- variant decorations ------------------------------------------------------------------------

BONE = Tone('#EADFC4', hi='#FFF8E6', sh='#C4B48E', line='#6A5A3A')
GROWTH = Tone('#C8E05A', hi='#F0FF9A', sh='#8EA830', line='#4A5A14')


def spikes(points, size):
    out = []
    scale = size[1] / 64
    for (x, y, angle) in points:
        a = math.radians(angle)
        length, half = 11 * scale, 4.2 * scale
        tip = (x + math.cos(a) * length, y + math.sin(a) * length)
        n = (-math.sin(a) * half, math.cos(a) * half)
        back = (x - math.cos(a) * 3, y - math.sin(a) * 3)
        out.append(path('M%.1f %.1f L%.1f %.1f L%.1f %.1f Z' % (
            back[0] + n[0], back[1] + n[1], tip[0], tip[1], back[0] - n[0], back[1] - n[1]), BONE, 2.5))
        out.append(line('M%.1f %.1f L%.1f %.1f' % (x + n[0] * 0.3, y + n[1] * 0.3, tip[0] * 0.8 + x * 0.2,
                                                    tip[1] * 0.8 + y * 0.2), BONE.hi, 1.5))
    return ''.join(out)


def growths(points):
    out = []
    for i, (x, y) in enumerate(points):
        r = 4.2 if i % 2 == 0 else 3.4
        out.append('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="2"/>' % (
            x, y, r, GROWTH.fill, GROWTH.line))
        out.append(dot(x - r * 0.3, y - r * 0.3, r * 0.35, GROWTH.hi))
    return ''.join(out)


RIM_FILTER = ('<filter id="rim" x="-20%" y="-20%" width="140%" height="140%">'
              '<feMorphology in="SourceAlpha" operator="dilate" radius="2.6" result="grown"/>'
              '<feFlood flood-color="#FFD23A"/><feComposite in2="grown" operator="in" result="gold"/>'
              '<feMorphology in="SourceAlpha" operator="dilate" radius="4" result="edge"/>'
              '<feFlood flood-color="#6A4A08"/><feComposite in2="edge" operator="in" result="dark"/>'
              '<feMerge><feMergeNode in="dark"/><feMergeNode in="gold"/><feMergeNode in="SourceGraphic"/></feMerge>'
              '</filter>')


AURA_FILTER = ('<filter id="aura" x="-20%%" y="-20%%" width="140%%" height="140%%">'
               '<feMorphology in="SourceAlpha" operator="dilate" radius="1.5" result="grown"/>'
               '<feGaussianBlur in="grown" stdDeviation="1.8" result="soft"/>'
               '<feFlood flood-color="%s" flood-opacity="0.75"/><feComposite in2="soft" operator="in" result="halo"/>'
               '<feMerge><feMergeNode in="halo"/><feMergeNode in="SourceGraphic"/></feMerge>'
               '</filter>')


def svg_for(variant, kind, t, comment):
    palette = variant.palette or kind.palette
    w, h = kind.size
    # Room for the motion of the walking frames, and for spikes and the rim.
    pad = 6 + (8 if (variant.mutated or variant.special) else 0)
    # A walker's feet are its pivot; below them only the ground margin (this may crop the kind's canvas).
    margin = GROUND_MARGIN_GROWN if (variant.mutated or variant.special or palette.aura) else GROUND_MARGIN
    bottom = margin - round(kind.pivot[1] * h) if kind.motion in WALKING else pad
    W, H = w + 2 * pad, h + pad + bottom
    # The pivot keeps its place on the body when the canvas grows.
    px = (kind.pivot[0] * w + pad) / W
    py = (kind.pivot[1] * h + bottom) / H
    body = kind.draw(palette, t)
    if variant.mutated:
        body = spikes(kind.spikes, kind.size) + body + growths(kind.growths)
    inner = group([body], motion_transform(kind, t, w, h))
    content = group([inner], 'translate(%g %g)' % (pad, pad))
    filters = []
    if variant.special:
        filters.append(RIM_FILTER)
        content = '<g filter="url(#rim)">%s</g>' % content
    if palette.aura:  # outside the rim, so that the rim stays crisp
        filters.append(AURA_FILTER % palette.aura)
        content = '<g filter="url(#aura)">%s</g>' % content
    defs = '<defs>%s</defs>' % ''.join(filters) if filters else ''
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
            'data-pivot="%.3f %.3f">\n  <!-- %s -->\n  %s<g stroke-linejoin="round" stroke-linecap="round">%s</g>\n'
            '</svg>\n') % (W, H, W, H, px, py, comment, defs, content)


def describe(variant):
    if variant.mutated:
        return '%s: the %s, mutated (hue turned, bone spikes, growths).' % (variant.name, snake(variant.base).replace('_', ' '))
    if variant.special:
        return '%s: the %s with a gold rim.' % (variant.name, snake(variant.base).replace('_', ' '))
    if variant.palette is not None:
        return '%s: the %s silhouette, dark, with glowing eyes.' % (variant.name, snake(variant.base).replace('_', ' '))
    return '%s. Generated by tools/enemy_art/enemy_art.py; edit there.' % variant.name


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--out', default=os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'sprites'))
    args = parser.parse_args()
    bases = base_kinds()
    written = 0
    for variant in catalogue(bases):
        kind = bases[variant.base]
        stem = 'enemy_' + snake(variant.name)
        frames = [(stem, None)] + [('%s_walk_%d' % (stem, i), i / FRAMES) for i in range(FRAMES)]
        for file_stem, t in frames:
            note = describe(variant) + ('' if t is None else ' Walking frame.')
            with open(os.path.join(args.out, file_stem + '.svg'), 'w') as f:
                f.write(svg_for(variant, kind, t, note))
            written += 1
    print('wrote %d sprites' % written)


if __name__ == '__main__':
    main()
