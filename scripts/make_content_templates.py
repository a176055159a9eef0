#!/usr/bin/env python3
"""Writes the object templates behind the catalogue's keys under assets/Prefabs/.

Every template is built from the engine's primitives (box, sphere, cylinder, capsule, plane) and
plain colours, so that a picture tells a crate from an ammunition box and a pistol from a rifle.
Run from the repository root; the files it writes are committed.

Rules the composers rely on:
- a pickup (weapon, ammunition, resource, money, gems, chest, power-up, collectable) carries a
  renderer on its root object;
- a weapon has the direct children "Aim" and "Barrel", the barrel well in front of the grip, so
  that a shot spawned there is clear of the holder's capsule;
- an item's drawn parts touch one another (checked before anything is written);
- a terrain tile's last renderer is its surface;
- a character has the bone chain the content names ("Root/Hips/Spine_01/.../Hand_R").
"""

import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs")


def material(colour, shader="Lit"):
    return [{"shader": shader, "color": list(colour) + ([1.0] if len(colour) == 3 else [])}]


def renderer(mesh, colour, shader="Lit"):
    return {"type": "MeshRenderer", "fields": {"mesh": mesh, "materials": material(colour, shader)}}


def part(name, mesh, position, scale, colour, rotation=None, shader="Lit", children=None):
    node = {"name": name, "position": list(position), "scale": list(scale),
            "components": [renderer(mesh, colour, shader)]}
    if rotation:
        node["rotation"] = list(rotation)
    if children:
        node["children"] = children
    return node


def cylinder_z(name, position, diameter, length, colour, shader="Lit"):
    """A cylinder lying along the forward axis."""
    return part(name, "Cylinder", position, (diameter, length / 2, diameter), colour, (90, 0, 0), shader)


def marker(name, position):
    return {"name": name, "position": list(position)}


def template(name, label, mesh=None, colour=None, scale=None, children=None, components=None, shader="Lit",
             layer=None):
    node = {"name": name}
    if label:
        node["labels"] = [label]
    if layer is not None:
        node["layer"] = layer
    comps = list(components or [])
    if mesh:
        comps.insert(0, renderer(mesh, colour, shader))
    if comps:
        node["components"] = comps
    if scale:
        node["scale"] = list(scale)
    if children:
        node["children"] = children
    return node


TEMPLATES = {}  # folder -> list of templates


def add(folder, node):
    TEMPLATES.setdefault(folder, []).append(node)


# ----- weapons -----------------------------------------------------------------------------------
# Each: the root's own renderer (the body), extra parts, and the muzzle's forward distance.
GUN_METAL = (0.25, 0.26, 0.28)


def rotation_matrix(euler):
    import math
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]

    def mul(a, b):
        return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    return mul(mul(ry, rx), rz)


def compensate(child, parent_scale):
    """Turns a child given in the parent's unscaled space into one under the scaled parent."""
    child = dict(child)
    if "position" in child:
        child["position"] = [p / s for p, s in zip(child["position"], parent_scale)]
    if "scale" in child:
        r = rotation_matrix(child.get("rotation", (0, 0, 0)))
        # The parent's scale as seen along each of the child's axes.
        seen = [sum((r[j][i] * parent_scale[j]) ** 2 for j in range(3)) ** 0.5 for i in range(3)]
        child["scale"] = [w / p for w, p in zip(child["scale"], seen)]
    return child


def gun(name, body_scale, body_colour, parts, muzzle):
    """The body is the root's own renderer; parts and the two markers are given unscaled."""
    children = parts + [marker("Aim", (0, 0.05, muzzle * 0.5)), marker("Barrel", (0, 0.05, muzzle))]
    node = template(name, "Weapon", "Box", body_colour, scale=body_scale,
                    children=[compensate(c, body_scale) for c in children])
    add("Weapons", node)


gun("Pistol.weapon", (0.06, 0.08, 0.22), (0.2, 0.7, 0.3),
    [part("Grip", "Box", (0, -0.09, -0.07), (0.05, 0.14, 0.06), GUN_METAL)], 0.45)
gun("Rifle.weapon", (0.07, 0.1, 0.6), (0.15, 0.35, 0.85),
    [part("Stock", "Box", (0, 0.02, -0.25), (0.06, 0.12, 0.2), GUN_METAL),
     cylinder_z("Muzzle", (0, 0.05, 0.43), 0.04, 0.3, GUN_METAL)], 0.7)
gun("SlowRifle.weapon", (0.07, 0.1, 0.6), (0.1, 0.15, 0.45),
    [cylinder_z("Scope", (0, 0.07, 0.1), 0.05, 0.25, (0.05, 0.05, 0.05)),
     part("Stock", "Box", (0, 0.02, -0.25), (0.06, 0.12, 0.2), GUN_METAL)], 0.7)
gun("Shotgun.weapon", (0.09, 0.09, 0.35), (0.55, 0.3, 0.15),
    [cylinder_z("BarrelLeft", (-0.025, 0.05, 0.35), 0.045, 0.45, GUN_METAL),
     cylinder_z("BarrelRight", (0.025, 0.05, 0.35), 0.045, 0.45, GUN_METAL)], 0.7)
gun("Sniper.weapon", (0.06, 0.08, 0.5), (0.1, 0.1, 0.1),
    [cylinder_z("LongBarrel", (0, 0.04, 0.53), 0.03, 0.6, GUN_METAL),
     cylinder_z("Scope", (0, 0.065, 0.1), 0.06, 0.3, (0.8, 0.8, 0.1))], 0.9)
gun("RPG.weapon", (0.1, 0.1, 0.3), (0.35, 0.4, 0.2),
    [cylinder_z("Tube", (0, 0.1, 0.2), 0.16, 0.9, (0.3, 0.35, 0.15)),
     part("Warhead", "Sphere", (0, 0.1, 0.68), (0.16, 0.16, 0.22), (0.8, 0.2, 0.1))], 0.85)
gun("GrenadeLauncher.weapon", (0.1, 0.12, 0.3), (0.9, 0.5, 0.1),
    [cylinder_z("Drum", (0, 0.06, 0.1), 0.2, 0.14, (0.3, 0.3, 0.3)),
     cylinder_z("Tube", (0, 0.1, 0.32), 0.1, 0.35, GUN_METAL)], 0.7)
gun("Energy.weapon", (0.08, 0.1, 0.4), (0.55, 0.2, 0.85),
    [part("Core", "Sphere", (0, 0.1, 0.05), (0.12, 0.12, 0.12), (0.8, 0.5, 1.0), shader="Unlit")], 0.7)
gun("EnergyTwo.weapon", (0.08, 0.1, 0.4), (0.85, 0.15, 0.6),
    [part("CoreFront", "Sphere", (0, 0.09, 0.15), (0.1, 0.1, 0.1), (1.0, 0.5, 0.8), shader="Unlit"),
     part("CoreBack", "Sphere", (0, 0.09, -0.05), (0.1, 0.1, 0.1), (1.0, 0.5, 0.8), shader="Unlit")], 0.7)
