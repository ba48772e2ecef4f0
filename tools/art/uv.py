"""How texture coordinates meet image pixels: the renderer uploads PNG rows bottom first, so
v = 0 is the picture's bottom row and v grows up the picture."""

V_FROM_TOP = False


def pixel_uv(x, y, width, height):
    """The texture coordinate of an image point given in pixels from the top-left corner."""
    return (x / width, y / height) if V_FROM_TOP else (x / width, 1 - y / height)


def pixel_rect(x0, y0, x1, y1, width, height):
    """An image rectangle (pixels from the top-left) as (u0, v0, u1, v1) where (u0, v0) is the
    picture's bottom-left corner and (u1, v1) its top-right: what box_uv expects."""
    u0, vb = pixel_uv(x0, y1, width, height)
    u1, vt = pixel_uv(x1, y0, width, height)
    return (u0, vb, u1, vt)
