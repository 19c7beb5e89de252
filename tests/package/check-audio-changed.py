#!/usr/bin/env python3
"""check-audio-changed.py IN OUT: fails unless OUT is a float WAV as long as IN, with every
sample finite, audible, and different from IN (the phaser acted on it)."""

import math
import struct
import sys
from array import array

WAVE_FORMAT_IEEE_FLOAT = 3
WAVE_FORMAT_EXTENSIBLE = 0xFFFE


def read_float_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path}: not a WAV file")

    channels = tag = bits = None
    samples = None
    pos = 12
    while pos + 8 <= len(data):
        chunk, size = data[pos : pos + 4], struct.unpack("<I", data[pos + 4 : pos + 8])[0]
        body = data[pos + 8 : pos + 8 + size]
        if chunk == b"fmt ":
            tag, channels = struct.unpack("<HH", body[0:4])
            bits = struct.unpack("<H", body[14:16])[0]
            if tag == WAVE_FORMAT_EXTENSIBLE:
                tag = struct.unpack("<H", body[24:26])[0]
        elif chunk == b"data":
            samples = body
        pos += 8 + size + (size & 1)

    if tag != WAVE_FORMAT_IEEE_FLOAT or bits != 32 or samples is None:
        raise ValueError(f"{path}: not 32-bit float audio (format {tag}, {bits} bits)")

    values = array("f")
    values.frombytes(samples[: len(samples) // 4 * 4])
    if sys.byteorder == "big":
        values.byteswap()
    return channels, values


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)

    try:
        in_channels, before = read_float_wav(sys.argv[1])
        out_channels, after = read_float_wav(sys.argv[2])
    except (OSError, ValueError) as error:
        sys.exit(str(error))
    problems = []
    if (in_channels, len(before)) != (out_channels, len(after)):
        problems.append(f"shape {out_channels} channels x {len(after)} values, input {in_channels} x {len(before)}")
    if not all(math.isfinite(x) for x in after):
        problems.append("non-finite samples")
    else:
        peak = max((abs(x) for x in after), default=0.0)
        change = max((abs(a - b) for a, b in zip(after, before)), default=0.0)
        if peak < 0.05:
            problems.append(f"nearly silent (peak {peak})")
        if change < 0.01:
            problems.append(f"unchanged by the phaser (largest difference {change})")

    if problems:
        sys.exit(f"{sys.argv[2]}: " + "; ".join(problems))
    print(f"{sys.argv[2]}: finite, audible and changed")


if __name__ == "__main__":
    main()
