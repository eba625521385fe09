#!/usr/bin/python3
"""Draws the program's icon for the desktop from one source, the scalable
resources/desktop/icons/org.quorvane.Quorvane.svg, and renders it with
rsvg-convert (librsvg2-bin) into the PNGs of the hicolor theme's sizes,
resources/desktop/icons/org.quorvane.Quorvane-SIZE.png. The window takes
the same PNGs as its icon.

The picture is the program's own (resources/art/quorva.png): an invoice
with a gold coin in front, on a transparent background.

Run from anywhere: ./draw_desktop_icons.py
"""

import os
import subprocess

ICONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'desktop', 'icons')
NAME = 'org.quorvane.Quorvane'
SIZES = (16, 24, 32, 48, 64, 128, 256)

# The sixteen-colour palette of the program's pictures, where they meet.
BLACK, NAVY, GREY, SILVER, WHITE = '#000000', '#000080', '#808080', '#c0c0c0', '#ffffff'
GREEN, OLIVE, YELLOW = '#008000', '#808000', '#ffff00'


def invoice():
    """The page, its folded corner, a title and charge lines with amounts."""
    lines = [f'<rect x="56" y="{y}" width="84" height="8" fill="{GREY}"/>'
             f'<rect x="150" y="{y}" width="30" height="8" fill="{BLACK}"/>'
             for y in (84, 104, 124)]
    return f'''
  <path d="M 44 20 H 164 L 204 60 V 236 H 44 Z" fill="{GREY}" opacity="0.45"/>
  <path d="M 32 8 H 156 L 196 48 V 224 H 32 Z" fill="{WHITE}" stroke="{BLACK}" stroke-width="8"
        stroke-linejoin="round"/>
  <path d="M 156 8 V 48 H 196" fill="{SILVER}" stroke="{BLACK}" stroke-width="8" stroke-linejoin="round"/>
  <rect x="56" y="32" width="72" height="16" fill="{NAVY}"/>
  <rect x="56" y="60" width="48" height="8" fill="{GREY}"/>
  {''.join(lines)}
  <path d="M 80 156 C 70 146 50 148 50 162 C 50 178 80 172 80 190 C 80 204 58 206 48 196 M 64 142 V 212"
        fill="none" stroke="{GREEN}" stroke-width="9" stroke-linecap="round"/>'''


def coin():
    """A gold coin with a dollar sign, in front of the page's lower right."""
    return f'''
  <circle cx="180" cy="180" r="68" fill="{YELLOW}" stroke="{BLACK}" stroke-width="8"/>
  <circle cx="180" cy="180" r="52" fill="none" stroke="{OLIVE}" stroke-width="5"/>
  <path d="M 204 156 C 192 140 156 142 156 164 C 156 186 204 176 204 200 C 204 222 166 224 154 206
           M 180 132 V 228"
        fill="none" stroke="{BLACK}" stroke-width="13" stroke-linecap="round"/>'''


def svg():
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <title>Quorvane</title>{invoice()}{coin()}
</svg>
'''


def main():
    os.makedirs(ICONS, exist_ok=True)
    source = os.path.join(ICONS, NAME + '.svg')
    with open(source, 'w', encoding='utf-8') as f:
        f.write(svg())
    for size in SIZES:
        subprocess.run(['rsvg-convert', '--width', str(size), '--height', str(size),
                        '--output', os.path.join(ICONS, f'{NAME}-{size}.png'), source], check=True)


if __name__ == '__main__':
    main()
