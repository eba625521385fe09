#!/usr/bin/python3
"""Draws the large pictures: the four main-window buttons (CLIENT, INVOICE,
REPORT, SETUP), the splash picture QUORICO, the program icon quorva (32 x 32,
and quorva64 at 64 x 64) and the hand cursor HAND.

The 64 x 64 pictures are opaque on the grey button face: the button copies
them to (1, 1), or (2, 2) when pressed, and its white highlight then covers
their top row and left column, so nothing that matters is drawn there.

Run from anywhere: ./draw_pictures.py
"""

import math
import os

from pixelart import (Canvas, K, MAROON, GREEN, OLIVE, NAVY, TEAL, SILVER,
                      GREY, RED, LIME, YELLOW, BLUE, WHITE)
import glyphs

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'art')


def big_person(c, x0, y0, shirt, hair, tie):
    """A client, head and shoulders, in a 30 x 38 box at (x0, y0)."""
    # Shoulders and shirt.
    c.polygon([(x0 + 1, y0 + 37), (x0 + 1, y0 + 29), (x0 + 5, y0 + 24),
               (x0 + 11, y0 + 22), (x0 + 18, y0 + 22), (x0 + 24, y0 + 24),
               (x0 + 28, y0 + 29), (x0 + 28, y0 + 37)], shirt, K)
    # The white collar opening and the tie.
    c.polygon([(x0 + 10, y0 + 22), (x0 + 19, y0 + 22), (x0 + 14, y0 + 29)], WHITE, K)
    if tie is not None:
        c.polygon([(x0 + 13, y0 + 23), (x0 + 16, y0 + 23), (x0 + 15, y0 + 25),
                   (x0 + 17, y0 + 34), (x0 + 14, y0 + 36), (x0 + 12, y0 + 34),
                   (x0 + 14, y0 + 25)], tie, K)
    c.vline(x0 + 6, y0 + 30, y0 + 36, K)    # the seams of the arms
    c.vline(x0 + 23, y0 + 30, y0 + 36, K)
    # Neck and head.
    c.box(x0 + 12, y0 + 16, x0 + 17, y0 + 22, WHITE)
    c.ellipse(x0 + 6, y0 + 1, x0 + 23, y0 + 20, WHITE, K)
    # Hair over the top of the head.
    c.polygon([(x0 + 6, y0 + 10), (x0 + 7, y0 + 4), (x0 + 11, y0 + 1), (x0 + 18, y0 + 1),
               (x0 + 22, y0 + 4), (x0 + 23, y0 + 10), (x0 + 21, y0 + 7), (x0 + 16, y0 + 6),
               (x0 + 10, y0 + 6), (x0 + 8, y0 + 7)], hair, K)
    # Eyes, nose and a smile.
    c.fill(x0 + 10, y0 + 10, x0 + 11, y0 + 11, K)
    c.fill(x0 + 18, y0 + 10, x0 + 19, y0 + 11, K)
    c.px(x0 + 14, y0 + 13, GREY)
    c.px(x0 + 14, y0 + 14, GREY)
    c.hline(x0 + 12, x0 + 17, y0 + 17, K)
    c.px(x0 + 11, y0 + 16, K)
    c.px(x0 + 18, y0 + 16, K)
    c.ellipse(x0 + 5, y0 + 10, x0 + 7, y0 + 13, WHITE, K)   # ears
    c.ellipse(x0 + 22, y0 + 10, x0 + 24, y0 + 13, WHITE, K)


def client_picture():
    """Two clients in front of a card of their address."""
    c = Canvas(64, 64, SILVER)
    c.box(30, 3, 60, 24, WHITE)                     # an address card behind them
    c.hline(31, 59, 7, RED)
    for y, end in ((11, 52), (14, 56), (17, 48), (20, 54)):
        c.hline(33, end, y, NAVY)
    big_person(c, 26, 23, TEAL, MAROON, None)
    big_person(c, 4, 22, BLUE, OLIVE, RED)
    c.hline(2, 61, 61, K)                           # the edge of a desk
    return c


def big_dollar(c, x, y, colour):
    """A dollar sign of 7 x 11 pixels with a thick middle stroke."""
    rows = [
        "...#...",
        ".#####.",
        "##.#.##",
        "##.#...",
        ".####..",
        "..####.",
        "...#.##",
        "##.#.##",
        ".#####.",
        "...#...",
        "...#...",
    ]
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch == '#':
                c.px(x + dx, y + dy, colour)


def page(c, x0, y0, x1, y1, fold=8):
    """A white sheet with its top-right corner folded over."""
    c.fill(x0, y0, x1, y1, WHITE)
    c.frame(x0, y0, x1, y1)
    for i in range(fold + 1):
        c.hline(x1 - fold + i, x1, y0 + i, SILVER)
    c.polygon([(x1 - fold, y0), (x1, y0 + fold), (x1 - fold, y0 + fold)], WHITE, K)
    c.line(x1 - fold, y0, x1, y0 + fold, K)
    c.vline(x1, y0 + fold, y1, K)


def invoice_picture():
    """An invoice: title, sender, bill-to block, charge lines with amounts and
    the total, and a banknote beside it."""
    c = Canvas(64, 64, SILVER)
    c.fill(12, 5, 53, 61, GREY)                     # the sheet's shadow
    page(c, 9, 2, 50, 58)
    c.fill(13, 6, 29, 8, NAVY)                      # "Invoice #"
    c.hline(35, 41, 7, K)                           # the date
    c.hline(13, 24, 12, GREY)                       # the sender
    c.hline(13, 21, 14, GREY)
    c.hline(13, 19, 19, NAVY)                       # "Bill To:"
    c.hline(13, 27, 21, GREY)
    c.hline(13, 25, 23, GREY)
    c.hline(13, 46, 27, K)                          # the rule
    for y in (31, 34, 37, 40):
        c.hline(13, 35, y, GREY)
        c.hline(41, 46, y, K)
    c.hline(13, 46, 44, K)
    c.hline(13, 20, 48, K)                          # "Total" and its amount
    c.hline(39, 46, 48, K)
    c.hline(39, 46, 50, K)
    big_dollar(c, 30, 44, GREEN)
    # A banknote lying across the lower left corner.
    glyphs.banknote(c, 2, 44, 27, 59)
    return c