gun("ProtonCannon.weapon", (0.14, 0.14, 0.55), (0.1, 0.7, 0.75),
    [cylinder_z("Emitter", (0, 0.05, 0.4), 0.12, 0.3, (0.6, 1.0, 1.0), shader="Unlit"),
     part("Coil", "Box", (0, 0.09, 0.0), (0.1, 0.06, 0.3), (0.2, 0.2, 0.2))], 0.8)

# Melee weapons: blade forward along +z from the grip.
gun("Sword.weapon", (0.04, 0.04, 0.2), (0.2, 0.2, 0.2),
    [part("Blade", "Box", (0, 0.03, 0.45), (0.02, 0.08, 0.75), (1.0, 0.9, 0.2), shader="Unlit")], 0.9)
gun("Axe.weapon", (0.04, 0.04, 0.5), (0.45, 0.3, 0.15),
    [part("Head", "Box", (0, 0.1, 0.2), (0.02, 0.2, 0.12), (0.7, 0.7, 0.75))], 0.6)
gun("Cleaver.weapon", (0.04, 0.04, 0.15), (0.15, 0.1, 0.05),
    [part("Blade", "Box", (0, 0.08, 0.2), (0.02, 0.16, 0.3), (0.8, 0.8, 0.85))], 0.5)
gun("MeleePunch.weapon", (0.1, 0.1, 0.1), (0.85, 0.65, 0.5), [], 0.45)
gun("MeleeJumpAttack.weapon", (0.14, 0.14, 0.14), (1.0, 0.85, 0.1), [], 0.5)

# ----- projectiles -------------------------------------------------------------------------------
# The rocket knocks bodies away where it hits, with its burst.
ROCKETS = {"RocketMissileFire.projectile": "21StylizedExplosion_Small"}
for name, diameter, length, colour in [
    ("Default.projectile", 0.1, 0.3, (1.0, 1.0, 0.6)),
    ("GreenSmallFire.projectile", 0.08, 0.3, (0.3, 1.0, 0.3)),
    ("BlueSmallFire.projectile", 0.08, 0.35, (0.3, 0.6, 1.0)),
    ("BulletSmallFire.projectile", 0.06, 0.2, (1.0, 0.6, 0.2)),
    ("Shotgun.projectile", 0.06, 0.2, (1.0, 0.5, 0.1)),
    ("Sniper.projectile", 0.04, 0.6, (1.0, 1.0, 1.0)),
    ("RocketMissileFire.projectile", 0.15, 0.45, (0.8, 0.2, 0.1)),
    ("Grenade.projectile", 0.15, 0.15, (0.2, 0.4, 0.1)),
    ("EnergyTrail.projectile", 0.12, 0.5, (0.7, 0.3, 1.0)),
    ("EnergyTwo.projectile", 0.1, 0.4, (1.0, 0.4, 0.8)),
    ("ProtonMissile.projectile", 0.18, 0.4, (0.5, 1.0, 1.0)),
]:
    mesh = "Sphere" if length <= diameter else "Capsule"
    scale = (diameter, diameter, diameter) if mesh == "Sphere" else (diameter, length / 2, diameter)
    node = template(name, "Projectile", children=[part("Shot", mesh, (0, 0, 0), scale, colour,
                                                       None if mesh == "Sphere" else (90, 0, 0), "Unlit")])
    node["components"] = [renderer(mesh, colour, "Unlit")]
    if name in ROCKETS:
        node["components"].append({"type": "RocketImpact", "fields": {"effectName": ROCKETS[name]}})
    node["scale"] = list(scale)
    node.pop("children")
    if mesh != "Sphere":
        node["rotation"] = [90, 0, 0]
    add("Projectiles", node)

# ----- shells and ammunition boxes ---------------------------------------------------------------
for name, colour, height in [
    ("PistolShell.ammo", (0.85, 0.7, 0.2), 0.03),
    ("RifleShell.ammo", (0.8, 0.55, 0.15), 0.045),
    ("ShotgunShell.ammo", (0.8, 0.1, 0.1), 0.05),
    ("ProtonShell.ammo", (0.3, 0.9, 0.9), 0.05),
    ("RPGAmmo.ammo", (0.35, 0.4, 0.2), 0.12),
    ("GrenadeShell.ammo", (0.2, 0.4, 0.1), 0.06),
]:
    add("Ammo", template(name, "Ammo", "Cylinder", colour, scale=(height / 2, height, height / 2)))

AMMO_BOX = (0.4923247, 0.1463252, 0.3210337)
for name, band in [
    ("PistolAmmoBox.ammo", (0.2, 0.7, 0.3)),
    ("Sniper_Ammo_Box.ammo", (0.1, 0.1, 0.1)),
    ("RPGAmmoBox.ammo", (0.8, 0.2, 0.1)),
    ("RifleAmmoBox.ammo", (0.15, 0.35, 0.85)),
    ("ProtonShellBox.ammo", (0.1, 0.7, 0.75)),
    ("GrenadeLauncher_Ammo_Box.ammo", (0.9, 0.5, 0.1)),
    ("ShotgunAmmoBox.ammo", (0.55, 0.3, 0.15)),
    ("Energy_Ammo_Box.ammo", (0.55, 0.2, 0.85)),
]:
    # A flat olive case with a band of its weapon's colour across the lid.
    node = template(name, "Ammo", "Box", (0.3, 0.33, 0.18),
                    children=[part("Band", "Box", (0, 0.52, 0), (1.02, 0.1, 0.3), band)])
    node["position"] = [0, AMMO_BOX[1] / 2, 0]
    node["scale"] = list(AMMO_BOX)
    add("Ammo", node)

add("Explosives", template("RDX.explosive", "Explosive", "Box", (0.75, 0.1, 0.1), scale=(0.3, 0.15, 0.2),
                           children=[part("Timer", "Box", (0, 0.6, 0), (0.5, 0.3, 0.5), (0.1, 0.1, 0.1),
                                          children=[part("Light", "Sphere", (0, 0.6, 0), (0.4, 0.6, 0.4),
                                                         (1.0, 0.2, 0.1), shader="Unlit")])]))

# ----- crates ------------------------------------------------------------------------------------
WOOD = (0.55, 0.35, 0.18)


def crate(name, colour, extra=None, scale=(1, 1, 1), folder="Crates"):
    node = template(name, "GameObject", "Box", colour, scale=scale, children=extra)
    node["position"] = [0, scale[1] / 2, 0]
    node["components"].append({"type": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 1}})
    add(folder, node)


def band(colour):
    return [part("Band", "Box", (0, 0, 0), (1.02, 0.2, 1.02), colour)]


# The first templates of the game keep their folder.
crate("WoodenCrate.gameObject", WOOD, [part("Lid", "Box", (0, 0.5, 0), (1.04, 0.08, 1.04), (0.4, 0.25, 0.12))],
      folder="GameObjects")
