#!/usr/bin/python3
"""Synthesises the program's three sounds into resources/sounds/:

    CLICK.wav      a main-window picture button goes down   11025 Hz,  784 samples
    HIGHCLICK.wav  a dialog icon button goes down           13525 Hz,  784 samples
    CHING.wav      the end of start-up                       8300 Hz, 6287 samples

All three are PCM, mono, 8 bits unsigned (silence is 128), with the plain
44-byte RIFF header. Each starts and ends on silence. The noise comes from a
seeded generator, so running the script again writes the same bytes.

Run from anywhere: ./make_sounds.py
"""

import math
import os
import random
import struct

SOUNDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'sounds')
PEAK = 0.85  # of full scale, leaving headroom so that rounding never clips


def damped_sine(rate, n, freq, tau, amp, phase=0.0):
    return [amp * math.exp(-i / rate / tau) * math.sin(2 * math.pi * freq * i / rate + phase)
            for i in range(n)]


def noise_burst(rate, n, length_s, rng, smoothing):
    """White noise with a linear decay over length_s, through a one-pole low-pass
    (smoothing 1.0 passes everything, smaller values dull the noise)."""
    out, y = [], 0.0
    burst = max(1, int(length_s * rate))
    for i in range(n):
        x = rng.uniform(-1.0, 1.0) * max(0.0, 1.0 - i / burst)
        y += smoothing * (x - y)
        out.append(y)
    return out


def high_pass(samples, amount):
    """A first-order high-pass, taking the thump out of a noise burst."""
    out, prev_x, y = [], 0.0, 0.0
    for x in samples:
        y = amount * (y + x - prev_x)
        prev_x = x
        out.append(y)
    return out


def mix(*tracks):
    return [sum(values) for values in zip(*tracks)]


def shape(samples, rate, attack_s, fade_s):
    """A short linear attack from silence and a raised-cosine fade that reaches
    silence exactly on the last sample, then scaling to PEAK."""
    n = len(samples)
    attack = max(1, int(attack_s * rate))
    fade = max(1, int(fade_s * rate))
    out = []
    for i, s in enumerate(samples):
        gain = min(1.0, i / attack)
        if i >= n - fade:
            gain *= 0.5 * (1 + math.cos(math.pi * (i - (n - fade) + 1) / fade))
        out.append(s * gain)
    peak = max(abs(s) for s in out)
    return [s * PEAK / peak for s in out]


def to_u8(samples):
    return bytes(128 + round(127 * s) for s in samples)


def wav_bytes(rate, data):
    """A RIFF/WAVE file: 44-byte PCM header, the 8-bit mono samples, and the pad
    byte that RIFF wants after a chunk of odd length."""
    pad = b'\x00' if len(data) % 2 else b''
    header = struct.pack('<4sI4s4sIHHIIHH4sI',
                         b'RIFF', 36 + len(data) + len(pad), b'WAVE',
                         b'fmt ', 16, 1, 1, rate, rate, 1, 8,
                         b'data', len(data))
    return header + data + pad


def click(rng):
    """The picture buttons: a short wooden tick with a little body."""
    rate, n = 11025, 784
    samples = mix(noise_burst(rate, n, 0.002, rng, 0.6),
                  damped_sine(rate, n, 2300, 0.0025, 0.9),
                  damped_sine(rate, n, 850, 0.006, 0.6, 0.5))
    return rate, shape(samples, rate, 0.0003, 0.030)


def high_click(rng):
    """The dialog buttons: a smaller, brighter tick."""
    rate, n = 13525, 784
    samples = mix(high_pass(noise_burst(rate, n, 0.0012, rng, 0.9), 0.8),
                  damped_sine(rate, n, 3900, 0.0016, 0.9),
                  damped_sine(rate, n, 1700, 0.0035, 0.45, 1.0))
    return rate, shape(samples, rate, 0.0002, 0.025)


def ching(rng):
    """Start-up: the bell of a cash register, a metallic strike and a ring of
    slightly detuned partials that beat as they die away."""
    rate, n = 8300, 6287
    partials = [  # frequency, decay time constant, amplitude
        (1480, 0.30, 1.00),
        (1487, 0.28, 0.35),
        (2215, 0.16, 0.30),
        (2960, 0.12, 0.45),
        (3690, 0.07, 0.25),
    ]
    tracks = [damped_sine(rate, n, f, tau, a, phase=k)
              for k, (f, tau, a) in enumerate(partials)]
    strike = high_pass(noise_burst(rate, n, 0.012, rng, 0.9), 0.7)
    tracks.append([0.8 * s for s in strike])
    return rate, shape(mix(*tracks), rate, 0.0005, 0.25)


def main():
    os.makedirs(SOUNDS, exist_ok=True)
    rng = random.Random(1994)
    for name, make in (('CLICK', click), ('HIGHCLICK', high_click), ('CHING', ching)):
        rate, samples = make(rng)
        with open(os.path.join(SOUNDS, name + '.wav'), 'wb') as f:
            f.write(wav_bytes(rate, to_u8(samples)))


if __name__ == '__main__':
    main()
