#!/usr/bin/env python3
"""Writes the game's short sound effects under assets/AudioClips/ as 8-bit mono WAV at 11025 Hz.

Every sound is synthesised here from a few recipes (tones, sweeps, noise bursts, clicks), so the
files stay tiny and are entirely our own. The file name is the clip name the content asks for,
followed by ".wav". The music is longer and streamed: scripts/make_music.py writes it. Run from the repository root; the files it writes are committed.
"""

import math
import os
import random
import struct
import wave

RATE = 11025
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "AudioClips")


def envelope(i, n, attack=0.01, release=0.6):
    t = i / n
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = max(0.0, 1.0 - t) ** (1.0 / max(release, 1e-3))
    return a * r


def tone(seconds, start_hz, end_hz=None, shape="sine", volume=0.6, noise=0.0, seed=1):
    end_hz = start_hz if end_hz is None else end_hz
    n = int(seconds * RATE)
    rng = random.Random(seed)
    phase = 0.0
    out = []
    for i in range(n):
        hz = start_hz + (end_hz - start_hz) * i / n
        phase += 2 * math.pi * hz / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
        elif shape == "saw":
            v = (phase / math.pi) % 2.0 - 1.0
        else:
            v = math.sin(phase)
        v = v * (1.0 - noise) + (rng.random() * 2 - 1) * noise
        out.append(v * volume * envelope(i, n))
    return out


def burst(seconds, volume=0.7, tone_hz=0.0, seed=2, decay=0.35):
    """A noise burst (impacts, shots), optionally with a low body tone."""
    n = int(seconds * RATE)
    rng = random.Random(seed)
    low = 0.0
    out = []
    for i in range(n):
        white = rng.random() * 2 - 1
        low += (white - low) * 0.3  # a gentle low-pass keeps it from hissing
        body = math.sin(2 * math.pi * tone_hz * i / RATE) if tone_hz else 0.0
        out.append((low * 0.8 + body * 0.5) * volume * envelope(i, n, 0.002, decay))
    return out


