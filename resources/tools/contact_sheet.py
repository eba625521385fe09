#!/usr/bin/python3
"""Lays every picture in resources/art out on one sheet, for judging them by eye.

Each button icon is shown twice: alone on the grey face, and inside a dialog
button as the program draws it (a 33 x 36 face, 33 x 18 for Up and Down, with
the icon at (3, 3), the black frame, the white highlight and the two-pixel
shadow), so that the parts the button covers are seen covered.

    ./contact_sheet.py [output.png [scale]]     (default /tmp/quorvane-art.png, 4)
"""

import os
import sys

from PIL import Image, ImageDraw

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'art')
FACE = (0xC0, 0xC0, 0xC0)
DARK = (0x80, 0x80, 0x80)


def button(icon, width, height, pressed=False):
    """A dialog icon button as drawn by the program, on its own face."""
    img = Image.new('RGB', (width, height), FACE)
    offset = 4 if pressed else 3
    img.paste(icon, (offset, offset), icon)
    d = ImageDraw.Draw(img)
    r, b = width, height
    d.rectangle((0, 0, r - 1, b - 1), outline=(0, 0, 0))
    if pressed:
        d.line([(r - 2, 1), (1, 1), (1, b - 2)], fill=DARK)
    else:
        d.line([(1, b - 2), (r - 3, b - 2), (r - 3, 0)], fill=DARK)
        d.line([(1, b - 3), (r - 4, b - 3), (r - 4, 1)], fill=DARK)
        d.line([(1, b - 4), (1, 1), (r - 3, 1)], fill=(255, 255, 255))
    return img


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else '/tmp/quorvane-art.png'
    scale = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    cell_w, cell_h = 32 + 4 + 33 + 4 + 33 + 6, 40
    cols = 4
    icons = list(range(901, 925))
    rows = (len(icons) + cols - 1) // cols
    pictures = ['CLIENT', 'INVOICE', 'REPORT', 'SETUP', 'QUORICO', 'quorva64', 'quorva', 'HAND']
    sheet = Image.new('RGB', (cols * cell_w, rows * cell_h + 72), FACE)
    d = ImageDraw.Draw(sheet)
    for n, icon_id in enumerate(icons):
        x, y = (n % cols) * cell_w, (n // cols) * cell_h
        icon = Image.open(os.path.join(ART, 'icon%d.png' % icon_id)).convert('RGBA')
        sheet.paste(icon, (x + 2, y + 2), icon)
        h = 18 if icon_id in (910, 911) else 36
        sheet.paste(button(icon, 33, h), (x + 38, y + 2))
        sheet.paste(button(icon, 33, h, pressed=True), (x + 75, y + 2))
        d.text((x + 2, y + 30), str(icon_id), fill=(0, 0, 128))
    x = 2
    for name in pictures:
        path = os.path.join(ART, name + '.png')
        if not os.path.exists(path):
            continue
        pic = Image.open(path).convert('RGBA')
        sheet.paste(pic, (x, rows * cell_h + 4), pic)
        x += pic.width + 6
    sheet = sheet.resize((sheet.width * scale, sheet.height * scale), Image.NEAREST)
    sheet.save(out)
    print(out)


if __name__ == '__main__':
    main()
