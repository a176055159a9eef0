#!/usr/bin/env python3
"""Writes the game's music under assets/AudioClips/ as Ogg Vorbis: the menu theme and the two
level tracks. The game streams them, so they stay compressed on disk and in memory.

Each track is synthesised here: a chord pad, a bass line, a lead melody and drums, in four
sections of eight bars (about a minute before it repeats). The track is rendered into a ring
buffer one loop long, so the tails of the last notes sound over the first beat and the end
flows into the start without a click. Deterministic: the same file every run.

Needs `oggenc` (Debian package vorbis-tools, listed in scripts/install-deps.sh). Run from
anywhere; the files it writes are committed.
"""

import array
import math
import os
import random
import subprocess
import tempfile
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "AudioClips")

NOTE = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def chord_notes(name, octave=4):
    """'Am' -> midi notes of A minor triad around the octave."""
    minor = name.endswith("m")
    root = NOTE[name[:-1] if minor else name] + 12 * (octave + 1)
    return [root, root + (3 if minor else 4), root + 7]


_cache = {}


def instrument(kind, midi, seconds, seed=0):
    """One note's samples; cached, since the tracks repeat their notes."""
    key = (kind, midi, round(seconds, 4), seed)
    if key in _cache:
        return _cache[key]
    n = int(seconds * RATE)
    f = hz(midi)
    out = array.array("f", bytes(4 * n))
    two_pi = 2 * math.pi
    if kind == "pad":
        attack, release = 0.25 * n, 0.35 * n
        for i in range(n):
            t = i / RATE
            env = min(1.0, i / attack) * min(1.0, (n - i) / release)
            v = (math.sin(two_pi * f * t) + 0.5 * math.sin(two_pi * f * 1.003 * t)
                 + 0.25 * math.sin(two_pi * 2 * f * t) + 0.12 * math.sin(two_pi * 3 * f * 0.998 * t))
            out[i] = 0.10 * env * v
    elif kind == "bass":
        for i in range(n):
            t = i / RATE
            env = min(1.0, i / 60.0) * math.exp(-3.0 * t) * min(1.0, (n - i) / 200.0)
            phase = (f * t) % 1.0
            v = (1.0 if phase < 0.5 else -1.0) * 0.45 + math.sin(two_pi * f * t) * 0.55
            out[i] = 0.22 * env * v
    elif kind == "lead":
        for i in range(n):
            t = i / RATE
            env = min(1.0, i / 300.0) * math.exp(-1.6 * t) * min(1.0, (n - i) / 400.0)
            vib = 1.0 + 0.004 * math.sin(two_pi * 5.5 * t) * min(1.0, t * 4)
            v = math.sin(two_pi * f * vib * t) + 0.35 * math.sin(two_pi * 2 * f * vib * t) \
                + 0.15 * math.sin(two_pi * 3 * f * vib * t)
            out[i] = 0.16 * env * v
    elif kind == "arp":
        for i in range(n):
            t = i / RATE
            env = min(1.0, i / 40.0) * math.exp(-9.0 * t) * min(1.0, (n - i) / 100.0)
            phase = (f * t) % 1.0
            out[i] = 0.07 * env * (2 * phase - 1)
    elif kind == "kick":
        for i in range(n):
            t = i / RATE
            sweep = 45 + 90 * math.exp(-28 * t)
            out[i] = 0.55 * math.exp(-9 * t) * math.sin(two_pi * sweep * t) * min(1.0, (n - i) / 100.0)
    elif kind in ("snare", "hat"):
        rng = random.Random(seed or 7)
        low = 0.0
        for i in range(n):
            t = i / RATE
            white = rng.random() * 2 - 1
            low += (white - low) * (0.5 if kind == "snare" else 0.95)
            if kind == "snare":
                v = 0.25 * low + 0.12 * math.sin(two_pi * 190 * t)
                out[i] = v * math.exp(-14 * t) * min(1.0, (n - i) / 100.0)
            else:
                out[i] = 0.05 * (white - low) * math.exp(-40 * t) * min(1.0, (n - i) / 50.0)
    _cache[key] = out
    return out


class Track:
    def __init__(self, bars, beats_per_bar=4, bpm=120):
        self.beat = 60.0 / bpm
        self.bar = self.beat * beats_per_bar
        self.length = int(round(bars * self.bar * RATE))
        self.ring = array.array("f", bytes(4 * self.length))

    def add(self, at_seconds, samples):
        # The ring: what sounds past the end goes on at the start, so the loop has no seam.
        start = int(round(at_seconds * RATE))
        ring, n = self.ring, self.length
        for i, v in enumerate(samples):
            ring[(start + i) % n] += v

    def note(self, kind, midi, at_beat, beats, seed=0):
        self.add(at_beat * self.beat, instrument(kind, midi, beats * self.beat, seed))


RHYTHMS = [
    [(0, 1), (1, 0.5), (1.5, 0.5), (2, 1.5), (3.5, 0.5)],
    [(0, 0.5), (0.5, 0.5), (1, 1), (2, 0.5), (2.5, 0.5), (3, 1)],
    [(0, 1.5), (1.5, 0.5), (2, 2)],
    [(0, 0.75), (0.75, 0.25), (1, 1), (2, 0.75), (2.75, 0.25), (3, 1)],
]


