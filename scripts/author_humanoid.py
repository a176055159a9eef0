#!/usr/bin/env python3
"""Writes the humanoid robot's animation data: the clip templates under assets/AnimationClips,
the controller "Animator.Animator", the avatars, the upper-body mask and the rig template.

Poses are Euler angles in degrees per bone (applied Z, then X, then Y, as the engine's
transforms). The rig's rest pose is every bone at identity: arms and legs hang straight down,
so a pose is the rotation away from standing straight. Arms and legs swing forward with a
negative X angle; the spine bends forward with a positive one; a right arm rises sideways with
a positive Z angle, a left arm with a negative one.

Run from the repository root: python3 scripts/author_humanoid.py
"""
import json
import math
import os

SPINE = "Root/Hips/Spine_01/Spine_02/Spine_03"
BONES = {
    "Root": "Root",
    "Hips": "Root/Hips",
    "Spine1": "Root/Hips/Spine_01",
    "Spine2": "Root/Hips/Spine_01/Spine_02",
    "Spine3": SPINE,
    "Neck": SPINE + "/Neck",
    "Head": SPINE + "/Neck/Head",
    "ClavL": SPINE + "/Clavicle_L",
    "ArmL": SPINE + "/Clavicle_L/Shoulder_L",
    "ElbowL": SPINE + "/Clavicle_L/Shoulder_L/Elbow_L",
    "HandL": SPINE + "/Clavicle_L/Shoulder_L/Elbow_L/Hand_L",
    "ClavR": SPINE + "/Clavicle_R",
    "ArmR": SPINE + "/Clavicle_R/Shoulder_R",
    "ElbowR": SPINE + "/Clavicle_R/Shoulder_R/Elbow_R",
    "HandR": SPINE + "/Clavicle_R/Shoulder_R/Elbow_R/Hand_R",
    "LegL": "Root/Hips/UpperLeg_L",
    "KneeL": "Root/Hips/UpperLeg_L/LowerLeg_L",
    "FootL": "Root/Hips/UpperLeg_L/LowerLeg_L/Foot_L",
    "LegR": "Root/Hips/UpperLeg_R",
    "KneeR": "Root/Hips/UpperLeg_R/LowerLeg_R",
    "FootR": "Root/Hips/UpperLeg_R/LowerLeg_R/Foot_R",
}

# Arms a little away from the body, so that they do not cut through it.
STAND = {"ArmL": (0, 0, -8), "ArmR": (0, 0, 8), "ElbowL": (-8, 0, 0), "ElbowR": (-8, 0, 0)}
AIM_RIFLE = {"Spine2": (0, -15, 0), "Spine3": (0, -10, 0), "Head": (0, 20, 0),
             "ArmR": (-80, 25, 0), "ElbowR": (-15, 0, 0), "HandR": (0, 0, 0),
             "ArmL": (-70, 50, 0), "ElbowL": (-45, 0, 0)}
AIM_PISTOL = {"ArmR": (-88, 5, 0), "ElbowR": (0, 0, 0), "ArmL": (0, 0, -8), "ElbowL": (-10, 0, 0)}
MELEE_READY = {"Spine2": (5, 0, 0), "ArmR": (-35, 0, 20), "ElbowR": (-75, 0, 0), "HandR": (20, 0, 0),
               "ArmL": (-25, 0, -20), "ElbowL": (-60, 0, 0), "LegL": (-10, 0, 0), "LegR": (8, 0, 0),
               "KneeL": (10, 0, 0), "KneeR": (10, 0, 0)}


