"""The pieces that several pictures share: the subjects (client, invoice,
charge, the standard charges list) and the marks laid over them (new, edit,
delete), so that "New client" and "New invoice" say "new" the same way."""

from pixelart import (CLEAR, K, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL,
                      SILVER, GREY, RED, LIME, YELLOW, BLUE, WHITE)


def outline_shape(c, inside, colour_of):
    """Paints the pixels of a shape given by a predicate: each pixel gets
    colour_of(x, y), except the pixels on the shape's edge, which are black."""
    for y in range(c.height):
        for x in range(c.width):
            if not inside(x, y):
                continue
            edge = any(not inside(nx, ny) for nx, ny in
                       ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))
            c.px(x, y, K if edge else colour_of(x, y))


def pencil(c, x0, y0, n):
    """A pencil lying at 45 degrees in the n x n box at (x0, y0): the point at
    the bottom left, the eraser at the top right."""
    length = 2 * n - 2

    def coords(x, y):
        i, j = x - x0, y - y0
        return i + (n - 1 - j), i - (n - 1 - j)   # along the pencil, across it

    def inside(x, y):
        i, j = x - x0, y - y0
        if not (0 <= i < n and 0 <= j < n):
            return False
        a, s = coords(x, y)
        if a > length - 1:
            return False
        return abs(s) <= min(4, a // 2 + 1)

    def colour(x, y):
        a, s = coords(x, y)
        if a <= 3:
            return K                       # the lead
        if a <= 7:
            return WHITE                   # the sharpened wood
        if a >= length - 4:
            return RED                     # the eraser
        if a >= length - 8:
            return SILVER if s < 2 else GREY   # the metal band
        return YELLOW if s < 1 else OLIVE  # the painted body, shaded below

    outline_shape(c, inside, colour)


def new_star(c, cx, cy):
    """The "new" mark: a yellow four-pointed sparkle centred on (cx, cy)."""
    c.sprite(cx - 5, cy - 5, [
        ".....k.....",
        ".....k.....",
        "....kyk....",
        "....kyk....",
        "..kkyyykk..",
        "kkyyywyyykk",
        "..kkyyykk..",
        "....kyk....",
        "....kyk....",
        ".....k.....",
        ".....k.....",
    ])


def delete_cross(c, x0, y0, size=11, thickness=1):
    """The "delete" mark: a red cross with a black outline in a size x size box."""
    n = size

    def inside(x, y):
        i, j = x - x0, y - y0
        if not (0 <= i < n and 0 <= j < n):
            return False
        return abs(i - j) <= thickness + 1 or abs(i + j - (n - 1)) <= thickness + 1

    outline_shape(c, inside, lambda x, y: RED)


def check_mark(c, x0, y0, w, h, thickness, colour=GREEN):
    """A tick in the w x h box: a short stroke down to the bottom third, then a
    long one up to the top right."""
    low_x = x0 + w // 3
    low_y = y0 + h - 1

    def dist_to_segment(px_, py_, ax, ay, bx, by):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px_ - ax) * vx + (py_ - ay) * vy) / (vx * vx + vy * vy)))
        dx, dy = px_ - (ax + t * vx), py_ - (ay + t * vy)
        return (dx * dx + dy * dy) ** 0.5

    def inside(x, y):
        d1 = dist_to_segment(x, y, x0 + thickness, y0 + h * 0.55, low_x, low_y - thickness)
        d2 = dist_to_segment(x, y, low_x, low_y - thickness, x0 + w - 1 - thickness, y0 + thickness)
        return min(d1, d2) <= thickness

    outline_shape(c, inside, lambda x, y: colour)


def dollar(c, x, y, colour):
    """A 5 x 7 dollar sign."""
    rows = ["..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."]
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch == '#':
                c.px(x + dx, y + dy, colour)


def invoice_page(c, x0, y0, x1, y1):
    """A white invoice sheet with a folded top-right corner, text lines, and a
    green dollar by the total line."""
    fold = 4
    c.fill(x0, y0, x1, y1, WHITE)
    c.frame(x0, y0, x1, y1)
    # Cut the corner off and draw the fold.
    for i in range(fold + 1):
        c.hline(x1 - fold + i, x1, y0 + i, CLEAR)
    c.line(x1 - fold, y0, x1, y0 + fold, K)
    c.vline(x1 - fold, y0, y0 + fold, K)
    c.hline(x1 - fold, x1, y0 + fold, K)
    for i in range(1, fold):
        c.hline(x1 - fold + 1, x1 - fold + i, y0 + i, SILVER)
    # Heading bar, then lines of text with their amounts on the right.
    c.hline(x0 + 2, x0 + 7, y0 + 2, NAVY)
    c.hline(x0 + 2, x0 + 5, y0 + 4, GREY)
    y = y0 + 7
    while y + 7 <= y1 - 1:
        c.hline(x0 + 2, x1 - 6, y, GREY)
        c.hline(x1 - 4, x1 - 2, y, K)
        y += 2
    c.hline(x1 - 5, x1 - 2, y, K)
    dollar(c, x0 + 2, y1 - 8, GREEN)


