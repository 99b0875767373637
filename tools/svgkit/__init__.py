"""The drawing toolkit every art generator in tools/ shares.

- palette: the house colours and colour arithmetic
- shapes: SVG numbers, documents and outlined shapes (Pen)
- screen: the menus' and HUD's hand (their pen, plates, round buttons, the lock, the power-up icons)
- geometry: polygons, clipping, ellipses, stars and scalloped clouds as points
- polygon_pic: fixed-size pictures of flat polygons, clipped in Python (bricks, particles), and the smoke puff
- outline_pic: smooth outlines and pictures sized to what is drawn (the monster)
- layers: catalogue layers (pictures, clips, text, sequences, keys, stops)
- files: the folders under assets/art and the catalogue files
"""
