#!/usr/bin/python3
"""Runs the console scripts of a document, the blocks fenced as ```script, each in a fresh folder
that holds the example site's data files. A script passes when it runs to its end.

    document_scripts.py --list DOCUMENT              the names of its scripts, one on a line
    document_scripts.py DOCUMENT NAME CONSOLE EXAMPLES_FOLDER
"""

import pathlib
import re
import shutil
import subprocess
import sys
import tempfile


def Scripts(document):
    """Each script with the name of the heading above it: its first `word`, or its text."""
    scripts, heading, body = {}, "script", None
    for line in document.read_text(encoding="utf-8").splitlines():
        if body is not None:
            if line.startswith("```"):
                name, n = heading, 2
                while name in scripts:
                    name, n = f"{heading}.{n}", n + 1
                scripts[name] = "".join(body)
                body = None
            else:
                body.append(line + "\n")
        elif line.startswith("```script"):
            body = []
        elif line.startswith("#"):
            words = re.findall(r"`([^`]+)`", line)
            heading = words[0] if words else re.sub(r"\W+", "_", line.strip("# ")).strip("_")
    return scripts


def Run(script, console, examples):
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        for data in (examples / "site").glob("*.dat"):
            shutil.copy(data, folder)
        (folder / "script.txt").write_text(script, encoding="utf-8")
        run = subprocess.run([console, "--data-dir", "data", "script.txt"], cwd=folder,
                             capture_output=True, text=True)
        print(run.stdout[-3000:])
        print(run.stderr, file=sys.stderr)
        return run.returncode


def main():
    if sys.argv[1] == "--list":
        print("\n".join(Scripts(pathlib.Path(sys.argv[2]))))
        return
    document, name, console, examples = sys.argv[1:5]
    script = Scripts(pathlib.Path(document))[name]
    sys.exit(Run(script, pathlib.Path(console).resolve(), pathlib.Path(examples).resolve()))


if __name__ == "__main__":
    main()