def chain(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def write(name, samples):
    path = os.path.join(ROOT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(max(0, min(255, int(128 + s * 127))) for s in samples))


def coin(pitch):
    return chain(tone(0.06, pitch, shape="square", volume=0.3), tone(0.14, pitch * 1.5, shape="square", volume=0.3))


SOUNDS = {
    # pickups and interface
    "collectcoin.AudioClip": coin(988),
    "collectgold.AudioClip": coin(1319),
    "collectcash.AudioClip": chain(burst(0.05, 0.4, seed=3, decay=0.2), coin(784)),
    "collectammo.AudioClip": chain(burst(0.04, 0.5, 220, seed=4), burst(0.06, 0.4, 180, seed=5)),
    "collectxp.AudioClip": tone(0.18, 600, 1200, volume=0.4),
    "collect.health": tone(0.25, 440, 880, volume=0.4),
    "collectInstantHealth.AudioClip": chain(tone(0.08, 523, volume=0.4), tone(0.16, 784, volume=0.4)),
    "collectInstantShield.AudioClip": tone(0.3, 300, 900, shape="saw", volume=0.25),
    "AccentInteractionClip.AudioClip": tone(0.12, 880, 1320, volume=0.4),
    "ItemPurchasedClip.AudioClip": chain(coin(1047), tone(0.12, 1568, volume=0.3)),
    # firearms
    "etfx_shoot_pistol04.AudioClip": burst(0.16, 0.8, 180, seed=10),
    "etfx_shoot_laser.AudioClip": tone(0.16, 1800, 300, shape="saw", volume=0.35),
    "etfx_shoot_lightning2.AudioClip": tone(0.22, 2400, 200, shape="square", volume=0.25, noise=0.4, seed=11),
    "etfx_shoot_rocket.AudioClip": burst(0.45, 0.8, 90, seed=12, decay=0.8),
    "gun_shotgun_shot_04.AudioClip": burst(0.3, 0.9, 110, seed=13, decay=0.5),
    "gun_shotgun_load_bullet_06.AudioClip": chain(burst(0.03, 0.5, 400, seed=14), silence(0.05),
                                                  burst(0.04, 0.6, 250, seed=15)),
    "PistolReload.AudioClip": chain(burst(0.03, 0.5, 500, seed=16), silence(0.12), burst(0.04, 0.6, 350, seed=17)),
    "RifleReload.AudioClip": chain(burst(0.04, 0.5, 300, seed=18), silence(0.2), burst(0.05, 0.6, 200, seed=19)),
    # melee
    "swoosh.AudioClip": burst(0.2, 0.4, seed=20, decay=0.9),
    "SwordWoosh.AudioClip": chain(burst(0.18, 0.35, seed=21, decay=0.9), tone(0.1, 1200, 600, volume=0.15)),
    "SwordImpact.AudioClip": chain(burst(0.04, 0.8, 600, seed=22), tone(0.25, 1400, 1300, volume=0.25)),
    "whoosh_swish_small_harsh_01.AudioClip": burst(0.15, 0.45, seed=23, decay=0.9),
    "whoosh_swish_small_harsh_04.AudioClip": burst(0.12, 0.45, seed=24, decay=0.9),
    "FireAxeWield.AudioClip": chain(burst(0.05, 0.4, 300, seed=25), tone(0.12, 900, 700, volume=0.2)),
    "AxeWield.AudioClip": burst(0.1, 0.45, 260, seed=26),
    "CleaverWield.AudioClip": chain(burst(0.05, 0.4, 500, seed=27), tone(0.1, 1600, 1500, volume=0.15)),
    # hits on bodies, wood, metal and stone
    "bullet_impact_body_flesh_08.AudioClip": burst(0.12, 0.7, 90, seed=30, decay=0.3),
    "bullet_impact_body_thump_07.AudioClip": burst(0.14, 0.8, 70, seed=31, decay=0.3),
    "bullet_impact_wood_light_01.AudioClip": burst(0.08, 0.6, 420, seed=32),
    "bullet_impact_wood_light_02.AudioClip": burst(0.08, 0.6, 380, seed=33),
    "bullet_impact_wood_light_06.AudioClip": burst(0.07, 0.6, 450, seed=34),
    "bullet_impact_wood_light_0.AudioClip6": burst(0.08, 0.6, 400, seed=35),
    "bullet_impact_wood_heavy_07.AudioClip": burst(0.14, 0.8, 240, seed=36),
    "bullet_impact_metal_heavy_06.AudioClip": chain(burst(0.03, 0.8, 900, seed=37), tone(0.3, 1900, 1850, volume=0.3)),
    "bullet_impact_concrete_brick_01_AudioClip": burst(0.1, 0.7, 160, seed=38),
    "SFX_Bullet_Impact_Concrete_01.AudioClip": burst(0.1, 0.7, 140, seed=39),
    "SFX_Bullet_Impact_Wood_07.AudioClip": burst(0.35, 0.8, 200, seed=40, decay=0.6),
    "SFX_Bullet_Impact_Wood_08.AudioClip": burst(0.35, 0.8, 180, seed=41, decay=0.6),
    "SFX_Bullet_Impact_Wood_09.AudioClip": burst(0.35, 0.8, 220, seed=42, decay=0.6),
    "metal_sheet_impacts_08.AudioClip": chain(burst(0.05, 0.8, 700, seed=43), tone(0.4, 700, 650, shape="square",
                                                                                   volume=0.2)),
    "rock_smashable_hit_impact_01.AudioClip": burst(0.4, 0.9, 80, seed=44, decay=0.7),
    "rock_smashable_hit_impact_02.AudioClip": burst(0.45, 0.9, 70, seed=45, decay=0.7),
    # interface: a click, a locked button's dull double knock, a failure's falling buzz and the
    # soft tick of a heads-up display change
    "DefaultUIInteractionClip.AudioClip": chain(tone(0.015, 1800, volume=0.35), tone(0.035, 1200, volume=0.25)),
    "LockClip.AudioClip": chain(tone(0.06, 180, 160, shape="square", volume=0.3), silence(0.04),
                                tone(0.07, 150, 130, shape="square", volume=0.3)),
    "OperationFailedClip.AudioClip": tone(0.3, 330, 160, shape="saw", volume=0.3),
    "UIUpdate.AudioClip": chain(tone(0.04, 1320, volume=0.25), tone(0.08, 1760, volume=0.2)),
    # stingers: a rising major fanfare for a win, a falling minor phrase for a loss
    "Win.AudioClip": chain(*[tone(0.12, hz, shape="square", volume=0.3) for hz in (523, 659, 784)],
                           tone(0.9, 1047, shape="square", volume=0.3)),
    "Lose.AudioClip": chain(*[tone(0.22, hz, shape="saw", volume=0.3) for hz in (392, 370, 349)],
                            tone(1.1, 262, 247, shape="saw", volume=0.3)),
    # footsteps
    "footstep_concrete_run_15.AudioClip": burst(0.06, 0.5, 150, seed=50, decay=0.25),
    "footstep_dirt_walk_run_03.AudioClip": burst(0.08, 0.4, 100, seed=51, decay=0.3),
}


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, samples in SOUNDS.items():
        write(name, samples)
    print("wrote %d sounds" % len(SOUNDS))


if __name__ == "__main__":
    main()
