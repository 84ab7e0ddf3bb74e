"""The looks of every humanoid body, by model and `mframe`.

Heroes differ by colours and headgear; enemies (team 100) wear the red of their side, zombies
(team 1000) rot green, civilians (team 2) wear plain clothes.
"""

from rig import Look

L = Look

HUMAN = {
    1: L(hat="helmet", hat_c="green", shirt="green", pants="olive", weapon="rifle"),  # solder
    2: L(hat="ushanka", hat_c="grey", shirt="snow", pants="grey", boots="steel", weapon="ak", extra={"star": "o"}),
    3: L(hat="cap", hat_c="tan", shirt="tan", pants="earth", boots="earth", weapon="rifle", skin="skindark"),
    4: L(hat="hardhat", hat_c="gold", shirt="brick", pants="navy", weapon="brick", hair="none"),
    5: L(hat="bandana", hat_c="red", hair="long", hair_c="black", shirt=None, pants="green", weapon="heavy",
         sleeves="short"),
    6: L(hat="hood", hat_c="jungle", shirt="jungle", pants="olive", weapon="sniper", face="shades"),
    7: L(hair="short", hair_c="black", shirt="black", pants="black", boots="black", weapon="smg", face="shades",
         extra={"badge": "w"}),
    8: L(hat="hood", hat_c="black", shirt="black", pants="navy", weapon="glitch", face="mask"),
    9: L(hat="cowboy", hat_c="earth", shirt="tan", pants="blue", boots="earth", weapon="revolver"),
    10: L(hair="spiky", hair_c="gold", shirt="blue", pants="white", boots="red", weapon="ball", sleeves="short",
          extra={"stripe": "w"}),
    11: L(hair="afro", hair_c="pink", shirt="violet", pants="pink", boots="white", weapon="glitter",
          sleeves="short"),
    12: L(hat="beret", hat_c="earth", hair="long", hair_c="earth", shirt="green", pants="earth", weapon="crossbow",
          extra={"beard": "earth"}),
    13: L(hat="ushanka", hat_c="crimson", shirt="olive", pants="olive", weapon="ak", extra={"star": "y"}),
    14: L(hair="short", hair_c="white", shirt="grey", pants="navy", weapon="rifle", extra={"beard": "white"}),
    15: L(hair="short", hair_c="earth", shirt="teal", pants="navy", weapon="laser", face="glasses",
          sleeves="short"),
    16: L(hat="leprehat", hat_c="green", hair="short", hair_c="red", shirt="green", pants="green", weapon="gold",
          extra={"beard": "red"}),
    17: L(hair="wild", hair_c="white", shirt="white", pants="grey", weapon="vorn", face="glasses",
          extra={"coat": True}),
    18: L(hair="short", hair_c="black", shirt="navy", pants="black", weapon="tesla", extra={"beard": "black"}),
    19: L(hat="beret", hat_c="black", hair="long", hair_c="black", shirt="olive", pants="olive", weapon="flamer",
          extra={"star": "o", "beard": "black"}),
    20: L(hair="spiky", hair_c="cream", shirt="blue", pants="earth", weapon="double"),
    # enemies: the red of their side
    21: L(hat="beret", hat_c="crimson", shirt="crimson", pants="black", weapon="pistol"),  # fido
    22: L(hat="cap", hat_c="red", shirt="red", pants="grey", weapon="smg"),  # shaun
    23: L(hat="bandana", hat_c="red", hair="long", hair_c="black", shirt="crimson", pants="earth",
          weapon="shotgun", sleeves="short"),  # vanjaz
    24: L(hat="cap", hat_c="jungle", shirt="jungle", pants="olive", weapon="rifle",
          extra={"scarf": "red"}),  # jungleter
    25: L(hat="helmet", hat_c="jungle", shirt="crimson", pants="jungle", weapon="smg"),  # junglesolder
    26: L(hat="cap", hat_c="navy", shirt="navy", pants="navy", weapon="laser", extra={"scarf": "red"}),
    27: L(hat="helmet", hat_c="crimson", shirt="crimson", pants="grey", weapon="rifle"),
    28: L(hat="helmet", hat_c="grey", shirt="red", pants="black", weapon="ak"),
    29: L(hat="beret", hat_c="red", shirt="grey", pants="grey", weapon="smg", extra={"scarf": "red"}),
    30: L(hat="hood", hat_c="crimson", shirt="crimson", pants="black", weapon="shotgun"),
    # civilians
    31: L(hair="short", hair_c="earth", shirt="blue", pants="tan", boots="earth", sleeves="short"),
    32: L(hair="ponytail", hair_c="gold", shirt="pink", pants="navy", boots="white", sleeves="short",
          skin="skinpale"),
    33: L(hair="none", shirt="cream", pants="grey", boots="earth", extra={"beard": "grey"}, skin="skindark"),
    34: L(hat="cap", hat_c="green", hair="short", hair_c="black", shirt="gold", pants="blue", sleeves="short"),
}

