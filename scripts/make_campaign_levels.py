#!/usr/bin/env python3
"""Writes the built-in levels of the campaign as level files under assets/Zones/.

Each level is "<LevelName>.level" in the layout the map builder writes (two-space JSON, keys in the
level's order, absent values as null), so one reader serves both. Grids are 29 by 29, the size of the
terrain cell grid, indexed [row][column]. Run from the repository root; the files it writes are
committed.

The campaign: three zones of three levels. The eight interactive objectives run in their dependency
chain, one a level, and the wave objective ends it. The first level asks only for a talk with the
Cop, so a new player with the default loadout can win it. A story character comes from its
objective, which spawns it beside the objective's marker, and is never placed in a grid as well (a
second one would complete nothing). Every crate, resource, power-up and the explosive appear
somewhere; the grids' enemies are the "Enemy..."
templates, the ones a level counts and gives health bars, and in the first level that has them two
stand in view of the start. "MultiplayerTest" is the level the
multiplayer lobby's test match starts.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Zones")
SIZE = 29
CENTRE = SIZE // 2

CAMERA = "GameCamera.camera"
PLAYER = "AutoShoot.playerController"
# The player's character stands on the centre cell of every level's unit-actor grid.
PLAYER_CHARACTER = "PlayerCyberPunk.PlayerUnitActor"
SKY = "Default.skybox"
ENVIRONMENT = "Default.enviroment"
MUSIC = ["LevelLoopA.AudioClip", "LevelLoopB.AudioClip"]

CRATES = ["WoodenCrate.gameObject", "MetalCrate.gameObject", "AmmoCrate.gameObject", "Barricade.gameObject",
          "CinderblockWall.gameObject", "PalletStack.gameObject", "NitrogenCrate.gameObject",
          "HealthCrate.gameObject", "TutorialCrate.gameObject", "WoodenChest.gameObject",
          "AmmoCrateSniper.gameObject", "AmmoCrateRPG.gameObject", "AmmoCrateGrenadeLauncher.gameObject",
          "AmmoCrateShotgun.gameObject", "AmmoCrateEnergy.gameObject"]
RESOURCES = ["Metal.resource", "Timber.resource", "Nitrogen.resource", "SmallHealthPack.resource",
             "BigHealthPack.resource"]
POWERUPS = ["PowerupHealth.powerup", "PowerupShield.powerup"]
EXPLOSIVE = "RDX.explosive"


def grid(cells=None, fill=""):
    rows = [[fill] * SIZE for _ in range(SIZE)]
    for (row, column), name in (cells or {}).items():
        rows[row][column] = name
    return rows


def terrain(accent_every):
    """Plain floor with a ring of accent tiles, so a picture of the map shows its shape."""
    cells = {}
    for row in range(SIZE):
        for column in range(SIZE):
            ring = max(abs(row - CENTRE), abs(column - CENTRE))
            if accent_every and ring % accent_every == 0 and ring > 0:
                cells[(row, column)] = "OrangeCube.terrain"
    return grid(cells, "Default.terrain")


def offset(x, y, z):
    return {"X": float(x), "Y": float(y), "Z": float(z)}


def level(order, zone, name, caption, description, seconds, objective, objects, enemies, accent=4,
          multiplayer=False):
    objectives = {}
    if objective:
        objectives[(CENTRE + 4, CENTRE)] = objective
    return {
        "OrderIndex": order,
        "LevelDescription": description,
        "LevelCaption": caption,
        "Zone": zone,
        "ExpectedCompletionTime": float(seconds),
        "Music": MUSIC,
        "IsMultiplayer": multiplayer,
        "LevelName": name,
        "Map": terrain(accent),
        "GameObjects": grid(objects),
        "Enemies": grid(merge(enemies, {(CENTRE, CENTRE): PLAYER_CHARACTER})),
        "Objectives": grid(objectives),
        "Enviroment": {"EnvironmentPrefabName": ENVIRONMENT,
                       "EnviromentPosition": {"x": 0.0, "y": 0.0, "z": 0.0}},
        "SkyBox": [[SKY]],
        "Camera": CAMERA,
        "PlayerController": PLAYER,
        "TerrainOffset": offset(0, 0, 0),
        "ObjectOffset": offset(0, 0, 0),
        "UnitActorScale": offset(1, 1, 1),
        "GridCellSize": {"X": 0.3, "Y": 0.3, "Z": 0.0},
        "UnitActorOffset": offset(0, 0, 0),
    }


def scatter(names, first_row, step):
    """Places the names along a diagonal band, clear of the centre where the player starts."""
    cells = {}
    for i, name in enumerate(names):
        row = (first_row + i * step) % SIZE
        column = (3 + i * 5) % SIZE
        if abs(row - CENTRE) < 3 and abs(column - CENTRE) < 3:
            row = (row + 6) % SIZE
        cells[(row, column)] = name
    return cells


# The grids' enemies; only names that begin with "Enemy" count as the level's enemies.
SQUAD = ["EnemyDroid.unitActor", "EnemyHuman.unitActor", "EnemyDroid.unitActor", "EnemyBrute.unitActor",
         "EnemyHuman.unitActor"]


def enemy_line(count, row):
    """A line of enemies across a row far from the start, the squad's names in turn."""
    return {(row, 4 + i * 4): SQUAD[i % len(SQUAD)] for i in range(count)}


