"""The six skins: each a set of colours for the one rig."""
from svgkit.palette import STEEL_LIGHT, tint
from .drawing import INK


class Skin:
    def __init__(self, body, arm, **colors):
        self.body = body    # the body clip's class, as the code names it
        self.arm = arm      # the word in the arm clips' classes: Arm1<arm>Sprite
        self.robot = colors.pop("robot", False)
        self.key = colors.pop("key")
        self.base = colors["base"]
        self.dark = colors.get("dark", tint(self.base, -0.28))
        self.belly = colors["belly"]
        self.belly_dark = colors.get("belly_dark", tint(self.belly, -0.16))
        self.spine = colors["spine"]
        self.spine_dark = colors.get("spine_dark", tint(self.spine, -0.25))
        self.spot = colors.get("spot", tint(self.base, -0.18))
        self.iris = colors["iris"]
        self.mouth = colors.get("mouth", "#5a1430")
        self.tongue = colors.get("tongue", "#ff6d8a")
        self.tooth = colors.get("tooth", "#fffbea")
        self.claw = colors.get("claw", "#fff3d2")


SKINS = [
    Skin("HeroSprite", "", key="green", base="#67c23a", dark="#3f8a2e", belly="#f4e49a", spine="#ffb52e",
         iris="#ffb000"),
    Skin("HeroYellowSprite", "Yellow", key="yellow", base="#ffcb2f", dark="#e08a1c", belly="#fff5d2",
         spine="#ef5a2a", iris="#1f9fe0", spot="#f2a623"),
    Skin("HeroPurpleSprite", "Purple", key="purple", base="#9866e0", dark="#6a3fb2", belly="#ffc6ec",
         spine="#52e8c4", iris="#ffd21f"),
    Skin("HeroBlueSprite", "Blue", key="blue", base="#3ea0ee", dark="#2866c0", belly="#d8f5ff", spine="#f4fbff",
         spine_dark="#a9d6f0", iris="#ffe23a"),
    Skin("HeroRedSprite", "Red", key="red", base="#ee4a38", dark="#ac2628", belly="#ffd79c", spine="#ffd43a",
         iris="#ffe14a", mouth="#4a0f22"),
    Skin("HeroRobotSprite", "Robot", key="robot", robot=True, base="#b4c0cc", dark="#75839a", belly="#e9eef3",
         spine="#ffc933", iris="#ff3434", mouth="#2a2233", tooth="#e8edf2", claw="#dfe5ec", spot="#8f9cad"),
]

def rivet(pic, x, y, r=2.2, color=STEEL_LIGHT):
    pic.circle(x, y, r, color, outline=INK, width=1.4)