crate("AmmoCrate.gameObject", (0.3, 0.33, 0.18), band((0.2, 0.7, 0.3)))
crate("AmmoCrateEnergy.gameObject", (0.3, 0.33, 0.18), band((0.55, 0.2, 0.85)))
crate("AmmoCrateGrenadeLauncher.gameObject", (0.3, 0.33, 0.18), band((0.9, 0.5, 0.1)))
crate("AmmoCrateRPG.gameObject", (0.3, 0.33, 0.18), band((0.8, 0.2, 0.1)))
crate("AmmoCrateShotgun.gameObject", (0.3, 0.33, 0.18), band((0.55, 0.3, 0.15)))
crate("AmmoCrateSniper.gameObject", (0.3, 0.33, 0.18), band((0.1, 0.1, 0.1)))
crate("Barricade.gameObject", (0.6, 0.45, 0.25),
      [part("PlankTop", "Box", (0, 0.3, 0), (1.1, 0.15, 0.6), WOOD, (0, 0, 8)),
       part("PlankBottom", "Box", (0, -0.2, 0), (1.1, 0.15, 0.6), WOOD, (0, 0, -6))], scale=(1, 1, 0.3))
crate("CinderblockWall.gameObject", (0.6, 0.6, 0.58),
      [part("Course", "Box", (0, 0, 0), (1.01, 0.05, 1.01), (0.45, 0.45, 0.43))], scale=(1.5, 1, 0.4))
crate("MetalCrate.gameObject", (0.55, 0.58, 0.62),
      [part("RibLeft", "Box", (-0.45, 0, 0), (0.1, 1.02, 1.02), (0.35, 0.37, 0.4)),
       part("RibRight", "Box", (0.45, 0, 0), (0.1, 1.02, 1.02), (0.35, 0.37, 0.4))])
crate("NitrogenCrate.gameObject", (0.85, 0.9, 0.95), band((0.1, 0.4, 0.9)))
crate("PalletStack.gameObject", WOOD,
      [part("Pallet", "Box", (0, 0.35, 0), (1.05, 0.1, 1.05), (0.4, 0.25, 0.12)),
       part("PalletLow", "Box", (0, -0.1, 0), (1.05, 0.1, 1.05), (0.4, 0.25, 0.12))], scale=(1, 0.6, 1))
crate("TutorialCrate.gameObject", (1.0, 0.8, 0.1), scale=(0.6, 0.6, 0.6))
crate("HealthCrate.gameObject", (0.95, 0.95, 0.95),
      [part("CrossWide", "Box", (0, 0, 0), (0.6, 0.2, 1.02), (0.85, 0.1, 0.1)),
       part("CrossTall", "Box", (0, 0, 0), (0.2, 0.6, 1.02), (0.85, 0.1, 0.1))])
crate("WoodenChest.gameObject", (0.45, 0.28, 0.12),
      [part("Lid", "Cylinder", (0, 0.5, 0), (1.0, 0.5, 0.98), (0.5, 0.32, 0.14), (0, 0, 90))],
      scale=(1, 0.6, 0.6))

# ----- resources, power-ups, collectables --------------------------------------------------------
add("Resources", template("Metal.resource", "Resource", "Box", (0.6, 0.62, 0.66), scale=(0.54, 0.125, 0.2)))
add("Resources", template("Nitrogen.resource", "Resource", "Cylinder", (0.2, 0.5, 0.95), scale=(0.2, 0.25, 0.2),
                          children=[part("Cap", "Sphere", (0, 1.0, 0), (1.0, 0.5, 1.0), (0.9, 0.9, 0.95))]))
add("Resources", template("Timber.resource", "Resource", "Cylinder", WOOD, scale=(0.23, 1.2, 0.23)) |
    {"rotation": [0, 0, 90]})
add("Resources", template("SmallHealthPack.resource", "Resource", "Box", (0.95, 0.95, 0.95),
                          scale=(0.4, 0.3, 0.25),
                          children=[part("Cross", "Box", (0, 0, 0.51), (0.5, 0.2, 0.02), (0.85, 0.1, 0.1)),
                                    part("CrossTall", "Box", (0, 0, 0.51), (0.16, 0.6, 0.02),
                                         (0.85, 0.1, 0.1))]))
add("Resources", template("BigHealthPack.resource", "Resource", "Box", (0.95, 0.95, 0.95),
                          scale=(0.8, 0.4, 0.34),
                          children=[part("Cross", "Box", (0, 0, 0.51), (0.4, 0.25, 0.02), (0.85, 0.1, 0.1)),
                                    part("CrossTall", "Box", (0, 0, 0.51), (0.12, 0.8, 0.02),
                                         (0.85, 0.1, 0.1))]))
# A power-up acts when the player walks into it: its trigger is a little wider than the ball.
POWERUP_TRIGGER = {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.4, 1.4, 1.4]}}
add("Pickups", template("PowerupHealth.powerup", "Collectable", "Sphere", (0.2, 0.9, 0.3), scale=(0.6, 0.6, 0.6),
                        shader="Unlit", components=[POWERUP_TRIGGER, {"type": "PowerupHealth"}],
                        children=[part("Cross", "Box", (0, 0, 0), (1.2, 0.3, 0.3), (1, 1, 1), shader="Unlit")]))
add("Pickups", template("PowerupShield.powerup", "Collectable", "Sphere", (0.2, 0.5, 1.0), scale=(0.6, 0.6, 0.6),
                        shader="Unlit", components=[POWERUP_TRIGGER, {"type": "PowerupShield"}],
                        children=[part("Ring", "Cylinder", (0, 0, 0), (1.3, 0.05, 1.3), (1, 1, 1),
                                       shader="Unlit")]))
add("Pickups", template("HealthPowerup.Collectable", "Collectable", "Box", (0.9, 0.15, 0.15),
                        scale=(0.4, 0.12, 0.12),
                        children=[part("Upright", "Box", (0, 0, 0), (0.3, 3.3, 1.0), (0.9, 0.15, 0.15))]))
add("Pickups", template("ShieldPowerup.Collectable", "Collectable", "Cylinder", (0.2, 0.6, 1.0),
                        scale=(0.4, 0.05, 0.4)) | {"rotation": [90, 0, 0]})

# ----- chests ------------------------------------------------------------------------------------
CHEST = (0.5299259, 0.08299999 * 3, 0.2352696 * 1.5)
for name, colour, trim in [
    ("Weapon.chest", (0.25, 0.3, 0.35), (0.2, 0.7, 0.3)),
    ("Empty.chest", (0.5, 0.5, 0.5), (0.3, 0.3, 0.3)),
    ("RandomMoneyLow.chest", (0.55, 0.35, 0.15), (0.75, 0.75, 0.8)),
    ("RandomMoneyMedium.chest", (0.55, 0.35, 0.15), (0.9, 0.75, 0.2)),
    ("RandomMoneyHigh.chest", (0.3, 0.15, 0.05), (1.0, 0.85, 0.1)),
    ("RandomGemsLow.chest", (0.3, 0.15, 0.4), (0.75, 0.75, 0.8)),
    ("RandomGemsMedium.chest", (0.3, 0.15, 0.4), (0.9, 0.75, 0.2)),
    ("RandomGemsHigh.chest", (0.45, 0.1, 0.6), (1.0, 0.85, 0.1)),
]:
    node = template(name, "Chest", "Box", colour, scale=CHEST,
                    children=[part("Lid", "Cylinder", (0, 0.5, 0), (1.0, 0.5, 1.0), colour, (0, 0, 90)),
                              part("Lock", "Box", (0, 0.2, 0.51), (0.15, 0.3, 0.05), trim, shader="Unlit")])
    node["position"] = [0, CHEST[1] / 2, 0]
    add("Chests", node)

