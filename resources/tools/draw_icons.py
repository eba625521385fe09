#!/usr/bin/python3
"""Draws the 24 dialog button icons, resources/art/icon901.png to icon924.png.

An icon is 32 x 32, but a dialog button (22 x 24 dialog units, about 33 x 36
pixels) shows it from (3, 3) and covers its right and bottom edges with the
button's frame and shadow. So each picture lives in the 26 x 28 pixels at the
top left (columns 0-25, rows 0-27), centred there; the Up and Down buttons are
only 12 units (about 18 pixels) tall, so their arrows keep to rows 0-11.
Everything else stays transparent and shows the grey button face.

Run from anywhere: ./draw_icons.py
"""

import os

from pixelart import (Canvas, K, MAROON, OLIVE, NAVY, TEAL, SILVER, GREY,
                      RED, LIME, YELLOW, BLUE, WHITE)
import glyphs

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'art')


def calculator(c):
    c.box(4, 0, 21, 27, SILVER)
    c.vline(20, 1, 10, GREY)
    c.box(6, 2, 19, 9, TEAL)            # the display, showing 12
    c.sprite(11, 4, [
        ".k..kkk",
        "kk....k",
        ".k..kkk",
        ".k..k..",
        "kkk.kkk",
    ])
    c.fill(5, 11, 20, 26, GREY)         # the keypad, keys three pixels square
    for row in range(4):
        for col in range(4):
            x, y = 6 + col * 4, 11 + row * 4
            colour = WHITE if col < 3 else YELLOW
            if (row, col) == (0, 3):
                colour = RED                # clear
            if (row, col) == (3, 3):
                colour = LIME               # equals
            c.fill(x, y, x + 2, y + 2, colour)
            c.hline(x, x + 2, y + 3, K)     # each key's shadow


def standard_charges(c):
    glyphs.charge_list(c, 3, 1, 22, 26)


def apply_from_list(c):
    glyphs.charge_list(c, 0, 14, 25, 27)
    glyphs.text_field(c, 0, 0, 25, 9)
    glyphs.block_arrow(c, 12, 10, 'up', 12, 2, 6, 5, BLUE)


def add_to_list(c):
    glyphs.charge_list(c, 0, 14, 25, 27)
    glyphs.text_field(c, 0, 0, 25, 9)
    glyphs.block_arrow(c, 12, 23, 'down', 13, 2, 6, 5, LIME)


def door(c):
    # A doorway, the door swung open towards us, and an arrow leaving through it.
    c.box(5, 0, 22, 27, GREY)
    c.fill(6, 1, 21, 26, K)
    c.polygon([(6, 1), (13, 4), (13, 27), (6, 26)], OLIVE, K)
    c.vline(7, 3, 25, YELLOW)
    c.px(11, 15, YELLOW)
    c.px(11, 14, K)
    c.px(12, 15, K)
    glyphs.block_arrow(c, 25, 14, 'right', 12, 2, 5, 5, LIME)


def printer(c):
    c.box(6, 0, 19, 10, WHITE)          # the sheet coming out
    for y in (3, 5, 7):
        c.hline(8, 17, y, GREY)
    c.polygon([(3, 9), (22, 9), (25, 13), (0, 13)], SILVER, K)
    c.box(0, 13, 25, 23, SILVER)
    c.hline(1, 24, 22, GREY)
    c.box(4, 15, 21, 17, GREY)          # the paper slot
    c.hline(5, 20, 16, K)
    c.box(20, 19, 22, 20, LIME)         # the power light
    c.fill(2, 24, 23, 25, GREY)
    c.hline(2, 23, 26, K)
    c.vline(1, 23, 26, K)
    c.vline(24, 23, 26, K)


def new_charge(c):
    glyphs.banknote(c, 0, 10, 21, 23)
    glyphs.new_star(c, 20, 6)


def delete_charge(c):
    glyphs.banknote(c, 0, 6, 21, 19)
    glyphs.delete_cross(c, 14, 15, 12)


def edit_charge(c):
    glyphs.banknote(c, 0, 4, 21, 17)
    glyphs.pencil(c, 9, 10, 17)


def up_arrow(c):
    glyphs.block_arrow(c, 12, 0, 'up', 12, 3, 7, 7, BLUE)


def down_arrow(c):
    glyphs.block_arrow(c, 12, 11, 'down', 12, 3, 7, 7, BLUE)


def cancel(c):
    glyphs.delete_cross(c, 1, 1, 24, 2)


