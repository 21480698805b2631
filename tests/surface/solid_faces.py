"""Prints what another reader shows of the one solid on a layer of model space in a saved drawing.

solid_faces.py FILE LAYER   prints "faces N volume V", of every face that it shows;
                            fails where a mesh has more than 16 bits can count
"""
import sys

import ezdxf

MOST = 32767  # A polyface mesh counts its vertices and faces in 16 bits.


def meshes(entity):
    if entity.dxftype() == "INSERT":
        for inner in entity.virtual_entities():
            yield from meshes(inner)
    elif entity.dxftype() == "POLYLINE" and entity.is_poly_face_mesh:
        yield entity


def triple(p, q, r):
    return (p[0] * (q[1] * r[2] - q[2] * r[1]) - p[1] * (q[0] * r[2] - q[2] * r[0])
            + p[2] * (q[0] * r[1] - q[1] * r[0]))


def main(path, layer):
    doc = ezdxf.readfile(path)
    shown = [e for e in doc.modelspace() if e.dxf.layer == layer]
    if len(shown) != 1:
        sys.exit(f"model space holds {len(shown)} solids")
    faces = 0
    six_times = 0.0
    origin = None
    for mesh in meshes(shown[0]):
        if max(mesh.dxf.m_count, mesh.dxf.n_count) > MOST:
            sys.exit(f"a mesh counts {mesh.dxf.m_count} vertices and {mesh.dxf.n_count} faces")
        for face in mesh.faces():
            corners = [v.dxf.location for v in face[:-1]]
            if origin is None:
                origin = corners[0]
            corners = [(c - origin).xyz for c in corners]
            faces += 1
            for k in range(1, len(corners) - 1):
                six_times += triple(corners[0], corners[k], corners[k + 1])
    print(f"faces {faces} volume {six_times / 6!r}")


if __name__ == "__main__":
    main(*sys.argv[1:])