# ----- money and gems ----------------------------------------------------------------------------
GOLD = (1.0, 0.8, 0.1)
CASH = (0.3, 0.75, 0.35)


def coin(name, colour=GOLD, folder="Money"):
    add(folder, template(name, "Money", "Cylinder", colour, scale=(0.3, 0.03, 0.3), layer=20))


def notes(name, stacks):
    node = template(name, "Money", "Box", CASH, scale=(0.5299259, 0.08299999, 0.2352696), layer=20)
    node["children"] = [part("Stack%d" % i, "Box", (0, 1.0 * (i + 1), 0), (0.95, 1.0, 0.95), CASH)
                        for i in range(stacks - 1)]
    add("Money", node)


def case(name, colour):
    add("Money", template(name, "Money", "Box", colour, scale=(0.5, 0.35, 0.12), layer=20,
                          children=[part("Handle", "Box", (0, 0.55, 0), (0.3, 0.15, 0.5), (0.1, 0.1, 0.1))]))


def gem(name, colour, count):
    node = template(name, "Gems", "Sphere", colour, scale=(0.2, 0.3, 0.2), shader="Unlit")
    node["children"] = [part("Gem%d" % i, "Sphere", (0.9 * (i + 1), 0, 0), (1, 1, 1), colour, shader="Unlit")
                        for i in range(count - 1)]
    add("Money", node)


coin("Default.money")
coin("Coin.money", folder="GameObjects")
notes("Paper.money", 1)
coin("200.money", (0.85, 0.85, 0.9))
coin("500.money", (1.0, 0.65, 0.2))
notes("600.money", 3)
# The rest of the amounts a level's money loot draws.
for amount in (10, 50, 100):
    coin("%d.money" % amount, (0.85, 0.85, 0.9))
for amount in (300, 700, 800, 1000):
    notes("%d.money" % amount, 3)
notes("25000.money", 4)
notes("100000.money", 6)
case("5000Case.money", (0.5, 0.3, 0.15))
case("10000Case.money", (0.2, 0.2, 0.25))
case("20000Case.money", (0.6, 0.6, 0.65))
case("50000Case.money", (0.85, 0.7, 0.2))
gem("Default.gems", (0.4, 0.9, 1.0), 1)
gem("1.gems", (0.4, 0.9, 1.0), 1)
gem("3.gems", (0.4, 0.9, 1.0), 3)
add("Money", template("goldbars.gems", "Gems", "Box", GOLD, scale=(0.4, 0.12, 0.18),
                      children=[part("Bar", "Box", (0.2, 1.0, 0), (1, 1, 1), GOLD)]))

# ----- terrain, environment, platform, visuals ---------------------------------------------------
# The tile's surface is its last renderer; it covers one cell of the terrain grid (1 unit at the
# levels' cell scale), its top on the tile's own height.
# Each reads as a deck panel: a plate inset from the dark seam of the surface, the plain one with
# two grooves, the accent one with a lit hazard dash.
# Nothing stands under a tile, so its parts cast no shadow (the shadow map's casters are then the
# few things standing on the floor).
def tile(name, plate, marks):
    children = [part("Plate", "Box", (0, 0.01, 0), (0.94, 0.02, 0.94), plate)] + marks
    children.append(part("Surface", "Box", (0, -0.5, 0), (1, 1, 1), (0.2, 0.21, 0.24)))
    for child in children:
        child["components"][0]["fields"]["castShadows"] = False
    add("Terrain", template(name, "Terrain", children=children))


GROOVE = (0.36, 0.38, 0.42)
tile("Default.terrain", (0.5, 0.52, 0.56),
     [part("GrooveA", "Box", (0, 0.021, -0.2), (0.8, 0.004, 0.03), GROOVE),
      part("GrooveB", "Box", (0, 0.021, 0.2), (0.8, 0.004, 0.03), GROOVE)])
tile("OrangeCube.terrain", (0.27, 0.28, 0.31),
     [part("Dash", "Box", (0, 0.021, 0), (0.7, 0.004, 0.22), (0.95, 0.5, 0.15), shader="Unlit")])

# The environment stands at the terrain grid's centre, its own height the floor's top (0). Its
# parts: "Environment", what is seen around the grid (the ground running to the horizon a little
# below the tiles, a skyline of blocks with lit windows, the sun); "Obstacles", the few pieces on
# the grid that characters walk around (each carves the navigation mesh); and the walls on the
# level-boundaries layer (14), used by the map builder and removed when a level is played.
EDGE = 29 / 2 + 1
CYAN, AMBER = (0.4, 0.9, 1.0), (1.0, 0.6, 0.2)
# The level camera follows low behind the player and looks ahead, so the skyline stands far out
# and mostly low, with a few towers, leaving sky above it.
SKYLINE = [  # x, z, width, depth, height, body, window colour
    (-34, 50, 9, 6, 4.9, (0.2, 0.23, 0.3), CYAN), (-20, 56, 8, 6, 3.5, (0.24, 0.24, 0.3), AMBER),
    (-9, 48, 7, 5, 4.2, (0.22, 0.25, 0.3), CYAN), (3, 60, 6, 6, 14, (0.18, 0.2, 0.27), CYAN),
    (13, 50, 9, 5, 3.5, (0.26, 0.25, 0.3), AMBER), (26, 55, 7, 6, 5.6, (0.2, 0.22, 0.28), CYAN),
    (40, 48, 8, 7, 4.2, (0.22, 0.24, 0.3), AMBER), (-14, 72, 8, 6, 7.7, (0.17, 0.19, 0.25), AMBER),
    (20, 74, 9, 6, 7, (0.17, 0.19, 0.25), CYAN),
    (-48, 12, 7, 9, 6.3, (0.25, 0.26, 0.32), CYAN), (48, 8, 6, 8, 8.4, (0.19, 0.21, 0.28), AMBER),
    (-46, -20, 8, 7, 4.9, (0.22, 0.23, 0.3), AMBER), (46, -24, 7, 7, 5.6, (0.24, 0.25, 0.31), CYAN),
    (-20, -46, 9, 6, 7, (0.21, 0.23, 0.29), CYAN), (10, -48, 8, 6, 4.2, (0.18, 0.2, 0.26), AMBER),
]