def merge(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


def clip(name, length, keys, loop=True, root=None, events=()):
    """keys: [(time, pose)], every pose over STAND; root: [(time, (x, y, z))]."""
    bones = []
    for _, pose in keys:
        for b in merge(STAND, pose):
            if b not in bones:
                bones.append(b)
    tracks = []
    for b in bones:
        rot = []
        for t, pose in keys:
            e = merge(STAND, pose).get(b, (0, 0, 0))
            rot.append([round(t, 4)] + [round(v, 3) for v in e])
        tracks.append({"bone": BONES[b], "rotation": rot})
    if root:
        tracks.append({"bone": "Root", "position": [[round(t, 4)] + [round(v, 4) for v in p] for t, p in root]})
    fields = {"length": length, "loop": loop, "tracks": tracks,
              "events": [{"time": round(t, 4), "function": f} for t, f in events]}
    return {"name": name, "labels": ["AnimationClip"],
            "components": [{"type": "AnimationClip", "fields": fields}]}


def cycle(length, samples, pose_at, root_at=None):
    keys, root = [], []
    for i in range(samples + 1):
        t = length * i / samples
        keys.append((t, pose_at(i / samples)))
        if root_at:
            root.append((t, root_at(i / samples)))
    return keys, (root if root_at else None)


def gait(swing, knee, arm, lean, bob):
    def pose(u):
        s = math.sin(2 * math.pi * u)
        c = math.cos(2 * math.pi * u)
        return {"LegL": (-swing * s, 0, 0), "LegR": (swing * s, 0, 0),
                "KneeL": (knee * max(0.0, c), 0, 0), "KneeR": (knee * max(0.0, -c), 0, 0),
                "ArmL": (arm * s, 0, -8), "ArmR": (-arm * s, 0, 8),
                "Spine1": (lean, 0, 0), "Spine2": (0, 4 * s, 0)}
    return pose


def locomotion(name, length, travel, gait_pose, bob, upper=None, steps=True):
    def root(u):
        return (0, bob * abs(math.sin(2 * math.pi * u)), travel * u)
    pose = (lambda u: merge(gait_pose(u), upper)) if upper else gait_pose
    keys, r = cycle(length, 8, pose, root if travel else (lambda u: (0, bob * abs(math.sin(2 * math.pi * u)), 0)))
    events = [(0.0, "LeftFootstep"), (length / 2, "RightFootstep")] if steps else ()
    return clip(name, length, keys, root=r, events=events)


def held(name, length, pose, breathe=2.0, look=0.0):
    keys = [(0, merge(pose, {"Spine3": (0, 0, 0)})),
            (length / 2, merge(pose, {"Spine3": (breathe, 0, 0), "Head": (0, look, 0)})),
            (length, merge(pose, {"Spine3": (0, 0, 0)}))]
    return clip(name, length, keys)


def once(name, length, keys, events=(), root=None):
    return clip(name, length, [(t * length, p) for t, p in keys], loop=False, events=events, root=root)


def clips():
    walk = gait(25, 35, 15, 4, 0.03)
    run = gait(40, 70, 35, 12, 0.06)
    c = []
    c.append(held("HumanoidIdle.AnimationClip", 2.0, {}, breathe=3))
    c.append(locomotion("HumanoidWalk.AnimationClip", 1.0, 1.0, walk, 0.03))
    c.append(locomotion("HumanoidRun.AnimationClip", 0.7, 1.75, run, 0.06))
    c.append(locomotion("HumanoidRunStableRightHand.AnimationClip", 0.7, 0.0, run, 0.06,
                        upper={"ArmR": (-60, 10, 8), "ElbowR": (-30, 0, 0)}))
    c.append(held("HumanoidAim.AnimationClip", 1.0, AIM_RIFLE, breathe=1))
    c.append(once("HumanoidShoot.AnimationClip", 0.25,
                  [(0, AIM_RIFLE), (0.3, merge(AIM_RIFLE, {"ArmR": (-95, 25, 0), "Spine3": (-6, -10, 0)})),
                   (1, AIM_RIFLE)]))
    wave = lambda z: {"ArmR": (0, 0, 150), "ElbowR": (0, 0, z), "Head": (0, 10, 0)}
    c.append(once("HumanoidGesture.AnimationClip", 1.5,
                  [(0, {}), (0.2, wave(20)), (0.4, wave(-25)), (0.6, wave(20)), (0.8, wave(-25)), (1, {})]))
    c.append(held("HumanoidRifleAimIdle.AnimationClip", 1.0, AIM_RIFLE, breathe=1))
    low = {"ArmR": (-40, 20, 0), "ElbowR": (-50, 0, 0), "ArmL": (-35, 45, 0), "ElbowL": (-60, 0, 0)}
    c.append(clip("HumanoidRifleIdleLook.AnimationClip", 3.0,
                  [(0, low), (1.0, merge(low, {"Head": (0, 35, 0), "Spine3": (0, 10, 0)})),
                   (2.0, merge(low, {"Head": (0, -35, 0), "Spine3": (0, -10, 0)})), (3.0, low)]))
    c.append(held("ResourceHold.AnimationClip", 1.0,
                  {"ArmR": (-50, -15, 0), "ElbowR": (-45, 0, 0), "ArmL": (-50, 15, 0), "ElbowL": (-45, 0, 0)}))
    c.append(held("HumanoidPistolAim.AnimationClip", 1.0, AIM_PISTOL, breathe=1))
    c.append(held("HumanoidMeleeIdle.AnimationClip", 1.2, MELEE_READY))
    c.append(once("HumanoidIdleTransition.AnimationClip", 1.2,
                  [(0, {}), (0.4, {"ArmL": (0, 0, -60), "ArmR": (0, 0, 60), "ElbowL": (0, 0, -80),
                                   "ElbowR": (0, 0, 80), "Head": (-15, 0, 0)}), (1, {})]))
    # The fist is drawn back first, so it meets a target in front within the hit moment
    # (0.3 to 0.5 of the clip), however close that target stands.
    c.append(once("meleepunch.AnimationClip", 0.6,
                  [(0, MELEE_READY), (0.28, merge(MELEE_READY, {"ArmR": (-5, 0, 25), "ElbowR": (-115, 0, 0),
                                                              "Spine2": (0, 15, 0)})),
                   (0.42, merge(MELEE_READY, {"ArmR": (-90, -10, 0), "ElbowR": (0, 0, 0), "Spine2": (0, -25, 0)})),
                   (1, MELEE_READY)],
                  events=[(0.4, "Gesture")]))
    over_up = merge(MELEE_READY, {"ArmR": (-170, 0, 10), "ElbowR": (-30, 0, 0), "ArmL": (-160, 0, -10)})
    over_down = merge(MELEE_READY, {"ArmR": (-40, 0, 0), "ElbowR": (0, 0, 0), "ArmL": (-45, 0, 0),
                                    "Spine2": (25, 0, 0)})
    c.append(once("FireAxeAttackOver.AnimationClip", 1.0, [(0, MELEE_READY), (0.25, over_up), (0.38, over_down),
                                                          (1, MELEE_READY)], events=[(0.35, "Gesture")]))
    c.append(once("FireAxeAttackCombo.AnimationClip", 1.2,
                  [(0, MELEE_READY), (0.15, over_up), (0.3, over_down), (0.45, over_up), (0.6, over_down),
                   (1, MELEE_READY)], events=[(0.42, "Gesture")]))
    side_a = merge(MELEE_READY, {"ArmR": (-90, 70, 0), "ElbowR": (-10, 0, 0), "Spine2": (0, 35, 0)})
    side_b = merge(MELEE_READY, {"ArmR": (-90, -50, 0), "ElbowR": (-10, 0, 0), "Spine2": (0, -35, 0)})
    c.append(once("FireAxeAttackSide.AnimationClip", 1.0, [(0, MELEE_READY), (0.25, side_a), (0.4, side_b),
                                                          (1, MELEE_READY)], events=[(0.35, "Gesture")]))
    crouch = merge(MELEE_READY, {"KneeL": (60, 0, 0), "KneeR": (60, 0, 0), "LegL": (-50, 0, 0),
                                 "LegR": (-50, 0, 0), "Spine1": (20, 0, 0)})
    c.append(once("FireAxeJumpAttack.AnimationClip", 1.4,
                  [(0, MELEE_READY), (0.2, crouch), (0.35, over_up), (0.5, over_down), (0.6, crouch),
                   (1, MELEE_READY)], events=[(0.7, "BigGesture")],
                  root=[(0, (0, 0, 0)), (0.28, (0, -0.2, 0)), (0.45, (0, 0.6, 0)), (0.6, (0, -0.2, 0)),
                        (1.4, (0, 0, 0))]))
    spin = lambda a: merge(side_a, {"Hips": (0, a, 0)})
    c.append(once("FireAxeSpinAttack.AnimationClip", 1.2,
                  [(0, MELEE_READY), (0.15, spin(0)), (0.3, spin(120)), (0.45, spin(240)), (0.6, spin(359)),
                   (1, MELEE_READY)], events=[(0.5, "BigGesture")]))
    c.append(once("humanoid_victory.AnimationClip", 2.0,
                  [(0, {}), (0.25, {"ArmL": (0, 0, -160), "ArmR": (0, 0, 160), "Head": (-20, 0, 0)}),
                   (0.5, {"ArmL": (0, 0, -140), "ArmR": (0, 0, 140), "Head": (-20, 0, 0)}),
                   (0.75, {"ArmL": (0, 0, -160), "ArmR": (0, 0, 160), "Head": (-20, 0, 0)}), (1, {})]))
    c.append(once("HumanoidRaiseRightArm.AnimationClip", 1.5,
                  [(0, {}), (0.3, {"ArmR": (0, 0, 170), "ElbowR": (0, 0, 5)}),
                   (0.7, {"ArmR": (0, 0, 170), "ElbowR": (0, 0, 5)}), (1, {})]))
    point = {"ArmL": (-90, -10, 0), "ElbowL": (0, 0, 0), "Head": (0, -25, 0), "Spine2": (0, -10, 0)}
    c.append(once("HumanoidPointLeftHand.AnimationClip", 1.5, [(0, {}), (0.3, point), (0.7, point), (1, {})]))
    behind = {"Spine2": (0, -35, 0), "Spine3": (0, -25, 0), "Head": (0, -45, 0)}
    c.append(once("HumanoidLookBehind.AnimationClip", 2.0, [(0, {}), (0.3, behind), (0.7, behind), (1, {})]))
    kick = {"LegR": (-65, 0, 0), "KneeR": (10, 0, 0), "ArmL": (-30, 0, -20), "ArmR": (20, 0, 20)}
    c.append(once("HumanoidIdleKickLegs.AnimationClip", 1.5,
                  [(0, {}), (0.25, kick), (0.4, {}), (0.6, kick), (0.75, {}), (1, {})]))
    hurt = {"Spine2": (-18, 10, 0), "Spine3": (-10, 0, 0), "Head": (-20, 0, 0), "ArmL": (-30, 0, -35),
            "ArmR": (-30, 0, 35)}
    c.append(once("HumanoidTakeDamage.AnimationClip", 0.5, [(0, {}), (0.25, hurt), (1, {})]))
    dead = {"Hips": (-85, 0, 0), "Spine2": (-5, 0, 0), "ArmL": (0, 0, -60), "ArmR": (0, 0, 60),
            "LegL": (-10, 0, 0), "LegR": (-5, 0, 0), "Head": (-10, 20, 0)}
    c.append(once("HumanoidDeath.AnimationClip", 1.2,
                  [(0, {}), (0.35, merge(dead, {"Hips": (-30, 0, 0), "KneeL": (40, 0, 0), "KneeR": (40, 0, 0)})),
                   (1, dead)],
                  root=[(0, (0, 0, 0)), (0.4, (0, -0.35, 0)), (1.2, (0, -0.8, 0))]))
    bend = {"Spine1": (45, 0, 0), "Spine2": (20, 0, 0), "ArmL": (-45, 0, 0), "ArmR": (-45, 0, 0),
            "LegL": (-30, 0, 0), "LegR": (-30, 0, 0), "KneeL": (50, 0, 0), "KneeR": (50, 0, 0)}
    c.append(once("HumanoidPickUp.AnimationClip", 1.0, [(0, {}), (0.45, bend), (1, {})]))
    c.append(once("HumanoidDrop.AnimationClip", 0.8,
                  [(0, {}), (0.4, {"ArmR": (-70, 0, 0), "ElbowR": (-20, 0, 0), "Spine2": (15, 0, 0)}), (1, {})]))
    return c, walk, run


def controller():
    cond = lambda p, m="If", th=None: dict({"parameter": p, "mode": m}, **({"threshold": th} if th is not None else {}))
    alive = cond("IsDead", "IfNot")
    params = [{"name": n, "type": "Bool"} for n in
              ("IsDead", "Aim", "Wield", "Drop", "EmptyWield", "RifleWield", "PistolWield", "HoldWield")]
    params += [{"name": n, "type": "Float"} for n in ("Direction", "AnimationSpeed", "Speed")]
    params += [{"name": n, "type": "Trigger"} for n in ("Gesture", "Shoot", "Attack", "Hit", "PickUp", "Death")]
    clip_path = lambda n: "AnimationClips/" + n + ".AnimationClip"
    moving = [cond("Direction", "Greater", 0.5), cond("AnimationSpeed", "Greater", 0.1)]
    base = {"name": "Base", "weight": 1, "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": clip_path("HumanoidIdle")},
                       {"name": "Walk", "clip": "Prefabs/Animators/HumanoidWalkInPlace"},
                       {"name": "Run", "clip": "Prefabs/Animators/HumanoidRunInPlace"},
                       {"name": "Gesture", "clip": clip_path("HumanoidGesture")},
                       {"name": "TakeDamage", "clip": clip_path("HumanoidTakeDamage")},
                       {"name": "PickUp", "clip": clip_path("HumanoidPickUp")},
                       {"name": "Death", "clip": clip_path("HumanoidDeath")}],
            "transitions": [
                {"from": "Any", "to": "Death", "duration": 0.2, "conditions": [cond("IsDead")]},
                {"from": "Any", "to": "Death", "duration": 0.2, "conditions": [cond("Death")]},
                {"from": "Any", "to": "Gesture", "duration": 0.15, "conditions": [cond("Gesture"), alive]},
                {"from": "Any", "to": "TakeDamage", "duration": 0.1, "conditions": [cond("Hit"), alive]},
                {"from": "Any", "to": "PickUp", "duration": 0.15, "conditions": [cond("PickUp"), alive]},
                {"from": "Idle", "to": "Walk", "duration": 0.2, "conditions": moving},
                {"from": "Walk", "to": "Run", "duration": 0.2, "conditions": [cond("AnimationSpeed", "Greater", 0.9)]},
                {"from": "Run", "to": "Walk", "duration": 0.2, "conditions": [cond("AnimationSpeed", "Less", 0.8)]},
                {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [cond("Direction", "Less", 0.5)]},
                {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [cond("AnimationSpeed", "Less", 0.1)]},
                {"from": "Run", "to": "Idle", "duration": 0.25, "conditions": [cond("Direction", "Less", 0.5)]},
                {"from": "Run", "to": "Idle", "duration": 0.25, "conditions": [cond("AnimationSpeed", "Less", 0.1)]},
                {"from": "Gesture", "to": "Idle", "duration": 0.25, "exitTime": 0.95},
                {"from": "TakeDamage", "to": "Idle", "duration": 0.15, "exitTime": 0.9},
                {"from": "PickUp", "to": "Idle", "duration": 0.2, "exitTime": 0.9}]}
    upper = {"name": "Upper", "weight": 0, "mask": "UpperBodyAvatar", "defaultState": "Empty",
             "states": [{"name": "Empty"}, {"name": "Aim", "clip": clip_path("HumanoidAim")},
                        {"name": "Shoot", "clip": clip_path("HumanoidShoot")},
                        {"name": "Drop", "clip": clip_path("HumanoidDrop")}],
             "transitions": [
                 {"from": "Any", "to": "Drop", "duration": 0.1, "conditions": [cond("Drop")]},
                 {"from": "Drop", "to": "Empty", "duration": 0.2, "conditions": [cond("Drop", "IfNot")]},
                 {"from": "Empty", "to": "Aim", "duration": 0.15, "conditions": [cond("Aim")]},
                 {"from": "Aim", "to": "Empty", "duration": 0.2, "conditions": [cond("Aim", "IfNot")]},
                 {"from": "Aim", "to": "Shoot", "duration": 0.05, "conditions": [cond("Shoot")]},
                 {"from": "Aim", "to": "Shoot", "duration": 0.05, "conditions": [cond("Attack")]},
                 {"from": "Shoot", "to": "Aim", "duration": 0.1, "exitTime": 0.95}]}
    melee = {"name": "Melee", "weight": 0, "mask": "UpperBodyAvatar", "defaultState": "Empty",
             "states": [{"name": "Empty"}, {"name": "Wield", "clip": clip_path("HumanoidAim")},
                        {"name": "Attack", "clip": clip_path("HumanoidShoot")}],
             "transitions": [
                 {"from": "Empty", "to": "Wield", "duration": 0.15, "conditions": [cond("Wield")]},
                 {"from": "Wield", "to": "Empty", "duration": 0.2, "conditions": [cond("Wield", "IfNot")]},
                 {"from": "Wield", "to": "Attack", "duration": 0.05, "conditions": [cond("Attack")]},
                 {"from": "Attack", "to": "Wield", "duration": 0.15, "exitTime": 0.95}]}
    return {"name": "Animator.Animator", "labels": ["Animator"],
            "components": [{"type": "AnimatorController", "fields": {"parameters": params,
                                                                     "layers": [base, upper, melee]}}]}


