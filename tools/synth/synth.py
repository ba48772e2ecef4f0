#!/usr/bin/env python3
"""Orecrew's sound synthesizer: writes every sound clip of the game under assets/Sound.

Usage:
    python3 tools/synth/synth.py            # (re)writes every clip
    python3 tools/synth/synth.py --list     # prints each clip's key, length and size
    python3 tools/synth/synth.py --check    # renders into memory, fails if a written clip differs
    python3 tools/synth/synth.py --out DIR  # writes below DIR instead of assets/Sound

Every clip is 16-bit PCM mono WAV at 22050 Hz, made from the recipes below with Python's
standard library only: sine and soft additive waves, bell-like FM, filtered noise, one envelope
per note (a few milliseconds of attack and release, so nothing clicks), and for the music a
tiny sequencer whose note tails wrap around the loop point, so each track loops seamlessly.
Randomness (noise) comes from random.Random seeded by the clip's key: the output is the same
on every run. Change a recipe, run the script, listen, and run `orecrew --check-assets`.

A clip's key is its path below "Sound/" without the extension: the key
"Missingsound/SpawnCube2" is written to assets/Sound/Missingsound/SpawnCube2.wav.
"""
import argparse
import io
import math
import pathlib
import random
import struct
import sys
import wave
import zlib

RATE = 22050
TAU = 2.0 * math.pi
SOUND = pathlib.Path(__file__).resolve().parents[2] / "assets" / "Sound"


# ------------------------------------------------------------------------------- building blocks

def midi(name):
    """'C4' -> 60, 'F#5' -> 78, 'Bb3' -> 58."""
    steps = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    n = steps[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        n += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return n + 12 * (int(rest) + 1)


def hz(note):
    return 440.0 * 2.0 ** (((midi(note) if isinstance(note, str) else note) - 69) / 12.0)


def wave_value(shape, phase):
    """One sample of a soft wave at a phase in radians (few harmonics: no harsh aliasing)."""
    if shape == "sine":
        return math.sin(phase)
    if shape == "tri":
        return math.sin(phase) - math.sin(3 * phase) / 9.0 + math.sin(5 * phase) / 25.0
    if shape == "square":
        return math.sin(phase) + 0.33 * math.sin(3 * phase) + 0.15 * math.sin(5 * phase)
    if shape == "saw":
        return sum(math.sin(k * phase) / k for k in range(1, 7)) * 0.6
    if shape == "organ":
        return math.sin(phase) + 0.5 * math.sin(2 * phase) + 0.25 * math.sin(4 * phase)
    raise ValueError(shape)


class Clip:
    """A mono buffer of float samples. A looping clip wraps what runs past its end to its start."""

    def __init__(self, seconds, key, loop=False):
        self.n = max(1, int(round(seconds * RATE)))
        self.s = [0.0] * self.n
        self.loop = loop
        self.rng = random.Random(zlib.crc32(key.encode("utf-8")))

    def _put(self, i, v):
        if i < self.n:
            self.s[i] += v
        elif self.loop:
            self.s[i % self.n] += v

    def tone(self, t0, dur, f0, f1=None, shape="sine", vol=0.5, attack=0.005, decay=None, release=0.03,
             vibrato=0.0, vib_rate=5.5, fm=None):
        """A note from t0 lasting dur seconds (its release is inside dur).
        f1: glide to this frequency (exponential). decay: time constant of an exponential fade.
        fm: (ratio, index, index decay time constant) for bell-like tones."""
        f1 = f0 if f1 is None else f1
        start = int(round(t0 * RATE))
        count = max(1, int(round(dur * RATE)))
        phase = 0.0
        mod_phase = 0.0
        rel = max(1, int(release * RATE))
        att = max(1, int(attack * RATE))
        for k in range(count):
            t = k / RATE
            f = f0 * (f1 / f0) ** (k / count) if f1 != f0 else f0
            if vibrato:
                f *= 1.0 + vibrato * math.sin(TAU * vib_rate * t)
            env = vol
            if k < att:
                env *= k / att
            if decay:
                env *= math.exp(-t / decay)
            if k > count - rel:
                env *= max(0.0, (count - k) / rel)
            if fm:
                ratio, index, index_decay = fm
                mod = index * math.exp(-t / index_decay) * math.sin(mod_phase)
                mod_phase += TAU * f * ratio / RATE
                v = math.sin(phase + mod)
            else:
                v = wave_value(shape, phase)
            phase += TAU * f / RATE
            self._put(start + k, v * env)

    def noise(self, t0, dur, vol=0.5, lowpass=(4000, 4000), highpass=0.0, attack=0.002, decay=None, release=0.02):
        """Filtered white noise; lowpass glides from its first to its second cutoff (Hz)."""
        start = int(round(t0 * RATE))
        count = max(1, int(round(dur * RATE)))
        att = max(1, int(attack * RATE))
        rel = max(1, int(release * RATE))
        low = 0.0
        high_state = 0.0
        prev = 0.0
        for k in range(count):
            t = k / RATE
            cut = lowpass[0] * (lowpass[1] / lowpass[0]) ** (k / count)
            a = 1.0 - math.exp(-TAU * cut / RATE)
            low += a * (self.rng.uniform(-1.0, 1.0) - low)
            v = low
            if highpass:
                b = math.exp(-TAU * highpass / RATE)
                high_state = b * (high_state + v - prev)
                prev = v
                v = high_state
            env = vol
            if k < att:
                env *= k / att
            if decay:
                env *= math.exp(-t / decay)
            if k > count - rel:
                env *= max(0.0, (count - k) / rel)
            self._put(start + k, v * env)

    def finish(self, peak):
        """Removes any offset, fades the ends of a one-shot (4 ms) and scales the loudest sample to peak."""
        mean = sum(self.s) / self.n
        s = [v - mean for v in self.s]
        if not self.loop:
            edge = min(int(0.004 * RATE), self.n // 2)
            for k in range(edge):
                g = k / edge
                s[k] *= g
                s[-1 - k] *= g
        top = max(1e-9, max(abs(v) for v in s))
        return [v * peak / top for v in s]


def wav_bytes(samples):
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples))
    return out.getvalue()


