"""Icon drawings on a 100 x 100 canvas: gold and lacquer shapes with an ink
outline, readable at 48 pixels."""

from style import INK, LACQUER, GOLD_DARK, FONT

OUTLINE = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'


def coin():
    # a round cash coin with a square hole
    return (f'<circle cx="50" cy="50" r="40" fill="url(#gold)" {OUTLINE}/>'
            f'<circle cx="50" cy="50" r="31" fill="none" stroke="{GOLD_DARK}" stroke-width="3"/>'
            f'<rect x="38" y="38" width="24" height="24" fill="#7a4a12" {OUTLINE}/>'
            '<path d="M 24 34 A 30 30 0 0 1 46 20" fill="none" stroke="#fff7d6" '
            'stroke-width="4" stroke-linecap="round" opacity="0.8"/>')


def star():
    points = "50,8 61,37 92,38 67,57 76,88 50,70 24,88 33,57 8,38 39,37"
    return (f'<polygon points="{points}" fill="url(#gold)" {OUTLINE}/>'
            '<polygon points="50,22 56,39 73,40 60,50 64,67 50,57" fill="#fff3c4" opacity="0.55"/>')


def bulb():
    return (f'<path d="M 50 10 C 28 10 18 28 22 44 C 25 56 36 60 36 72 L 64 72 C 64 60 75 56 78 44 '
            f'C 82 28 72 10 50 10 Z" fill="url(#gold)" {OUTLINE}/>'
            f'<rect x="36" y="74" width="28" height="9" rx="3" fill="#8a6a4a" {OUTLINE}/>'
            f'<rect x="40" y="85" width="20" height="8" rx="3" fill="#8a6a4a" {OUTLINE}/>'
            '<path d="M 43 70 V 54 C 43 44 57 44 57 54 V 70" fill="none" stroke="#9a3a10" '
            'stroke-width="3.5" stroke-linecap="round"/>'
            '<path d="M 32 30 A 20 20 0 0 1 46 19" fill="none" stroke="#fff7d6" stroke-width="4" '
            'stroke-linecap="round" opacity="0.85"/>')


def takeback():
    # an arrow curling back to the left
    return (f'<path d="M 30 30 L 60 30 C 78 30 88 42 88 58 C 88 74 76 86 60 86 L 40 86 L 40 72 '
            f'L 60 72 C 68 72 74 66 74 58 C 74 50 68 44 60 44 L 30 44 L 30 58 L 8 37 L 30 16 Z" '
            f'fill="url(#gold)" {OUTLINE}/>')


def heart():
    return (f'<path d="M 50 88 C 20 66 8 50 8 32 C 8 18 20 8 32 8 C 40 8 46 12 50 20 '
            f'C 54 12 60 8 68 8 C 80 8 92 18 92 32 C 92 50 80 66 50 88 Z" fill="url(#lacquer)" '
            f'{OUTLINE}/>'
            f'<path d="M 50 32 V 60 M 36 46 H 64" stroke="#fbe3a0" stroke-width="9" '
            'stroke-linecap="round"/>'
            '<path d="M 20 28 A 14 14 0 0 1 32 17" fill="none" stroke="#fff" stroke-width="4" '
            'stroke-linecap="round" opacity="0.5"/>')


def gear():
    teeth = "".join(
        f'<rect x="43" y="4" width="14" height="20" rx="3" transform="rotate({a} 50 50)"/>'
        for a in range(0, 360, 45))
    return (f'<g fill="url(#gold)" {OUTLINE}>{teeth}<circle cx="50" cy="50" r="32"/></g>'
            f'<g fill="url(#gold)">{teeth}</g><circle cx="50" cy="50" r="31" fill="url(#gold)"/>'
            f'<circle cx="50" cy="50" r="13" fill="#7a4a12" {OUTLINE}/>')


def chest():
    return (f'<path d="M 12 44 L 88 44 L 88 86 L 12 86 Z" fill="url(#lacquer)" {OUTLINE}/>'
            f'<path d="M 12 44 C 12 22 30 14 50 14 C 70 14 88 22 88 44 Z" fill="url(#lacquer)" '
            f'{OUTLINE}/>'
            f'<path d="M 12 44 H 88 M 30 18 V 86 M 70 18 V 86" stroke="{GOLD_DARK}" stroke-width="5"/>'
            f'<rect x="40" y="38" width="20" height="22" rx="4" fill="url(#gold)" {OUTLINE}/>'
            f'<circle cx="50" cy="48" r="3.5" fill="{INK}"/>')


def note():
    return (f'<path d="M 36 74 V 20 L 82 10 V 64" fill="none" stroke="{INK}" stroke-width="10" '
            'stroke-linejoin="round"/>'
            f'<path d="M 36 74 V 20 L 82 10 V 64" fill="none" stroke="url(#gold)" stroke-width="5" '
            'stroke-linejoin="round"/>'
            f'<ellipse cx="26" cy="76" rx="15" ry="11" fill="url(#gold)" {OUTLINE}/>'
            f'<ellipse cx="72" cy="66" rx="15" ry="11" fill="url(#gold)" {OUTLINE}/>')


def note_off():
    return (note() + f'<path d="M 14 14 L 88 88" stroke="{INK}" stroke-width="13" '
            f'stroke-linecap="round"/><path d="M 14 14 L 88 88" stroke="{LACQUER}" '
            'stroke-width="7" stroke-linecap="round"/>')