def block(index, x, z, width, depth, height, body, glow):
    """A building: its body and two strips of lit windows on the face towards the grid."""
    towards = -1 if z > 0 else 1
    face = z + towards * (depth / 2 + 0.05)
    strips = [part("Windows%d" % k, "Box", (x, height * f, face), (width * 0.7, 0.35, 0.1), glow, shader="Unlit")
              for k, f in enumerate((0.45, 0.75))]
    return [part("Block%02d" % index, "Box", (x, height / 2, z), (width, height, depth), body)] + strips


def obstacle(name, position, size, colour, cap=None):
    children = [part("Cap", "Box", (0, 0.5 + 0.04, 0), (1.02, 0.08, 1.02), cap, shader="Unlit")] if cap else None
    piece = part(name, "Box", position, size, colour, children=children)
    piece["components"].append({"type": "BoxCollider"})
    return piece


def boundary(name, position, size):
    """An unseen wall on the level-boundaries layer (14) that keeps characters on the grid."""
    return {"name": name, "position": list(position), "layer": 14,
            "components": [{"type": "BoxCollider", "fields": {"size": list(size)}}]}


skyline = [piece for i, row in enumerate(SKYLINE) for piece in block(i, *row)]
add("Environment", template("Default.enviroment", "Enviroment", children=[
    {"name": "Environment", "children": [
        part("Ground", "Plane", (0, -0.05, 0), (16, 1, 16), (0.16, 0.17, 0.2)),
        {"name": "Sun", "rotation": [38, 60, 0],
         "components": [{"type": "Light", "fields": {"color": [1.0, 0.93, 0.82, 1.0], "intensity": 0.95}}]},
    ] + skyline},
    {"name": "Obstacles", "children": [
        obstacle("WallWest", (-8.5, 0.6, 3.5), (2.6, 1.2, 0.4), (0.3, 0.32, 0.38), (1.0, 0.6, 0.2)),
        obstacle("WallEast", (8.5, 0.6, 3.5), (2.6, 1.2, 0.4), (0.3, 0.32, 0.38), (1.0, 0.6, 0.2)),
        obstacle("PylonWest", (-5.5, 1.5, -7.5), (0.5, 3, 0.5), (0.25, 0.27, 0.33), (0.4, 0.9, 1.0)),
        obstacle("PylonEast", (5.5, 1.5, -7.5), (0.5, 3, 0.5), (0.25, 0.27, 0.33), (0.4, 0.9, 1.0)),
    ]},
    boundary("BoundaryNorth", (0, 2, EDGE), (2 * EDGE + 2, 4, 2)),
    boundary("BoundarySouth", (0, 2, -EDGE), (2 * EDGE + 2, 4, 2)),
    boundary("BoundaryEast", (EDGE, 2, 0), (2, 4, 2 * EDGE + 2)),
    boundary("BoundaryWest", (-EDGE, 2, 0), (2, 4, 2 * EDGE + 2)),
]))
# The pedestal lies flat under a root turned a quarter about x, as a model made lying down is
# stood up: the screens that place it set the root's own turn (a little more than a quarter, to
# show its top to a camera facing it level) and an even scale, which leave the plate a plate. Its
# collider is the plate's, joined to the root's body, and stands a little above it: a character's
# capsule ends that much above its soles, which so rest on the plate's top.
PLATE = {"type": "BoxCollider", "fields": {"size": [1, 4.1, 1]}}
hover_plate = part("Plate", "Cylinder", (0, 0, 0), (1, 0.05, 1), (0.2, 0.25, 0.3), rotation=(90, 0, 0))
hover_plate["components"].append(PLATE)
add("Visuals", {"name": "Hover.platform", "labels": ["Platform"], "rotation": [-90, 0, 0], "children": [
    hover_plate,
    part("Glow", "Cylinder", (0, 0, -0.06), (0.9, 0.015, 0.9), (0.3, 0.8, 1.0), rotation=(90, 0, 0), shader="Unlit"),
]})
# The sight's beam is drawn by its own component, as long as the firearm reaches.
add("Visuals", template("LaserPointerSolid.visual", "Visual", components=[
    {"type": "LaserBeam", "fields": {"length": 4, "width": 0.01, "color": [1.0, 0.1, 0.1, 1.0]}},
    {"type": "LaserPreviewVisual"}]))
# A damage number: bold text that pops up, rises, slows and fades within its 1.2 s; big enough to
# read on a phone from the level camera. Its colour is set by the number's band.
add("Visuals", template("FloatText.Visual", "Visual", components=[
    {"type": "TextMesh", "fields": {"text": "", "characterSize": 0.9, "bold": True, "color": [1, 1, 1, 1]}},
    {"type": "FloatingText", "fields": {"LifeTime": 1.2, "FadeEnd": True, "TextColor": [1, 1, 1, 1]}},
    {"type": "Floating", "fields": {"PositionMult": [0, -2.0, 0], "PositionDirection": [0, 2.5, 0]}}]))

# ----- sky boxes ---------------------------------------------------------------------------------
add("Skybox", template("Default.skybox", "Skybox", components=[
    {"type": "Skybox", "fields": {"skyColor": [0.12, 0.18, 0.35, 1.0], "horizonColor": [0.55, 0.45, 0.6, 1.0],
                                  "groundColor": [0.15, 0.14, 0.16, 1.0]}}]))

# ----- constructs ---------------------------------------------------------------------------------
# The terrain cell grid of the map builder and the level generator: 29 by 29 cells, scaled by the
# level's cell size (0.3 by default) to one unit a cell, the size of a floor tile and of its
# collider. Made by path, never loaded by label.
CELL = 1 / 0.3
add("GameConstructs", template("TerrainGridSystem.GameConstruct", None, components=[
    {"type": "TerrainGridSystem", "fields": {"rowCount": 29, "columnCount": 29, "cellSize": [CELL, CELL]}}]))

# ----- cameras -----------------------------------------------------------------------------------
# Each camera carries its rig. The fixed top-down camera moves itself; the others are driven by a
# virtual camera on their own object, which follows at its offset and shakes as the camera effects
# turn its noise gain up (at rest the gain is 0). The level cameras follow low and far behind the
# player, so that at their narrow field of view the frame holds what lies ahead, the skyline and
# the sky; the other rigs look down from above.
def virtual_camera(follow, **framing):
    fields = {"followOffset": follow, "damping": 0.2, "noiseAmplitude": 0.15, "noiseFrequency": 12,
              "amplitudeGain": 0, "frequencyGain": 1}
    fields.update(framing)
    return {"type": "VirtualCamera", "fields": fields}


def rig(name):
    if name == "TopDown.camera":
        return [{"type": "CameraTopDown"}]
    if name == "3DUICamera.camera":
        # Its state machine's view picks one of the views below (MENU_VIEWS).
        return [{"type": "StateMachineCameraRig"},
                {"type": "StateDrivenCamera", "fields": {
                    "instructions": [[state, state + "View"] for state, _ in MENU_VIEWS], "blendTime": 0.6}}]
    kind = "StateMachineCameraRig" if name == "Rig_FreeLook.camera" else "CameraRig"
    follow = [0, 1.3, -18] if "GameCamera" in name else [0, 15, -5]
    return [{"type": kind}, virtual_camera(follow)]