# ------------------------------------------------------------------------------------ music

class Song:
    """A loop of bars in 4/4 at a tempo; parts are written in beats."""

    def __init__(self, key, bpm, bars):
        self.beat = 60.0 / bpm
        self.clip = Clip(bars * 4 * self.beat, key, loop=True)

    def seconds(self, beats):
        return beats * self.beat

    def note(self, beat, beats, note, **kw):
        self.clip.tone(self.seconds(beat), self.seconds(beats), hz(note), **kw)

    def kick(self, beat, vol=0.9):
        self.clip.tone(self.seconds(beat), 0.16, 130, 45, vol=vol, attack=0.002, decay=0.07, release=0.03)

    def clap(self, beat, vol=0.35):
        self.clip.noise(self.seconds(beat), 0.12, vol=vol, lowpass=(5000, 2500), highpass=900, decay=0.04)

    def hat(self, beat, vol=0.12):
        self.clip.noise(self.seconds(beat), 0.04, vol=vol, lowpass=(9000, 9000), highpass=5000, decay=0.012)

    def melody(self, start_beat, text, **kw):
        """'C5:0.5 E5:0.5 r:1' -> notes one after another; 'r' rests. Returns the beat after the last."""
        beat = start_beat
        for token in text.split():
            name, length = token.split(":")
            length = float(length)
            if name != "r":
                self.note(beat, length * 0.95, name, **kw)
            beat += length
        return beat


CHORDS = {  # triads in the fourth octave and their bass roots
    "C": (["C4", "E4", "G4"], "C2"), "G": (["B3", "D4", "G4"], "G2"), "Am": (["C4", "E4", "A4"], "A2"),
    "F": (["C4", "F4", "A4"], "F2"), "Dm": (["D4", "F4", "A4"], "D2"), "E": (["B3", "E4", "G#4"], "E2"),
    "Em": (["B3", "E4", "G4"], "E2"),
}


