#!/usr/bin/env python3
"""Writes the bell boss's sprites (assets/sprites/bell*_*.svg) and its three shots
(assets/sprites/bell_orb.svg, bell_spike.svg, bell_note.svg).

    tools/boss_art/bell_art.py [--out assets/sprites]

One drawing, three bells: the plain bell (bronze with a gold rim), the strong bell (larger, dark
steel under a crown with a chain yoke and a red band) and the mutated bell (hue turned to a toxic
green, cracked, with bone spikes along the shoulder, growths and a third eye). Each has the poses
its animator plays:
  walk_0..2  hopping from side to side, the clapper swinging the other way;
  charge_0..1 the tell before every attack: the bell rings, its rim and mouth glow red-orange,
             rings of sound spread from it, brows down.
The shots read as danger on every ground: the orb the bell hangs around itself and throws (dark
metal with a red-hot core), the spike of its rings (a red-orange shard) and the note of its sprays
(a small hot spark).

The look follows the enemies' (tools/enemy_art): a darkened outline, one highlight and one shadow
tone per shape, eyes looking right. Change this script and run it again rather than editing the
sprites.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'enemy_art'))
from enemy_art import (BONE, GROWTH, Tone, dot, ellipse, flat, group, line, path)  # noqa: E402

W, H = 200, 220          # the plain bell's canvas, px at 128 per world unit
GROUND = 206             # where its rim rests
OUTLINE = 6.0
DANGER = '#FF5A1F'
DANGER_HOT = '#FFB04A'


class Bell:
    def __init__(self, name, scale, body, rim, band=None, crown=False, spikes=False, third_eye=False):
        self.name, self.scale = name, scale
        self.body, self.rim = Tone(body), Tone(rim)
        self.band = Tone(band) if band else None
        self.crown, self.spikes, self.third_eye = crown, spikes, third_eye


BELLS = [
    Bell('bell', 1.0, '#C08A3E', '#E8C25A'),
    Bell('bell_strong', 1.2, '#56627A', '#9AA6BC', band='#C8342A', crown=True),
    Bell('bell_mutated', 1.1, '#7FAE3A', '#C6E05A', spikes=True, third_eye=True),
]

BODY = 'M100 26 Q70 26 62 70 Q56 120 40 160 Q30 178 22 186 L178 186 Q170 178 160 160 Q144 120 138 70 Q130 26 100 26 Z'


def bell_items(b, swing, glow):
    """The bell upright on its rim, turned by `swing` degrees about the rim's middle."""
    items = []
    if glow:
        items += [dot(100, 150, 92, DANGER, 0.18), dot(100, 160, 70, DANGER, 0.25)]
        for r, o in ((96, 0.5), (84, 0.7)):
            items.append('<ellipse cx="100" cy="186" rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="4" '
                         'opacity="%g"/>' % (r, r * 0.35, DANGER_HOT, o))
    clapper_x = 100 - swing * 2.2
    items.append(ellipse(clapper_x, 196, 13, 11, Tone('#3A2C22'), OUTLINE * 0.7,
                         fill=DANGER_HOT if glow else None))
    body = [path(BODY, b.body, OUTLINE),
            flat('M84 40 Q72 60 70 100 Q66 136 54 166 L66 166 Q78 130 82 96 Q86 60 96 38 Z', b.body.hi),
            flat('M130 70 Q138 120 154 166 L166 170 Q150 130 140 76 Q136 50 120 32 Q128 48 130 70 Z', b.body.sh)]
    if b.band:
        body.append(path('M57 104 Q100 116 143 104 L146 122 Q100 134 54 122 Z', b.band, OUTLINE * 0.6))
    rim_fill = DANGER if glow else None
    body.append(path('M16 182 Q100 200 184 182 L184 194 Q100 212 16 194 Z', b.rim, OUTLINE * 0.8, fill=rim_fill))
    body.append(path('M86 8 Q100 -2 114 8 L112 28 L88 28 Z', b.rim, OUTLINE * 0.7))
    if b.crown:
        body.append(path('M74 30 L80 2 L90 22 L100 -6 L110 22 L120 2 L126 30 Z', Tone('#E8B83A'), OUTLINE * 0.7))
        body.append(line('M62 64 Q40 40 58 18 M138 64 Q160 40 142 18', '#4A4F5C', 5))
    if b.spikes:
        for x, y, a in ((70, 52, -40), (64, 80, -60), (130, 52, 40), (136, 80, 60)):
            body.append(group([path('M-7 0 L0 -24 L7 0 Z', BONE, 3)], 'translate(%g %g) rotate(%g)' % (x, y, a)))
        body += [ellipse(74, 140, 12, 9, GROWTH, 3), ellipse(134, 150, 9, 7, GROWTH, 3),
                 line('M110 40 L104 62 L112 80 L106 100', b.body.line, 3)]
    # The face: angry while it charges, white eyes looking right.
    brow = 12 if glow else 4
    for ex in (84, 118):
        body.append(ellipse(ex + 4, 120, 11, 13, Tone('#FFFFFF', line=b.body.line), 3.5))
        body.append(dot(ex + 8, 122, 5.5, DANGER if glow else '#1A1020'))
        body.append(line('M%g %g L%g %g' % (ex - 8, 104 - (brow if ex < 100 else 0), ex + 16,
                                             104 - (0 if ex < 100 else brow)), b.body.line, 5))
    if b.third_eye:
        body += [ellipse(104, 80, 8, 9, Tone('#FFFFFF', line=b.body.line), 3), dot(107, 81, 4, '#1A1020')]
    mouth = 'M86 150 Q104 %g 122 150' % (166 if glow else 156)
    body.append(line(mouth, b.body.line, 5))
    items.append(group(body, 'rotate(%g 100 190)' % swing))
    if glow:
        for r in (30, 44):
            items.append(line('M%g %g Q%g %g %g %g' % (100 - r - 60, 60, 100 - r - 76, 100, 100 - r - 60, 140),
                              DANGER_HOT, 4))
            items.append(line('M%g %g Q%g %g %g %g' % (100 + r + 60, 60, 100 + r + 76, 100, 100 + r + 60, 140),
                              DANGER_HOT, 4))
    return items


