"""Checks what a reader's audit takes for granted in a saved drawing, then audits it too.

check_structure.py FILE [VERSION]   prints each fault; exits 1 when there is one
"""
import sys

import ezdxf

TABLES = ["VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE", "BLOCK_RECORD"]
SECTIONS = ["HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"]


def pairs(path):
    with open(path, encoding="utf-8", errors="replace") as file:
        lines = file.read().splitlines()
    return [(int(lines[i]), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


def records(tags):
    found = []
    for code, value in tags:
        if code == 0:
            found.append([])
        if found:
            found[-1].append((code, value))
    return found


def check(path, version="AC1021"):
    faults = []
    tags = pairs(path)
    sections = [tags[i + 1][1] for i, (c, v) in enumerate(tags) if c == 0 and v == "SECTION"]
    if sections != (["HEADER", "TABLES", "BLOCKS", "ENTITIES"] if version == "AC1009" else SECTIONS):
        faults.append(f"sections {sections}")
    if tags[-1] != (0, "EOF"):
        faults.append("no EOF at the end")
    header = {tags[i][1]: tags[i + 1] for i, (c, _) in enumerate(tags) if c == 9}
    if header.get("$ACADVER") != (1, version):
        faults.append(f"$ACADVER {header.get('$ACADVER')}")
    if "$DWGCODEPAGE" not in header:
        faults.append("no $DWGCODEPAGE")
    handles = {}
    owners = []
    section = None
    r12 = version == "AC1009"  # Only its handles, if it has them, must be sound.
    for record in records(tags):
        kind = record[0][1]
        if kind == "SECTION":
            section = record[1][1]
            continue
        if kind in ("ENDSEC", "EOF", "ENDTAB", "CLASS") or section == "HEADER":
            continue
        own = [v for c, v in record if c in (5, 105)]
        if r12 and len(own) == 1:
            if own[0] in handles:
                faults.append(f"handle {own[0]} twice")
            handles[own[0]] = kind
        if r12:
            continue
        if len(own) != 1:
            faults.append(f"{kind} in {section} has handles {own}")
            continue
        if own[0] in handles:
            faults.append(f"handle {own[0]} twice")
        handles[own[0]] = kind
        owner = next((v for c, v in record if c == 330), None)
        if owner is None:
            faults.append(f"{kind} {own[0]} has no owner")
        else:
            owners.append((kind, own[0], owner))
        if section in ("ENTITIES", "BLOCKS") and (100, "AcDbEntity") not in record:
            faults.append(f"{kind} {own[0]} has no AcDbEntity marker")
        if kind == "TABLE" and (100, "AcDbSymbolTable") not in record:
            faults.append(f"table {own[0]} has no marker")
    for kind, handle, owner in owners:
        if owner != "0" and owner not in handles:
            faults.append(f"{kind} {handle} is owned by {owner}, which is not there")
    if r12:
        return faults
    seed = int(header["$HANDSEED"][1], 16)
    if any(int(h, 16) >= seed for h in handles):
        faults.append(f"$HANDSEED {seed:X} is not above every handle")
    doc = ezdxf.readfile(path)
    for name in TABLES:
        if name not in [v for c, v in tags if c == 2]:
            faults.append(f"no table {name}")
    for name in ("*Model_Space", "*Paper_Space"):
        if name not in doc.block_records:
            faults.append(f"no block record {name}")
    root = doc.rootdict
    for name in ("ACAD_GROUP", "ACAD_LAYOUT", "ACAD_MLINESTYLE", "ACAD_PLOTSTYLENAME"):
        if name not in root:
            faults.append(f"root dictionary has no {name}")
    if sorted(doc.layout_names()) != ["Layout1", "Model"]:
        faults.append(f"layouts {doc.layout_names()}")
    auditor = doc.audit()
    faults += ["audit: " + e.message for e in auditor.errors + auditor.fixes]
    return faults


if __name__ == "__main__":
    found = check(*sys.argv[1:])
    for fault in found:
        print(fault)
    sys.exit(1 if found else 0)