# The menu camera's views of the character on its pedestal, one per view of the main menu: the
# main view faces it from the front, a little above; the loadout and store views draw back and
# turn so that it stands in the empty left part of their canvases (half of the loadout's width, a
# third of the store's), beside the grid.
MENU_VIEWS = [
    ("MainMenu", virtual_camera([0, 5, 11.5], lookAtOffset=[0, 0.9, 0])),
    ("Loadout", virtual_camera([0, 4.5, 13.5], lookAtOffset=[0, 0.9, 0], screenX=0.25)),
    ("Store", virtual_camera([0, 4.5, 13.5], lookAtOffset=[0, 0.9, 0], screenX=0.16)),
]
add("Animators", {"name": "3DUICamera.Animator", "labels": ["Animator"], "components": [
    {"type": "AnimatorController", "fields": {
        "parameters": [{"name": state, "type": "Trigger"} for state, _ in MENU_VIEWS],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "MainMenu",
                    "states": [{"name": state} for state, _ in MENU_VIEWS],
                    "transitions": [{"from": "Any", "to": state, "duration": 0,
                                     "conditions": [{"parameter": state, "mode": "If"}]}
                                    for state, _ in MENU_VIEWS]}]}}]})


def camera_children(name):
    if name != "3DUICamera.camera":
        return None
    return [{"name": state + "View", "components": [view]} for state, view in MENU_VIEWS]


# The level cameras also carry the state machine whose parameters the level's course sets (intro,
# play view, close combat, hits, victory, death, third person); the rig does the moving.
CAMERA_PARAMETERS = [("Intro", "Trigger"), ("Movement", "Trigger"), ("TakeDamage", "Trigger"),
                     ("LevelComplete", "Trigger"), ("Death", "Trigger"), ("CloseCombat", "Bool"),
                     ("IsThirdPerson", "Bool")]