def melody_bar(chord, rng, octave, scale):
    """Notes of one bar: chord tones on the strong beats, scale steps between them."""
    tones = [n + 12 * (octave - 4) for n in chord_notes(chord)]
    notes = []
    last = rng.choice(tones)
    for start, length in rng.choice(RHYTHMS):
        if start in (0, 2):
            last = min(tones + [t + 12 for t in tones], key=lambda t: abs(t - last) + rng.random() * 3)
        else:
            step = rng.choice([-2, -1, 1, 2])
            candidates = [s for s in scale if abs(s - (last + step)) <= 1]
            last = candidates[0] if candidates else last
        notes.append((start, length, last))
    return notes


def scale_of(root_name, minor=True, low=60, high=86):
    steps = [0, 2, 3, 5, 7, 8, 10] if minor else [0, 2, 4, 5, 7, 9, 11]
    root = NOTE[root_name]
    return [m for m in range(low, high) if (m - root) % 12 in steps]


def compose(sections, seed, bpm, scale, lead_octave, drums, arps):
    """sections: list of (chords per bar, melody on?) ; each chord a bar."""
    bars = sum(len(chords) for chords, _ in sections)
    track = Track(bars, bpm=bpm)
    rng = random.Random(seed)
    bar = 0
    motifs = {}
    for index, (chords, with_melody) in enumerate(sections):
        for k, chord in enumerate(chords):
            base = (bar + k) * 4
            for m in chord_notes(chord, 3):
                track.note("pad", m, base, 4)
            root = chord_notes(chord, 2)[0]
            for b in range(8):
                track.note("bass", root + (12 if b % 4 == 3 else 0), base + b * 0.5, 0.5)
            if arps:
                tones = chord_notes(chord, 5)
                for b in range(8):
                    track.note("arp", tones[(b * 2 + k) % 3] + (12 if b % 4 == 2 else 0), base + b * 0.5, 0.5)
            if with_melody:
                # A section's melody repeats its first half, as a tune does, with a new answer.
                key = (index % 2, k % 4) if k >= 4 else None
                notes = motifs.get(key) if key else None
                if notes is None:
                    notes = melody_bar(chord, rng, lead_octave, scale)
                    motifs[(index % 2, k % 4)] = notes
                for start, length, midi in notes:
                    track.note("lead", midi, base + start, length)
            for b in range(4):
                if drums == "drive":
                    track.note("kick", 36, base + b, 0.5)
                    if b in (1, 3):
                        track.note("snare", 38, base + b, 0.5, seed=b + 1)
                elif drums == "half":
                    if b == 0 or (b == 2 and k % 2 == 1):
                        track.note("kick", 36, base + b, 0.5)
                    if b == 2:
                        track.note("snare", 38, base + b, 0.5, seed=b + 1)
                else:  # "march"
                    if b in (0, 2):
                        track.note("kick", 36, base + b, 0.5)
                    if b == 3:
                        track.note("snare", 38, base + b + 0.5, 0.5, seed=b + 1)
                for h in range(2):
                    track.note("hat", 80, base + b + h * 0.5, 0.25, seed=b * 2 + h + 1)
        bar += len(chords)
    return track


def normalise(track, peak=0.7):
    top = max(abs(v) for v in track.ring) or 1.0
    gain = peak / top
    return [v * gain for v in track.ring]


def write_ogg(name, samples):
    path = os.path.join(ROOT, name + ".ogg")
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "music.wav")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
            w.writeframes(pcm.tobytes())
        subprocess.run(["oggenc", "--quiet", "-q", "1", "-o", path, wav_path], check=True)
    return path


TRACKS = {
    # the menus: a bright, steady theme in A minor
    "ThemeTune.AudioClip": dict(
        sections=[(["Am", "F", "C", "G"] * 2, True), (["F", "G", "Em", "Am"] * 2, True),
                  (["Am", "F", "C", "G"] * 2, True), (["Dm", "Am", "F", "E"] * 2, False)],
        seed=11, bpm=112, scale=scale_of("A"), lead_octave=5, drums="march", arps=False),
    # the levels: driving arpeggios in D minor, and a darker half-time track in E minor
    "LevelLoopA.AudioClip": dict(
        sections=[(["Dm", "A#", "C", "Am"] * 2, False), (["Dm", "A#", "C", "Am"] * 2, True),
                  (["Gm", "Dm", "A#", "A"] * 2, True), (["Dm", "C", "A#", "A"] * 2, False)],
        seed=23, bpm=128, scale=scale_of("D"), lead_octave=5, drums="drive", arps=True),
    "LevelLoopB.AudioClip": dict(
        sections=[(["Em", "C", "Am", "B"] * 2, False), (["Em", "C", "Am", "B"] * 2, True),
                  (["Am", "Em", "C", "D"] * 2, True), (["C", "D", "Em", "Em"] * 2, True)],
        seed=37, bpm=120, scale=scale_of("E"), lead_octave=4, drums="half", arps=True),
}


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, recipe in TRACKS.items():
        track = compose(**recipe)
        path = write_ogg(name, normalise(track))
        print("wrote %s (%.1f s, %d bytes)" % (os.path.basename(path), track.length / RATE, os.path.getsize(path)))


if __name__ == "__main__":
    main()