def bell_svg(b, items, note):
    margin = 40
    w, h = int((W + 2 * margin) * b.scale), int((H + 12) * b.scale)
    pivot_y = 1 - (GROUND + 12) / (H + 12)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" data-pivot="0.500 %.3f">\n'
            '  <!-- %s Generated by tools/boss_art/bell_art.py; edit there. -->\n'
            '  <g stroke-linejoin="round" stroke-linecap="round" transform="scale(%g) translate(%d 12)">%s</g>\n</svg>\n') % (
        w, h, w, h, pivot_y, note, b.scale, margin, ''.join(items))


def shot_svg(size, items, note):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <!-- %s Generated by tools/boss_art/bell_art.py; edit there. -->\n'
            '  <g stroke-linejoin="round" stroke-linecap="round">%s</g>\n</svg>\n') % (
        size, size, size, size, note, ''.join(items))


def orb():
    return [dot(32, 32, 30, DANGER, 0.3), ellipse(32, 32, 20, 20, Tone('#3E3A40', line='#17131A'), 4),
            dot(32, 32, 11, DANGER), dot(30, 30, 6, DANGER_HOT), flat('M20 22 Q26 15 34 15 Q26 19 23 26 Z', '#8A8290')]


def spike():
    return [dot(20, 20, 18, DANGER, 0.3),
            path('M20 2 L27 20 L20 38 L13 20 Z', Tone(DANGER, line='#6E0E06'), 2.5), line('M20 8 L20 30', DANGER_HOT, 3)]


def note_shot():
    return [dot(14, 14, 13, DANGER, 0.35), dot(14, 14, 7, DANGER, 1), dot(13, 13, 3.5, '#FFF0C0')]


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

    for b in BELLS:
        poses = [('walk_%d' % i, bell_items(b, s, False), 'Hopping, frame %d.' % i) for i, s in enumerate((-7, 0, 7))]
        poses += [('charge_%d' % i, bell_items(b, s, True), 'Ringing and glowing: the tell before an attack, frame %d.' % i)
                  for i, s in enumerate((-12, 12))]
        for pose, items, note in poses:
            write('%s_%s' % (b.name, pose), bell_svg(b, items, '%s: %s' % (b.name.replace('_', ' '), note)))
    write('bell_orb', shot_svg(64, orb(), 'The orb the bell hangs around itself and throws.'))
    write('bell_spike', shot_svg(40, spike(), 'A spike of the bell\'s rings.'))
    write('bell_note', shot_svg(28, note_shot(), 'A spark of the bell\'s sprays.'))
    print('wrote %d sprites' % written)


if __name__ == '__main__':
    main()