def gameplay_music(key):
    """A bouncy major loop: plucked lead, octave-jumping bass, off-beat chord stabs, light drums."""
    bars = ["C", "G", "Am", "F", "C", "G", "F", "G"]
    tune = [
        "C5:0.5 E5:0.5 G5:0.5 E5:0.5 A5:1 G5:1",
        "D5:0.5 G5:0.5 B5:0.5 G5:0.5 A5:0.5 G5:0.5 D5:1",
        "C5:0.5 E5:0.5 A5:0.5 E5:0.5 G5:1 E5:1",
        "F5:0.5 A5:0.5 C6:0.5 A5:0.5 G5:1.5 r:0.5",
        "E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1",
        "D5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 F5:1",
        "A5:0.5 G5:0.5 F5:0.5 E5:0.5 F5:1 A5:1",
        "G5:0.5 F5:0.5 E5:0.5 D5:0.5 B4:1 D5:0.75 r:0.25",
    ]
    song = Song(key, 124, len(bars))
    for bar, (chord, line) in enumerate(zip(bars, tune)):
        b = bar * 4
        song.melody(b, line, fm=(2.0, 1.2, 0.08), vol=0.32, attack=0.004, decay=0.35, release=0.04)
        triad, root = CHORDS[chord]
        r = midi(root)
        for i, step in enumerate([0, 12, 7, 12]):  # root, octave, fifth, octave
            song.note(b + i, 0.9, r + step, shape="tri", vol=0.42, attack=0.006, decay=0.3, release=0.05)
        for off in (0.5, 1.5, 2.5, 3.5):
            for n in triad:
                song.note(b + off, 0.3, n, shape="organ", vol=0.07, attack=0.008, decay=0.12, release=0.05)
        for beat in (0, 2):
            song.kick(b + beat)
        for beat in (1, 3):
            song.clap(b + beat)
        for off in (0.5, 1.5, 2.5, 3.5):
            song.hat(b + off)
    return song.clip.finish(0.55)


def boss_music(key):
    """A driving minor loop for the fight: pulsing eighth-note bass, a brassy riff, toms and claps."""
    bars = ["Am", "Am", "F", "G", "Am", "Am", "F", "E"]
    riff = [
        "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 B4:1",
        "A4:0.5 C5:0.5 E5:0.5 A5:0.5 G5:1 E5:1",
        "F5:0.5 E5:0.5 C5:1 D5:0.5 C5:0.5 A4:1",
        "B4:0.5 D5:0.5 G5:1 F5:0.5 E5:0.5 D5:1",
        "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 B4:1",
        "A4:0.5 C5:0.5 E5:0.5 A5:0.5 B5:1 C6:1",
        "A5:0.5 G5:0.5 F5:0.5 E5:0.5 F5:1 A5:1",
        "G#5:0.5 E5:0.5 B4:0.5 E5:0.5 G#4:1.25 r:0.75",
    ]
    song = Song(key, 148, len(bars))
    for bar, (chord, line) in enumerate(zip(bars, riff)):
        b = bar * 4
        song.melody(b, line, shape="saw", vol=0.2, attack=0.01, decay=0.5, release=0.05, vibrato=0.004)
        triad, root = CHORDS[chord]
        r = midi(root)
        for i in range(8):
            song.note(b + i * 0.5, 0.45, r + (12 if i % 2 else 0), shape="square", vol=0.26, attack=0.004,
                      decay=0.15, release=0.03)
        for n in triad:
            song.note(b, 3.8, n, shape="organ", vol=0.045, attack=0.08, release=0.3)
        for beat in (0, 1.5, 2, 3.5):
            song.kick(b + beat, vol=0.8)
        for beat in (1, 3):
            song.clap(b + beat, vol=0.4)
        for i in range(8):
            song.hat(b + i * 0.5, vol=0.09)
        if bar % 4 == 3:  # a tom fill into the next phrase
            for j, f in enumerate((220, 180, 150, 120)):
                song.clip.tone(song.seconds(b + 3 + j * 0.25), 0.14, f, f * 0.7, vol=0.5, decay=0.06, release=0.03)
    return song.clip.finish(0.55)


