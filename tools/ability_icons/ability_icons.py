#!/usr/bin/env python3
"""Writes the ability icons, assets/sprites/ability_<name>.svg: one framed tile per ability.

The frame tells the kind at a glance (weapons orange, their evolutions red with a gold rim,
active abilities blue, their evolutions violet with a gold rim, passives green, endgame gold);
the glyph in the middle tells the ability. Every shape has a thick outline in a darkened shade
of its own fill and one highlight, as the rest of the game's art. Run it again after a change:

    tools/ability_icons/ability_icons.py [--out assets/sprites]
"""
import argparse
import math
import os

SIZE = 96

KINDS = {  # fill, highlight, gold rim
    "weapon": ("#E07A2E", "#F4A35E", False),
    "weapon_evolution": ("#C8462E", "#E8755A", True),
    "active": ("#3C7FD8", "#6FA6EE", False),
    "evolution": ("#7A4CC8", "#A47BE8", True),
    "passive": ("#3FA35A", "#6FCB84", False),
    "endgame": ("#E3B12A", "#F7D56A", False),
}


def dark(color, f=0.45):
    r, g, b = (int(color[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


def shape(tag, fill, outline=4, stroke=None, **attrs):
    """A filled shape outlined in a darkened shade of its fill (or in `stroke`)."""
    a = " ".join('%s="%s"' % (k.replace("_", "-"), v) for k, v in attrs.items())
    return '<%s %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"/>' % (
        tag, a, fill, stroke or dark(fill), outline)


def poly(points, fill, width=4, stroke=None):
    return shape("polygon", fill, width, stroke, points=" ".join("%.1f,%.1f" % p for p in points))


def path(d, fill, width=4, stroke=None):
    return shape("path", fill, width, stroke, d=d)


def circle(cx, cy, r, fill, width=4, stroke=None):
    return shape("circle", fill, width, stroke, cx=cx, cy=cy, r=r)


def line(x1, y1, x2, y2, color, width):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
        x1, y1, x2, y2, color, width)


def stroke_line(x1, y1, x2, y2, color, width):
    """A thick line with its own outline."""
    return line(x1, y1, x2, y2, dark(color), width + 6) + line(x1, y1, x2, y2, color, width)


def star(cx, cy, r, fill, points=5, inner=0.45, rot=-90, width=4):
    pts = []
    for i in range(points * 2):
        a = math.radians(rot + i * 180 / points)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill, width)


def heart(cx, cy, s, fill):
    return path("M{0} {1} C{2} {3} {4} {5} {0} {6} C{7} {5} {8} {3} {0} {1} Z".format(
        cx, cy - s * 0.25, cx - s * 0.2, cy - s * 0.75, cx - s * 0.95, cy - s * 0.35, cy + s * 0.7,
        cx + s * 0.95, cx + s * 0.2), fill)


def dagger(x, y, angle, fill="#D8DEE8"):
    blade = poly([(-5, -4), (0, -30), (5, -4)], fill)
    guard = stroke_line(-11, -2, 11, -2, "#C9A13A", 5)
    hilt = stroke_line(0, 0, 0, 12, "#8A5A2E", 6)
    return '<g transform="translate(%s %s) rotate(%s)">%s%s%s</g>' % (x, y, angle, hilt, blade, guard)


def sword(x, y, angle, fill="#DCE3EE", length=44):
    blade = poly([(-6, -4), (-6, -length + 8), (0, -length), (6, -length + 8), (6, -4)], fill)
    guard = stroke_line(-14, -2, 14, -2, "#C9A13A", 6)
    hilt = stroke_line(0, 2, 0, 14, "#7A4A22", 7)
    return '<g transform="translate(%s %s) rotate(%s)">%s%s%s</g>' % (x, y, angle, hilt, blade, guard)


def boomerang(x, y, angle, fill="#E8B35A"):
    return '<g transform="translate(%s %s) rotate(%s)">%s</g>' % (
        x, y, angle, path("M-22 10 L0 -16 L22 10 L14 14 L0 -2 L-14 14 Z", fill))


def bolt(x, y, s, fill="#FFE04A"):
    pts = [(2, -26), (-12, 4), (-1, 4), (-6, 26), (12, -6), (1, -6), (6, -26)]
    return poly([(x + px * s, y + py * s) for px, py in pts], fill)


def eye(cx, cy, fill="#F2F4FA", iris="#4AA3E0"):
    return (path("M{0} {1} Q{2} {3} {4} {1} Q{2} {5} {0} {1} Z".format(cx - 30, cy, cx, cy - 26, cx + 30, cy + 26), fill)
            + circle(cx, cy, 10, iris) + circle(cx, cy, 4, "#1E2230", 2) + circle(cx - 3, cy - 4, 2.5, "#FFFFFF", 0))


def flame(cx, cy, s, fill="#FF8A2A", core="#FFD84A"):
    outer = "M{0} {1} C{2} {3} {4} {5} {0} {6} C{7} {5} {8} {3} {0} {1} Z".format(
        cx, cy - 30 * s, cx + 22 * s, cy - 6 * s, cx + 20 * s, cy + 22 * s, cy + 24 * s, cx - 20 * s, cx - 22 * s)
    return path(outer, fill) + circle(cx, cy + 10 * s, 9 * s, core, 3)


def clock(cx, cy, r, fill="#F4F0E6"):
    ticks = "".join(line(cx + (r - 5) * math.cos(math.radians(a)), cy + (r - 5) * math.sin(math.radians(a)),
                         cx + (r - 2) * math.cos(math.radians(a)), cy + (r - 2) * math.sin(math.radians(a)), "#5A5040", 3)
                    for a in range(0, 360, 90))
    return circle(cx, cy, r, fill) + ticks + line(cx, cy, cx, cy - r * 0.6, "#3A3028", 4) + line(cx, cy, cx + r * 0.45, cy, "#3A3028", 4)


def speed_lines(x, y, n=3, color="#FFFFFF"):
    return "".join(line(x, y + i * 10, x + 14 - i * 3, y + i * 10, color, 4) for i in range(n))


GLYPHS = {
    "wooden_wand": lambda: stroke_line(28, 72, 60, 38, "#A8692E", 9) + star(64, 32, 15, "#FFE04A"),
    "steel_sword": lambda: sword(48, 62, 45),
    "ancient_scepter": lambda: stroke_line(34, 76, 58, 40, "#C9A13A", 8) + circle(62, 34, 13, "#E04AD8") + star(62, 34, 6, "#FFFFFF", width=0),
    "sacred_blade": lambda: path("M18 60 Q48 20 80 44", "none", 7, "#FFF3A0") + sword(46, 66, 40, "#FFF6D0"),
    "shooting_star": lambda: stroke_line(20, 74, 44, 52, "#FFE9A0", 6) + stroke_line(30, 78, 48, 62, "#FFE9A0", 4) + star(56, 42, 20, "#FFD23A"),
    "guardian_eye": lambda: eye(48, 48),
    "lightning_amulet": lambda: circle(48, 50, 24, "#3A4A8A") + bolt(48, 50, 0.8),
    "rolling_stone": lambda: circle(52, 50, 22, "#9A9A92") + line(44, 40, 52, 50, "#5A5A54", 3) + line(52, 50, 60, 46, "#5A5A54", 3) + speed_lines(14, 38),
    "ice_shard": lambda: poly([(48, 16), (62, 50), (48, 82), (34, 50)], "#A8E4FF") + poly([(48, 22), (54, 50), (48, 60)], "#E6F8FF", 0),
    "magic_rune": lambda: circle(48, 50, 26, "#6A3AB0") + poly([(48, 30), (66, 62), (30, 62)], "none", 4, "#E8D0FF"),
    "fireball": lambda: flame(48, 50, 1.15),
    "boomerang": lambda: boomerang(48, 52, 0),
    "flying_dagger": lambda: dagger(48, 58, 180) + speed_lines(20, 24, 2),
    "solar_magnifier": lambda: star(36, 36, 14, "#FFD23A", points=8, inner=0.7) + stroke_line(56, 56, 74, 74, "#7A4A22", 8) + circle(52, 52, 14, "#BEE6FF"),
    "void_star": lambda: circle(48, 48, 28, "#2A1648", 0) + star(48, 48, 24, "#B46AF0") + star(48, 48, 9, "#1A0A30", width=0),
    "time_gazer": lambda: eye(48, 48, iris="#E0C04A") + clock(48, 48, 9, "#F4F0E6"),
    "thunder_ring": lambda: circle(48, 50, 27, "none", 7, "#FFE04A") + bolt(48, 50, 0.85),
    "mace_ball": lambda: star(48, 50, 30, "#8A8A96", points=10, inner=0.7) + circle(48, 50, 18, "#6A6A76"),
    "silver_stakes": lambda: "".join(poly([(x - 5, 72), (x - 5, 34), (x, 20), (x + 5, 34), (x + 5, 72)], "#D8DEE8") for x in (30, 48, 66)),
    "spiky_trap": lambda: "".join(poly([(x - 9, 66), (x, 34), (x + 9, 66)], "#C8CCD6") for x in (26, 40, 56, 70)) + shape("rect", "#6A4A30", x=16, y=64, width=64, height=12, rx=3),
    "meteor": lambda: flame(38, 38, 0.8, "#FF6A2A") + circle(56, 56, 18, "#7A5A4A"),
    "recoiler": lambda: boomerang(48, 40, 0) + path("M26 62 Q48 82 70 62", "none", 6, "#FFFFFF") + poly([(20, 56), (32, 58), (24, 68)], "#FFFFFF"),
    "twin_dagger": lambda: dagger(38, 52, 200) + dagger(58, 52, 160),
    "lunar_projector": lambda: poly([(50, 48), (86, 30), (86, 66)], "#C8D8F8", 0) + path("M50 20 A28 28 0 0 0 50 76 A36 36 0 0 1 50 20 Z", "#EEF2FF"),
    "magnet": lambda: path("M26 24 L26 52 A22 22 0 0 0 70 52 L70 24 L56 24 L56 52 A8 8 0 0 1 40 52 L40 24 Z", "#E04A4A") + shape("rect", "#F2F2F2", x=26, y=20, width=14, height=12) + shape("rect", "#F2F2F2", x=56, y=20, width=14, height=12),
    "move_speed": lambda: path("M34 26 L50 26 L52 52 L74 58 Q78 70 70 72 L30 72 Z", "#F06A3A") + speed_lines(12, 44),
    "damage": lambda: star(48, 50, 30, "#FF5A3A", points=8, inner=0.5) + star(48, 50, 12, "#FFE04A", points=8, inner=0.5, width=0),
    "max_hp": lambda: heart(48, 50, 34, "#E8384A"),
    "xp": lambda: poly([(48, 20), (70, 44), (48, 78), (26, 44)], "#4AA3FF") + poly([(48, 26), (60, 44), (48, 44)], "#B8E0FF", 0),
    "cooldown": lambda: path("M30 20 L66 20 L66 26 L52 48 L66 70 L66 76 L30 76 L30 70 L44 48 L30 26 Z", "#F2E2B0") + poly([(38, 70), (58, 70), (48, 58)], "#E0A83A", 0),
    "restore_hp": lambda: heart(48, 50, 32, "#E8384A") + stroke_line(48, 38, 48, 60, "#FFFFFF", 6) + stroke_line(37, 49, 59, 49, "#FFFFFF", 6),
    "damage_reduction": lambda: path("M48 18 L74 28 Q74 62 48 80 Q22 62 22 28 Z", "#7A9AC8") + path("M48 26 L66 33 Q66 58 48 72 Z", "#A8C2E6", 0),
    "projectile_speed": lambda: poly([(30, 40), (62, 40), (62, 30), (82, 48), (62, 66), (62, 56), (30, 56)], "#F2F2F2") + speed_lines(10, 38),
    "size": lambda: circle(48, 48, 14, "#F2F2F2") + "".join(
        '<g transform="rotate(%d 48 48)">%s</g>' % (a, poly([(64, 26), (74, 22), (70, 32)], "#FFE04A") + stroke_line(60, 36, 68, 28, "#FFE04A", 4))
        for a in (0, 90, 180, 270)),
    "duration": lambda: clock(48, 50, 28),
    "increased_gold": lambda: "".join(shape("ellipse", "#F5BE2E", cx=48, cy=y, rx=22, ry=8) for y in (66, 56, 46)) + circle(48, 34, 14, "#F5BE2E") + star(48, 34, 7, "#FFDF6A", width=0),
    "heal_endgame": lambda: heart(48, 50, 36, "#E8384A") + stroke_line(48, 36, 48, 62, "#FFFFFF", 7) + stroke_line(35, 49, 61, 49, "#FFFFFF", 7),
    "gold_endgame": lambda: path("M36 30 L60 30 L54 38 Q78 50 72 70 Q68 80 48 80 Q28 80 24 70 Q18 50 42 38 Z", "#C89A5A") + circle(48, 60, 10, "#F5BE2E") + stroke_line(40, 34, 56, 34, "#7A5A2E", 4),
}

ABILITIES = [  # (icon name, kind)
    ("wooden_wand", "weapon"), ("steel_sword", "weapon"),
    ("ancient_scepter", "weapon_evolution"), ("sacred_blade", "weapon_evolution"),
    ("shooting_star", "active"), ("guardian_eye", "active"), ("lightning_amulet", "active"), ("rolling_stone", "active"),
    ("ice_shard", "active"), ("magic_rune", "active"), ("fireball", "active"), ("boomerang", "active"),
    ("flying_dagger", "active"), ("solar_magnifier", "active"),
    ("void_star", "evolution"), ("time_gazer", "evolution"), ("thunder_ring", "evolution"), ("mace_ball", "evolution"),
    ("silver_stakes", "evolution"), ("spiky_trap", "evolution"), ("meteor", "evolution"), ("recoiler", "evolution"),
    ("twin_dagger", "evolution"), ("lunar_projector", "evolution"),
    ("magnet", "passive"), ("move_speed", "passive"), ("damage", "passive"), ("max_hp", "passive"), ("xp", "passive"),
    ("cooldown", "passive"), ("restore_hp", "passive"), ("damage_reduction", "passive"), ("projectile_speed", "passive"),
    ("size", "passive"), ("duration", "passive"), ("increased_gold", "passive"),
    ("heal_endgame", "endgame"), ("gold_endgame", "endgame"),
]


def frame(kind):
    fill, light, gold = KINDS[kind]
    parts = ['<rect x="5" y="5" width="86" height="86" rx="18" fill="%s" stroke="%s" stroke-width="6"/>' % (fill, dark(fill)),
             '<path d="M11 40 L11 24 Q11 11 24 11 L72 11 Q85 11 85 24 L85 30 Q48 22 11 40 Z" fill="%s" opacity="0.7"/>' % light,
             '<rect x="11" y="11" width="74" height="74" rx="13" fill="none" stroke="%s" stroke-width="2" opacity="0.35"/>' % dark(fill, 0.3)]
    if gold:
        parts.append('<rect x="9" y="9" width="78" height="78" rx="15" fill="none" stroke="#F5C542" stroke-width="3"/>')
    return "".join(parts)


def icon(name, kind):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <!-- Written by tools/ability_icons/ability_icons.py. -->\n  %s\n  %s\n</svg>\n'
            % (SIZE, SIZE, SIZE, SIZE, frame(kind), GLYPHS[name]()))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "sprites"))
    args = parser.parse_args()
    assert set(GLYPHS) == {n for n, _ in ABILITIES}
    for name, kind in ABILITIES:
        with open(os.path.join(args.out, "ability_%s.svg" % name), "w") as f:
            f.write(icon(name, kind))


if __name__ == "__main__":
    main()
