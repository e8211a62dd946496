#!/usr/bin/env python3
"""Writes the fourteen configuration tables and the English texts they name.

Every balance knob sits at the top of this file; README.md beside it explains the intent. Run it from
anywhere (python3 assets/Config/make_tables.py), then `bulwark validate` to check the result. The English
file keeps every line it already has that this script does not write (other keys of the game), so
re-running is safe.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
LANG = os.path.join(HERE, "..", "Language", "English")

# ---- knobs ---------------------------------------------------------------------------------------------
LEVELS = 100                 # records of the level table (past it, records are drawn at random)
MAX_LEVEL = 40               # regular turret levels
FESTIVAL_LEVEL = 10000       # StaticData.festivalAwardID
FESTIVAL_OPEN_LEVEL = 8      # normal-mode level from which the main screen offers the festival (reached in minutes)
DPS_1 = 10.0                 # damage per second of a level-1 turret
DPS_RATIO = 1.75            # each level deals this many times the damage of the one below (a merge keeps 87.5 % of the pair)
PRICE_1 = 100                # gold base price of a level-1 turret
PRICE_RATIO = 2.15           # each level's base price over the one below; the top price x 5 x n^2 must stay within u64 for n <= 50
START_PRICE = 300            # the first level costs this (the next 1.2x more, until the chain's own prices are higher), so the
                             # start purse (StaticData.startGold, 10000) buys about a board of turrets and is spent, not a heap
HEALTH_SCALE = 2.5           # base health (and with it kill gold) of kinds from SCALE_FROM_KIND and of bosses; set from autoplay runs
SCALE_FROM_KIND = 3          # kinds 1 and 2 keep their health: the two starting turrets must win level 1 unaided
LATE_SCALE = 10.5            # more health on top for kinds from LATE_FROM_KIND and bosses after the first (levels 11 on)
LATE_FROM_KIND = 4           # the first kind no level of 1-10 sends
LEVEL_GATE = 2               # at a highest level T ending in 4 or 9, the next merge up needs the current level LEVEL_GATE x T
USE_UPGRADE_CONDITIONS = True  # merge conditions on upgrade levels (the upgrade panel sells the levels they ask for)

# Ordinary enemy kinds: (base health, speed in units/s, name). Health is scaled by the level formula.
ENEMIES = [
    (20, 1.00, "Scout"), (28, 1.40, "Runner"), (36, 0.80, "Grunt"), (45, 1.80, "Dasher"),
    (55, 1.10, "Soldier"), (66, 0.70, "Shield"), (78, 1.60, "Raider"), (92, 0.90, "Brute"),
    (108, 1.25, "Knight"), (125, 2.20, "Hound"), (145, 0.75, "Golem"), (170, 1.50, "Champion"),
]
# Bosses: (id, base health, speed, name).
BOSSES = [(101, 400, 0.50, "Warlord"), (102, 900, 0.45, "Colossus"), (103, 1300, 0.60, "Behemoth"),
          (104, 1800, 0.40, "Titan")]

# Attack type per band of five turret levels: Bullet, Cannon, Lottomr, Lottomr_2, then the fission four.
TYPE_BY_BAND = [0, 1, 2, 3, 4, 5, 6, 7]
POINTS_IN_BAND = [1, 2, 2, 3, 3]   # launch points of the five models of a band
SHOT_PREFAB = {0: "Bullet", 1: "Cannon", 2: "Beam", 3: "PierceBeam", 4: "FissionBeam", 5: "FissionBeam",
               6: "FissionBeam", 7: "FissionBeam"}
# Per-hit share of a level's damage: shells splash and piercing beams hit several enemies, so each hit carries less.
TYPE_SHARE = {0: 1.0, 1: 0.85, 2: 1.0, 3: 0.8, 4: 0.8, 5: 0.8, 6: 0.8, 7: 0.8}


def sig(x, digits=3):
    """x rounded to a few significant digits, as an int (prices read better)."""
    if x < 1000:
        return int(round(x))
    s = len(str(int(x))) - digits
    return int(round(x / 10 ** s)) * 10 ** s


def price(k):
    return max(sig(START_PRICE * 1.2 ** (k - 1)), sig(PRICE_1 * PRICE_RATIO ** (k - 1)))


def dps(k):
    return DPS_1 * DPS_RATIO ** (k - 1)


# ---- tables ----------------------------------------------------------------------------------------------
texts = {}


def text(key, value):
    texts[key] = value
    return key


def levels():
    out = []
    for L in range(1, LEVELS + 1):
        boss = L % 10 == 0
        base = min(len(ENEMIES) - 3, (L - 1) // 10)
        ids = [base + 1, base + 2] if L < 3 else [base + 1, base + 2, base + 3]
        odds = [5, 3] if L < 3 else [5, 3, 2]
        scope = "1/2" if L < 5 else "1/3" if L < 15 else "2/4" if L < 40 else "2/5" if L < 70 else "3/6"
        rec = {
            "mode": 1, "level": L, "levelType": 1 if boss else 0, "giftID": 0,
            "enemyIDs": "/".join(map(str, ids)), "enemyOdds": "/".join(map(str, odds)),
            "enemySum": round(6 + (L - 1) * 0.34),
            "enemyInterval": round(max(1.4, 3.5 - 0.021 * (L - 1)), 2),
            "enemyScope": scope,
        }
        if boss:
            tier = [[101], [101], [101], [101, 102], [101, 102], [102], [102, 103], [102, 103], [103, 104],
                    [103, 104]][L // 10 - 1]
            rec.update({"bossIDs": "/".join(map(str, tier)), "bossOdds": "/".join(["1"] * len(tier)),
                        "bossSum": 1 if L <= 50 else 2, "bossInterval": 4.0, "bossScope": "1/2"})
            rec["explain"] = "boss level"
        out.append(rec)
    return {"levels": out}


def enemies():
    out = []
    for i, (blood, speed, name) in enumerate(ENEMIES, start=1):
        scale = HEALTH_SCALE if i >= SCALE_FROM_KIND else 1
        if i >= LATE_FROM_KIND:
            scale *= LATE_SCALE
        out.append({"id": i, "type": 0, "blood": round(blood * scale), "physicalRes": 0, "magicRes": 0,
                    "moveSpeed": speed,
                    "odds": 0, "name": name, "info": "", "sprite": f"Sprites/Enemy/Enemy_{i}",
                    "prefab": f"Prefabs/Enemy/Enemy_{i}"})
    for (i, blood, speed, name) in BOSSES:
        scale = HEALTH_SCALE * (LATE_SCALE if i != BOSSES[0][0] else 1)
        out.append({"id": i, "type": 1, "blood": round(blood * scale), "physicalRes": 0, "magicRes": 0,
                    "moveSpeed": speed,
                    "odds": 0, "name": name, "info": "", "sprite": f"Sprites/Enemy/Boss_{i}",
                    "prefab": f"Prefabs/Enemy/Boss_{i}"})
    return {"enemies": out}


def turret_and_shot(k, level_dps, atype, points, tid):
    scope = round(9.0 + 5.0 * (min(k, MAX_LEVEL) - 1) / (MAX_LEVEL - 1), 1)   # 9 .. 14 units
    share = TYPE_SHARE[atype]
    launch = [0.0] + [0.15] * (points - 1)
    if atype in (0, 1):
        interval = 1.0 if atype == 0 else 1.6
        period = interval + sum(launch)
        atk = level_dps * period / points * share
        speed = 22.0 if atype == 0 else 11.0
        life = 2.5 if atype == 0 else 4.0
    else:
        # Beams tick every `speed` seconds for `lifeTime`; a new beam starts once the last has ended.
        interval = 0.6
        tick = 0.25
        atk = level_dps * tick / points * share
        speed = tick
        life = 3.0
    name = text(f"txt_turret_name_{tid}", f"{TURRET_NAMES[atype]} Mk {k}" if k <= MAX_LEVEL
                else "Festival Lantern")
    info = text(f"txt_turret_info_{tid}", TURRET_INFOS[atype])
    turret = {"id": tid, "type": atype, "name": name, "info": info, "rare": 1 + (min(k, MAX_LEVEL) - 1) // 10,
              "goldPrice": "", "jewelPrice": "", "attackScope": scope, "attackInterval": interval,
              "bulletList": "/".join([str(tid)] * points),
              "launchInterval": "/".join(f"{x:g}" for x in launch),
              "sprite": f"Sprites/Turret/Turret_{tid}", "prefab": f"Prefabs/Turret/Turret_{tid}"}
    shot = {"id": tid, "info": SHOT_PREFAB[atype], "launchType": atype, "type": atype, "effectInterval": 0,
            "effectATK": 0, "physicalATK": round(atk, 2), "magicATK": 0, "speed": speed, "lifeTime": life,
            "prefab": f"Prefabs/Shot/{SHOT_PREFAB[atype]}_{tid}"}
    return turret, shot


TURRET_NAMES = {0: "Blaster", 1: "Mortar", 2: "Ray", 3: "Lance", 4: "Splitter", 5: "Quake", 6: "Prism",
                7: "Storm"}
TURRET_INFOS = {0: "Fast bullets that pierce what they overkill.",
                1: "Shells that burst on impact and hurt everything near.",
                2: "A beam locked on one enemy until it falls.",
                3: "A straight beam that burns every enemy in its line.",
                4: "Splits into piercing beams that cut through a crowd.",
                5: "Ground shaking beams that pierce the whole line.",
                6: "Prism beams that pierce and never miss.",
                7: "A storm of piercing beams for the final waves."}


def turrets_and_shots():
    turrets, shots = [], []
    for k in range(1, MAX_LEVEL + 1):
        band = (k - 1) // 5
        t, s = turret_and_shot(k, dps(k), TYPE_BY_BAND[band], POINTS_IN_BAND[(k - 1) % 5], k)
        turrets.append(t)
        shots.append(s)
    # The festival award: its shot damage is the base of the festival attack formula.
    t, s = turret_and_shot(FESTIVAL_LEVEL, 0, 0, 3, FESTIVAL_LEVEL)
    s["physicalATK"] = 50
    turrets.append(t)
    shots.append(s)
    return {"turrets": turrets}, {"buttles": shots}


# Merge conditions on upgrade levels on the way to a new highest level, keyed by the current highest level T
# (used with USE_UPGRADE_CONDITIONS).
CONDITIONS = {7: (2, 4), 12: (6, 4), 17: (4, 6), 22: (3, 8), 27: (5, 10), 32: (2, 16), 37: (6, 14)}
UNLOCK_CYCLE = [2, 1, 4, 3, 6, 0, 5, 1, 7, 2]
# Normal-mode level at which the autoplayer's highest turret level first reaches k, for the gold unlocks.
UNLOCK_PACE = {5: 8, 15: 27, 25: 64, 35: 100}


def offline_gold(L):
    """Gold per second of time away at level L (UI_Config.GetOfflineGold)."""
    return (L // 10 * 250 + L // 5 * 100 + 10) * L * (L // 35 + 1)


def unlock_award(k):
    kind = UNLOCK_CYCLE[k % 10]
    if kind == 0:
        # Paid as time of earnings at the current level, not as fixed gold: a festival board, which merges
        # without conditions, reaches high levels early and would otherwise be paid late-game sums.
        # Held within the table's bound on a time of earnings (levels the runs never reach).
        return 2, str(min(10 ** 6, max(1, round(price(k) * 2 / offline_gold(UNLOCK_PACE[k])))))
    amount = {0: str(price(k) * 2), 1: str(10 + 2 * k), 2: str(60 + 10 * k), 3: "4", 4: "300", 5: "300",
              6: "300", 7: "8"}[kind]
    return kind, amount


def top_fields(T):
    """What the record of the highest reached level T sells and gives."""
    c = lambda x: max(1, min(x, MAX_LEVEL - 1))
    show = c(T - 3)
    if T % 5 == 4:
        cond = (1, LEVEL_GATE * T)
    else:
        cond = CONDITIONS.get(T, (0, 0)) if USE_UPGRADE_CONDITIONS else (0, 0)
    return {
        "buyLevel": c(T - 2), "buyLevel2": c(T - 1), "showBuyLevel": show, "freeBuyLevel": c(T - 2),
        "freeGiftLevels": "/".join(str(c(x)) for x in (T - 5, T - 4, T - 4, T - 3)),
        "advertGiftLevels": "/".join(str(c(x)) for x in (T - 3, T - 3, T - 2, T - 2)),
        "compoundType": cond[0], "compoundTypeInfo": cond[1],
    }


def compound_levels():
    out = []
    for k in range(1, MAX_LEVEL + 1):
        kind, amount = unlock_award(k)
        rec = {"level": k, "turretId": k, "showAttack": str(int(dps(k))), "createGold": "", "createTime": 0,
               "buyprice": str(price(k)), "buyprice2": 20 + 10 * k, "freeUpdateLevel": 0,
               "freeUpdatePrice": 10 + 3 * k, "unlockAwardType": kind, "unlockAwardNum": amount}
        rec.update(top_fields(k))
        out.append(rec)
    fest = {"level": FESTIVAL_LEVEL, "turretId": FESTIVAL_LEVEL, "showAttack": "", "createGold": "",
            "createTime": 0, "buyprice": str(price(MAX_LEVEL)), "buyprice2": 999, "freeUpdateLevel": 0,
            "freeUpdatePrice": 0, "unlockAwardType": 1, "unlockAwardNum": "100"}
    fest.update(top_fields(MAX_LEVEL))
    out.append(fest)
    return {"maxLevel": MAX_LEVEL, "compoundLevels": out}


def upgrades():
    names = ["Firepower", "Bargain", "Bounty", "Precision", "Devastation"]
    # (basicsPrices, maxLevel, var_1..var_5)
    shape = [(500, 100, 4000, 1, 1, 2, 2), (800, 50, 6000, 1, 1, 2, 2), (600, 100, 5000, 1, 1, 2, 2), (1000, 50, 8000, 1, 1, 2, 2), (1000, 60, 8000, 1, 1, 2, 2)]
    out = []
    for i, (base, top, v1, v2, v3, v4, v5) in enumerate(shape):
        levels = [x for x in (5, 10, 20, 30, 50) if x < top]
        gold = [upgrade_price(base, x, v1, v2, v3, v4, v5) * 2 for x in levels]
        jewel = [20 * (j + 1) for j in range(len(levels))]
        other = [0, 0] + [30 * j for j in range(1, len(levels))]
        out.append({"id": i, "name": text(f"txt_upgrade_name_{i}", names[i]),
                    "info": text(f"txt_upgrade_info_{i}", UPGRADE_INFOS[i]),
                    "basicsPrices": str(base), "maxLevel": top, "jewelLevels": "/".join(map(str, levels)),
                    "jewelPrices": "/".join(map(str, jewel)), "goldPrices": "/".join(map(str, gold)),
                    "otherJewelPrices": "/".join(map(str, other[:len(levels) + 1])),
                    "var_1": v1, "var_2": v2, "var_3": v3, "var_4": v4, "var_5": v5})
    return {"upgrades": out}


UPGRADE_INFOS = ["Every turret hits harder.", "Turrets cost less gold.", "Enemies drop more gold.",
                 "More critical hits.", "Critical hits hurt more."]


def upgrade_price(base, level, v1, v2, v3, v4, v5):
    # Mirrors the game's formula closely enough to pick sensible fixed prices.
    b = float((level - 1) ** 2) * v1
    for d, c in ((10, v2), (20, v3), (50, v4), (100, v5)):
        b *= int((level // d) ** 2 * c) + 1
    return int(b + base)


def shop():
    jewel = [{"id": i, "itemTypes": [1], "itemNums": [str(n)], "newPrice": "", "oldPrice": "", "isHot": 0,
              "tagType": 0, "tagInfo": "", "info": ""} for i, n in enumerate((20, 40, 60))]
    gold = [{"id": i, "itemTypes": [2], "itemNums": [str(n)], "newPrice": "", "oldPrice": "", "isHot": 0,
             "tagType": 0, "tagInfo": "", "info": ""} for i, n in enumerate((60, 180, 600))]
    return {"freejewel": jewel, "freegold": gold}


def tunetable():
    prizes = [(0, "2000", 20), (1, "20", 15), (2, "120", 20), (4, "300", 15), (6, "120", 25), (1, "100", 5)]
    return {"maxDialNum": 3, "dialTime": 3600, "jewelLottoPrice": 30,
            "awardPool": [{"id": i, "itemType": t, "num": n, "odds": o} for i, (t, n, o) in enumerate(prizes)]}


def award_box():
    prizes = [(0, "1500", 20), (2, "60", 20), (1, "10", 15), (4, "120", 10), (5, "120", 10), (6, "60", 10),
              (9, "120", 10), (1, "30", 5)]
    return {"awardPool": [{"id": i, "itemType": t, "num": n, "odds": o} for i, (t, n, o) in enumerate(prizes)]}


def free_gifts():
    def gift(i, draw, title, odds, jewel, kind, num, ftype=0, fnum="", info=None):
        return {"id": i, "drawType": draw, "title": title, "odds": odds, "jewelPrice": jewel, "type": kind,
                "num": num, "freeType": ftype, "freeNum": fnum, "info": info or f"txt_gift_info_{kind}",
                "tag": ""}
    t_super = text("txt_gift_title_super", "Super Gift")
    t_ufo = text("txt_gift_title_ufo", "Sky Delivery")
    t_win = text("txt_gift_title_win", "Victory Gift")
    sup = [gift(0, 0, t_super, 30, 0, 2, "120"), gift(1, 1, t_super, 25, 0, 2, "600", 1, "10"),
           gift(2, 2, t_super, 15, 30, 7, "0", 1, "20"), gift(3, 3, t_super, 20, 20, 5, "600"),
           gift(4, 1, t_super, 10, 0, 6, "300")]
    win = [gift(0, 0, t_win, 40, 0, 2, "60"), gift(1, 1, t_win, 30, 0, 3, "0"),
           gift(2, 2, t_win, 10, 15, 1, "30"), gift(3, 3, t_win, 20, 10, 4, "300")]
    ufo = [gift(0, 0, t_ufo, 35, 0, 1, "10"), gift(1, 1, t_ufo, 30, 0, 2, "300", 4, "120"),
           gift(2, 2, t_ufo, 10, 25, 6, "600"), gift(3, 3, t_ufo, 25, 20, 3, "0")]
    return {"freeGifts_Super": sup, "freeGifts_Win": win, "freeGifts_UFO": ufo}


def online_awards():
    rows = [(60, 2, "30", 2, "90"), (300, 1, "10", 1, "30"), (600, 4, "300", 4, "600"),
            (900, 2, "120", 2, "360"), (1500, 1, "20", 1, "60"), (2400, 6, "300", 6, "600"),
            (3600, 1, "50", 1, "150")]
    return {"awardDatas": [{"id": i, "time": t, "awardType_0": a, "awardNum_0": b, "awardType_1": c,
                            "awardNum_1": d} for i, (t, a, b, c, d) in enumerate(rows)]}


def sign_in():
    days = [(2, "60"), (1, "20"), (4, "600"), (2, "180"), (1, "40"), (6, "600"), (1, "100")]
    return {"signin": [{"id": i, "itemType": [t], "num": [n]} for i, (t, n) in enumerate(days, start=1)]}


def achieves():
    out = []

    def add(i, kind, daily, target, reward, rewardnum, title, what):
        name = text(f"txt_achieve_name_{i}", title)
        info = text(f"txt_achieve_info_{i}", what)
        out.append({"id": i, "name": name, "info": info, "type": kind, "daily": daily, "game": 1,
                    "target": target, "reward": reward, "rewardnum": rewardnum,
                    "tagSprite": f"Sprites/Achieve/{kind}", "explain": ""})
    # Daily tasks: one per progress event.
    add(1, "vanishEnemy", 1, "50/200/500", "2/1/4", "30/10/300", "Clear the field", "Defeat enemies today.")
    add(2, "level", 1, "3/10", "1/2", "10/120", "Push forward", "Win levels today.")
    add(3, "buyturret", 1, "10/30/60", "2/1/6", "30/10/300", "Arm the wall", "Buy turrets today.")
    add(4, "upgrade", 1, "1/3", "1/1", "10/20", "Train the crew", "Buy upgrades today.")
    add(5, "look", 1, "1/3/5", "1/5/1", "10/300/30", "Sponsor break", "Watch videos today.")
    add(6, "turret1", 1, "5/15", "2/1", "30/10", "Recruits", "Buy level 1 turrets today.")
    # Achievements.
    add(101, "level", 0, "10/20/50/100/200/500", "1/1/1/1/1/1", "20/40/80/150/300/500", "Veteran",
        "Reach new levels.")
    add(102, "vanishEnemy", 0, "100/1000/5000/20000/100000", "1/1/1/1/1", "20/40/80/150/300",
        "Exterminator", "Defeat enemies.")
    add(103, "buyturret", 0, "20/100/500/2000", "1/1/1/1", "20/50/100/200", "Quartermaster",
        "Buy turrets.")
    add(104, "upgrade", 0, "5/20/50/100", "1/1/1/1", "20/50/100/200", "Engineer", "Buy upgrades.")
    add(105, "look", 0, "5/20/50/100", "1/1/1/1", "20/50/100/200", "Patron", "Watch videos.")
    add(106, "turret5", 0, "5/50", "1/1", "30/100", "Mortar crew", "Buy level 5 turrets.")
    add(107, "turret10", 0, "5/50", "1/1", "50/150", "Ray crew", "Buy level 10 turrets.")
    add(108, "turret15", 0, "5/50", "1/1", "80/200", "Lance crew", "Buy level 15 turrets.")
    # Listed and drawable, but it never lights the badge.
    add(109, "turret20", 2, "5/50", "1/1", "100/300", "Splitter crew", "Buy level 20 turrets.")
    # The festival ladder: festival levels reached; kind 8 rungs grant the festival turret.
    add(201, "festival", 3, "5/10/20/30/50", "1/2/8/1/8",
        f"50/300/{FESTIVAL_LEVEL}/100/{FESTIVAL_LEVEL}", "Festival ladder", "Reach festival levels.")
    return {"achieves": out, "festivalOpenLevel": FESTIVAL_OPEN_LEVEL}


def compounds():
    return {"compounds": [{"id": 1, "initLevel": 1}]}


# ---- fixed texts the code asks for -------------------------------------------------------------------------
def code_texts():
    for k, v in {"day": "d", "hour": "h", "minute": "m", "second": "s"}.items():
        text(f"txt_unit_{k}", v)
    text("txt_unit_level", "Level %")
    for i, v in enumerate(["No free slot for a new turret", "Not enough gold", "Not enough jewels",
                           "No video available right now", "Free jewels are not ready yet",
                           "Not enough festival gold"]):
        text(f"txt_prompt_info_{i}", v)
    for i, v in enumerate(["Merge two turrets of one level to build a stronger one.",
                           "Only turrets in the front row fire.",
                           "Drag a turret onto the bin to clear its slot.",
                           "Boss levels come every tenth level.",
                           "Upgrades last forever; boosts run out.",
                           "Come back later: the wall earns gold while you are away."]):
        text(f"txt_loading_info_{i}", v)
    for k, v in {0: "Get %n gold", 1: "Get %n jewels", 2: "Get %m gold (%n)",
                 3: "Get %n gift boxes", 4: "Speed up for %n", 5: "Auto merge for %n",
                 6: "Double gold for %n", 7: "Get %n gift boxes", 8: "A festival turret",
                 9: "Double damage for %n"}.items():
        text(f"txt_freegift_info_{k}", v)
    for k, v in enumerate(["Gold", "Jewels", "Gold", "Gift boxes", "Speed up", "Auto merge", "Double gold",
                           "Gift boxes", "Festival turret", "Double damage"]):
        text(f"txt_gold_name_{k}", v)
    for k, v in {1: "Reach level %n to merge further", 2: "Raise Firepower to %n to merge further",
                 3: "Raise Bargain to %n to merge further", 4: "Raise Precision to %n to merge further",
                 5: "Raise Devastation to %n to merge further", 6: "Raise Bounty to %n to merge further"}.items():
        text(f"txt_compound_prompt_{k}", v)
    for k in range(1, MAX_LEVEL + 1):
        text(f"txt_level_info{k}", f"Lv.{k:02d}")
    text("txt_prompt_freebuy_info_0", "Short of gold? Watch a video for a bag of it.")
    text("txt_prompt_freebuy_info_1", "Short of jewels? Watch a video for a handful.")
    text("txt_prompt_freebuy_info_2", "Watch a video for a free turret.")
    text("txt_prompt_freebuy_info_5", "Short of festival gold? Watch a video for a bag of it.")
    text("txt_tunetable_info_1", "until the spins refill")
    text("txt_tunetable_info_2", "%m video spins every %n h")
    reward_panel_texts()
    text("txt_gain_finish_gametask_title", "Task complete")
    text("txt_gain_vip_everyday_awary_title", "Daily reward")
    for k, v in {0: "Get %n gold", 1: "Get %n jewels", 2: "Get %n gold", 3: "Get %n gift boxes",
                 4: "Speed up for %n", 5: "Auto merge for %n", 6: "Double gold for %n",
                 7: "Get %n gift boxes", 9: "Double damage for %n"}.items():
        text(f"txt_gift_info_{k}", v)


def reward_panel_texts():
    # Sign-in, online awards, wheel, achievements and the festival panels.
    text("txt_signin_title", "Daily Reward")
    for d in range(1, 8):
        text(f"txt_signin_day_{d}", f"Day {d}")
    text("txt_signin_btn", "Sign in")
    text("txt_signin_done", "Come back tomorrow!")
    text("txt_signin_today", "Today")
    text("txt_onlineaward_title", "Online Rewards")
    text("txt_onlineaward_time", "Played today: ")
    text("txt_onlineaward_sec", "%n SEC")
    text("txt_onlineaward_min", "%n MIN")
    text("txt_onlineaward_hour", "%n H")
    text("txt_onlineaward_free", "Free")
    text("txt_onlineaward_video", "Video")
    text("txt_onlineaward_taken", "Taken")
    text("txt_onlineaward_locked", "Locked")
    text("txt_tunetable_title", "Lucky Wheel")
    text("txt_tunetable_free", "Free spin")
    text("txt_tunetable_video", "Spin")
    text("txt_achieve_title", "Tasks")
    text("txt_achieve_tasks", "Daily tasks")
    text("txt_achieve_achieves", "Achievements")
    text("txt_achieve_draw", "Claim")
    text("txt_festival_title", "Festival")
    text("txt_festival_info", "Candy gold, a board of its own and festival turrets. Your normal game waits for you.")
    text("txt_festival_go", "Let's go!")
    text("txt_festival_later", "Later")
    text("txt_festivaltask_title", "Festival Rewards")
    text("txt_festivaltask_level", "Festival level")
    text("txt_switchmode_festival", "Festival!")
    text("txt_switchmode_normal", "Back to the wall")


def dump(path, root):
    # One record per line: easy to read and to diff.
    lines = ["{"]
    items = list(root.items())
    for i, (key, value) in enumerate(items):
        end = "," if i + 1 < len(items) else ""
        if isinstance(value, list):
            lines.append(f'  "{key}": [')
            for j, rec in enumerate(value):
                lines.append("    " + json.dumps(rec, ensure_ascii=False) + ("," if j + 1 < len(value) else ""))
            lines.append("  ]" + end)
        else:
            lines.append(f'  "{key}": {json.dumps(value)}{end}')
    lines.append("}")
    with open(os.path.join(HERE, path + ".json"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write_language():
    # Keep lines written by others; this script's keys replace their own earlier values.
    existing = []
    if os.path.exists(LANG):
        with open(LANG, encoding="utf-8", newline="") as f:
            existing = [l for l in f.read().split("\n") if "=" in l]
    mine = set(texts)
    kept = [l for l in existing if l.split("=", 1)[0] not in mine]
    out = [f"{k}={v}" for k, v in texts.items()] + kept
    with open(LANG, "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(out))   # no line break after the last line


def main():
    code_texts()
    t, s = turrets_and_shots()
    dump("LevelConfig", levels())
    dump("EnemyConfig", enemies())
    dump("TurretConfig", t)
    dump("BulletConfig", s)
    dump("CompoundLevelConfig", compound_levels())
    dump("CompoundConfig", compounds())
    dump("UpgradeConfig", upgrades())
    dump("ShopConfig", shop())
    dump("TunetableConfig", tunetable())
    dump("AwardBoxConfig", award_box())
    dump("FreeGiftConfig", free_gifts())
    dump("OnlineAwardConfig", online_awards())
    dump("SignInConfig", sign_in())
    dump("AchieveConfig", achieves())
    write_language()


def report(levels=150, slots=15, attack=5, efficiency=1.0):
    """A rough model of a greedy player, for tuning only: it spends all gold on the buy button, merges at
    once (obeying level conditions, ignoring upgrade ones), fights with its best `attack` turrets at
    `efficiency` of their nominal damage and earns only kill gold. Prints power over need per level."""
    lv = levels_table = levels_()["levels"]
    kinds = {e["id"]: e for e in enemies()["enemies"]}
    chain = {c["level"]: c for c in compound_levels()["compoundLevels"]}

    def health(b, L):
        return b * L + (int(L * 0.2) * b * int(L * 0.1)) // 10 * L

    import random
    pick = random.Random(1)
    ordinary = [r for r in levels_table if r["levelType"] != 1]
    bosses = [r for r in levels_table if r["levelType"] == 1]

    def wave(L):
        # Past the table the game draws a record: a boss record on multiples of ten, else an ordinary one.
        r = (levels_table[L - 1] if L <= len(levels_table)
             else pick.choice(bosses if L % 10 == 0 else ordinary))
        ids = [int(x) for x in r["enemyIDs"].split("/")]
        ws = [int(x) for x in r["enemyOdds"].split("/")]
        h = health(int(sum(kinds[i]["blood"] * w for i, w in zip(ids, ws)) / sum(ws)), L)
        a, b = map(int, r["enemyScope"].split("/"))
        hp, gold = h * r["enemySum"], (2 * h * (L // 17 + 1) + 10 * L) * r["enemySum"]
        if r["levelType"] == 1:
            bh = health(int(kinds[int(r["bossIDs"].split("/")[0])]["blood"]), L)
            hp += bh * r["bossSum"]
            gold += (2 * bh * (L // 17 + 1) + 10 * L) * r["bossSum"]
        seconds = -(-r["enemySum"] // ((a + b - 1) / 2)) * r["enemyInterval"] + 10
        return hp, gold, hp / seconds

    gold, board, top, bought, L, fails = 10000, {1: 2}, 1, {}, 1, 0
    print(" level  top  best turrets            power/need")
    while L <= levels and fails <= 30:
        while True:
            merged = True
            while merged:
                merged = False
                for k in sorted(board):
                    c = chain[top]
                    if board[k] >= 2 and k < MAX_LEVEL and not (k + 1 > top and c["compoundType"] == 1
                                                                  and L < c["compoundTypeInfo"]):
                        board[k] -= 2
                        board[k + 1] = board.get(k + 1, 0) + 1
                        top, merged = max(top, k + 1), True
                        break
                board = {k: v for k, v in board.items() if v}
            b = chain[top]["showBuyLevel"]
            n = bought.get(b, 0)
            cost = price(b) + int(price(b) * n * n * 5 * 0.01)
            if sum(board.values()) >= slots or gold < cost:
                break
            gold -= cost
            bought[b] = n + 1
            board[b] = board.get(b, 0) + 1
        best = sorted((k for k, v in board.items() for _ in range(v)), reverse=True)[:attack]
        power = efficiency * sum(dps(k) for k in best)
        hp, earned, need = wave(L)
        if fails == 0 and (L <= 3 or L % 10 in (0, 5)):
            print(f"{L:6d} {top:4d}  {str(best):22s} {power / need:8.2f}")
        if power >= need:
            gold, L, fails = gold + earned, L + 1, 0
        else:
            gold, fails = gold + int(earned * power / need), fails + 1
    if fails > 30:
        print(f"stuck at level {L}")


levels_ = levels

if __name__ == "__main__":
    import sys
    if "--report" in sys.argv:
        report()
    else:
        main()
