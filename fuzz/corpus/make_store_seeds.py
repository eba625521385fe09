#!/usr/bin/env python3
# Writes the seed inputs of the records and integrity fuzzers, byte by byte:
# four data files, each a 2-byte little-endian length and its bytes
# (FFFF: no such file), then client and invoice numbers, two bytes each.
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def text(s, width, fill=b"\0"):
    b = s.encode("cp1252") + b"\0"
    return (b + fill * width)[:width]


def client(name, company, notes=""):
    fields = [(name, 41), (company, 41), ("1 Mill Road", 41), ("", 41), ("Dover", 23), ("NH", 3),
              ("03820", 11), ("555-0101", 17), ("", 17), ("", 17), (notes, 2048)]
    return b"".join(text(s, w) for s, w in fields)


def invoice(client_number, number, paid=b"A"):
    return (struct.pack("<h", client_number) + text("03/14/96", 9) + paid + text(number, 9) +
            text("private", 90) + text("Net 30 days.\r\nThank you.", 320))


def charge(invoice_index, position, description, amount, reserved=0):
    d = description.encode("cp1252")
    d = (d + b"\0" * 262)[:262]
    return struct.pack("<hhB", invoice_index, position, reserved) + d + struct.pack("<f", amount)


def part(data):
    if data is None:
        return struct.pack("<H", 0xFFFF)
    return struct.pack("<H", len(data)) + data


def numbers(*ns):
    return b"".join(struct.pack("<h", n) for n in ns)


seeds = {
    "sound": (client("Ann Baker", "Baker & Sons") + client("~Carl", "~Dent Ltd"),
              invoice(0, "00000001") + invoice(0, "00000002", b"P"),
              charge(0, 0, "Labour, 3 hours", 135.0) + charge(0, 1, "Materials", 42.5) +
              charge(1, 0, "Call-out", 60.0),
              charge(-2, 0, "Call-out", 60.0), numbers(0, 1, 2, -1)),
    "orphans": (client("~Gone", "~Gone") + client("Half", "~Deleted"),
                invoice(0, "00000003") + invoice(5, "00000004") + invoice(-1, "00000005"),
                charge(0, 1, "gap before me", 1.0) + charge(0, 1, "duplicate", 2.0) +
                charge(7, 0, "no such invoice", 3.0) + charge(2, 0, "of a deleted invoice", 4.0) +
                charge(-1, 0, "deleted", 5.0) + charge(0, -3, "negative position", 6.0),
                b"", numbers(0, 1, 7, -2)),
    "tails": (client("Tail", "Co") + b"\x41" * 100, invoice(0, "7") + b"\x00" * 10,
              charge(0, 0, "x" * 262, float("nan")) + b"\xff" * 3, None, numbers(0)),
    "empty": (b"", b"", b"", b"", b""),
}
for target in ("records", "integrity"):
    os.makedirs(os.path.join(here, target), exist_ok=True)
    for name, (clients, invoices, charges, standard, rest) in seeds.items():
        with open(os.path.join(here, target, name), "wb") as f:
            f.write(part(clients) + part(invoices) + part(charges) + part(standard) + rest)