def telephone(c):
    # A desk telephone with its handset on the cradle and a round dial.
    c.sprite(0, 1, [
        "...kkkkkkkkkkkkkkkkkkkk...",
        "..kmmmmmmmmmmmmmmmmmmmmk..",
        ".kmrrmmmmmmmmmmmmmmmmrrmk.",
        "kmrrrmkkkkkkkkkkkkkkmrrrmk",
        "kmrrrmk............kmrrrmk",
        "kmmmmmk............kmmmmmk",
        ".kkkkk..............kkkkk.",
    ])
    c.polygon([(6, 8), (19, 8), (24, 26), (1, 26)], RED, K)
    c.hline(2, 23, 25, MAROON)
    c.sprite(6, 10, [
        "....kkkkkk....",
        "..kkwwwwwwkk..",
        ".kwwkwwkwwkwk.",
        ".kwkwwwwwwwwk.",
        "kwwwwwwwwwkwwk",
        "kwkwwkkkkwwwwk",
        "kwwwwkssskwkwk",
        "kwkwwkssskwwwk",
        "kwwwwkkkkkwwwk",
        "kwwkwwwwwwwwwk",
        ".kwwwwwwwwkwk.",
        ".kwwwkwwkwwwk.",
        "..kkwwwwwwkk..",
        "....kkkkkk....",
    ])


def envelope(c):
    c.box(0, 5, 25, 22, WHITE)
    c.line(1, 6, 12, 15, K)             # the flap
    c.line(24, 6, 13, 15, K)
    c.box(19, 7, 23, 12, RED)           # the stamp
    c.fill(20, 8, 22, 11, YELLOW)
    c.px(21, 9, RED)
    c.px(21, 10, RED)
    for i, x in enumerate(range(1, 25, 2)):   # airmail stripes along the edge
        c.fill(x, 21, x + 1, 21, RED if i % 2 == 0 else BLUE)


def clipboard(c):
    c.box(2, 2, 23, 27, OLIVE)
    c.box(5, 5, 20, 25, WHITE)
    # Three address lines and the city line.
    for y, end in ((9, 16), (12, 18), (15, 14), (18, 17)):
        c.hline(7, end, y, NAVY)
    c.box(8, 0, 17, 5, SILVER)          # the clip
    c.fill(10, 1, 15, 2, GREY)
    c.hline(9, 16, 4, GREY)


def export_text(c):
    # A text page going out onto a floppy disk.
    c.box(0, 0, 12, 15, WHITE)
    for y in (3, 5, 7, 9):
        c.hline(2, 10, y, GREY)
    c.box(9, 11, 25, 27, NAVY)
    c.box(12, 11, 21, 16, SILVER)       # the metal shutter
    c.fill(18, 12, 19, 15, NAVY)
    c.box(11, 19, 23, 27, WHITE)        # the label
    c.hline(13, 21, 22, GREY)
    c.hline(13, 19, 24, GREY)
    c.polygon([(2, 12), (6, 8), (13, 15), (15, 13), (15, 20), (8, 20), (10, 18)], LIME, K)


def purge(c):
    # Sheets falling into a waste basket.
    c.box(3, 0, 12, 8, WHITE)
    c.hline(5, 10, 3, GREY)
    c.hline(5, 9, 5, GREY)
    c.box(12, 2, 21, 10, WHITE)
    c.hline(14, 19, 5, GREY)
    c.hline(14, 18, 7, GREY)
    c.polygon([(1, 11), (24, 11), (21, 27), (4, 27)], SILVER, K)
    c.box(0, 10, 25, 13, GREY)
    for x in (7, 11, 15, 19):
        c.line(x, 15, x - (x - 12) // 6, 25, GREY)


def delete_invoice(c):
    glyphs.invoice_page(c, 2, 0, 19, 24)
    glyphs.delete_cross(c, 14, 15, 12)


def edit_client(c):
    glyphs.person(c, 1, 2)
    glyphs.pencil(c, 9, 10, 17)


def new_client(c):
    glyphs.person(c, 1, 4)
    glyphs.new_star(c, 20, 5)


def delete_client(c):
    glyphs.person(c, 1, 2)
    glyphs.delete_cross(c, 14, 15, 12)


def edit_invoice(c):
    glyphs.invoice_page(c, 2, 0, 19, 24)
    glyphs.pencil(c, 9, 10, 17)


def new_invoice(c):
    glyphs.invoice_page(c, 2, 2, 19, 26)
    glyphs.new_star(c, 20, 5)


def ok(c):
    glyphs.check_mark(c, 0, 1, 26, 25, 2)


ICONS = {
    901: calculator,
    902: standard_charges,
    903: apply_from_list,
    904: add_to_list,
    905: door,
    906: printer,
    907: new_charge,
    908: delete_charge,
    909: edit_charge,
    910: up_arrow,
    911: down_arrow,
    912: cancel,
    913: telephone,
    914: envelope,
    915: clipboard,
    916: export_text,
    917: purge,
    918: delete_invoice,
    919: edit_client,
    920: new_client,
    921: delete_client,
    922: edit_invoice,
    923: new_invoice,
    924: ok,
}


def draw(icon_id):
    c = Canvas(32, 32)
    ICONS[icon_id](c)
    return c


def main():
    os.makedirs(ART, exist_ok=True)
    for icon_id in ICONS:
        draw(icon_id).save(os.path.join(ART, 'icon%d.png' % icon_id))


if __name__ == '__main__':
    main()