def gift():
    return (f'<rect x="14" y="44" width="72" height="44" fill="url(#lacquer)" {OUTLINE}/>'
            f'<rect x="8" y="30" width="84" height="18" rx="3" fill="url(#lacquer)" {OUTLINE}/>'
            f'<rect x="42" y="30" width="16" height="58" fill="url(#gold)" {OUTLINE}/>'
            f'<path d="M 50 30 C 36 8 18 14 26 26 C 30 31 42 31 50 30 C 58 31 70 31 74 26 '
            f'C 82 14 64 8 50 30 Z" fill="url(#gold)" {OUTLINE}/>')


def play():
    return (f'<rect x="8" y="18" width="84" height="64" rx="12" fill="url(#lacquer)" {OUTLINE}/>'
            f'<path d="M 40 34 L 66 50 L 40 66 Z" fill="url(#gold)" {OUTLINE}/>')


def info():
    return (f'<circle cx="50" cy="50" r="40" fill="url(#gold)" {OUTLINE}/>'
            f'<circle cx="50" cy="30" r="7" fill="{INK}"/>'
            f'<rect x="43" y="42" width="14" height="36" rx="4" fill="{INK}"/>')


def power():
    return (f'<path d="M 32 24 A 32 32 0 1 0 68 24" fill="none" stroke="{INK}" stroke-width="15" '
            'stroke-linecap="round"/>'
            '<path d="M 32 24 A 32 32 0 1 0 68 24" fill="none" stroke="url(#gold)" '
            'stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M 50 10 V 46" stroke="{INK}" stroke-width="15" stroke-linecap="round"/>'
            '<path d="M 50 10 V 46" stroke="url(#gold)" stroke-width="8" stroke-linecap="round"/>')


def arrow_left():
    return (f'<path d="M 10 50 L 46 16 L 46 36 L 88 36 L 88 64 L 46 64 L 46 84 Z" '
            f'fill="url(#gold)" {OUTLINE}/>')


def cross():
    return (f'<path d="M 22 22 L 78 78 M 78 22 L 22 78" stroke="{INK}" stroke-width="20" '
            'stroke-linecap="round"/>'
            '<path d="M 22 22 L 78 78 M 78 22 L 22 78" stroke="url(#gold)" stroke-width="11" '
            'stroke-linecap="round"/>')


def lock():
    return (f'<path d="M 30 46 V 32 A 20 20 0 0 1 70 32 V 46" fill="none" stroke="{INK}" '
            'stroke-width="15"/>'
            '<path d="M 30 46 V 32 A 20 20 0 0 1 70 32 V 46" fill="none" stroke="#b9b0a2" '
            'stroke-width="8"/>'
            f'<rect x="18" y="44" width="64" height="46" rx="8" fill="url(#gold)" {OUTLINE}/>'
            f'<circle cx="50" cy="62" r="7" fill="{INK}"/><rect x="46" y="64" width="8" height="14" '
            f'fill="{INK}"/>')


def grid():
    cells = "".join(f'<rect x="{x}" y="{y}" width="34" height="34" rx="8"/>'
                    for x in (12, 54) for y in (12, 54))
    return f'<g fill="url(#gold)" {OUTLINE}>{cells}</g>'


def shield():
    return (f'<path d="M 50 8 L 86 20 C 86 54 74 76 50 92 C 26 76 14 54 14 20 Z" '
            f'fill="url(#lacquer)" {OUTLINE}/>'
            '<path d="M 34 50 L 46 62 L 68 38" fill="none" stroke="#fbe3a0" stroke-width="9" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def page():
    return (f'<path d="M 20 8 H 64 L 82 26 V 92 H 20 Z" fill="#f8eed6" {OUTLINE}/>'
            f'<path d="M 64 8 V 26 H 82" fill="none" {OUTLINE}/>'
            f'<path d="M 32 44 H 70 M 32 58 H 70 M 32 72 H 58" stroke="{INK}" stroke-width="5" '
            'stroke-linecap="round"/>')


def record():
    """The game record: a score sheet with its move lines and a red piece."""
    return (f'<path d="M 18 10 H 70 L 84 24 V 90 H 18 Z" fill="#f8eed6" {OUTLINE}/>'
            f'<path d="M 30 36 H 56 M 30 50 H 72 M 30 64 H 72 M 30 78 H 60" stroke="{INK}" '
            'stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="70" cy="28" r="14" fill="{LACQUER}" stroke="#f2c14e" stroke-width="3"/>')


def seal(text):
    """A square red seal with white characters cut out of it."""
    return (f'<rect x="8" y="8" width="84" height="84" rx="10" fill="{LACQUER}"/>'
            '<rect x="14" y="14" width="72" height="72" rx="6" fill="none" stroke="#f6e7cf" '
            'stroke-width="3"/>'
            f'<text x="50" y="66" font-family="{FONT}" font-size="50" text-anchor="middle" '
            f'fill="#f6e7cf">{text}</text>')


ICONS = {
    "gold": coin, "score": star, "hint": bulb, "takeback": takeback, "relife": heart,
    "option": gear, "shop": chest, "music_on": note, "music_off": note_off, "gift": gift,
    "video": play, "about": info, "exit": power, "back": arrow_left, "close": cross,
    "lock": lock, "more": grid, "privacy": shield, "report": page,
    "record": record,
}
