#!/usr/bin/env python3
"""Puts one top-level node into a scene file, or takes one out, under a lock.

    tools/content/scene_node.py put    SCENE NODE.json [--after NAME]
    tools/content/scene_node.py remove SCENE NAME
    tools/content/scene_node.py show   SCENE NAME

SCENE is a path under assets/ without ".json" ("Scenes/Prototype"). `put` replaces the top
node of the same name where it stands, or inserts it after NAME (default: at the end).
Several people editing different top nodes of one scene at once do not lose each other's
changes: every edit reads, changes and writes the file while holding its lock.
"""
import fcntl
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def edit(scene, change):
    path = os.path.join(ROOT, scene + ".json")
    lock_path = os.path.join("/tmp", "orecrew-" + scene.replace("/", "-") + ".lock")
    with open(lock_path, "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        with open(path) as f:
            data = json.load(f)
        result = change(data["nodes"])
        if result is None:
            tmp = path + ".tmp"
            with open(tmp, "w") as f:
                f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")
            os.replace(tmp, path)
        return result


def index_of(nodes, name):
    return next((i for i, n in enumerate(nodes) if n.get("name") == name), -1)


def main(argv):
    if len(argv) < 3 or argv[0] not in ("put", "remove", "show"):
        sys.exit(__doc__)
    verb, scene = argv[0], argv[1]
    if verb == "put":
        with open(argv[2]) as f:
            node = json.load(f)
        node = node.get("node", node)
        after = argv[argv.index("--after") + 1] if "--after" in argv else None

        def put(nodes):
            at = index_of(nodes, node.get("name"))
            if at >= 0:
                nodes[at] = node
                return None
            where = index_of(nodes, after) if after else -1
            nodes.insert(where + 1 if where >= 0 else len(nodes), node)
            return None

        edit(scene, put)
    elif verb == "remove":
        def remove(nodes):
            at = index_of(nodes, argv[2])
            if at < 0:
                sys.exit(f"scene_node: no top node '{argv[2]}' in {scene}")
            del nodes[at]
            return None

        edit(scene, remove)
    else:
        def show(nodes):
            at = index_of(nodes, argv[2])
            if at < 0:
                sys.exit(f"scene_node: no top node '{argv[2]}' in {scene}")
            print(json.dumps(nodes[at], indent=1, ensure_ascii=False))
            return True

        edit(scene, show)


if __name__ == "__main__":
    main(sys.argv[1:])