def loading_music(key):
    """A gentle loop for the loading screen: bell arpeggios over a soft pad."""
    bars = ["C", "Am", "F", "G"]
    song = Song(key, 100, len(bars))
    for bar, chord in enumerate(bars):
        b = bar * 4
        triad, root = CHORDS[chord]
        up = [midi(n) + 12 for n in triad] + [midi(triad[0]) + 24]
        pattern = up + up[2::-1] + [up[0]]  # up and back down, eight eighths
        for i, n in enumerate(pattern[:8]):
            song.note(b + i * 0.5, 0.9, n, fm=(3.5, 0.9, 0.1), vol=0.22, attack=0.004, decay=0.4, release=0.05)
        for n in triad:
            song.note(b, 3.9, n, shape="sine", vol=0.08, attack=0.3, release=0.4)
        song.note(b, 1.9, midi(root) + 12, shape="tri", vol=0.3, attack=0.02, decay=0.8, release=0.1)
        song.note(b + 2, 1.9, midi(root) + 19, shape="tri", vol=0.22, attack=0.02, decay=0.8, release=0.1)
    return song.clip.finish(0.5)


# ------------------------------------------------------------------------------------ effects

def item_chime(key):
    """An item is found: a quick sparkling rise."""
    c = Clip(0.6, key)
    for i, n in enumerate(["E5", "G5", "C6", "E6"]):
        c.tone(i * 0.06, 0.4, hz(n), fm=(3.0, 1.0, 0.05), vol=0.5, decay=0.12, release=0.05)
    c.noise(0.18, 0.3, vol=0.06, lowpass=(12000, 12000), highpass=6000, decay=0.08)
    return c.finish(0.7)


def boss_appear(key):
    """The boss enters: a deep rumble under a rising, slightly ominous chord."""
    c = Clip(1.4, key)
    c.noise(0.0, 1.3, vol=0.6, lowpass=(300, 120), attack=0.05, decay=0.6, release=0.3)
    c.tone(0.0, 1.2, 55, 41, vol=0.6, attack=0.02, decay=0.6, release=0.3)
    for i, n in enumerate(["A3", "C4", "D#4"]):
        c.tone(0.1 + i * 0.12, 1.1 - i * 0.12, hz(n), hz(n) * 1.06, shape="saw", vol=0.18, attack=0.08, release=0.3)
    return c.finish(0.75)


def boss_death(key):
    """The boss falls: a thud and a cheerful tumbling-down run."""
    c = Clip(1.2, key)
    c.tone(0.0, 0.35, 120, 40, vol=0.8, decay=0.12, release=0.05)
    c.noise(0.0, 0.4, vol=0.4, lowpass=(1800, 300), decay=0.12)
    for i, n in enumerate(["G5", "E5", "C5", "G4", "E4", "C4"]):
        c.tone(0.25 + i * 0.1, 0.3, hz(n), hz(n) * 0.97, shape="square", vol=0.22, decay=0.1, release=0.05)
    return c.finish(0.75)


def melee_hit(key):
    """A tap on the boss: a short punchy thump."""
    c = Clip(0.16, key)
    c.tone(0.0, 0.15, 180, 70, vol=0.9, attack=0.001, decay=0.05, release=0.03)
    c.noise(0.0, 0.08, vol=0.5, lowpass=(3500, 800), decay=0.02)
    return c.finish(0.7)


def coin_ping(c, t0, note, vol):
    c.tone(t0, 0.25, hz(note), fm=(3.01, 0.8, 0.03), vol=vol, attack=0.002, decay=0.07, release=0.04)
    c.tone(t0 + 0.03, 0.22, hz(note) * 1.335, fm=(3.01, 0.6, 0.03), vol=vol * 0.8, attack=0.002, decay=0.06,
           release=0.04)


