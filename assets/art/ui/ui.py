#!/usr/bin/env python3
"""Writes every interface picture as SVG: backgrounds, panels, buttons in
their three states, icons, shop pictures, result banners and the markers of
the mode map, all in one style.

    ui.py --list          the picture names (paths under the resource root,
                          without ".png")
    ui.py OUTPUT_FOLDER   writes NAME.svg for every picture
"""

import math
import os
import random
import sys

import icons
from style import FONT, GOLD, INK, LACQUER, LATIN, svg

STATES = ("n", "s", "d")  # normal, selected (pressed), disabled


def rounded(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" {extra}/>'


def icon_at(name, x, y, size):
    scale = size / 100
    return (f'<g transform="translate({x} {y}) scale({scale})">'
            f'{icons.ICONS[name]()}</g>')


# --- buttons -----------------------------------------------------------------

def lacquer_button(w, h, state, face="lacquer"):
    """A lacquered plaque with a gold rim; pressed it sinks and darkens,
    disabled it turns to ash."""
    r = h * 0.3
    fill = {"n": f"url(#{face})", "s": "url(#lacquerpressed)" if face == "lacquer"
            else "url(#darkwood)", "d": "url(#ash)"}[state]
    dy = 3 if state == "s" else 0
    rim = "url(#gold)" if state != "d" else "#8d847a"
    body = (f'<g filter="url(#shadow)">'
            f'{rounded(6, 4 + dy, w - 12, h - 14, r, rim)}'
            f'{rounded(11, 9 + dy, w - 22, h - 24, r - 4, fill)}</g>'
            f'{rounded(17, 15 + dy, w - 34, h - 36, r - 8, "none", f"stroke={chr(34)}{rim}{chr(34)} stroke-width={chr(34)}1.5{chr(34)} opacity={chr(34)}0.8{chr(34)}")}')
    if state == "n":
        body += rounded(16, 12, w - 32, (h - 24) * 0.42, r - 8, "url(#gloss)")
    return body


def wood_button(w, h, state):
    r = h * 0.22
    dy = 3 if state == "s" else 0
    face = {"n": "url(#wood)", "s": "url(#darkwood)", "d": "url(#ash)"}[state]
    rim = {"n": "#5a3216", "s": "#2e150a", "d": "#5e574f"}[state]
    body = (f'<g filter="url(#shadow)">{rounded(6, 4 + dy, w - 12, h - 14, r, rim)}'
            f'{rounded(10, 8 + dy, w - 20, h - 22, r - 3, face)}</g>'
            f'{rounded(10, 8 + dy, w - 20, h - 22, r - 3, "#fff", "filter=" + chr(34) + "url(#woodgrain)" + chr(34))}'
            f'{rounded(16, 14 + dy, w - 32, h - 34, r - 6, "none", "stroke=" + chr(34) + "#f7dca6" + chr(34) + " stroke-width=" + chr(34) + "1.5" + chr(34) + " opacity=" + chr(34) + "0.6" + chr(34))}')
    return body


def round_button(icon, state, size=112):
    c = size / 2
    dy = 2 if state == "s" else 0
    face = {"n": "url(#lacquer)", "s": "url(#lacquerpressed)", "d": "url(#ash)"}[state]
    rim = "url(#gold)" if state != "d" else "#8d847a"
    body = (f'<g filter="url(#shadow)"><circle cx="{c}" cy="{c - 3 + dy}" r="{c - 8}" fill="{rim}"/>'
            f'<circle cx="{c}" cy="{c - 3 + dy}" r="{c - 13}" fill="{face}"/></g>')
    if state == "n":
        body += f'<ellipse cx="{c}" cy="{c - 22}" rx="{c - 26}" ry="{c * 0.3}" fill="url(#gloss)"/>'
    inner = size * 0.5
    icon_svg = icon_at(icon, c - inner / 2, c - inner / 2 - 3 + dy, inner)
    if state == "d":
        icon_svg = f'<g filter="url(#grey)" opacity="0.8">{icon_svg}</g>'
    return body + f'<g filter="url(#smallshadow)">{icon_svg}</g>'


def mode_tablet(state, w=460, h=124):
    """A mode plaque of the map: dark lacquer frame, wooden face, cloud
    scrolls at both ends; locked it turns grey and shows a padlock."""
    dy = 3 if state == "s" else 0
    face = {"n": "url(#wood)", "s": "url(#darkwood)", "d": "url(#ash)"}[state]
    frame = {"n": "url(#lacquer)", "s": "url(#lacquerpressed)", "d": "#6b635b"}[state]
    trim = "url(#gold)" if state != "d" else "#a59c90"
    body = (f'<g filter="url(#shadow)">{rounded(6, 4 + dy, w - 12, h - 14, 18, frame)}'
            f'{rounded(18, 14 + dy, w - 36, h - 34, 10, face)}</g>'
            f'{rounded(18, 14 + dy, w - 36, h - 34, 10, "#fff", "filter=" + chr(34) + "url(#woodgrain)" + chr(34))}'
            f'{rounded(12, 9 + dy, w - 24, h - 24, 14, "none", "stroke=" + chr(34) + trim + chr(34) + " stroke-width=" + chr(34) + "3" + chr(34))}')
    # Locked, the padlock takes the right-hand scroll's place, clear of the
    # mode's name (the layout keeps the name between the two ends).
    ends = ((44, 1),) if state == "d" else ((44, 1), (w - 44, -1))
    for x, flip in ends:
        body += (f'<g transform="translate({x} {h / 2 - 5 + dy}) scale({flip} 1)" fill="none" '
                 f'stroke="{trim}" stroke-width="3.5" stroke-linecap="round">'
                 '<path d="M -16 0 C -16 -12 0 -14 2 -4 C 3 2 -4 4 -6 0"/>'
                 '<path d="M -16 0 C -16 12 0 14 2 4"/></g>')
    if state == "d":
        body += icon_at("lock", w - 66, h / 2 - 27, 44)
    return body


# --- panels ------------------------------------------------------------------

def cloud_corner(x, y, sx, sy):
    return (f'<g transform="translate({x} {y}) scale({sx} {sy})" fill="none" stroke="url(#gold)" '
            'stroke-width="4" stroke-linecap="round">'
            '<path d="M 0 34 V 10 A 10 10 0 0 1 10 0 H 34"/>'
            '<path d="M 10 30 C 10 18 18 10 30 10 C 30 20 22 22 20 20"/></g>')


def paper_panel(w, h):
    m = 10
    body = (f'<g filter="url(#shadow)">{rounded(m, m, w - 2 * m, h - 2 * m - 6, 26, "url(#lacquer)")}</g>'
            f'{rounded(m + 14, m + 14, w - 2 * m - 28, h - 2 * m - 34, 14, "url(#paper)")}'
            f'{rounded(m + 14, m + 14, w - 2 * m - 28, h - 2 * m - 34, 14, "#fff", "filter=" + chr(34) + "url(#fibres)" + chr(34))}'
            f'{rounded(m + 6, m + 6, w - 2 * m - 12, h - 2 * m - 18, 20, "none", "stroke=" + chr(34) + "url(#gold)" + chr(34) + " stroke-width=" + chr(34) + "3" + chr(34))}'
            f'{rounded(m + 24, m + 24, w - 2 * m - 48, h - 2 * m - 54, 8, "none", "stroke=" + chr(34) + "#b58a4a" + chr(34) + " stroke-width=" + chr(34) + "1.5" + chr(34))}')
    a, b = m + 30, m + 30
    body += (cloud_corner(a, b, 1, 1) + cloud_corner(w - a, b, -1, 1)
             + cloud_corner(a, h - b - 6, 1, -1) + cloud_corner(w - a, h - b - 6, -1, -1))
    return body


def title_plaque(w=420, h=96):
    return (f'<g filter="url(#shadow)">{rounded(6, 4, w - 12, h - 14, 14, "url(#gold)")}'
            f'{rounded(11, 9, w - 22, h - 24, 10, "url(#lacquer)")}</g>'
            f'{rounded(17, 15, w - 34, h - 36, 6, "none", "stroke=" + chr(34) + "#fbe3a0" + chr(34) + " stroke-width=" + chr(34) + "1.5" + chr(34))}')


def bar(w, h, top):
    """The lacquered wooden bar of the game's heads-up display."""
    edge = h - 10 if top else 10
    return (f'<rect width="{w}" height="{h}" fill="url(#darkwood)"/>'
            f'<rect width="{w}" height="{h}" fill="#fff" filter="url(#woodgrain)" opacity="0.6"/>'
            f'<rect y="{edge - 3}" width="{w}" height="6" fill="url(#gold)"/>'
            f'<rect y="{edge + (5 if top else -9)}" width="{w}" height="3" fill="{LACQUER}"/>')


def counter(w=230, h=64):
    return (f'{rounded(3, 3, w - 6, h - 6, h / 2 - 3, "#1b0f08", "opacity=" + chr(34) + "0.8" + chr(34))}'
            f'{rounded(3, 3, w - 6, h - 6, h / 2 - 3, "none", "stroke=" + chr(34) + "url(#gold)" + chr(34) + " stroke-width=" + chr(34) + "3" + chr(34))}')


def input_field(w=520, h=84):
    return (f'{rounded(4, 4, w - 8, h - 8, 12, "#fffaf0")}'
            f'{rounded(4, 4, w - 8, h - 8, 12, "none", "stroke=" + chr(34) + "#8a5a2a" + chr(34) + " stroke-width=" + chr(34) + "4" + chr(34))}'
            f'{rounded(10, 10, w - 20, 10, 5, "#000", "opacity=" + chr(34) + "0.06" + chr(34))}')


def toast(w=560, h=110):
    return (f'{rounded(4, 4, w - 8, h - 8, (h - 8) / 2, "#1b0f08", "opacity=" + chr(34) + "0.85" + chr(34))}'
            f'{rounded(10, 10, w - 20, h - 20, (h - 20) / 2, "none", "stroke=" + chr(34) + "url(#gold)" + chr(34) + " stroke-width=" + chr(34) + "2" + chr(34) + " opacity=" + chr(34) + "0.8" + chr(34))}')


def card(state, w=280, h=330):
    dy = 3 if state == "s" else 0
    frame = "url(#lacquer)" if state == "n" else "url(#lacquerpressed)"
    return (f'<g filter="url(#shadow)">{rounded(6, 4 + dy, w - 12, h - 14, 20, frame)}</g>'
            f'{rounded(16, 14 + dy, w - 32, h - 34, 12, "url(#paper)")}'
            f'{rounded(16, 14 + dy, w - 32, h - 34, 12, "#fff", "filter=" + chr(34) + "url(#fibres)" + chr(34))}'
            f'{rounded(11, 9 + dy, w - 22, h - 24, 16, "none", "stroke=" + chr(34) + "url(#gold)" + chr(34) + " stroke-width=" + chr(34) + "2.5" + chr(34))}')


# --- shop pictures -----------------------------------------------------------

def glow(cx, cy, r):
    return (f'<radialGradient id="g{cx}{cy}" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="#ffe9a0" stop-opacity="0.8"/>'
            f'<stop offset="1" stop-color="#ffe9a0" stop-opacity="0"/></radialGradient>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#g{cx}{cy})"/>')


def product(icon, size=150):
    c = size / 2
    return glow(c, c, c) + f'<g filter="url(#smallshadow)">{icon_at(icon, size * 0.17, size * 0.17, size * 0.66)}</g>'


COIN_STACKS = {
    1: [(0, 3)],
    2: [(-22, 3), (22, 5)],
    3: [(-36, 4), (0, 7), (36, 5)],
    4: [(-40, 6), (0, 9), (40, 7)],
    5: [(-44, 8), (0, 11), (44, 9)],
}


def coin_pile(count, w=170, h=150):
    """A larger pile of gold for every larger pack."""
    body = glow(w / 2, h / 2, h / 2)
    for dx, n in COIN_STACKS[count]:
        x = w / 2 + dx
        for i in range(n):
            y = h - 30 - i * 9
            body += (f'<ellipse cx="{x}" cy="{y + 4}" rx="24" ry="8" fill="#9a6a1c" stroke="{INK}" '
                     'stroke-width="2.5"/>'
                     f'<ellipse cx="{x}" cy="{y}" rx="24" ry="8" fill="url(#gold)" stroke="{INK}" '
                     'stroke-width="2.5"/>')
    body += f'<g filter="url(#smallshadow)">{icon_at("gold", w - 58, h - 56, 48)}</g>'
    return body


def star_medal(count, w=170, h=150):
    """A lacquer medal with one to five stars set in a ring."""
    body = glow(w / 2, h / 2, h / 2)
    cx, cy = w / 2, h / 2
    body += (f'<circle cx="{cx}" cy="{cy}" r="56" fill="url(#lacquer)" stroke="url(#gold)" '
             'stroke-width="7" filter="url(#smallshadow)"/>')
    if count == 1:
        return body + icon_at("score", cx - 32, cy - 32, 64)
    radius = {2: 22, 3: 25, 4: 27, 5: 29}[count]
    size = {2: 42, 3: 38, 4: 33, 5: 29}[count]
    for i in range(count):
        a = math.radians(i * 360 / count + (90 if count == 2 else 0))
        x = cx + radius * math.sin(a) - size / 2
        y = cy - radius * math.cos(a) - size / 2
        body += icon_at("score", x, y, size)
    return body


# --- result banners ----------------------------------------------------------

def banner(text, palette, w=640, h=230, font=FONT, size=104, spacing=20):
    face, edge, ink = palette
    ribbon = (f'<path d="M 20 70 L 90 70 L 70 112 L 90 154 L 20 154 L 44 112 Z" fill="{edge}"/>'
              f'<path d="M {w - 20} 70 L {w - 90} 70 L {w - 70} 112 L {w - 90} 154 L {w - 20} 154 '
              f'L {w - 44} 112 Z" fill="{edge}"/>')
    body = (ribbon
            + f'<g filter="url(#shadow)"><path d="M 70 40 Q {w / 2} 20 {w - 70} 40 L {w - 70} 176 '
              f'Q {w / 2} 156 70 176 Z" fill="{face}"/></g>'
            + f'<path d="M 82 52 Q {w / 2} 33 {w - 82} 52 L {w - 82} 164 Q {w / 2} 145 82 164 Z" '
              'fill="none" stroke="url(#gold)" stroke-width="3"/>'
            + f'<text x="{w / 2 + 3}" y="{h / 2 + size * 0.35}" font-family="{font}" '
              f'font-size="{size}" font-weight="bold" text-anchor="middle" '
              f'letter-spacing="{spacing}" fill="#1a0a04" opacity="0.45">{text}</text>'
            + f'<text x="{w / 2}" y="{h / 2 + size * 0.31}" font-family="{font}" '
              f'font-size="{size}" font-weight="bold" text-anchor="middle" '
              f'letter-spacing="{spacing}" fill="{ink}" stroke="#5a3a10" '
              f'stroke-width="4.5" stroke-linejoin="round" paint-order="stroke">{text}</text>')
    return body


def rays(size=760):
    c = size / 2
    beams = "".join(
        f'<path d="M {c} {c} L {c + c * math.cos(math.radians(a - 6)):.1f} '
        f'{c + c * math.sin(math.radians(a - 6)):.1f} L {c + c * math.cos(math.radians(a + 6)):.1f} '
        f'{c + c * math.sin(math.radians(a + 6)):.1f} Z"/>' for a in range(0, 360, 24))
    return ('<radialGradient id="fade" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#fff4c0" stop-opacity="0.9"/>'
            '<stop offset="0.5" stop-color="#ffd35a" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#ffb020" stop-opacity="0"/></radialGradient>'
            f'<mask id="m"><rect width="{size}" height="{size}" fill="url(#fade)"/></mask>'
            f'<g mask="url(#m)" fill="#ffe38a">{beams}<circle cx="{c}" cy="{c}" r="{c * 0.3}"/></g>')


# --- backgrounds -------------------------------------------------------------

def mountains(w, h, base, tones, seed=5):
    """Ink-wash ridges: each one dark at its crest and dissolving into mist
    below, the further ones paler."""
    rng = random.Random(seed)
    body = ""
    for i, (tone, opacity) in enumerate(tones):
        y = base + i * 110
        body += (f'<linearGradient id="ridge{seed}{i}" x1="0" y1="0" x2="0" y2="1">'
                 f'<stop offset="0" stop-color="{tone}" stop-opacity="{opacity}"/>'
                 f'<stop offset="0.4" stop-color="{tone}" stop-opacity="{opacity * 0.3}"/>'
                 f'<stop offset="0.75" stop-color="{tone}" stop-opacity="0"/></linearGradient>')
        points = []
        x = -80
        while x < w + 160:
            height = rng.uniform(40, 260) * (1 - i * 0.2)
            points.append((x, y - height))
            x += rng.uniform(110, 190)
        path = f"M -80 {y + 420} L {points[0][0]:.0f} {points[0][1]:.0f} "
        # Catmull-Rom through the crests gives the soft ridges of a brush
        for k in range(len(points) - 1):
            p0 = points[max(k - 1, 0)]
            p1, p2 = points[k], points[k + 1]
            p3 = points[min(k + 2, len(points) - 1)]
            c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
            c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
            path += (f"C {c1[0]:.0f} {c1[1]:.0f} {c2[0]:.0f} {c2[1]:.0f} "
                     f"{p2[0]:.0f} {p2[1]:.0f} ")
        path += f"L {points[-1][0]:.0f} {y + 420} Z"
        body += (f'<path d="{path}" fill="url(#ridge{seed}{i})" stroke-linejoin="round" '
                 'filter="url(#wash)"/>')
    return body


def paper_background(w=1024, h=1536, scenery=True):
    body = (f'<rect width="{w}" height="{h}" fill="url(#paper)"/>'
            f'<rect width="{w}" height="{h}" fill="#fff" filter="url(#fibres)" opacity="0.35"/>')
    if scenery:
        body += (f'<circle cx="{w * 0.74}" cy="{h * 0.2}" r="86" fill="{LACQUER}" opacity="0.78" '
                 'filter="url(#wash)"/>'
                 + mountains(w, h, h * 0.66, [("#7d8c8c", 0.45), ("#4d5c5e", 0.6),
                                               ("#222c2b", 0.75)]))
    body += ('<radialGradient id="vignette" cx="0.5" cy="0.5" r="0.75">'
             '<stop offset="0.6" stop-color="#000" stop-opacity="0"/>'
             '<stop offset="1" stop-color="#3a2010" stop-opacity="0.35"/></radialGradient>'
             f'<rect width="{w}" height="{h}" fill="url(#vignette)"/>')
    return body


def table_background(w=1024, h=1536):
    return (f'<rect width="{w}" height="{h}" fill="url(#darkwood)"/>'
            f'<rect width="{w}" height="{h}" fill="#fff" filter="url(#woodgrain)" opacity="0.55"/>'
            '<radialGradient id="lamp" cx="0.5" cy="0.48" r="0.7">'
            '<stop offset="0" stop-color="#ffcf8a" stop-opacity="0.28"/>'
            '<stop offset="0.7" stop-color="#000" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0.45"/></radialGradient>'
            f'<rect width="{w}" height="{h}" fill="url(#lamp)"/>')


def logo(w=600, h=320, subtitle=""):
    caption = (f'<text x="{w / 2 - 40}" y="{h - 12}" font-family="{LATIN}" font-size="34" '
               f'font-weight="bold" text-anchor="middle" letter-spacing="6" fill="{LACQUER}">'
               f'{subtitle}</text>') if subtitle else ""
    return caption + (f'<text x="{w / 2 - 40 + 4}" y="{h * 0.72 + 5}" font-family="{FONT}" font-size="210" '
            f'text-anchor="middle" letter-spacing="10" fill="#000" opacity="0.25">象棋</text>'
            f'<text x="{w / 2 - 40}" y="{h * 0.72}" font-family="{FONT}" font-size="210" '
            f'text-anchor="middle" letter-spacing="10" fill="{INK}" stroke="{INK}" '
            f'stroke-width="3">象棋</text>'
            f'<g transform="translate({w - 128} {h * 0.42}) scale(1.2)">{icons.seal("弈")}</g>')


def splash(w=1024, h=1536, subtitle=""):
    return (paper_background(w, h)
            + f'<g transform="translate({(w - 600) / 2} {h * 0.3})">{logo(subtitle=subtitle)}</g>')


def loading(size=100):
    c = size / 2
    dots = ""
    for i in range(12):
        a = math.radians(i * 30)
        opacity = 0.15 + 0.85 * i / 11
        dots += (f'<circle cx="{c + 36 * math.sin(a):.2f}" cy="{c - 36 * math.cos(a):.2f}" '
                 f'r="{4 + 4 * i / 11:.2f}" fill="{GOLD}" stroke="{INK}" stroke-width="1.5" '
                 f'opacity="{opacity:.2f}"/>')
    return dots


# --- the catalogue -------------------------------------------------------------

def pictures_in_images():
    pictures = {
        "square": svg(1, 1, '<rect width="1" height="1" fill="#fff"/>'),
        "loading": svg(100, 100, loading()),
        "splash": svg(1024, 1536, splash()),
        "logo": svg(600, 320, logo()),
        "bg/main": svg(1024, 1536, paper_background()),
        "bg/map": svg(1024, 1536, paper_background(scenery=False)
                      + mountains(1024, 1536, 1536 * 0.84, [("#7d8c8c", 0.3), ("#4d5c5e", 0.4)], 9)),
        "bg/game": svg(1024, 1536, table_background()),
        "panel/dialog": svg(660, 820, paper_panel(660, 820)),
        "panel/small": svg(660, 440, paper_panel(660, 440)),
        "panel/title": svg(420, 96, title_plaque()),
        "panel/hud_top": svg(1024, 150, bar(1024, 150, True)),
        "panel/hud_bottom": svg(1024, 170, bar(1024, 170, False)),
        "panel/counter": svg(230, 64, counter()),
        "panel/input": svg(520, 84, input_field()),
        "panel/toast": svg(560, 110, toast()),
        "result/win": svg(640, 230, banner("胜利", RED)),
        "result/draw": svg(640, 230, banner("和棋", WOOD)),
        "result/lose": svg(640, 230, banner("惜败", INKED)),
        "result/red_wins": svg(640, 230, banner("红胜", RED)),
        "result/black_wins": svg(640, 230, banner("黑胜", INKED)),
        "result/upgrade": svg(480, 150, banner("晋级", RED), "0 0 640 230"),
        "result/rays": svg(760, 760, rays()),
    }
    for state in STATES:
        pictures[f"button/red_{state}"] = svg(440, 120, lacquer_button(440, 120, state))
        pictures[f"button/wood_{state}"] = svg(320, 100, wood_button(320, 100, state))
        pictures[f"button/small_{state}"] = svg(220, 88, lacquer_button(220, 88, state))
        pictures[f"map/mode_{state}"] = svg(460, 124, mode_tablet(state))
        for name in ("hint", "takeback", "relife", "option", "shop", "back", "close", "gift",
                     "video", "about", "exit", "more", "privacy", "report", "record", "music_on",
                     "music_off", "score", "gold"):
            pictures[f"button/{name}_{state}"] = svg(112, 112, round_button(name, state))
    for state in ("n", "s"):
        pictures[f"shop/card_{state}"] = svg(280, 330, card(state))
    for name in icons.ICONS:
        pictures[f"icon/{name}"] = svg(64, 64, icons.ICONS[name](), "0 0 100 100")
    for name in ("hint", "takeback", "relife"):
        pictures[f"shop/{name}"] = svg(150, 150, product(name))
    for i in range(1, 6):
        pictures[f"shop/gold{i}"] = svg(170, 150, coin_pile(i))
        pictures[f"shop/score{i}"] = svg(170, 150, star_medal(i))
    return pictures


RED = ("url(#lacquer)", "#7a0e10", "url(#gold)")
WOOD = ("url(#wood)", "#6a3a1c", "#3b2412")
INKED = ("url(#ink)", "#2a2420", "#d9d2c4")

# The pictures that carry words, for the English pack: the search path puts
# the language's folder before the shared one.
ENGLISH = {
    "result/win": svg(640, 230, banner("VICTORY", RED, font=LATIN, size=78, spacing=8)),
    "result/draw": svg(640, 230, banner("DRAW", WOOD, font=LATIN, size=78, spacing=12)),
    "result/lose": svg(640, 230, banner("DEFEAT", INKED, font=LATIN, size=78, spacing=8)),
    "result/red_wins": svg(640, 230, banner("RED WINS", RED, font=LATIN, size=66, spacing=6)),
    "result/black_wins": svg(640, 230, banner("BLACK WINS", INKED, font=LATIN, size=66, spacing=6)),
    "result/upgrade": svg(480, 150, banner("LEVEL UP", RED, font=LATIN, size=72, spacing=6),
                          "0 0 640 230"),
    "logo": svg(600, 320, logo(subtitle="XIANGQI")),
    "splash": svg(1024, 1536, splash(subtitle="XIANGQI")),
}


def catalogue():
    """Every picture by its path under the resource root, without ".png"."""
    pictures = {f"images/{name}": text for name, text in pictures_in_images().items()}
    pictures.update({f"en/images/{name}": text for name, text in ENGLISH.items()})
    return pictures


def main():
    pictures = catalogue()
    if sys.argv[1] == "--list":
        print(";".join(sorted(pictures)))
        return
    for name, text in pictures.items():
        path = os.path.join(sys.argv[1], name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        # rewrite only what changed, so the rasteriser reruns for those alone
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                if f.read() == text:
                    continue
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
