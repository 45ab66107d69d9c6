#!/usr/bin/env python3
"""Writes the mega slime boss's sprites (assets/sprites/mega_slime*_*.svg) and its sword
(assets/sprites/mega_slime_sword_*.svg).

    tools/boss_art/mega_slime_art.py [--out assets/sprites]

One drawing, three slimes, each with swords stuck in its back: the plain mega slime (green, a
crown, three swords), the strong one (larger, blue, an iron helmet, four swords) and the mutated
one (violet, growths, a third eye, five swords). Each has the poses its animator plays:
  idle_0..1  bouncing;
  charge     squashed down, its swords glowing red-orange, eyes narrowed: the tell before a throw;
  spawn      mouth wide open, slime drops flying: a summon.
The sword is a broad blade: sword_up as it is thrown, sword_down (with speed lines and a
red-orange edge) as it falls on its mark, sword_stuck once it has landed.

The look follows the enemies' (tools/enemy_art): a darkened outline, one highlight and one shadow
tone per shape. Change this script and run it again rather than editing the sprites.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'enemy_art'))
from enemy_art import (GROWTH, Tone, dot, ellipse, flat, line, path)  # noqa: E402

W, H = 240, 236
GROUND = 226
DANGER = '#FF5A1F'
DANGER_HOT = '#FFB04A'
STEEL = Tone('#C9D2DC', hi='#F2F6FA', sh='#8E9AA8', line='#2A323C')
HILT = Tone('#7A4E2A', line='#2E1C0C')


class Slime:
    def __init__(self, name, scale, body, swords, crown=False, helmet=False, growths=False):
        self.name, self.scale, self.body = name, scale, Tone(body)
        self.swords, self.crown, self.helmet, self.growths = swords, crown, helmet, growths


SLIMES = [
    Slime('mega_slime', 1.0, '#62C24A', 3, crown=True),
    Slime('mega_slime_strong', 1.2, '#4A86E0', 4, helmet=True),
    Slime('mega_slime_mutated', 1.1, '#A26AE0', 5, growths=True),
]
CX = W / 2


def sword_on_back(x, top, angle, glow):
    items = []
    if glow:
        items.append(dot(x, top + 10, 16, DANGER, 0.35))
    blade = path('M%g %g L%g %g L%g %g L%g %g Z' % (x - 6, top + 54, x - 6, top + 8, x, top, x + 6, top + 8) +
                 ' M%g %g L%g %g Z' % (x + 6, top + 8, x + 6, top + 54), STEEL, 3)
    items.append(path('M%g %g L%g %g L%g %g L%g %g L%g %g Z' % (x - 6, top + 54, x - 6, top + 8, x, top, x + 6, top + 8,
                                                              x + 6, top + 54), STEEL, 3))
    if glow:
        items.append(line('M%g %g L%g %g' % (x, top + 4, x, top + 48), DANGER, 3))
    items.append(path('M%g %g L%g %g L%g %g L%g %g Z' % (x - 14, top + 54, x + 14, top + 54, x + 14, top + 60, x - 14, top + 60),
                      HILT, 2.5))
    del blade
    return '<g transform="rotate(%g %g %g)">%s</g>' % (angle, x, top + 60, ''.join(items))


def body(s, squash, mood):
    b = s.body
    top = 70 + 40 * (1 - squash)
    half = 100 + 14 * (1 - squash)
    items = []
    n = s.swords
    for i in range(n):
        f = (i - (n - 1) / 2) / max(1, (n - 1) / 2)
        items.append(sword_on_back(CX + f * 62, top - 44 + abs(f) * 18, f * 22, mood == 'charge'))
    items += [path('M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z' %
                   (CX - half, GROUND - 10, CX - half, top, CX, top, CX + half, top, CX + half, GROUND - 10, CX, GROUND + 6,
                    CX - half, GROUND - 10), b, 6),
              flat('M%g %g Q%g %g %g %g Q%g %g %g %g Z' % (CX - half + 14, GROUND - 24, CX - half + 16, top + 20, CX - 30,
                                                          top + 12, CX - half + 40, top + 40, CX - half + 14, GROUND - 24), b.hi),
              flat('M%g %g Q%g %g %g %g Q%g %g %g %g Z' % (CX + half - 10, GROUND - 30, CX + half - 8, GROUND - 6, CX + 20,
                                                          GROUND - 4, CX + half - 30, GROUND - 14, CX + half - 10, GROUND - 30), b.sh)]
    ey = top + 62
    for ex in (CX - 34, CX + 34):
        if mood == 'charge':
            items.append(line('M%g %g L%g %g' % (ex - 14, ey - 2, ex + 14, ey + 2 if ex < CX else ey - 6), b.line, 6))
            items.append(dot(ex, ey + 6, 6, DANGER_HOT))
        else:
            items += [ellipse(ex, ey, 13, 16, Tone('#FFFFFF', line=b.line), 4), dot(ex + 4, ey + 2, 7, '#1A1020')]
    if s.growths:
        items += [ellipse(CX + 70, top + 90, 12, 10, GROWTH, 3), ellipse(CX - 80, top + 110, 9, 8, GROWTH, 3),
                  ellipse(CX, ey - 26, 9, 7, Tone('#FFFFFF', line=b.line), 3), dot(CX, ey - 25, 4, '#9EE870')]
    my = ey + 40
    if mood == 'spawn':
        items.append(path('M%g %g Q%g %g %g %g Q%g %g %g %g Z' % (CX - 30, my - 6, CX, my - 14, CX + 30, my - 6, CX, my + 34,
                                                                 CX - 30, my - 6), Tone('#3A1030', line=b.line), 4))
        items += [dot(CX + dx, my - 40 + dy, 7, b.hi) for dx, dy in ((-70, -20), (74, -30), (-50, -60), (56, -64))]
    else:
        items.append(line('M%g %g Q%g %g %g %g' % (CX - 18, my, CX, my + 10, CX + 18, my), b.line, 4))
    if s.crown:
        items.append(path('M%g %g L%g %g L%g %g L%g %g L%g %g L%g %g L%g %g Z' %
                          (CX - 26, top + 4, CX - 30, top - 22, CX - 12, top - 8, CX, top - 28, CX + 12, top - 8, CX + 30,
                           top - 22, CX + 26, top + 4), Tone('#F2C23A', line='#5A3E06'), 3.5))
    if s.helmet:
        items.append(path('M%g %g Q%g %g %g %g L%g %g Z' % (CX - 70, top + 24, CX, top - 40, CX + 70, top + 24, CX - 70, top + 24),
                          Tone('#7E8896', line='#20262E'), 4))
        items.append(line('M%g %g L%g %g' % (CX, top - 8, CX, top + 22), '#20262E', 4))
    return items


def slime_svg(s, items, note):
    w, h = round(W * s.scale), round(H * s.scale)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" data-pivot="0.500 %.3f">\n'
            '  <!-- %s Generated by tools/boss_art/mega_slime_art.py; edit there. -->\n'
            '  <g stroke-linejoin="round" stroke-linecap="round" transform="scale(%g)">%s</g>\n</svg>\n') % (
        w, h, w, h, (H - GROUND) / H, note, s.scale, ''.join(items))


def sword_svg(down, lines=True):
    x, top = 32, 10
    items = []
    if down and lines:
        items += [line('M%g %g L%g %g' % (x + dx, 88, x + dx, 128), '#FFFFFF', 2.5) for dx in (-20, 20)]
    items.append(path('M%g %g L%g %g L%g %g L%g %g L%g %g Z' % (x - 9, top + 78, x - 9, top + 12, x, top, x + 9, top + 12,
                                                              x + 9, top + 78), STEEL, 3.5))
    items.append(flat('M%g %g L%g %g L%g %g Z' % (x - 5, top + 74, x - 5, top + 14, x, top + 6), STEEL.hi))
    if down:
        items.append(line('M%g %g L%g %g' % (x, top + 4, x, top + 70), DANGER, 3))
    items.append(path('M%g %g L%g %g L%g %g L%g %g Z' % (x - 22, top + 78, x + 22, top + 78, x + 22, top + 86, x - 22, top + 86),
                      HILT, 3))
    items.append(path('M%g %g L%g %g L%g %g L%g %g Z' % (x - 5, top + 86, x + 5, top + 86, x + 5, top + 108, x - 5, top + 108),
                      HILT, 3))
    items.append(dot(x, top + 112, 7, '#F2C23A'))
    body_ = ''.join(items)
    if down:  # the point at the bottom: the pivot, where it strikes
        body_ = '<g transform="rotate(180 32 64)">%s</g>' % body_
        pivot = 0.94
    else:
        pivot = 0.5
    kind = ('falling, point down, its edge glowing' if lines else 'stuck in the ground, its edge glowing') if down else 'thrown up'
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="128" viewBox="0 0 64 128" data-pivot="0.500 %.3f">\n'
            '  <!-- The mega slime\'s sword, %s. Generated by tools/boss_art/mega_slime_art.py; edit there. -->\n'
            '  <g stroke-linejoin="round" stroke-linecap="round">%s</g>\n</svg>\n') % (pivot, kind, body_)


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

    for s in SLIMES:
        poses = [('idle_0', body(s, 1.0, 'calm'), 'Bouncing, frame 0.'), ('idle_1', body(s, 0.9, 'calm'), 'Bouncing, frame 1.'),
                 ('charge', body(s, 0.75, 'charge'), 'Squashed, swords glowing: the tell before a throw.'),
                 ('spawn', body(s, 1.0, 'spawn'), 'Mouth open: a summon.')]
        for pose, items, note in poses:
            write('%s_%s' % (s.name, pose), slime_svg(s, items, '%s: %s' % (s.name.replace('_', ' '), note)))
    write('mega_slime_sword_up', sword_svg(False))
    write('mega_slime_sword_down', sword_svg(True))
    write('mega_slime_sword_stuck', sword_svg(True, lines=False))
    print('wrote %d sprites' % written)


if __name__ == '__main__':
    main()
