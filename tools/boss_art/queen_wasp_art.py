#!/usr/bin/env python3
"""Writes the queen wasp boss's sprites (assets/sprites/queen_wasp*_*.svg), its honey mine
(assets/sprites/honey_mine*.svg) and the aiming line of its dashes (assets/sprites/aim_line.svg).

    tools/boss_art/queen_wasp_art.py [--out assets/sprites]

One drawing, three queens, facing right: a striped abdomen with a sting, a thorax, a head with a
small crown and big eyes, two pairs of legs and glassy wings. The plain queen is yellow and black;
the strong queen is larger, amber and dark red, with a taller crown; the mutated queen is violet
and toxic green with a second pair of wings and a barbed sting. Poses:
  fly_0..1  wings up and down;
  dash      wings swept back, body stretched, the eyes in the danger colour;
  curl      the abdomen curled under, the sting glowing: the tell before a throw;
  shoot     the sting thrust forward, a drop of honey leaving it.
The mine is an amber blob (honey_mine_hot: glowing red-orange, about to burst) over a faint ring
of its reach; the aiming line is a red-orange stripe with bright edges, drawn sliced along a dash.

Change this script and run it again rather than editing the sprites.
"""

import argparse
import os

DANGER = '#FF5A1F'
DANGER_HOT = '#FFB04A'


class Wasp:
    def __init__(self, name, scale, stripe, dark, wing, crown, extra_wings=False, barbs=False):
        self.name, self.scale, self.stripe, self.dark, self.wing, self.crown = name, scale, stripe, dark, wing, crown
        self.extra_wings, self.barbs = extra_wings, barbs


WASPS = [
    Wasp('queen_wasp', 1.0, '#F6C21C', '#2A2018', '#CFE8FF', '#F0D060'),
    Wasp('queen_wasp_strong', 1.2, '#F08A1C', '#5A1410', '#FFE0C8', '#FFE9A0'),
    Wasp('queen_wasp_mutated', 1.1, '#9BE03A', '#3E1458', '#D8FFC0', '#C9A0FF', extra_wings=True, barbs=True),
]
W, H = 200, 190
GROUND = 182


def wasp(w, wings_up=True, pose='fly'):
    eye = DANGER if pose == 'dash' else '#1A0E0A'
    sting_glow = pose in ('curl', 'shoot')
    items = []
    wy = -30 if wings_up else 10
    if pose == 'dash':
        wy = 0
    wing_sets = [(0, 1.0)] + ([(18, 0.8)] if w.extra_wings else [])
    for dx, sc in wing_sets:
        tail = 'M105,70 q-%d,%d -%d,%d q%d,-%d %d,-%d' % (40 * sc, wy - 20, 70 * sc, wy, 40 * sc, 8, 70 * sc, wy - 10) if pose != 'dash' else \
            'M105,72 q-50,-6 -80,4 q40,10 80,-4'
        items.append('<path d="%s" transform="translate(%d 0)" fill="%s" opacity="0.75" stroke="#6A8AA8" stroke-width="2.5"/>'
                     % (tail, dx, w.wing))
    # abdomen: curled under for the curl, thrust forward for the shoot
    if pose == 'curl':
        abd = '<g transform="rotate(70 80 100)">'
    elif pose == 'shoot':
        abd = '<g transform="rotate(110 80 100)">'
    elif pose == 'dash':
        abd = '<g transform="rotate(-8 80 100)">'
    else:
        abd = '<g>'
    items.append(abd)
    items.append('<ellipse cx="50" cy="104" rx="42" ry="30" fill="%s" stroke="%s" stroke-width="5"/>' % (w.stripe, w.dark))
    for x in (30, 48, 66):
        items.append('<path d="M%d,78 q-6,26 0,52" stroke="%s" stroke-width="9" fill="none"/>' % (x, w.dark))
    sting = DANGER if sting_glow else w.dark
    items.append('<path d="M10,104 l-18,6 l18,6 z" fill="%s" stroke="%s" stroke-width="2"/>' % (sting, w.dark))
    if w.barbs:
        items.append('<path d="M2,104 l-4,-8 M2,116 l-4,8" stroke="%s" stroke-width="3"/>' % w.dark)
    if sting_glow:
        items.append('<circle cx="-4" cy="110" r="10" fill="%s" opacity="0.5"/>' % DANGER_HOT)
    items.append('</g>')
    # thorax and head
    items.append('<ellipse cx="112" cy="100" rx="26" ry="24" fill="%s" stroke="%s" stroke-width="5"/>' % (w.dark, '#100806'))
    items.append('<circle cx="150" cy="92" r="24" fill="%s" stroke="%s" stroke-width="5"/>' % (w.stripe, w.dark))
    items.append('<ellipse cx="160" cy="88" rx="9" ry="12" fill="%s"/>' % eye)
    items.append('<circle cx="163" cy="84" r="3" fill="#FFFFFF"/>')
    tall = 22 if w.scale > 1.1 else 14
    items.append('<path d="M134,72 l6,-%d l6,10 l6,-%d l6,10 l6,-%d l4,%d z" fill="%s" stroke="%s" stroke-width="2.5"/>'
                 % (tall, tall, tall, tall + 2, w.crown, w.dark))
    for x in (100, 118):
        items.append('<path d="M%d,118 l-6,34 M%d,118 l8,34" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (x, x + 4, w.dark))
    if pose == 'shoot':
        items.append('<circle cx="30" cy="160" r="9" fill="#F2A81C" stroke="#7A4A08" stroke-width="3"/>')
    return items


def wasp_svg(w, items, note):
    width, height = int(W * w.scale), int(H * w.scale)
    pivot_y = (H - GROUND) / H
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" data-pivot="0.500 %.3f">\n'
            '<!-- %s -->\n<g transform="scale(%.3f) translate(20 0)">%s</g>\n</svg>\n'
            % (width, height, width, height, pivot_y, note, w.scale, ''.join(items)))