HUMANCOLD = {
    1: L(hat="beanie", hat_c="blue", shirt="snow", pants="navy", melee="knife"),
    2: L(hair="none", shirt="fire", pants="fire", boots="earth", melee="fist", sleeves="short"),  # monk
    3: L(hat="knighthelm", hat_c="grey", shirt="grey", pants="grey", boots="steel", gloves="steel",
         melee="sword", face="none"),  # knight
    4: L(hair="bun", hair_c="black", shirt="red", pants="black", boots="black", melee="fist",
         extra={"stripe": "y"}),  # biukang
    5: L(hat="minerhelm", hat_c="gold", shirt="earth", pants="black", melee="pickaxe", extra={"scarf": "red"},
         skin="skindark"),  # coalguy
}

NINJA = {
    1: L(face="ninja", hair="none", shirt="black", pants="black", boots="black", melee="katana",
         extra={"scarf": "red", "cloth": "black"}),
    2: L(face="ninja", hair="none", shirt="violet", pants="violet", boots="black", weapon="laser",
         extra={"scarf": "red", "cloth": "violet"}),
}

ZOMBIE = {
    1: L(skin="zombie", hair="none", shirt=None, pants="earth", boots=None, face="zombie", sleeves="short",
         extra={"reach": True}),
    2: L(skin="zombie", hair="short", hair_c="earth", shirt="blue", pants="navy", boots="earth", face="zombie",
         hat="cap", hat_c="crimson", sleeves="short", extra={"reach": True}),
    3: L(skin="pink", hair="none", shirt="earth", pants="earth", boots=None, face="zombie", sleeves="short",
         extra={"reach": True}),
    4: L(skin="slime", hair="none", shirt=None, pants="olive", boots=None, face="zombie", weapon="slime"),
}

ZARN = {
    1: L(skin="red", hair="none", hat="robohead", hat_c="red", shirt="red", pants="steel", boots="steel",
         gloves="steel", face="robot", weapon="laser"),
    2: L(skin="jungle", hair="none", hat="robohead", hat_c="green", shirt="green", pants="steel", boots="steel",
         gloves="green", face="robot", melee="fist"),
    3: L(skin="violet", hair="none", hat="robohead", hat_c="violet", shirt="violet", pants="black",
         boots="black", gloves="violet", face="robot", weapon="laser"),
    4: L(skin="brass", hair="none", hat="robohead", hat_c="brass", shirt="brass", pants="earth", boots="earth",
         gloves="brass", face="robot", weapon="rocket"),
    5: L(skin="fire", hair="none", hat="robohead", hat_c="fire", shirt="fire", pants="grey", boots="grey",
         gloves="grey", face="robot", weapon="rocket"),
}

BIG = {
    1: L(skin="grey", hair="none", hat="robohead", hat_c="grey", shirt="grey", pants="steel", boots="steel",
         gloves="steel", face="robot", weapon="rocket"),
    2: L(skin="red", hair="none", hat="robohead", hat_c="red", shirt="red", pants="steel", boots="steel",
         gloves="steel", face="robot", weapon="laser"),
    3: L(skin="white", hair="none", hat="spacehelm", hat_c="white", shirt="white", pants="white", boots="grey",
         gloves="grey", face="eye", melee="fist"),
    4: L(skin="olive", hair="none", hat="robohead", hat_c="olive", shirt="crimson", pants="olive",
         boots="steel", gloves="steel", face="robot", weapon="rocket"),
    5: L(skin="violet", hair="none", hat="robohead", hat_c="violet", shirt="crimson", pants="violet",
         boots="black", gloves="black", face="robot", weapon="laser"),
}

# model -> (build, looks)
HUMANOIDS = {
    "human": ("human", HUMAN),
    "humancold": ("human", HUMANCOLD),
    "ninja": ("human", NINJA),
    "zombie": ("human", ZOMBIE),
    "zarn": ("zarn", ZARN),
    "big": ("big", BIG),
}