def avatar(name):
    roles = {"Hips": "Hips", "Spine": "Spine1", "Chest": "Spine2", "UpperChest": "Spine3", "Neck": "Neck",
             "Head": "Head", "LeftShoulder": "ClavL", "LeftUpperArm": "ArmL", "LeftLowerArm": "ElbowL",
             "LeftHand": "HandL", "RightShoulder": "ClavR", "RightUpperArm": "ArmR", "RightLowerArm": "ElbowR",
             "RightHand": "HandR", "LeftUpperLeg": "LegL", "LeftLowerLeg": "KneeL", "LeftFoot": "FootL",
             "RightUpperLeg": "LegR", "RightLowerLeg": "KneeR", "RightFoot": "FootR"}
    return {"name": name, "labels": ["Avatar"],
            "components": [{"type": "Avatar", "fields": {"rootBone": "Root",
                                                          "bones": {r: BONES[b] for r, b in roles.items()}}}]}


# ----- the rig: bones with the robot's parts -----
METAL = [0.34, 0.36, 0.40, 1]
DARK = [0.16, 0.17, 0.20, 1]
ACCENT = [0.95, 0.55, 0.10, 1]
GLOW = [0.25, 0.95, 1.0, 1]


def part(name, mesh, position, scale, color, shader="Lit", rotation=(0, 0, 0)):
    return {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(scale),
            "components": [{"type": "MeshRenderer",
                            "fields": {"mesh": mesh, "materials": [{"shader": shader, "color": color}]}}]}