def report_picture():
    """A report: a bar chart of totals above a listing."""
    c = Canvas(64, 64, SILVER)
    c.fill(10, 5, 57, 61, GREY)
    page(c, 6, 2, 54, 58)
    c.fill(10, 6, 34, 7, NAVY)                      # the report's title
    # The chart: axes and four bars.
    c.vline(12, 12, 37, K)
    c.hline(12, 46, 37, K)
    for x, top, colour in ((16, 27, RED), (23, 18, YELLOW), (30, 22, LIME), (37, 14, BLUE)):
        c.box(x, top, x + 5, 37, colour)
    c.line(14, 30, 44, 12, NAVY)                    # a rising trend line
    for y in (42, 45, 48):
        c.hline(10, 40, y, GREY)
        c.hline(43, 50, y, K)
    c.hline(10, 50, 51, K)
    c.hline(10, 18, 54, K)
    c.hline(43, 50, 54, K)
    return c


def gear(c, cx, cy, teeth, outer, inner, hole, colour, shade):
    points = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        w = math.pi / teeth
        for angle, radius in ((a - w * 0.75, inner), (a - w * 0.45, outer),
                              (a + w * 0.45, outer), (a + w * 0.75, inner)):
            points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    c.polygon(points, colour, K)
    r = inner - 3
    c.ellipse(cx - r, cy - r, cx + r, cy + r, shade, K)         # the web
    r = hole + 3
    c.ellipse(cx - r, cy - r, cx + r, cy + r, colour, K)        # the hub
    c.ellipse(cx - hole, cy - hole, cx + hole, cy + hole, SILVER, K)


def setup_picture():
    """Setup: two gears meshing."""
    c = Canvas(64, 64, SILVER)
    gear(c, 24, 24, 11, 22, 17, 5, GREY, SILVER)
    gear(c, 47, 47, 8, 15, 11, 3, YELLOW, OLIVE)
    return c


def coin(c, cx, cy, r):
    """A gold coin with a dollar sign."""
    c.ellipse(cx - r, cy - r, cx + r, cy + r, YELLOW, K)
    c.ellipse(cx - r + 3, cy - r + 3, cx + r - 3, cy + r - 3, None, OLIVE)
    big_dollar(c, cx - 3, cy - 5, K)


def logo(c, size):
    """The program's own picture: an invoice with a gold coin in front."""
    if size == 64:
        c.fill(9, 5, 44, 57, GREY)
        page(c, 5, 2, 41, 54)
        c.fill(9, 6, 25, 8, NAVY)
        c.hline(9, 19, 12, GREY)
        c.hline(9, 16, 14, GREY)
        for y in (19, 22, 25, 28, 31):
            c.hline(9, 28, y, GREY)
            c.hline(31, 37, y, K)
        c.hline(9, 37, 35, K)
        glyphs.dollar(c, 9, 40, GREEN)
        coin(c, 44, 44, 16)
    else:
        glyphs.invoice_page(c, 2, 0, 19, 24)
        c.ellipse(14, 14, 29, 29, YELLOW, K)
        c.ellipse(16, 16, 27, 27, None, OLIVE)
        glyphs.dollar(c, 20, 18, K)


def splash_picture():
    c = Canvas(64, 64, SILVER)
    logo(c, 64)
    return c


def program_icon(size):
    c = Canvas(size, size)
    logo(c, size)
    return c


# The hotspot of the cursor, where the program points it: the tip of the finger.
HAND_HOTSPOT = (9, 1)


def hand_cursor():
    """A white pointing hand, its fingertip (the sprite's pixel (6, 0)) on the
    hotspot."""
    c = Canvas(32, 32)
    c.sprite(HAND_HOTSPOT[0] - 6, HAND_HOTSPOT[1], [
        "......kk..........",
        ".....kwwk.........",
        ".....kwwk.........",
        ".....kwwk.........",
        ".....kwwk.........",
        ".....kwwkkk.......",
        ".....kwwkwwkkk....",
        ".....kwwkwwkwwkkk.",
        ".kk..kwwkwwkwwkwwk",
        "kwwk.kwwkwwkwwkwwk",
        "kwwwkkwwwwwwwwwwwk",
        ".kwwwkwwwwwwwwwwwk",
        "..kwwwwwwwwwwwwwwk",
        "..kwwwwwwwwwwwwwwk",
        "...kwwwwwwwwwwwwwk",
        "...kwwwwwwwwwwwwk.",
        "....kwwwwwwwwwwwk.",
        "....kwwwwwwwwwwk..",
        ".....kwwwwwwwwwk..",
        ".....kwwwwwwwwwk..",
        ".....kkkkkkkkkkk..",
    ])
    return c


def main():
    os.makedirs(ART, exist_ok=True)
    for name, picture in (('CLIENT', client_picture()), ('INVOICE', invoice_picture()),
                          ('REPORT', report_picture()), ('SETUP', setup_picture()),
                          ('QUORICO', splash_picture()), ('quorva', program_icon(32)),
                          ('quorva64', program_icon(64)), ('HAND', hand_cursor())):
        picture.save(os.path.join(ART, name + '.png'))


if __name__ == '__main__':
    main()