def money_reward(key):
    """The reward pays out: a shower of coin pings."""
    c = Clip(0.9, key)
    for i in range(8):
        coin_ping(c, i * 0.07 + c.rng.uniform(0, 0.015), ["B5", "E6", "G#5", "B5"][i % 4], 0.4)
    return c.finish(0.7)


def reward_screen(key):
    """The reward popup opens: a bright little fanfare."""
    c = Clip(1.0, key)
    for i, n in enumerate(["C5", "E5", "G5"]):
        c.tone(i * 0.1, 0.2, hz(n), shape="square", vol=0.3, decay=0.15, release=0.04)
    for n in ["C5", "E5", "G5", "C6"]:
        c.tone(0.3, 0.65, hz(n), shape="square", vol=0.18, attack=0.01, decay=0.4, release=0.15, vibrato=0.004)
    c.noise(0.3, 0.5, vol=0.05, lowpass=(12000, 12000), highpass=7000, decay=0.15)
    return c.finish(0.7)


def skill_boss(key):
    """The crew's boss strike: a whoosh into a heavy impact."""
    c = Clip(0.55, key)
    c.noise(0.0, 0.25, vol=0.4, lowpass=(600, 5000), attack=0.15, release=0.02)
    c.tone(0.22, 0.3, 150, 45, vol=0.9, decay=0.09, release=0.05)
    c.noise(0.22, 0.3, vol=0.45, lowpass=(3000, 300), decay=0.08)
    return c.finish(0.75)


def spawn_soliders(key):
    """Soldiers arrive: a soft poof and a rising call."""
    c = Clip(0.5, key)
    c.noise(0.0, 0.3, vol=0.4, lowpass=(2500, 500), decay=0.08)
    c.tone(0.05, 0.35, hz("C5"), hz("G5"), shape="tri", vol=0.4, attack=0.01, decay=0.2, release=0.08)
    c.tone(0.2, 0.28, hz("C6"), shape="sine", vol=0.25, decay=0.1, release=0.06)
    return c.finish(0.65)


def spawn_cube(key):
    """A grid target lands: a soft wooden bonk."""
    c = Clip(0.14, key)
    c.tone(0.0, 0.13, 320, 180, shape="tri", vol=0.8, attack=0.001, decay=0.035, release=0.03)
    c.noise(0.0, 0.03, vol=0.25, lowpass=(2500, 1500), decay=0.01)
    return c.finish(0.55)


def explosion(key):
    """A bomb goes off: a rounded boom with a crackling tail (big but not harsh)."""
    c = Clip(1.2, key)
    c.tone(0.0, 0.6, 90, 32, vol=1.0, attack=0.002, decay=0.2, release=0.1)
    c.noise(0.0, 1.15, vol=0.9, lowpass=(4000, 150), attack=0.002, decay=0.28, release=0.2)
    for i in range(10):
        t = 0.1 + c.rng.uniform(0, 0.6)
        c.noise(t, 0.03, vol=0.12, lowpass=(6000, 3000), highpass=1500, decay=0.008)
    return c.finish(0.85)


def countdown_tick(key):
    """Each of the last seconds: a bright wood-block tick."""
    c = Clip(0.15, key)
    c.tone(0.0, 0.14, 1320, 1250, fm=(1.5, 1.5, 0.02), vol=0.7, attack=0.001, decay=0.03, release=0.03)
    c.tone(0.0, 0.1, 660, vol=0.3, attack=0.001, decay=0.03, release=0.03)
    return c.finish(0.6)


def money_count(key):
    """Money counts up: a quick rising run of coin ticks."""
    c = Clip(0.65, key)
    for i in range(9):
        c.tone(i * 0.06, 0.1, hz(midi("E5") + i), fm=(3.01, 0.7, 0.02), vol=0.35, attack=0.002, decay=0.03,
               release=0.03)
    return c.finish(0.55)