def bone(name, position, parts=(), children=()):
    return {"name": name, "position": list(position), "children": list(parts) + list(children)}


def arm(side):
    s = -1 if side == "L" else 1
    hand = bone("Hand_" + side, (0, -0.25, 0), [part("Mesh", "Box", (0, -0.05, 0), (0.07, 0.1, 0.09), DARK)])
    elbow = bone("Elbow_" + side, (0, -0.27, 0),
                 [part("Mesh", "Capsule", (0, -0.12, 0), (0.085, 0.13, 0.085), METAL),
                  part("Cuff", "Cylinder", (0, -0.2, 0), (0.1, 0.02, 0.1), ACCENT),
                  part("Joint", "Sphere", (0, 0, 0), (0.09, 0.09, 0.09), DARK)], [hand])
    shoulder = bone("Shoulder_" + side, (s * 0.1, 0, 0),
                    [part("Mesh", "Capsule", (0, -0.13, 0), (0.1, 0.14, 0.1), METAL),
                     part("Pad", "Sphere", (0, 0.01, 0), (0.15, 0.13, 0.15), ACCENT)], [elbow])
    return bone("Clavicle_" + side, (s * 0.07, 0.14, 0), [], [shoulder])


def leg(side):
    s = -1 if side == "L" else 1
    foot = bone("Foot_" + side, (0, -0.42, 0), [part("Mesh", "Box", (0, -0.03, 0.04), (0.11, 0.07, 0.22), DARK)])
    knee = bone("LowerLeg_" + side, (0, -0.42, 0),
                [part("Mesh", "Capsule", (0, -0.2, 0), (0.1, 0.2, 0.1), METAL),
                 part("Shin", "Box", (0, -0.16, 0.05), (0.07, 0.2, 0.03), ACCENT),
                 part("Joint", "Sphere", (0, 0, 0), (0.11, 0.11, 0.11), DARK)], [foot])
    return bone("UpperLeg_" + side, (s * 0.1, -0.04, 0),
                [part("Mesh", "Capsule", (0, -0.2, 0), (0.13, 0.21, 0.13), METAL)], [knee])


