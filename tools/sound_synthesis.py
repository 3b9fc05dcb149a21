"""The building blocks of the game's synthesised sounds: filters, envelopes, oscillators, noise and the WAV
encoding. A sound is a list of float samples at RATE hertz; the recipes (which sound is which) live in
tools/synth_sounds.py, tools/device_sounds.py, tools/machine_sounds.py and tools/explosive_assets.py.

Every random part takes a seed, so every run makes the same samples.
"""

import io
import math
import random
import struct
import wave

RATE = 22050


class Resonator:
    """A two-pole band-pass filter at a centre frequency with a bandwidth, both in hertz."""

    def __init__(self, freq, bandwidth):
        self.y1 = 0.0
        self.y2 = 0.0
        self.set(freq, bandwidth)

    def set(self, freq, bandwidth):
        r = math.exp(-math.pi * bandwidth / RATE)
        self.a1 = 2.0 * r * math.cos(2.0 * math.pi * freq / RATE)
        self.a2 = -r * r
        self.gain = 1.0 - r

    def __call__(self, x):
        y = self.gain * x + self.a1 * self.y1 + self.a2 * self.y2
        self.y2 = self.y1
        self.y1 = y
        return y


class LowPass:
    """A one-pole low-pass filter with a cut-off in hertz."""

    def __init__(self, cutoff):
        self.k = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
        self.y = 0.0

    def __call__(self, x):
        self.y += self.k * (x - self.y)
        return self.y


def envelope(t, attack, length, release):
    """Linear attack, then hold, then a smooth release ending at `length` seconds."""
    if t < attack:
        return t / attack
    if t > length - release:
        rest = max(0.0, length - t) / release
        return rest * rest
    return 1.0


def silence(length):
    return [0.0] * int(length * RATE)


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def decaying_noise(length, start, decay, freq, bandwidth, seed, level=1.0):
    """Noise through a band-pass, starting at `start` s and dying away with time constant `decay` s."""
    rng = random.Random(seed)
    band = Resonator(freq, bandwidth)
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE - start
        x = rng.uniform(-1.0, 1.0)
        y = band(x)
        out.append(level * y * math.exp(-t / decay) if t >= 0.0 else 0.0)
    return out


def dull_noise(length, start, decay, cutoff, seed, level=1.0):
    """Low-passed noise dying away from `start`: an echo, a rumble, a whoosh of flame."""
    rng = random.Random(seed)
    low = LowPass(cutoff)
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE - start
        y = low(rng.uniform(-1.0, 1.0))
        out.append(level * y * math.exp(-t / decay) if t >= 0.0 else 0.0)
    return out


def hiss(length, start, decay, cutoff, seed, level=1.0):
    """Bright noise (noise minus its low part) dying away: steam, a sizzle."""
    rng = random.Random(seed)
    low = LowPass(cutoff)
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE - start
        x = rng.uniform(-1.0, 1.0)
        y = x - low(x)
        out.append(level * y * min(1.0, max(0.0, t) / 0.02) * math.exp(-max(0.0, t) / decay) if t >= 0.0 else 0.0)
    return out


def thump(length, start, pitch_start, pitch_end, decay, level=1.0):
    """A sine whose pitch drops: the body of a boom, a punch, a knock."""
    out = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE - start
        if t < 0.0:
            out.append(0.0)
            continue
        pitch = pitch_end + (pitch_start - pitch_end) * math.exp(-t / (decay * 0.5))
        phase += pitch / RATE
        out.append(level * math.sin(2.0 * math.pi * phase) * math.exp(-t / decay))
    return out


def ring(length, start, partials, decay, level=1.0):
    """Struck metal: inharmonic partials (hertz, loudness), each dying away."""
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE - start
        if t < 0.0:
            out.append(0.0)
            continue
        v = sum(g * math.sin(2.0 * math.pi * f * t) * math.exp(-t / (decay / (1.0 + k * 0.4)))
                for k, (f, g) in enumerate(partials))
        out.append(level * v)
    return out


def cry(length, pitch_start, pitch_end, formants, breath, seed):
    """A voiced cry: a bright pulse train whose pitch glides down, shaped by vowel formants."""
    rng = random.Random(seed)
    filters = [(Resonator(f, bw), g) for f, bw, g in formants]
    phase = 0.0
    out = []
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        glide = t / length
        # The pitch falls faster at the end, with a slight wobble of a strained voice.
        pitch = pitch_start + (pitch_end - pitch_start) * glide**1.6
        pitch *= 1.0 + 0.03 * math.sin(2.0 * math.pi * 6.5 * t) + 0.01 * rng.uniform(-1.0, 1.0)
        phase += pitch / RATE
        phase -= math.floor(phase)
        source = 1.0 - 2.0 * phase  # sawtooth: rich in harmonics for the formants to shape
        source += breath * rng.uniform(-1.0, 1.0)
        voiced = sum(g * flt(source) for flt, g in filters)
        out.append(voiced * envelope(t, 0.025, length, 0.22))
    return out


