#!/usr/bin/env python3
"""Writes the void boss's sprites (assets/sprites/void*_*.svg) and its black holes
(assets/sprites/black_hole*_core.svg and _rim.svg).

    tools/boss_art/void_art.py [--out assets/sprites]

One drawing, three voids: a hooded, legless shape of night floating over the ground, a starry
hollow for a face with two eyes, and two clawed hands. The plain void is violet; the strong void
is larger and deep blue under a crown of pale shards; the mutated void is crimson with a third eye
and tendrils trailing from its hem. Each has the poses its animator plays:
  idle_0..1  floating, the hem rippling;
  charge     arms raised, hands and eyes blazing in the danger colour: the tell that the holes
             are about to fire; charge_1 the same, the glow pulsing larger;
  vanish     folded into itself, a glowing slit (the teleport is played on this pose).
A hole is a dark core (its area: what hurts) under a rim of the void's glow swirling round it,
so it reads as a hazard on every ground.

Change this script and run it again rather than editing the sprites.
"""

import argparse
import math
import os

DANGER = '#FF5A1F'
DANGER_HOT = '#FFB04A'


class Void:
    def __init__(self, name, scale, body, hi, line, glow, crown=False, third_eye=False, tendrils=False):
        self.name, self.scale = name, scale
        self.body, self.hi, self.line, self.glow = body, hi, line, glow
        self.crown, self.third_eye, self.tendrils = crown, third_eye, tendrils


VOIDS = [
    Void('void', 1.0, '#3A1E5C', '#6B3FA0', '#12081F', '#B57CFF'),
    Void('void_strong', 1.2, '#1B2A5E', '#3C5AA8', '#070C22', '#7FB0FF', crown=True),
    Void('void_mutated', 1.1, '#5A1424', '#9A2A3E', '#1E0509', '#FF5E6E', third_eye=True, tendrils=True),
]
HOLES = [('black_hole', '#B57CFF'), ('black_hole_strong', '#7FB0FF'), ('black_hole_mutated', '#FF5E6E')]

W, H = 180, 230   # the plain void's canvas, px at 128 per world unit
GROUND = 222      # its shadow's line: it floats above it


def hem(v, phase):
    """The ragged bottom edge of the hood, rippling with the phase."""
    pts = []
    for i in range(9):
        x = 40 + i * 12.5
        y = 170 + (10 if i % 2 else 0) + 5 * math.sin(phase * 2 * math.pi + i)
        pts.append('%.1f,%.1f' % (x, y))
    return ' '.join(pts)