def rig():
    head = bone("Head", (0, 0.09, 0),
                [part("Mesh", "Box", (0, 0.1, 0), (0.2, 0.2, 0.22), METAL),
                 part("Visor", "Box", (0, 0.11, 0.1), (0.17, 0.06, 0.04), GLOW, shader="Unlit"),
                 part("Antenna", "Cylinder", (0.07, 0.24, -0.03), (0.015, 0.06, 0.015), DARK),
                 part("AntennaTip", "Sphere", (0.07, 0.31, -0.03), (0.03, 0.03, 0.03), ACCENT, shader="Unlit")])
    neck = bone("Neck", (0, 0.19, 0), [part("Mesh", "Cylinder", (0, 0.04, 0), (0.08, 0.05, 0.08), DARK)], [head])
    spine3 = bone("Spine_03", (0, 0.14, 0),
                  [part("Mesh", "Box", (0, 0.06, 0), (0.36, 0.22, 0.22), METAL),
                   part("Core", "Sphere", (0, 0.07, 0.1), (0.08, 0.08, 0.04), GLOW, shader="Unlit"),
                   part("Pack", "Box", (0, 0.05, -0.14), (0.24, 0.2, 0.08), DARK)],
                  [neck, arm("L"), arm("R")])
    spine2 = bone("Spine_02", (0, 0.12, 0), [part("Mesh", "Box", (0, 0.05, 0), (0.26, 0.14, 0.17), DARK)], [spine3])
    spine1 = bone("Spine_01", (0, 0.08, 0), [part("Mesh", "Cylinder", (0, 0.05, 0), (0.2, 0.05, 0.15), METAL)],
                  [spine2])
    hips = bone("Hips", (0, 0.92, 0),
                [part("Mesh", "Box", (0, 0, 0), (0.3, 0.14, 0.18), DARK),
                 part("Belt", "Box", (0, 0.06, 0), (0.32, 0.03, 0.2), ACCENT)],
                [spine1, leg("L"), leg("R")])
    root = bone("Root", (0, 0, 0), [], [hips])
    aim_bones = ["Root/Hips/Spine_01", "Root/Hips/Spine_01/Spine_02", SPINE, BONES["ArmR"], BONES["HandR"]]
    components = [
        # Characters walk by the root motion of their clips; the navigation agent follows.
        {"type": "Animator", "fields": {"controller": "Prefabs/Animators/Animator.Animator", "applyRootMotion": True}},
        {"type": "AimIK", "fields": {"aimTransform": BONES["HandR"], "axis": [0, -1, 0], "bones": aim_bones,
                                     "weights": [0.25, 0.3, 0.35, 0.8, 1.0]}},
        {"type": "LimbIK", "fields": {"leftArm": [BONES["ArmL"], BONES["ElbowL"], BONES["HandL"]],
                                      "rightArm": [BONES["ArmR"], BONES["ElbowR"], BONES["HandR"]]}},
        {"type": "LookIK", "fields": {"head": BONES["Head"], "spine": [BONES["Spine2"], SPINE, BONES["Neck"]],
                                      "weights": [0.15, 0.25, 0.35]}},
        {"type": "RecoilIK", "fields": {"bones": [SPINE, BONES["ArmR"], BONES["HandR"]],
                                        "weights": [0.3, 0.6, 1.0]}},
        {"type": "HitReactionIK", "fields": {"chains": [[BONES["Spine1"], BONES["Spine2"], SPINE],
                                                        [BONES["Neck"], BONES["Head"]],
                                                        [BONES["ArmL"], BONES["ElbowL"]],
                                                        [BONES["ArmR"], BONES["ElbowR"]]]}},
    ]
    return {"name": "HumanoidRobot.gameObject", "components": components, "children": [root]}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")


