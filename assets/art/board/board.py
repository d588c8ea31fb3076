#!/usr/bin/env python3
"""Writes the board picture as SVG.

The grid follows the game's cell geometry: a piece frame of PIECE pixels
(one pixel per design point), a cell pitch of 1.038 x 1.08 piece sizes,
and the 5-point inset from the picture's top-left corner. The picture is as
large as the grid plus the same inset and half a piece on every side, so
the pieces of the edge files and ranks sit on the picture; with 56-point
pieces it is 531 points wide and fits the 540 points a 1080 x 1920 screen
shows of the design width.

    board.py OUTPUT.svg
"""

import sys

PIECE = 56
INSET = 5
# strokes and lettering were drawn for 71-pixel pieces
K = PIECE / 71
CELL_W = PIECE * 1.038
CELL_H = PIECE * 1.08
LEFT = INSET + PIECE / 2
TOP = INSET + PIECE / 2
FILES, RANKS = 9, 10
WIDTH = round(2 * LEFT + CELL_W * (FILES - 1))
HEIGHT = round(2 * TOP + CELL_H * (RANKS - 1))

INK = "#3b2412"


def x(col):
    return LEFT + CELL_W * col


def y(row):
    return TOP + CELL_H * row


def line(x1, y1, x2, y2, width=2.2):
    return (f'<line x1="{x1:.2f}" y1="{y1:.2f}" x2="{x2:.2f}" y2="{y2:.2f}" '
            f'stroke-width="{width * K:.2f}"/>')


def grid():
    parts = []
    for row in range(1, RANKS - 1):
        parts.append(line(x(0), y(row), x(FILES - 1), y(row)))
    for col in range(1, FILES - 1):
        # the river cuts the inner files
        parts.append(line(x(col), y(0), x(col), y(4)))
        parts.append(line(x(col), y(5), x(col), y(RANKS - 1)))
    for top in (0, 7):
        parts.append(line(x(3), y(top), x(5), y(top + 2), 1.8))
        parts.append(line(x(5), y(top), x(3), y(top + 2), 1.8))
    return parts


def position_mark(col, row):
    """The small corner marks of a cannon or pawn point, left out at the edges."""
    gap, arm = 6.0 * K, 15.0 * K
    parts = []
    for dx in (-1, 1):
        if not 0 <= col + dx < FILES:
            continue
        for dy in (-1, 1):
            cx, cy = x(col) + dx * gap, y(row) + dy * gap
            parts.append(f'<path d="M {cx + dx * arm:.2f} {cy:.2f} H {cx:.2f} '
                         f'V {cy + dy * arm:.2f}" stroke-width="{2 * K:.2f}" fill="none"/>')
    return parts


def marks():
    parts = []
    for row in (2, 7):
        for col in (1, 7):
            parts += position_mark(col, row)
    for row in (3, 6):
        for col in (0, 2, 4, 6, 8):
            parts += position_mark(col, row)
    return parts


def river_text():
    mid = (y(4) + y(5)) / 2
    size = round(54 * K)
    base = mid + size * 0.36
    style = (f'font-family="AR PL UKai CN" font-size="{size}" text-anchor="middle" '
             f'letter-spacing="{round(18 * K)}"')
    left, right = (x(1) + x(3)) / 2 + 6 * K, (x(5) + x(7)) / 2 + 6 * K
    parts = []
    for fill, dx, dy, opacity in (("#fff1cf", 1.2, 1.4, 0.55), (INK, 0, 0, 0.9)):
        parts.append(f'<g fill="{fill}" stroke="{fill}" stroke-width="{1.4 * K:.2f}" opacity="{opacity}" '
                     f'{style}>'
                     f'<text x="{left + dx:.2f}" y="{base + dy:.2f}">楚河</text>'
                     f'<text x="{right + dx:.2f}" y="{base + dy:.2f}">漢界</text></g>')
    return parts


def svg():
    frame_pad = 7.0 * K
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">
  <defs>
    <linearGradient id="wood" x1="0" y1="0" x2="0.25" y2="1">
      <stop offset="0" stop-color="#f1cf94"/>
      <stop offset="0.5" stop-color="#e6bd7c"/>
      <stop offset="1" stop-color="#d9a864"/>
    </linearGradient>
    <radialGradient id="light" cx="0.45" cy="0.4" r="0.75">
      <stop offset="0" stop-color="#fff6de" stop-opacity="0.35"/>
      <stop offset="1" stop-color="#7a4a20" stop-opacity="0.18"/>
    </radialGradient>
    <filter id="grain" x="0" y="0" width="1" height="1">
      <feTurbulence type="fractalNoise" baseFrequency="0.004 0.06" numOctaves="4" seed="11"/>
      <feColorMatrix type="matrix" values="0 0 0 0 0.42  0 0 0 0 0.24  0 0 0 0 0.08  0 0 0 1.2 -0.5"/>
      <feComposite in2="SourceGraphic" operator="in"/>
    </filter>
    <filter id="soft"><feGaussianBlur stdDeviation="0.5"/></filter>
  </defs>
  <rect width="{WIDTH}" height="{HEIGHT}" rx="6" fill="url(#wood)"/>
  <rect width="{WIDTH}" height="{HEIGHT}" rx="6" fill="#fff" filter="url(#grain)"/>
  <rect width="{WIDTH}" height="{HEIGHT}" rx="6" fill="url(#light)"/>
  <rect x="1.5" y="1.5" width="{WIDTH - 3}" height="{HEIGHT - 3}" rx="5" fill="none" stroke="#7b4a22" stroke-width="3"/>
  <g stroke="{INK}" stroke-linecap="square" filter="url(#soft)">
    <rect x="{x(0) - frame_pad:.2f}" y="{y(0) - frame_pad:.2f}" width="{x(FILES - 1) - x(0) + 2 * frame_pad:.2f}" height="{y(RANKS - 1) - y(0) + 2 * frame_pad:.2f}" fill="none" stroke-width="{4.5 * K:.2f}"/>
    <rect x="{x(0):.2f}" y="{y(0):.2f}" width="{x(FILES - 1) - x(0):.2f}" height="{y(RANKS - 1) - y(0):.2f}" fill="none" stroke-width="{2.6 * K:.2f}"/>
    {chr(10).join("    " + p for p in grid() + marks())}
  </g>
  {chr(10).join("  " + p for p in river_text())}
</svg>
'''


if __name__ == "__main__":
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(svg())