add("Animators", {"name": "GameCamera.Animator", "labels": ["Animator"], "components": [
    {"type": "AnimatorController", "fields": {
        "parameters": [{"name": n, "type": t} for n, t in CAMERA_PARAMETERS],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Play", "states": [{"name": "Play"}]}]}}]})
LEVEL_CAMERAS = {"GameCamera.camera", "GameCameraBlackOut.camera", "LowQualityGameCamera.camera",
                 "LowQualityGameCameraBlackOut.camera"}


def camera_animator(name):
    if name == "3DUICamera.camera":
        controller = "Prefabs/Animators/3DUICamera.Animator"
    elif name in LEVEL_CAMERAS:
        controller = "Prefabs/Animators/GameCamera.Animator"
    else:
        return []
    return [{"type": "Animator", "fields": {"controller": controller, "applyRootMotion": False}}]


for name, fov in [("TopDown.camera", 90), ("Rig_FreeLook.camera", 20), ("Rig_TopDown.camera", 20),
                  ("GameCamera.camera", 20), ("GameCameraBlackOut.camera", 20),
                  ("LowQualityGameCamera.camera", 20), ("LowQualityGameCameraBlackOut.camera", 20),
                  ("3DUICamera.camera", 20)]:
    clear = "SolidColor" if "BlackOut" in name else "Skybox"
    fields = {"fieldOfView": fov, "clearFlags": clear}
    # The sun casts shadows in the level cameras; the weak devices' variants go without.
    if "GameCamera" in name and not name.startswith("LowQuality"):
        fields["shadows"] = True
    if clear == "SolidColor":
        fields["backgroundColor"] = [0, 0, 0, 1]
    add("Cameras", template(name, "Camera", components=[{"type": "Camera", "fields": fields},
                                                        {"type": "AudioListener", "fields": {}}] + rig(name)
                                                       + camera_animator(name),
                            children=camera_children(name)))

# ----- controllers and objectives: behaviour comes from their configurations ---------------------
# A controller template carries its shoot controller; composition configures and binds it.
for name in ["AutoShoot.playerController", "EnemyShoot.playerController"]:
    add("Controllers", template(name, "PlayerController",
                                components=[{"type": "PlayerAutoShootController", "fields": {}}]))
# The map builder's input controller: turns the pointer into the editor's gestures.
add("Controllers", template("MapInputController.PlayerController", "PlayerController",
                            components=[{"type": "MapInputController"}]))
for name in ["WaveObjective5.objective", "Cop.objective", "Kane.objective", "Hectar.objective", "Ray.objective",
             "Flyn.objective", "Lucy.objective", "Typhon.objective", "Alicia.objective"]:
    add("Objectives", template(name, "Objective"))

# ----- characters --------------------------------------------------------------------------------
# Every character is the humanoid robot rig (its bones, animator and aim rig) in its own colours.
RIG = os.path.join(ROOT, "Characters", "HumanoidRobot.gameObject.prefab.json")
RIG_METAL = [0.34, 0.36, 0.40, 1]
RIG_ACCENT = [0.95, 0.55, 0.10, 1]
RIG_GLOW = [0.25, 0.95, 1.0, 1]


def recolour(node, colours):
    for comp in node.get("components", []):
        if comp["type"] == "MeshRenderer":
            for mat in comp["fields"]["materials"]:
                for old, new in colours.items():
                    if [round(c, 3) for c in mat["color"]] == [round(c, 3) for c in old]:
                        mat["color"] = list(new) + ([1.0] if len(new) == 3 else [])
    for child in node.get("children", []):
        recolour(child, colours)


def humanoid(name, label, body, accent, glow, height=1.0):
    import copy
    with open(RIG) as f:
        rig = json.load(f)
    node = copy.deepcopy(rig)
    node["name"] = name
    node["labels"] = [label]
    recolour(node, {tuple(RIG_METAL): body, tuple(RIG_ACCENT): accent, tuple(RIG_GLOW): glow})
    if height != 1.0:
        node["scale"] = [height, height, height]
    # A non-player character feels the player touching it (its movement stops taking new
    # destinations): a trigger around its body, clear of the floor so that it meets no tiles.
    if label == "UnitActor":
        node["components"].append({"type": "SphereCollider", "fields": {
            "isTrigger": True, "center": [0, 1.0, 0], "radius": 0.75}})
    # A character aims through its facade over the rig's own solvers.
    node["components"].append({"type": "AimIKFacade", "fields": {
        "ik": {"ref": "", "component": "LimbIK"}, "look": {"ref": "", "component": "LookIK"},
        "recoil": {"ref": "", "component": "RecoilIK"}, "hitReaction": {"ref": "", "component": "HitReactionIK"}}})
    ordered = {"name": node.pop("name"), "labels": node.pop("labels")}
    ordered.update(node)
    add("Characters", ordered)


humanoid("PlayerCyberPunk.PlayerUnitActor", "PlayerUnitActor", (0.1, 0.55, 0.9), (0.95, 0.95, 1.0),
         (0.2, 1.0, 1.0), height=0.95)
humanoid("Cop.unitActor", "UnitActor", (0.12, 0.18, 0.5), (0.9, 0.9, 0.2), (1.0, 1.0, 0.5))
humanoid("Kane.unitActor", "UnitActor", (0.5, 0.4, 0.28), (0.3, 0.25, 0.2), (1.0, 0.8, 0.5))
humanoid("Hectar.unitActor", "UnitActor", (0.9, 0.9, 0.9), (0.85, 0.15, 0.1), (1.0, 0.3, 0.2))
humanoid("Ray.unitActor", "UnitActor", (0.6, 0.12, 0.12), (1.0, 0.5, 0.1), (1.0, 0.6, 0.2))
humanoid("Flyn.unitActor", "UnitActor", (0.85, 0.7, 0.1), (0.1, 0.1, 0.1), (1.0, 0.9, 0.4))
humanoid("Lucy.unitActor", "UnitActor", (0.85, 0.25, 0.6), (0.35, 0.1, 0.4), (1.0, 0.6, 0.9))
humanoid("Typhon.unitActor", "UnitActor", (0.25, 0.5, 0.22), (0.1, 0.25, 0.1), (0.5, 1.0, 0.3), height=1.1)
humanoid("Alicia.unitActor", "UnitActor", (0.12, 0.1, 0.14), (0.7, 0.2, 1.0), (0.85, 0.4, 1.0))
humanoid("Droid.unitActor", "UnitActor", (0.58, 0.6, 0.64), (0.3, 0.3, 0.32), (1.0, 0.1, 0.1))
# The enemies the campaign's grids place: their names begin with "Enemy", which is how the level
# counts them and gives them health bars. The droid in its battle colours, a trooper and a brute.
humanoid("EnemyDroid.unitActor", "UnitActor", (0.5, 0.52, 0.56), (0.75, 0.12, 0.1), (1.0, 0.15, 0.1))
humanoid("EnemyHuman.unitActor", "UnitActor", (0.35, 0.33, 0.26), (0.55, 0.1, 0.08), (1.0, 0.35, 0.2))
humanoid("EnemyBrute.unitActor", "UnitActor", (0.3, 0.28, 0.3), (0.85, 0.3, 0.05), (1.0, 0.45, 0.1),
         height=1.25)
humanoid("Zombie_Businessman_Male_01.unitActor", "UnitActor", (0.45, 0.55, 0.4), (0.25, 0.25, 0.3),
         (0.6, 1.0, 0.3))
humanoid("Zombie_Bellboy_Male_01.unitActor", "UnitActor", (0.45, 0.55, 0.4), (0.7, 0.1, 0.1), (0.6, 1.0, 0.3))
humanoid("SM_Chr_ZombieBoss_Brute_02.unitActor", "UnitActor", (0.4, 0.5, 0.35), (0.35, 0.3, 0.25),
         (0.9, 0.2, 0.1), height=1.5)


# ----- particle effects --------------------------------------------------------------------------
# The effects of shots, hits, steps, deaths and pick-ups come from the scene's pool and go back to it
# 3 s later, so they must outlive their particles; the few made one-off destroy themselves.
def effect(name, colour, end_colour, count, speed, size, life, shape="Sphere", looping=False, rate=0.0,
           gravity=0.0, additive=True, angle=25.0, radius=0.1, damage_collision=False, pooled=True):
    system = {"duration": max(life[1], 0.2), "looping": looping, "playOnAwake": True,
              "startLifetime": list(life), "startSpeed": list(speed), "startSize": list(size),
              "startColor": list(colour) + [1.0], "endColor": list(end_colour) + [0.0],
              "endSizeMultiplier": 0.4, "gravityModifier": gravity, "maxParticles": max(count, 8) * 4,
              "destroyWhenDone": not looping and not pooled, "rateOverTime": rate, "bursts": [[0, count]] if count else [],
              "shape": shape, "angle": angle, "radius": radius}
    if damage_collision:
        system["collision"] = True
    add("Particles", template(name, "Particles", components=[
        {"type": "ParticleSystem", "fields": system},
        {"type": "ParticleSystemRenderer", "fields": {"additive": additive}}]))


FIRE = (1.0, 0.6, 0.15)
SMOKE = (0.3, 0.3, 0.3)
effect("21StylizedExplosion_Small", FIRE, SMOKE, 60, (2, 6), (0.3, 0.8), (0.4, 1.0), pooled=False)
effect("ProtonExplosion.Particles", (0.5, 1.0, 1.0), (0.1, 0.3, 1.0), 50, (2, 5), (0.2, 0.6), (0.3, 0.8))
effect("FX_MagicBlast.Particles", (1.0, 0.9, 0.3), (1.0, 0.3, 0.1), 40, (3, 6), (0.2, 0.5), (0.3, 0.7))
effect("GroundSlamYellow.Particles", (1.0, 0.9, 0.2), (0.6, 0.4, 0.1), 50, (3, 7), (0.2, 0.5), (0.3, 0.6),
       shape="Cone", angle=80, damage_collision=True)
effect("FX_SwordSlash.Particles", (1.0, 0.95, 0.5), (1.0, 0.6, 0.1), 25, (4, 8), (0.08, 0.2), (0.15, 0.3),
       shape="Cone", angle=40, damage_collision=True)
effect("FX_SwordSlash_Hit_01", (1.0, 1.0, 0.7), (1.0, 0.5, 0.1), 15, (2, 4), (0.05, 0.15), (0.1, 0.25),
       damage_collision=True, pooled=False)
for name, colour in [("GreenMuzzleFlare.Particles", (0.3, 1.0, 0.3)), ("BlueMuzzleFlare.Particles", (0.3, 0.6, 1.0)),
                     ("BlazingRedMuzzleFlare.Particles", (1.0, 0.3, 0.1)),
                     ("BulletMuzzleFire.Particles", (1.0, 0.8, 0.3))]:
    # Big and brief: a flash that reads on a phone from the level camera.
    effect(name, colour, colour, 12, (1.5, 3.5), (0.15, 0.32), (0.06, 0.14), shape="Cone", angle=18)
for name in ["FX_Shell_Ejection_Small_02.Particles", "FX_Shell_Ejection_Small_Shotgun.Particles"]:
    effect(name, (0.85, 0.7, 0.2), (0.6, 0.45, 0.1), 1, (1.5, 2.5), (0.03, 0.04), (0.6, 0.8), shape="Cone",
           angle=20, gravity=1.0, additive=False)
for name, colour in [("FX_HitBlue.Particles", (0.3, 0.6, 1.0)), ("FX_HitRed.Particles", (1.0, 0.15, 0.1)),
                     ("PS_BulletHit_Wood.Particles", (0.6, 0.4, 0.2)),
                     ("PS_BulletHit_Concrete.Particles", (0.6, 0.6, 0.58)),
                     ("PS_BulletHit_Metal_Solid.Particles", (1.0, 0.85, 0.5))]:
    effect(name, colour, colour, 14, (1.5, 3.5), (0.07, 0.15), (0.2, 0.4), gravity=0.5, additive=False)
# A puff of dust at each footfall, low and grey, gone in half a second.
effect("FootstepParticle.Particles", (0.55, 0.52, 0.48), (0.45, 0.43, 0.4), 6, (0.2, 0.6), (0.1, 0.2), (0.3, 0.5),
       gravity=-0.05, additive=False, radius=0.15)
effect("Electricity1.Particles", (0.6, 0.8, 1.0), (0.3, 0.4, 1.0), 30, (1, 4), (0.05, 0.12), (0.1, 0.3))
effect("Heal.Particles", (0.3, 1.0, 0.4), (0.1, 0.6, 0.2), 25, (0.5, 1.5), (0.08, 0.15), (0.6, 1.0),
       shape="Cone", angle=10, radius=0.4)
effect("Shield.Particles", (0.3, 0.6, 1.0), (0.1, 0.2, 0.8), 25, (0.5, 1.5), (0.08, 0.15), (0.6, 1.0),
       shape="Cone", angle=10, radius=0.4)
# What the power-ups put on the player, and the burst of a shot the shield stops.
effect("HealOnce", (0.3, 1.0, 0.4), (0.1, 0.8, 0.3), 30, (0.5, 1.5), (0.08, 0.16), (0.5, 0.9), shape="Cone",
       angle=15, radius=0.5, pooled=False)
effect("MagicSoftExplosionBlue", (0.4, 0.7, 1.0), (0.1, 0.3, 1.0), 30, (1.5, 3.5), (0.15, 0.35), (0.2, 0.5),
       pooled=False)
# The shield bubble: a thin blue glow around the player, and a ring at its feet that shrinks with the
# time left. Its trigger sphere catches the shots flying in.
add("Particles", template("ShieldBlue", "Particles", components=[
    {"type": "ParticleSystem", "fields": {
        "duration": 1.0, "looping": True, "playOnAwake": True, "startLifetime": [0.4, 0.8],
        "startSpeed": [0.05, 0.2], "startSize": [0.15, 0.3], "startColor": [0.3, 0.6, 1.0, 0.6],
        "endColor": [0.1, 0.3, 1.0, 0.0], "endSizeMultiplier": 0.6, "gravityModifier": 0.0, "maxParticles": 200,
        "destroyWhenDone": False, "rateOverTime": 40.0, "bursts": [], "shape": "Sphere", "angle": 25.0,
        "radius": 1.2}},
    {"type": "ParticleSystemRenderer", "fields": {"additive": True}},
    {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 1.3}},
    {"type": "PlayerShield", "fields": {"duration": 15.0, "_durationVisual": {"ref": "Ring"}}}],
    children=[part("Ring", "Cylinder", (0, -0.45, 0), (2.4, 0.02, 2.4), (0.3, 0.6, 1.0), shader="Unlit")]))
effect("FX_Money_Coins_Burst_02.Particles", (1.0, 0.85, 0.1), (1.0, 0.7, 0.1), 20, (2, 4), (0.06, 0.1),
       (0.5, 0.9), shape="Cone", angle=35, gravity=1.0, additive=False)
effect("FX_Money_Notes_Burst_02.Particles", (0.3, 0.8, 0.35), (0.2, 0.6, 0.25), 20, (2, 4), (0.08, 0.12),
       (0.6, 1.0), shape="Cone", angle=35, gravity=0.6, additive=False)
effect("SparkleYellow.Particles", (1.0, 0.95, 0.4), (1.0, 0.8, 0.1), 0, (0.2, 0.6), (0.04, 0.08), (0.4, 0.8),
       looping=True, rate=8, radius=0.3)
effect("RewardRing.Particles", (0.4, 1.0, 0.5), (0.2, 0.8, 0.3), 0, (0.1, 0.3), (0.1, 0.15), (0.8, 1.2),
       looping=True, rate=12, radius=0.5)


# ----- checks ------------------------------------------------------------------------------------
# Half-sizes of the engine's primitives in their own space.
MESH_HALF = {"Box": (0.5, 0.5, 0.5), "Sphere": (0.5, 0.5, 0.5), "Cylinder": (0.5, 1.0, 0.5),
             "Capsule": (0.5, 1.0, 0.5), "Quad": (0.5, 0.5, 0.0), "Plane": (5.0, 0.0, 5.0)}
# Items are drawn as one piece: a barrel, a scope or a handle touches the rest.
ONE_PIECE_FOLDERS = ["Weapons", "Ammo", "Explosives", "Resources", "Pickups", "Chests", "Money"]


def part_boxes(node, linear=None, origin=(0.0, 0.0, 0.0), root=True):
    """(name, lowest corner, highest corner) of every drawn part, in the template's own space."""
    linear = linear or [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
    position = (0, 0, 0) if root else node.get("position", (0, 0, 0))
    r = rotation_matrix(node.get("rotation", (0, 0, 0)))
    scale = node.get("scale", (1, 1, 1))
    local = [[r[i][j] * scale[j] for j in range(3)] for i in range(3)]
    here = [origin[i] + sum(linear[i][k] * position[k] for k in range(3)) for i in range(3)]
    mine = [[sum(linear[i][k] * local[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    boxes = []
    for comp in node.get("components", []):
        if comp["type"] == "MeshRenderer":
            half = MESH_HALF[comp["fields"]["mesh"]]
            reach = [sum(abs(mine[i][j]) * half[j] for j in range(3)) for i in range(3)]
            boxes.append((node["name"], [here[i] - reach[i] for i in range(3)], [here[i] + reach[i] for i in range(3)]))
    for child in node.get("children", []):
        boxes += part_boxes(child, mine, here, False)
    return boxes


def parts_apart(node, touch=1e-4):
    """Names of the drawn parts that no chain of touching parts joins to the first one."""
    boxes = part_boxes(node)
    joined = [i == 0 for i in range(len(boxes))]
    grew = True
    while grew:
        grew = False
        for i, (_, low, high) in enumerate(boxes):
            for j, (_, other_low, other_high) in enumerate(boxes):
                if not joined[i] and joined[j] and all(
                        low[k] <= other_high[k] + touch and other_low[k] <= high[k] + touch for k in range(3)):
                    joined[i] = grew = True
    return [boxes[i][0] for i in range(len(boxes)) if not joined[i]]


def main():
    for folder in ONE_PIECE_FOLDERS:
        for node in TEMPLATES.get(folder, []):
            apart = parts_apart(node)
            if apart:
                sys.exit("%s: %s stand apart from the rest" % (node["name"], ", ".join(apart)))
    written = 0
    for folder, nodes in TEMPLATES.items():
        target = os.path.join(ROOT, folder)
        os.makedirs(target, exist_ok=True)
        for node in nodes:
            path = os.path.join(target, node["name"] + ".prefab.json")
            with open(path, "w") as out:
                json.dump(node, out, separators=(", ", ": "))
                out.write("\n")
            written += 1
    print("wrote %d templates" % written, file=sys.stderr)


if __name__ == "__main__":
    main()