def lose_boss(key):
    """A fight is lost: a kindly 'wah-wah-wah-waaah'."""
    c = Clip(1.5, key)
    for i, n in enumerate(["G4", "F#4", "F4"]):
        c.tone(i * 0.3, 0.28, hz(n), hz(n) * 0.985, shape="saw", vol=0.3, attack=0.02, release=0.06)
    c.tone(0.9, 0.6, hz("E4"), hz("E4") * 0.97, shape="saw", vol=0.3, attack=0.02, release=0.25, vibrato=0.012,
           vib_rate=6)
    return c.finish(0.6)


def merge_solider(key):
    """A soldier merge completes: a magic shimmer rising to a chord."""
    c = Clip(0.8, key)
    for i, n in enumerate(["C5", "E5", "G5", "B5", "D6", "G6"]):
        c.tone(i * 0.05, 0.45, hz(n), fm=(2.0, 0.8, 0.1), vol=0.3, decay=0.25, release=0.08)
    c.noise(0.0, 0.6, vol=0.06, lowpass=(10000, 10000), highpass=5000, attack=0.2, release=0.2)
    return c.finish(0.65)


def boss_horn(key):
    """The boss is coming: a horn call from afar."""
    c = Clip(1.5, key)
    c.tone(0.0, 0.45, hz("D3"), shape="saw", vol=0.4, attack=0.06, release=0.08, vibrato=0.003)
    c.tone(0.4, 1.05, hz("A3"), shape="saw", vol=0.4, attack=0.08, release=0.4, vibrato=0.006)
    c.tone(0.4, 1.05, hz("D4"), shape="sine", vol=0.15, attack=0.1, release=0.4)
    return c.finish(0.6)


def win_boss(key):
    """A fight is won: a triumphant fanfare."""
    c = Clip(1.5, key)
    for i, n in enumerate(["G4", "C5", "E5"]):
        c.tone(i * 0.12, 0.14, hz(n), shape="square", vol=0.3, decay=0.1, release=0.03)
    c.tone(0.36, 0.22, hz("G5"), shape="square", vol=0.3, decay=0.2, release=0.04)
    c.tone(0.6, 0.15, hz("E5"), shape="square", vol=0.28, decay=0.1, release=0.03)
    for n in ["C5", "E5", "G5", "C6"]:
        c.tone(0.75, 0.7, hz(n), shape="square", vol=0.16, attack=0.01, decay=0.5, release=0.25, vibrato=0.004)
    c.tone(0.75, 0.7, hz("C3"), shape="tri", vol=0.4, decay=0.4, release=0.2)
    return c.finish(0.7)


def pick_hit(key):
    """A miner's pick on stone: a short clink."""
    c = Clip(0.12, key)
    c.tone(0.0, 0.11, 1600, fm=(2.76, 1.2, 0.01), vol=0.5, attack=0.001, decay=0.025, release=0.02)
    c.noise(0.0, 0.04, vol=0.3, lowpass=(5000, 2000), decay=0.01)
    return c.finish(0.45)


def shoot(key):
    """A soldier shoots: a soft 'pew'."""
    c = Clip(0.16, key)
    c.tone(0.0, 0.15, 1400, 350, shape="square", vol=0.5, attack=0.001, decay=0.06, release=0.03)
    return c.finish(0.45)


def sword_hit(key):
    """A sword strikes: a swish and a light clang."""
    c = Clip(0.22, key)
    c.noise(0.0, 0.1, vol=0.35, lowpass=(1500, 6000), highpass=600, attack=0.04, release=0.02)
    c.tone(0.08, 0.14, 1500, fm=(1.41, 1.2, 0.02), vol=0.4, decay=0.04, release=0.03)
    return c.finish(0.45)


def button_click(key):
    """An interface button: a soft round click."""
    c = Clip(0.07, key)
    c.tone(0.0, 0.06, 900, 600, shape="sine", vol=0.8, attack=0.001, decay=0.015, release=0.02)
    return c.finish(0.45)