def banknote(c, x0, y0, x1, y1):
    """A green banknote with a white medallion holding a dollar sign: one
    charge, that is one amount of money."""
    c.box(x0, y0, x1, y1, GREEN)
    c.frame(x0 + 2, y0 + 2, x1 - 2, y1 - 2, LIME)
    cx = (x0 + x1) // 2
    cy = (y0 + y1) // 2
    c.ellipse(cx - 5, cy - 4, cx + 5, cy + 4, WHITE, K)
    dollar(c, cx - 2, cy - 3, GREEN)
    c.px(x0 + 4, y0 + 4, WHITE)
    c.px(x1 - 4, y1 - 4, WHITE)


def person(c, x0, y0, shirt=BLUE):
    """A client: head and shoulders in a shirt and red tie, 16 x 21 pixels."""
    rows = [
        ".....kkkkkk.....",
        "....kooooook....",
        "...kooooooook...",
        "...koowwwwook...",
        "...kwwwwwwwwk...",
        "...kwkwwwwkwk...",
        "...kwwwwwwwwk...",
        "...kwwkwwkwwk...",
        "....kwwkkwwk....",
        ".....kwwwwk.....",
        "......kwwk......",
        "...kkkkwwkkkk...",
        "..kbbwwrrwwbbk..",
        ".kbbbbwrrwbbbbk.",
        "kbbbbbwrrwbbbbbk",
        "kbbbbbbrrbbbbbbk",
        "kbbbbbrrrrbbbbbk",
        "kbbbbbbrrbbbbbbk",
        "kbbbbbbbbbbbbbbk",
        "kbbbbbbbbbbbbbbk",
        "kkkkkkkkkkkkkkkk",
    ]
    letter = {BLUE: 'b', TEAL: 't', GREEN: 'g', MAROON: 'm', NAVY: 'n', PURPLE: 'p'}[shirt]
    c.sprite(x0, y0, [r.replace('b', letter) for r in rows])


def charge_list(c, x0, y0, x1, y1):
    """The standard charges list: a yellow card of lines, each with a small
    green note in front and its amount behind."""
    c.box(x0, y0, x1, y1, YELLOW)
    c.hline(x0 + 1, x1 - 1, y0 + 2, RED)
    y = y0 + 4
    while y + 3 <= y1 - 1:
        c.box(x0 + 2, y, x0 + 5, y + 2, GREEN)
        c.hline(x0 + 7, x1 - 6, y + 1, NAVY)
        c.hline(x1 - 4, x1 - 2, y + 1, K)
        y += 4


def text_field(c, x0, y0, x1, y1):
    """An edit box holding a line of text: the charge "above" in the charge editor."""
    c.box(x0, y0, x1, y1, WHITE)
    c.hline(x0 + 1, x1 - 1, y0 + 1, GREY)
    c.vline(x0 + 1, y0 + 1, y1 - 1, GREY)
    c.hline(x0 + 3, x1 - 7, (y0 + y1) // 2, NAVY)
    dollar(c, x1 - 6, (y0 + y1) // 2 - 3, GREEN)


def block_arrow(c, tip_x, tip_y, direction, length, shaft, head_w, head_len, colour):
    """A thick arrow with a black outline, its tip at (tip_x, tip_y), pointing
    'up', 'down', 'left' or 'right'. The head is head_len long and widens to
    head_w pixels either side of the axis; the shaft is shaft pixels either side."""
    def inside(x, y):
        # Distance along the arrow from its tip, and across it.
        if direction == 'up':
            a, s = y - tip_y, x - tip_x
        elif direction == 'down':
            a, s = tip_y - y, x - tip_x
        elif direction == 'left':
            a, s = x - tip_x, y - tip_y
        else:
            a, s = tip_x - x, y - tip_y
        if a < 0 or a >= length:
            return False
        if a < head_len:
            return abs(s) <= round(a * head_w / (head_len - 1))
        return abs(s) <= shaft

    outline_shape(c, inside, lambda x, y: colour)
