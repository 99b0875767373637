"""The city's colours: one shade per colour (base, shade) plus a light edge for lit rims."""
from svgkit.palette import Pal


RED_BRICK = Pal("#b9553c", "#8e3b2a", "#d87559", "#5a2219")
BLUE_BRICK = Pal("#a2503f", "#7a382c", "#c26c57", "#4e2019")
PURPLE_BRICK = Pal("#9a5060", "#733847", "#b96d7c", "#4a2230")
YELLOW_BRICK = Pal("#cf7d3f", "#a3592a", "#e89a5c", "#66331a")
CREAM = Pal("#e9dbb6", "#c2ad85", "#f8f0da", "#8c7a58")
BLUE_TRIM = Pal("#4f86cf", "#35609e", "#80aee8", "#213f6b")
PURPLE_TRIM = Pal("#9a72c8", "#6f4f9a", "#bfa0e6", "#47306a")
YELLOW_TRIM = Pal("#f0c64a", "#c4952c", "#fbe28c", "#7a5a14")
BLUE2 = Pal("#5d8fd6", "#3f69aa", "#8fb8ee", "#23406e")
BLUE2_TRIM = Pal("#d7e3f2", "#a9bbd3", "#f3f8ff", "#5d6f8a")
GREEN = Pal("#78b062", "#558a45", "#a2d08a", "#2f5a26")
GREEN_TRIM = Pal("#e6efd2", "#bccba3", "#fafdf0", "#6a7a55")
WHITE = Pal("#efe9dc", "#cbc2ae", "#fdfbf6", "#8a8270")
WHITE_TRIM = Pal("#d9cdb4", "#b0a285", "#efe6d2", "#6e6450")
LAB = Pal("#e2e9ec", "#b5c3c9", "#f7fbfc", "#6d7f87")
LAB_TRIM = Pal("#2ea79c", "#1f7a72", "#63d1c6", "#0f4843")
ROAD_CONCRETE = Pal("#aaa597", "#858071", "#c9c5b9", "#56524a")
ASPHALT = Pal("#4b4b54", "#35353d", "#6a6a75", "#222228")
ROCK = Pal("#93928b", "#6d6c66", "#b6b5ad", "#45443f")
ROCK_GREEN = Pal("#7d9160", "#5a6e42", "#a0b680", "#34432a")
ROCK_WHITE = Pal("#ddd7c9", "#b5ae9c", "#f3efe5", "#777060")
WOOD = Pal("#cf9556", "#a06b37", "#e9b77d", "#5e3b1b")
WOOD_DARK = Pal("#8f5b32", "#6a3f20", "#b07a4c", "#3d2412")
STEEL = Pal("#7f91a8", "#56667d", "#b3c2d4", "#303c4c")
STEEL_DARK = Pal("#58667a", "#3c4858", "#7f8ea3", "#20283a")
GLASS_TOP, GLASS_MID, GLASS_LOW = "#d4f1ff", "#8fcdf5", "#4f95d8"
GLASS_INSIDE = "#22344f"
LIT_TOP, LIT_LOW = "#fff1b0", "#f2b24a"
TNT_RED = Pal("#de3a2c", "#a3211a", "#f6735f", "#5e120e")
HAZARD = "#f7c51e"
GOLD = Pal("#f1c24a", "#c28d22", "#ffe7a0", "#6d4a0c")
GEM = Pal("#8ff0ff", "#3fc2e6", "#e8fdff", "#1d78b3")