def block_hit(body, ring, noise_cut, peak):
    """A strike on a block: a thump (body Hz), an optional ring (bell Hz) and a puff of grit."""
    def make(key):
        c = Clip(0.14, key)
        c.tone(0.0, 0.12, body, body * 0.6, shape="tri", vol=0.7, attack=0.001, decay=0.03, release=0.03)
        if ring:
            c.tone(0.0, 0.13, ring, fm=(2.4, 1.2, 0.02), vol=0.35, attack=0.001, decay=0.035, release=0.03)
        c.noise(0.0, 0.06, vol=0.35, lowpass=(noise_cut, noise_cut * 0.4), decay=0.015)
        return c.finish(peak)
    return make


# key -> recipe. The first group are the keys the game code plays (game/presentation/SoundKeys.h),
# then the keys unit data names (soundInfos), then the keys templates name (ObjectSound).
CLIPS = {
    "UI Interface/Bg2-music_happy_bounce": gameplay_music,
    "New Music BG/BossBattlemusic": boss_music,
    "Missingsound/Intro Loading": loading_music,
    "Missingsound/Boss Appear": boss_appear,
    "Missingsound/Boss Death": boss_death,
    "Missingsound/Enter Pickaxeshop": item_chime,
    "Missingsound/MeleeHit": melee_hit,
    "Missingsound/Money Reward": money_reward,
    "Missingsound/Reward screen": reward_screen,
    "Missingsound/SkillBossSFX": skill_boss,
    "Missingsound/Spawn Soliders": spawn_soliders,
    "Missingsound/SpawnCube2": spawn_cube,
    "Missingsound/explosion_large_03": explosion,
    "UI Interface/Countdown boss battle-collect_item_hurry_out_of_time_01": countdown_tick,
    "UI Interface/Increase_Money_reward_after_Boss": money_count,
    "UI Interface/Lose Boss": lose_boss,
    "UI Interface/MergeSolider": merge_solider,
    "UI Interface/Phat hien Boss-battle_viking_horn_call_far_03": boss_horn,
    "UI Interface/Win Boss": win_boss,
    "Miner/Pick Hit": pick_hit,
    "Solider/Shoot": shoot,
    "Solider/Sword Hit": sword_hit,
    "UI Interface/Button Click": button_click,
    # one strike sound per block kind, told apart by ear as by look
    "Blocks/Hit Dirt": block_hit(140, 0, 1200, 0.3),
    "Blocks/Hit Rock": block_hit(200, 0, 3000, 0.3),
    "Blocks/Hit IronOre": block_hit(190, 1500, 3000, 0.3),
    "Blocks/Hit GoldOre": block_hit(210, 2000, 3500, 0.3),
    "Blocks/Hit DiamondOre": block_hit(220, 2800, 4000, 0.3),
    "Blocks/Hit Obsidian": block_hit(110, 900, 2000, 0.32),
    "Blocks/Hit Tree": block_hit(260, 0, 900, 0.3),
    "Blocks/Hit Cage": block_hit(180, 1150, 2500, 0.3),
}


def render(key):
    return wav_bytes(CLIPS[key](key))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", type=pathlib.Path, default=SOUND, help="folder to write below (assets/Sound)")
    parser.add_argument("--list", action="store_true", help="print each clip's key, length and size")
    parser.add_argument("--check", action="store_true", help="fail if a written clip differs from its recipe")
    args = parser.parse_args(argv)
    differing = []
    total = 0
    for key in CLIPS:
        data = render(key)
        total += len(data)
        path = args.out / (key + ".wav")
        if args.list:
            seconds = (len(data) - 44) / 2 / RATE
            print(f"{key}\t{seconds:.2f} s\t{len(data) // 1024} KB")
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                differing.append(str(path))
            continue
        if not args.list:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    if args.check:
        for p in differing:
            print(f"differs from its recipe: {p}", file=sys.stderr)
        print(f"synth check: {len(CLIPS)} clips, {len(differing)} differ")
        return 1 if differing else 0
    print(f"synth: {len(CLIPS)} clips, {total // 1024} KB" + ("" if args.list else f" written below {args.out}"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