def drop(length, freq, brightness, seed):
    """A soft landing: a damped pitched knock with a little noise; higher and brighter for harder things."""
    rng = random.Random(seed)
    band = Resonator(freq * 4.0, freq * 2.0)
    out = []
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        knock = math.sin(2 * math.pi * freq * t * (1.0 - 0.3 * t / length)) * math.exp(-t / 0.06)
        rustle = brightness * band(rng.uniform(-1.0, 1.0)) * math.exp(-t / 0.09)
        out.append(knock + 3.0 * rustle)
    return out


def sweep(length, start, duration, low, high, seed, level=1.0):
    """A whoosh: noise through a band that rises from `low` to `high` hertz and falls back."""
    rng = random.Random(seed)
    band = Resonator(low, 400.0)
    out = []
    for i in range(int(length * RATE)):
        t = (i / RATE - start) / duration
        if t < 0.0 or t > 1.0:
            out.append(0.0)
            continue
        centre = low + (high - low) * math.sin(math.pi * t) ** 2
        band.set(centre, 200.0 + 0.5 * centre)
        out.append(level * band(rng.uniform(-1.0, 1.0)) * math.sin(math.pi * t) ** 1.5)
    return out


def motor(length, start, duration, pitch_low, pitch_high, grind, seed, level=1.0):
    """An electric motor: a buzzing tone that spins up, holds and spins down, with grinding noise."""
    rng = random.Random(seed)
    grit = Resonator(2400.0, 1800.0)
    out = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = (i / RATE - start) / duration
        if t < 0.0 or t > 1.0:
            out.append(0.0)
            continue
        speed = min(1.0, t * 5.0) * min(1.0, (1.0 - t) * 4.0)
        pitch = pitch_low + (pitch_high - pitch_low) * speed
        pitch *= 1.0 + 0.02 * math.sin(2.0 * math.pi * 23.0 * t * duration)
        phase += pitch / RATE
        phase -= math.floor(phase)
        tone = 1.0 - 2.0 * phase
        out.append(level * speed * (0.6 * tone + grind * grit(rng.uniform(-1.0, 1.0))))
    return out


def buzz(length, start, duration, hum, crackle, seed, level=1.0):
    """An electric zap: a square hum under bursts of crackling."""
    rng = random.Random(seed)
    snap = Resonator(3200.0, 2500.0)
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE - start
        if t < 0.0 or t > duration:
            out.append(0.0)
            continue
        square = 1.0 if math.sin(2.0 * math.pi * hum * t) >= 0.0 else -1.0
        spark = rng.uniform(-1.0, 1.0) if rng.random() < crackle else 0.0
        fade = min(1.0, t / 0.005) * min(1.0, (duration - t) / 0.03)
        out.append(level * fade * (0.35 * square + 2.5 * snap(spark)))
    return out


def engine_putter(length, start, duration, rate, body_freq, seed, level=1.0, rev=0.0):
    """A combustion engine: a train of knocks `rate` a second through a resonance, speeding up by `rev`."""
    rng = random.Random(seed)
    band = Resonator(body_freq, body_freq * 0.8)
    low = LowPass(body_freq * 2.0)
    out = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = (i / RATE - start) / duration
        if t < 0.0 or t > 1.0:
            out.append(0.0)
            continue
        phase += rate * (1.0 + rev * t) / RATE
        knock = 0.0
        if phase >= 1.0:
            phase -= 1.0
            knock = 30.0
        fade = min(1.0, t * 12.0) * min(1.0, (1.0 - t) * 6.0)
        rattle = 0.25 * rng.uniform(-1.0, 1.0)
        out.append(level * fade * (band(knock + rattle) + 0.3 * low(rng.uniform(-1.0, 1.0))))
    return out


def bubbling(length, rate, low_freq, high_freq, seed, level=1.0):
    """Bubbles bursting at random: short rising blips between two pitches, `rate` a second on average."""
    rng = random.Random(seed)
    out = [0.0] * int(length * RATE)
    t = 0.0
    while t < length:
        t += rng.uniform(0.3, 1.7) / rate
        freq = rng.uniform(low_freq, high_freq)
        size = rng.uniform(0.5, 1.0)
        start = int(t * RATE)
        for k in range(int(0.05 * RATE)):
            if start + k >= len(out):
                break
            local = k / RATE
            f = freq * (1.0 + 4.0 * local)
            out[start + k] += level * size * math.sin(2.0 * math.pi * f * local) * math.exp(-local / 0.015)
    return out


def wav_bytes(samples, peak=0.8):
    """The samples normalised to `peak` as a 16-bit mono PCM WAV file."""
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top * 32767.0
    frames = b"".join(struct.pack("<h", int(max(-32767, min(32767, round(s * scale))))) for s in samples)
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(frames)
    return buffer.getvalue()