def ahead(names):
    """Enemies a few cells in front of the start, in the camera's view when play begins."""
    cells = [(CENTRE + 6, CENTRE - 2), (CENTRE + 7, CENTRE + 2), (CENTRE + 8, CENTRE)]
    return dict(zip(cells, names))


def merge(*dicts):
    out = {}
    for d in dicts:
        out.update(d)
    return out


LEVELS = [
    # A new player starts beside a crate to break.
    level(1, "Outskirts", "Checkpoint", "The checkpoint", "Find the officer at the checkpoint and hear him out.",
          120, "Cop.objective", merge(scatter(CRATES[:3] + RESOURCES[:2], 2, 7),
                                      {(CENTRE + 2, CENTRE - 2): "TutorialCrate.gameObject"}),
          {}),
    level(2, "Outskirts", "Depot", "The depot", "Kane has work, and a price.",
          150, "Kane.objective", scatter(CRATES[3:6] + RESOURCES[2:] + POWERUPS[:1], 3, 5),
          ahead(["EnemyDroid.unitActor", "EnemyHuman.unitActor"])),
    level(3, "Outskirts", "Yard", "The yard", "Hectar will not come quietly.",
          180, "Hectar.objective", scatter(CRATES[6:9] + POWERUPS + [EXPLOSIVE], 4, 6),
          enemy_line(3, 2)),
    level(4, "Docks", "Pier", "The pier", "Ray holds the pier.",
          180, "Ray.objective", scatter(CRATES[9:12] + RESOURCES[:3], 2, 8),
          enemy_line(3, 26)),
    level(5, "Docks", "Warehouse", "The warehouse", "Flyn runs the warehouse, and the droids answer him.",
          210, "Flyn.objective", scatter(CRATES[12:] + [EXPLOSIVE] + POWERUPS, 5, 4),
          enemy_line(4, 3)),
    level(6, "Docks", "Cranes", "The cranes", "Lucy knows a way out. Talk to her.",
          180, "Lucy.objective", scatter(CRATES[:4] + RESOURCES[3:], 1, 9),
          enemy_line(2, 25)),
    level(7, "Citadel", "Gate", "The gate", "Typhon guards the gate.",
          240, "Typhon.objective", scatter(CRATES[4:8] + POWERUPS + [EXPLOSIVE], 2, 6),
          enemy_line(4, 3)),
    level(8, "Citadel", "Spire", "The spire", "Alicia waits at the top.",
          240, "Alicia.objective", scatter(CRATES[8:12] + RESOURCES[:2] + POWERUPS, 3, 7),
          enemy_line(5, 2)),
    level(9, "Citadel", "Siege", "The siege", "Hold the square through ten waves and the boss.",
          300, "WaveObjective5.objective", scatter(CRATES[12:] + POWERUPS + [EXPLOSIVE] + RESOURCES[4:], 2, 5),
          {}),
    level(10, "MultiplayerTest", "MultiplayerTest", "Test match", "The multiplayer lobby's test match.",
          120, "", scatter(CRATES[:3] + POWERUPS, 2, 7), enemy_line(3, 3), multiplayer=True),
]


def main():
    os.makedirs(ROOT, exist_ok=True)
    for each in LEVELS:
        path = os.path.join(ROOT, each["LevelName"] + ".level")
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(json.dumps(each, indent=2, ensure_ascii=False))
            out.write("\n")
    print("wrote %d levels" % len(LEVELS))


if __name__ == "__main__":
    main()
