"""A small pixel canvas on the 16-colour VGA palette, shared by the art scripts.

Every picture of the program is drawn here pixel by pixel, in palette indexes,
so that nothing anti-aliases and every colour stays one of the sixteen.
"""

from PIL import Image, ImageDraw

# The sixteen colours in their usual VGA order; index 16 means "no pixel".
PALETTE = [
    (0x00, 0x00, 0x00),  # 0 black
    (0x80, 0x00, 0x00),  # 1 maroon
    (0x00, 0x80, 0x00),  # 2 green
    (0x80, 0x80, 0x00),  # 3 olive
    (0x00, 0x00, 0x80),  # 4 navy
    (0x80, 0x00, 0x80),  # 5 purple
    (0x00, 0x80, 0x80),  # 6 teal
    (0xC0, 0xC0, 0xC0),  # 7 silver, the button face
    (0x80, 0x80, 0x80),  # 8 grey
    (0xFF, 0x00, 0x00),  # 9 red
    (0x00, 0xFF, 0x00),  # 10 lime
    (0xFF, 0xFF, 0x00),  # 11 yellow
    (0x00, 0x00, 0xFF),  # 12 blue
    (0xFF, 0x00, 0xFF),  # 13 fuchsia
    (0x00, 0xFF, 0xFF),  # 14 aqua
    (0xFF, 0xFF, 0xFF),  # 15 white
]
K, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)
CLEAR = 16

# Letters used in the ASCII sprites; '.' leaves the canvas untouched.
SPRITE_COLOURS = {
    'k': K, 'm': MAROON, 'g': GREEN, 'o': OLIVE, 'n': NAVY, 'p': PURPLE,
    't': TEAL, 's': SILVER, 'd': GREY, 'r': RED, 'l': LIME, 'y': YELLOW,
    'b': BLUE, 'f': FUCHSIA, 'a': AQUA, 'w': WHITE, '_': CLEAR,
}


class Canvas:
    def __init__(self, width, height, background=CLEAR):
        self.width = width
        self.height = height
        self.pixels = [[background] * width for _ in range(height)]

    def px(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def hline(self, x0, x1, y, colour):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.px(x, y, colour)

    def vline(self, x, y0, y1, colour):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.px(x, y, colour)

    def fill(self, x0, y0, x1, y1, colour):
        """Fills the rectangle with both corners included."""
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y, colour)

    def frame(self, x0, y0, x1, y1, colour=K):
        self.hline(x0, x1, y0, colour)
        self.hline(x0, x1, y1, colour)
        self.vline(x0, y0, y1, colour)
        self.vline(x1, y0, y1, colour)

    def box(self, x0, y0, x1, y1, inside, outline=K):
        """A filled rectangle with a one-pixel outline, corners included."""
        self.fill(x0, y0, x1, y1, inside)
        self.frame(x0, y0, x1, y1, outline)

    def line(self, x0, y0, x1, y1, colour):
        """Bresenham line, both end points drawn."""
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.px(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def _stamp_mask(self, draw_on_mask, colour):
        mask = Image.new('1', (self.width, self.height), 0)
        draw_on_mask(ImageDraw.Draw(mask))
        for y in range(self.height):
            for x in range(self.width):
                if mask.getpixel((x, y)):
                    self.pixels[y][x] = colour

    def polygon(self, points, inside, outline=K):
        if inside is not None:
            self._stamp_mask(lambda d: d.polygon(points, fill=1), inside)
        if outline is not None:
            self._stamp_mask(lambda d: d.polygon(points, outline=1), outline)

    def ellipse(self, x0, y0, x1, y1, inside, outline=K):
        if inside is not None:
            self._stamp_mask(lambda d: d.ellipse((x0, y0, x1, y1), fill=1), inside)
        if outline is not None:
            self._stamp_mask(lambda d: d.ellipse((x0, y0, x1, y1), outline=1), outline)

    def sprite(self, x, y, rows):
        """Stamps an ASCII picture whose top-left corner lands on (x, y)."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != '.':
                    self.px(x + dx, y + dy, SPRITE_COLOURS[ch])

    def to_image(self):
        """An indexed image: sixteen colours, plus a seventeenth, fully
        transparent entry only when some pixel was left empty."""
        used_clear = any(c == CLEAR for row in self.pixels for c in row)
        img = Image.new('P', (self.width, self.height))
        flat = [c for colour in PALETTE for c in colour]
        if used_clear:
            flat += [0xC0, 0xC0, 0xC0]
        img.putpalette(flat)
        img.putdata([c for row in self.pixels for c in row])
        if used_clear:
            img.info['transparency'] = bytes([255] * 16 + [0])
        return img

    def save(self, path):
        img = self.to_image()
        if 'transparency' in img.info:
            img.save(path, optimize=False, transparency=img.info['transparency'])
        else:
            img.save(path, optimize=False, bits=4)
