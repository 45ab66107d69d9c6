#!/usr/bin/env python3
"""Writes the mask boss's sprites (assets/sprites/mask*_*.svg), its hand
(assets/sprites/mask_hand_*.svg) and its shots (assets/sprites/mask_orb*.svg).

    tools/boss_art/mask_art.py [--out assets/sprites]

One drawing, three masks floating over a trail of dark cloth: the plain mask (ivory, red
markings), the strong mask (larger, gilded, with two horns and navy markings) and the mutated mask
(violet, cracked, a third eye and green growths). Each has the poses its animator plays:
  float_0..1  hovering, the cloth swaying;
  tell        the eyes flare red-orange with rays, the mouth a thin glowing slit: a ring is coming;
  burst       the mouth thrown open on a red-orange glow, a ring of light around it: the ring fires.
The hand (shared by all three) comes up out of cracked ground: rise_0 the fingertips breaking out,
rise_1 half out, rise_2 all out; sweep is the open hand reaching sideways, its nails red-orange.
The shots are red-orange orbs pointing left (their flight axis) with a ground shadow; the bouncing
kind has a gold rim.

The look follows the enemies' (tools/enemy_art): a darkened outline, one highlight and one shadow
tone per shape. Change this script and run it again rather than editing the sprites.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'enemy_art'))
from enemy_art import (GROWTH, Tone, dot, ellipse, flat, line, path)  # noqa: E402

W, H = 176, 216          # the plain mask's canvas, px at 128 per world unit
GROUND = 206
DANGER = '#FF5A1F'
DANGER_HOT = '#FFB04A'
CLOTH = Tone('#3A2A4E', hi='#5A4478', sh='#241832', line='#120A1C')
EARTH = Tone('#8A6A48', hi='#B08E66', sh='#5E4630', line='#33251A')


class Mask:
    def __init__(self, name, scale, face, marks, horns=False, cracks=False, third_eye=False):
        self.name, self.scale = name, scale
        self.face, self.marks = Tone(face), marks
        self.horns, self.cracks, self.third_eye = horns, cracks, third_eye


MASKS = [
    Mask('mask', 1.0, '#EDE3CC', '#C8402E'),
    Mask('mask_strong', 1.2, '#E2B441', '#27346A', horns=True),
    Mask('mask_mutated', 1.1, '#9B6BD0', '#3E1E66', cracks=True, third_eye=True),
]

CX = W / 2


def cloth(sway):
    s = 10 * sway
    d = ('M%g 120 Q%g 160 %g 196 Q%g 186 %g 200 Q%g 188 %g 198 Q%g 160 %g 120 Z' %
         (CX - 44, CX - 52 + s, CX - 30 + s, CX - 14 + s, CX + s * 0.5, CX + 14 + s, CX + 30 + s, CX + 52 + s, CX + 44))
    return [path(d, CLOTH, 5), flat('M%g 128 Q%g 160 %g 190 Q%g 160 %g 128 Z' % (CX - 30, CX - 34 + s, CX - 22 + s,
                                                                              CX - 18 + s, CX - 14), CLOTH.hi)]


def horns(m):
    if not m.horns:
        return []
    t = Tone('#F4EAD2', line='#4A3A22')
    return [path('M%g 54 Q%g 24 %g 6 Q%g 34 %g 62 Z' % (CX - 36, CX - 58, CX - 50, CX - 34, CX - 22), t, 4),
            path('M%g 54 Q%g 24 %g 6 Q%g 34 %g 62 Z' % (CX + 36, CX + 58, CX + 50, CX + 34, CX + 22), t, 4)]


def face(m, mood):
    """mood: 'calm', 'tell' or 'burst'."""
    f = m.face
    items = [path('M%g 40 Q%g 40 %g 84 Q%g 140 %g 150 Q%g 140 %g 84 Q%g 40 %g 40 Z' %
                  (CX, CX + 56, CX + 54, CX + 40, CX, CX - 40, CX - 54, CX - 56, CX), f, 6),
             flat('M%g 50 Q%g 52 %g 84 Q%g 120 %g 130 Q%g 100 %g 60 Z' % (CX - 20, CX - 44, CX - 44, CX - 34, CX - 14,
                                                                          CX - 34, CX - 20), f.hi),
             flat('M%g 60 Q%g 90 %g 128 Q%g 110 %g 84 Z' % (CX + 30, CX + 44, CX + 24, CX + 42, CX + 30), f.sh)]
    # Markings: two stripes down the cheeks and a chevron on the brow.
    items += [line('M%g 98 L%g 124' % (CX - 30, CX - 22), m.marks, 6), line('M%g 98 L%g 124' % (CX + 30, CX + 22), m.marks, 6),
              line('M%g 58 L%g 66 L%g 58' % (CX - 14, CX, CX + 14), m.marks, 5)]
    if m.cracks:
        items += [line('M%g 44 L%g 62 L%g 70 L%g 90' % (CX + 14, CX + 20, CX + 12, CX + 18), f.line, 3),
                  line('M%g 120 L%g 132 L%g 140' % (CX - 26, CX - 18, CX - 22), f.line, 3),
                  ellipse(CX + 44, 112, 8, 7, GROWTH, 3), ellipse(CX - 48, 74, 6, 5, GROWTH, 3)]
    eye_y = 86
    glow = mood != 'calm'
    for ex in (CX - 22, CX + 22):
        if glow:
            items.append(dot(ex, eye_y, 18, DANGER, 0.35))
        items.append(path('M%g %g Q%g %g %g %g Q%g %g %g %g Z' % (ex - 14, eye_y, ex, eye_y - 12, ex + 14, eye_y, ex,
                                                                 eye_y + 9, ex - 14, eye_y), Tone('#1A0E16'), 3))
        items.append(dot(ex, eye_y, 5 if glow else 3.5, DANGER_HOT if glow else '#C8B9E0'))
    if m.third_eye:
        items.append(ellipse(CX, 72, 7, 5, Tone('#1A0E16'), 2.5))
        items.append(dot(CX, 72, 3, DANGER_HOT if glow else '#9EE870'))
    if mood == 'tell':
        for ex in (CX - 22, CX + 22):  # flare rays
            items += [line('M%g %g L%g %g' % (ex + dx * 16, eye_y + dy * 16, ex + dx * 30, eye_y + dy * 30), DANGER, 3)
                      for dx, dy in ((-1, 0), (1, 0), (0, -1), (-0.7, -0.7), (0.7, -0.7))]
        items.append(line('M%g 124 L%g 124' % (CX - 14, CX + 14), DANGER, 4))
    elif mood == 'burst':
        items.append(dot(CX, 122, 30, DANGER, 0.25))
        items.append(path('M%g 116 Q%g 108 %g 116 Q%g 140 %g 116 Z' % (CX - 18, CX, CX + 18, CX, CX - 18),
                          Tone(DANGER, line='#6E0E06'), 3))
        items.append(dot(CX, 122, 6, DANGER_HOT))
        items.append('<circle cx="%g" cy="108" r="62" fill="none" stroke="%s" stroke-width="4" opacity="0.7"/>' % (CX, DANGER))
    else:
        items.append(line('M%g 124 Q%g 128 %g 124' % (CX - 14, CX, CX + 14), f.line, 3))
    return items


def mask_svg(m, items, note):
    w, h = round(W * m.scale), round(H * m.scale)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" data-pivot="0.500 %.3f">\n'
            '  <!-- %s Generated by tools/boss_art/mask_art.py; edit there. -->\n'
            '  <g stroke-linejoin="round" stroke-linecap="round" transform="scale(%g)">%s</g>\n</svg>\n') % (
        w, h, w, h, (H - GROUND) / H, note, m.scale, ''.join(items))


# --- the hand ------------------------------------------------------------------------------------

HW, HH, HGROUND = 128, 150, 140
SKIN = Tone('#B7A9C9', hi='#DCD2E8', sh='#8A7AA0', line='#2E2440')


def ground_crack():
    return [path('M8 %g Q64 %g 120 %g Q64 %g 8 %g Z' % (HGROUND, HGROUND - 12, HGROUND, HGROUND + 10, HGROUND), EARTH, 3),
            line('M30 %g L46 %g L40 %g M84 %g L72 %g L78 %g' % (HGROUND, HGROUND - 4, HGROUND + 5, HGROUND + 1,
                                                              HGROUND - 5, HGROUND + 4), EARTH.line, 2.5)]


def hand(height, reach=False):
    """An open hand standing `height` (0..1) out of the ground; reach: turned sideways to sweep."""
    base = HGROUND
    top = base - 128 * height
    items = []
    fingers = ((40, -6), (54, -2), (68, 2), (82, 6))
    for x, lean in fingers:
        tip_y = top + (4 if x in (54, 68) else 12)
        d = 'M%g %g L%g %g' % (x, base - 50 * height, x + lean, tip_y)
        items += [line(d, SKIN.line, 17), line(d, SKIN.fill, 11)]
        items.append(path('M%g %g L%g %g L%g %g Z' % (x + lean - 5, tip_y + 2, x + lean, tip_y - 9, x + lean + 5, tip_y + 2),
                          Tone(DANGER, line='#6E0E06'), 2))
    thumb = 'M30 %g L%g %g' % (base - 30 * height, 16, base - 66 * height)
    items += [line(thumb, SKIN.line, 17), line(thumb, SKIN.fill, 11)]
    items.append(path('M30 %g Q30 %g 46 %g L82 %g Q96 %g 94 %g L92 %g Z' %
                      (base, base - 70 * height, base - 78 * height, base - 78 * height, base - 74 * height, base - 40 * height,
                       base), SKIN, 5))
    items.append(flat('M36 %g Q36 %g 48 %g Q42 %g 42 %g Z' % (base - 4, base - 60 * height, base - 70 * height,
                                                             base - 50 * height, base - 4), SKIN.hi))
    items.append(line('M50 %g Q62 %g 76 %g' % (base - 40 * height, base - 34 * height, base - 42 * height), SKIN.line, 2.5))
    items = [dot(62, base - 50 * height, 40 * height + 6, DANGER, 0.18)] + items
    if reach:
        items = ['<g transform="translate(0 12) scale(0.9) rotate(22 64 %g)">%s</g>' % (base, ''.join(items))]
    return ground_crack() + items


def hand_svg(items, note):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" data-pivot="0.500 %.3f">\n'
            '  <!-- %s Generated by tools/boss_art/mask_art.py; edit there. -->\n'
            '  <g stroke-linejoin="round" stroke-linecap="round">%s</g>\n</svg>\n') % (
        HW, HH, HW, HH, (HH - HGROUND) / HH, note, ''.join(items))


# --- the shots -----------------------------------------------------------------------------------

def orb_svg(bouncing):
    rim = '#FFD45A' if bouncing else '#8E1A0C'
    items = [flat('M20 12 L44 16 Q48 20 44 24 L20 28 Z', DANGER_HOT + '80'),
             dot(18, 20, 15, DANGER, 0.35), '<circle cx="18" cy="20" r="10" fill="%s" stroke="%s" stroke-width="%g"/>' %
             (DANGER, rim, 4 if bouncing else 2.5), dot(15, 17, 4, '#FFF2C8')]
    kind = 'the bouncing shot, gold-rimmed' if bouncing else 'the shot'
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="48" height="40" viewBox="0 0 48 40" data-pivot="0.375 0.500">\n'
            '  <!-- The mask\'s %s, pointing left along its flight. Generated by tools/boss_art/mask_art.py; edit there. -->\n'
            '  <g>%s</g>\n</svg>\n') % (kind, ''.join(items))


def orb_shadow_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="14" viewBox="0 0 32 14">\n'
            '  <!-- The ground shadow under a mask shot. Generated by tools/boss_art/mask_art.py; edit there. -->\n'
            '  <ellipse cx="16" cy="7" rx="14" ry="5" fill="#000000" opacity="0.35"/>\n</svg>\n')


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

    for m in MASKS:
        poses = [('float_%d' % i, cloth((-1, 1)[i]) + horns(m) + face(m, 'calm'), 'Floating, frame %d.' % i) for i in range(2)]
        poses += [('tell', cloth(0) + horns(m) + face(m, 'tell'), 'Eyes flaring: the tell before a ring.'),
                  ('burst', cloth(0) + horns(m) + face(m, 'burst'), 'The mouth bursts open: the ring fires.')]
        for pose, items, note in poses:
            write('%s_%s' % (m.name, pose), mask_svg(m, items, '%s: %s' % (m.name.replace('_', ' '), note)))
    for i, height in enumerate((0.22, 0.6, 1.0)):
        write('mask_hand_rise_%d' % i, hand_svg(hand(height), 'The mask\'s hand rising out of the ground, frame %d.' % i))
    write('mask_hand_sweep', hand_svg(hand(1.0, reach=True), 'The mask\'s hand reaching out as it sweeps.'))
    write('mask_orb', orb_svg(False))
    write('mask_orb_bouncing', orb_svg(True))
    write('mask_orb_shadow', orb_shadow_svg())
    print('wrote %d sprites' % written)


if __name__ == '__main__':
    main()
