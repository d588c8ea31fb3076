"""Shared colours, gradients and filters of the interface pictures: warm
wood, rice paper, lacquer red, ink black and gold."""

FONT = "AR PL UKai CN"
LATIN = "Noto Serif CJK SC"

INK = "#2a1a10"
LACQUER = "#a3161a"
LACQUER_DARK = "#5e0a0c"
GOLD = "#e9b949"
GOLD_LIGHT = "#fbe3a0"
GOLD_DARK = "#9a6a1c"
PAPER = "#f4e7c9"
WOOD = "#c98f52"

DEFS = f'''
<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{GOLD_LIGHT}"/><stop offset="0.45" stop-color="{GOLD}"/>
  <stop offset="1" stop-color="{GOLD_DARK}"/>
</linearGradient>
<linearGradient id="goldflat" x1="0" y1="0" x2="1" y2="1">
  <stop offset="0" stop-color="#f6d27a"/><stop offset="1" stop-color="#c8922e"/>
</linearGradient>
<linearGradient id="lacquer" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#d2352c"/><stop offset="0.5" stop-color="{LACQUER}"/>
  <stop offset="1" stop-color="#6d0d10"/>
</linearGradient>
<linearGradient id="lacquerpressed" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#7a1013"/><stop offset="0.5" stop-color="#8f1417"/>
  <stop offset="1" stop-color="#b8262a"/>
</linearGradient>
<linearGradient id="ash" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#a59a8c"/><stop offset="1" stop-color="#6e655b"/>
</linearGradient>
<linearGradient id="wood" x1="0" y1="0" x2="0.3" y2="1">
  <stop offset="0" stop-color="#e7b878"/><stop offset="0.5" stop-color="#c98f52"/>
  <stop offset="1" stop-color="#9c6433"/>
</linearGradient>
<linearGradient id="darkwood" x1="0" y1="0" x2="0.2" y2="1">
  <stop offset="0" stop-color="#6a3a1c"/><stop offset="0.5" stop-color="#4a2511"/>
  <stop offset="1" stop-color="#2e150a"/>
</linearGradient>
<linearGradient id="ink" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#4a3a30"/><stop offset="1" stop-color="#1a120c"/>
</linearGradient>
<linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#fff" stop-opacity="0.45"/>
  <stop offset="1" stop-color="#fff" stop-opacity="0"/>
</linearGradient>
<radialGradient id="paper" cx="0.5" cy="0.45" r="0.75">
  <stop offset="0" stop-color="#fbf2dc"/><stop offset="0.7" stop-color="{PAPER}"/>
  <stop offset="1" stop-color="#e2cfa2"/>
</radialGradient>
<filter id="woodgrain" x="0" y="0" width="1" height="1">
  <feTurbulence type="fractalNoise" baseFrequency="0.003 0.07" numOctaves="4" seed="7"/>
  <feColorMatrix type="matrix" values="0 0 0 0 0.35  0 0 0 0 0.18  0 0 0 0 0.06  0 0 0 1.3 -0.55"/>
  <feComposite in2="SourceGraphic" operator="in"/>
</filter>
<filter id="fibres" x="0" y="0" width="1" height="1">
  <feTurbulence type="fractalNoise" baseFrequency="0.035 0.05" numOctaves="4" seed="3"/>
  <feColorMatrix type="matrix" values="0 0 0 0 0.55  0 0 0 0 0.42  0 0 0 0 0.25  0 0 0 0.9 -0.42"/>
  <feComposite in2="SourceGraphic" operator="in"/>
</filter>
<filter id="shadow" x="-0.2" y="-0.2" width="1.4" height="1.5">
  <feGaussianBlur in="SourceAlpha" stdDeviation="4"/>
  <feOffset dy="4" result="blur"/>
  <feFlood flood-color="#1a0a04" flood-opacity="0.55"/>
  <feComposite in2="blur" operator="in"/>
  <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>
</filter>
<filter id="smallshadow" x="-0.2" y="-0.2" width="1.4" height="1.5">
  <feGaussianBlur in="SourceAlpha" stdDeviation="1.6"/>
  <feOffset dy="2" result="blur"/>
  <feFlood flood-color="#1a0a04" flood-opacity="0.5"/>
  <feComposite in2="blur" operator="in"/>
  <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>
</filter>
<filter id="grey"><feColorMatrix type="saturate" values="0.15"/></filter>
<filter id="wash" x="-0.1" y="-0.1" width="1.2" height="1.2">
  <feGaussianBlur stdDeviation="6"/>
</filter>
'''


# The drawings are made on a canvas of 1.3867 units per design point (the
# content scale of a 1080 x 1920 screen) and rasterised at one pixel per
# design point, the size the runtime shows a picture at.
DESIGN_SCALE = 960 / 2048 / 0.65


def svg(width, height, body, view=None):
    view = view or f"0 0 {width} {height}"
    out_w = max(1, round(width * DESIGN_SCALE))
    out_h = max(1, round(height * DESIGN_SCALE))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{out_w}" height="{out_h}" '
            f'viewBox="{view}"><defs>{DEFS}</defs>{body}</svg>\n')