def main():
    all_clips, walk, run = clips()
    for c in all_clips:
        write("assets/AnimationClips/" + c["name"] + ".prefab.json", c)
    # The controller's own walk and run are in place: the player moves by its character
    # controller. Enemies swap in the clips above, which carry the travel for root motion.
    for file, name, length, g, bob in (("HumanoidWalkInPlace", "HumanoidWalk.AnimationClip", 1.0, walk, 0.03),
                                       ("HumanoidRunInPlace", "HumanoidRun.AnimationClip", 0.7, run, 0.06)):
        c = locomotion(name, length, 0.0, g, bob)
        del c["labels"]
        write("assets/Prefabs/Animators/" + file + ".prefab.json", c)
    write("assets/Prefabs/Animators/Animator.Animator.prefab.json", controller())
    for name in ("ScifiUnitActorAvatar", "EnemyUnitActorAvatar", "SpaceUnitActorAvatar", "SpaceBRUnitActorAvatar"):
        write("assets/Prefabs/Avatars/" + name + ".Avatar.prefab.json", avatar(name + ".Avatar"))
    write("assets/AvatarMasks/UpperBodyAvatar.json", {"name": "UpperBodyAvatar", "transforms": [BONES["Spine1"]]})
    write("assets/Prefabs/Characters/HumanoidRobot.gameObject.prefab.json", rig())


if __name__ == "__main__":
    main()
