#!/usr/bin/env python3
"""Makes the eight sounds of Brackenfold into "Sound files/" (16-bit PCM mono, 22050 Hz).

Each sound is a few soft-edged sine tones, so that a stroke on each page, Undo, Save, the
100-count alarm and an error can be told apart by ear without looking up from the microscope.
Run from anywhere: python3 scripts/make_sounds.py
"""
import math
import os
import struct
import wave

RATE = 22050
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "Sound files")


def tone(freq, ms, volume=0.45, fade_ms=6):
    """One sine tone with short fades so that it starts and stops without a click."""
    n = int(RATE * ms / 1000)
    fade = max(1, int(RATE * fade_ms / 1000))
    samples = []
    for i in range(n):
        edge = min(1.0, i / fade, (n - 1 - i) / fade)
        samples.append(volume * edge * math.sin(2 * math.pi * freq * i / RATE))
    return samples


def silence(ms):
    return [0.0] * int(RATE * ms / 1000)


def sweep(f0, f1, ms, volume=0.45, fade_ms=8):
    """A tone gliding from f0 to f1."""
    n = int(RATE * ms / 1000)
    fade = max(1, int(RATE * fade_ms / 1000))
    phase, samples = 0.0, []
    for i in range(n):
        freq = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * freq / RATE
        edge = min(1.0, i / fade, (n - 1 - i) / fade)
        samples.append(volume * edge * math.sin(phase))
    return samples


def write(name, samples):
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    with wave.open(os.path.join(OUT, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


SOUNDS = {
    # Key sounds: one short tick per page, rising in pitch from page 1 to page 3.
    "Key-1.wav": tone(880, 50),
    "Key-2.wav": tone(1175, 50),
    "Key-3.wav": tone(1568, 50),
    "Opening.wav": tone(523, 120) + tone(659, 120) + tone(784, 220),
    "Undo.wav": sweep(900, 450, 160),
    "Save.wav": tone(784, 90) + silence(30) + tone(1047, 160),
    # The 100-count alarm must be noticed: three loud two-tone beeps.
    "Alarm.wav": (tone(1319, 90, 0.7) + tone(988, 90, 0.7) + silence(30)) * 2
    + tone(1319, 90, 0.7) + tone(988, 90, 0.7),
    "Error.wav": tone(220, 180, 0.6) + silence(40) + tone(185, 260, 0.6),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, samples in SOUNDS.items():
        write(name, samples)


if __name__ == "__main__":
    main()