def body(v, phase, arms_up=False, glow_scale=1.0):
    eye = DANGER if arms_up else v.glow
    items = []
    if v.tendrils:
        for i, x in enumerate((55, 80, 105, 128)):
            sway = 8 * math.sin(phase * 2 * math.pi + i)
            items.append('<path d="M%d,172 q%.1f,22 %.1f,42" stroke="%s" stroke-width="7" fill="none" stroke-linecap="round"/>'
                         % (x, sway, -sway, v.body))
    items.append('<path d="M90,22 C140,22 148,90 142,170 L %s L38,170 C32,90 40,22 90,22 Z" fill="%s" stroke="%s" stroke-width="6"/>'
                 % (hem(v, phase).split(' ', 1)[1] if False else hem(v, phase), v.body, v.line))
    items.append('<path d="M90,30 C128,32 134,80 130,120" stroke="%s" stroke-width="8" fill="none" opacity="0.7"/>' % v.hi)
    # the hollow face, starry
    items.append('<ellipse cx="90" cy="78" rx="32" ry="30" fill="#05020A" stroke="%s" stroke-width="3"/>' % v.line)
    for sx, sy in ((72, 66), (104, 92), (84, 98), (110, 68)):
        items.append('<circle cx="%d" cy="%d" r="1.6" fill="#FFFFFF" opacity="0.8"/>' % (sx, sy))
    r = 6 * glow_scale
    for ex in (78, 102):
        items.append('<ellipse cx="%d" cy="80" rx="%.1f" ry="%.1f" fill="%s"/>' % (ex, r, r * 0.7, eye))
        items.append('<circle cx="%d" cy="80" r="%.1f" fill="#FFFFFF"/>' % (ex + 1, r * 0.35))
    if v.third_eye:
        items.append('<ellipse cx="90" cy="62" rx="%.1f" ry="%.1f" fill="%s"/>' % (r * 0.8, r * 0.55, eye))
    if v.crown:
        for i, x in enumerate((60, 75, 90, 105, 120)):
            tall = 26 if i == 2 else 18 if i in (1, 3) else 12
            items.append('<path d="M%d,30 l6,-%d l6,%d z" fill="#DDE8FF" stroke="%s" stroke-width="2.5"/>'
                         % (x - 6, tall, tall, v.line))
    # the hands: low at its sides floating, high over the hood charging
    hands = ((30, 40), (150, 40)) if arms_up else ((30, 128), (150, 128))
    for hx, hy in hands:
        arm_from = (48, 110) if hx < 90 else (132, 110)
        items.append('<path d="M%d,%d Q%d,%d %d,%d" stroke="%s" stroke-width="12" fill="none" stroke-linecap="round"/>'
                     % (arm_from[0], arm_from[1], (arm_from[0] + hx) // 2, hy + 20, hx, hy, v.body))
        items.append('<circle cx="%d" cy="%d" r="11" fill="%s" stroke="%s" stroke-width="3"/>' % (hx, hy, v.hi, v.line))
        for k in (-1, 0, 1):
            items.append('<path d="M%d,%d l%d,-12" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                         % (hx + 5 * k, hy - 6, 3 * k, v.line))
        if arms_up:
            items.append('<circle cx="%d" cy="%d" r="%.1f" fill="%s" opacity="0.55"/>' % (hx, hy, 16 * glow_scale, DANGER))
            items.append('<circle cx="%d" cy="%d" r="%.1f" fill="%s" opacity="0.9"/>' % (hx, hy, 7 * glow_scale, DANGER_HOT))
    return items


def vanish(v):
    return ['<ellipse cx="90" cy="110" rx="10" ry="80" fill="%s" opacity="0.5"/>' % v.glow,
            '<ellipse cx="90" cy="110" rx="4" ry="70" fill="#FFFFFF" opacity="0.9"/>',
            '<ellipse cx="90" cy="110" rx="26" ry="60" fill="%s" stroke="%s" stroke-width="4" opacity="0.8"/>'
            % (v.body, v.line)]


def void_svg(v, items, note):
    w, h = int(W * v.scale), int(H * v.scale)
    pivot_y = (H - GROUND) / H
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" data-pivot="0.500 %.3f">\n'
            '<!-- %s -->\n<g transform="scale(%.3f)">%s</g>\n</svg>\n'
            % (w, h, w, h, pivot_y, note, v.scale, ''.join(items)))


def core_svg(glow):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128" data-pivot="0.500 0.500">\n'
            '<!-- A black hole\'s core: the area that hurts. -->\n'
            '<defs><radialGradient id="c"><stop offset="0" stop-color="#000000"/><stop offset="0.7" stop-color="#07020E"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0.9"/></radialGradient></defs>\n'
            '<circle cx="64" cy="64" r="62" fill="url(#c)"/>\n</svg>\n' % glow)


def rim_svg(glow):
    arms = []
    for k in range(5):
        a = k * 72
        arms.append('<path d="M64,64 m0,-70 a70,70 0 0 1 60,35" transform="rotate(%d 80 80)" stroke="%s" stroke-width="6" '
                    'fill="none" stroke-linecap="round" opacity="0.85"/>' % (a, glow))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160" data-pivot="0.500 0.500">\n'
            '<!-- A black hole\'s swirling rim: the warning round its core. -->\n'
            '<g transform="translate(16 16)"><circle cx="64" cy="64" r="66" fill="none" stroke="%s" stroke-width="3" '
            'stroke-dasharray="10 8" opacity="0.9"/></g>\n<g>%s</g>\n</svg>\n' % (glow, ''.join(arms).replace('M64,64', 'M80,80')))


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

    for v in VOIDS:
        poses = [('idle_%d' % i, body(v, i / 2), 'Floating, frame %d.' % i) for i in range(2)]
        poses += [('charge', body(v, 0.25, True), 'Arms up, hands and eyes blazing: the tell before the holes fire.'),
                  ('charge_1', body(v, 0.75, True, 1.35), 'Charging, the glow pulsing.'),
                  ('vanish', vanish(v), 'Folded into a slit: the teleport.')]
        for pose, items, note in poses:
            write('%s_%s' % (v.name, pose), void_svg(v, items, '%s: %s' % (v.name.replace('_', ' '), note)))
    for name, glow in HOLES:
        write(name + '_core', core_svg(glow))
        write(name + '_rim', rim_svg(glow))
    print('wrote %d sprites' % written)


if __name__ == '__main__':
    main()
