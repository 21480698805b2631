#!/usr/bin/python3
"""Renders a saved drawing to PNG as the screen of a CAD program shows it, without the layers that
are off. Needs Debian's python3-ezdxf and python3-matplotlib, which `scripts/install-packages
render` installs (and `scripts/run` with it).

    examples/render.py DRAWING.dxf PICTURE.png [WEST,SOUTH,EAST,NORTH] [DPI]
"""

import logging
import sys

try:
    import matplotlib
    import ezdxf
except ImportError as missing:
    sys.exit(f"{missing}: scripts/install-packages render installs what this needs.")

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from ezdxf import recover  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402


def ReadDrawing(path):
    """The drawing, also when this version's strict reader refuses it: it does so for a polyline
    or a block reference on a layer whose name holds \\U+XXXX, as files before R2007 write what
    their code page lacks."""
    try:
        return ezdxf.readfile(path)
    except ezdxf.DXFError:
        return recover.readfile(path)[0]


def HideSplineFrames(drawing):
    """Leaves out the control frame of spline-fit polylines, which CAD programs do not show by
    default and this version of the drawing add-on would join to the curve."""
    for polyline in drawing.modelspace().query("POLYLINE"):
        if polyline.dxf.flags & ezdxf.const.POLYLINE_SPLINE_FIT_VERTICES_ADDED:
            frame = ezdxf.const.VTX_SPLINE_FRAME_CONTROL_POINT
            for vertex in [v for v in polyline.vertices if v.dxf.flags & frame]:
                polyline.vertices.remove(vertex)


def main():
    logging.getLogger("matplotlib.font_manager").setLevel(logging.ERROR)
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    drawing = ReadDrawing(sys.argv[1])
    HideSplineFrames(drawing)
    figure = plt.figure(figsize=(16, 9))
    axes = figure.add_axes([0, 0, 1, 1])
    context = RenderContext(drawing)
    context.set_current_layout(drawing.modelspace())
    Frontend(context, MatplotlibBackend(axes)).draw_layout(drawing.modelspace(), finalize=True)
    if len(sys.argv) > 3:
        west, south, east, north = (float(v) for v in sys.argv[3].split(","))
        axes.set_xlim(west, east)
        axes.set_ylim(south, north)
    axes.set_aspect("equal")
    dpi = int(sys.argv[4]) if len(sys.argv) > 4 else 120
    figure.savefig(sys.argv[2], dpi=dpi, facecolor="white")


if __name__ == "__main__":
    main()