def mine_svg(hot):
    fill, line = ('#FF7A2A', '#8A2A08') if hot else ('#F2A81C', '#7A4A08')
    glow = '<circle cx="32" cy="32" r="30" fill="%s" opacity="0.35"/>' % DANGER if hot else ''
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64" data-pivot="0.500 0.500">\n'
            '<!-- A honey mine%s. -->\n%s<path d="M32,8 C48,8 58,24 56,38 C54,52 42,58 32,58 C20,58 8,52 8,38 C8,24 16,8 32,8 Z" '
            'fill="%s" stroke="%s" stroke-width="4"/>\n<ellipse cx="24" cy="24" rx="7" ry="5" fill="#FFF2C0" opacity="0.8"/>\n</svg>\n'
            % (', about to burst' if hot else '', glow, fill, line))


def reach_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256" data-pivot="0.500 0.500">\n'
            '<!-- A honey mine\'s reach on the ground (one unit of radius). -->\n'
            '<circle cx="128" cy="128" r="122" fill="#F2A81C" fill-opacity="0.12" stroke="#F2A81C" stroke-opacity="0.55" '
            'stroke-width="5" stroke-dasharray="14 10"/>\n</svg>\n')


def line_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="64" viewBox="0 0 32 64" data-pivot="0.500 0.000" '
            'data-border="0 12 0 12">\n<!-- The aiming line of a dash, drawn sliced along it. -->\n'
            '<rect x="4" y="0" width="24" height="64" rx="10" fill="%s" opacity="0.45"/>\n'
            '<rect x="12" y="0" width="8" height="64" rx="4" fill="%s" opacity="0.9"/>\n</svg>\n' % (DANGER, DANGER_HOT))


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

    for w in WASPS:
        poses = [('fly_0', wasp(w, True), 'Flying, wings up.'), ('fly_1', wasp(w, False), 'Flying, wings down.'),
                 ('dash', wasp(w, pose='dash'), 'Dashing, eyes in the danger colour.'),
                 ('curl', wasp(w, pose='curl'), 'Abdomen curled, sting glowing: the tell before a throw.'),
                 ('shoot', wasp(w, pose='shoot'), 'The sting thrust forward, honey leaving it.')]
        for pose, items, note in poses:
            write('%s_%s' % (w.name, pose), wasp_svg(w, items, '%s: %s' % (w.name.replace('_', ' '), note)))
    write('honey_mine', mine_svg(False))
    write('honey_mine_hot', mine_svg(True))
    write('honey_mine_reach', reach_svg())
    write('aim_line', line_svg())
    print('wrote %d sprites' % written)


if __name__ == '__main__':
    main()
