#!/usr/bin/env python3
"""Annotates every .txt file of a folder with dask.distributed, on a
LocalCluster of two worker processes: FOLDER/NAME.txt becomes OUT/NAME.txt,
byte for byte what `furigana --format FORMAT --reading READING NAME.txt`
writes. Each worker loads the dictionary once (furigana.annotate keeps its
annotator) and annotates the files it is given.

    dask_folder.py FOLDER OUT [--format ruby] [--reading improved]
"""

import argparse
import pathlib

from dask.distributed import Client, LocalCluster


def annotate_file(path: str, out_dir: str, fmt: str, reading: str) -> str:
    import furigana

    source = pathlib.Path(path)
    # Bytes that are not UTF-8 pass through, as the command passes them.
    text = source.read_bytes().decode("utf-8", "surrogateescape")
    target = pathlib.Path(out_dir) / source.name
    target.write_bytes(furigana.annotate(text, format=fmt, reading=reading).encode("utf-8", "surrogateescape"))
    return str(target)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("out")
    parser.add_argument("--format", default="ruby")
    parser.add_argument("--reading", default="improved")
    args = parser.parse_args()
    files = sorted(str(p) for p in pathlib.Path(args.folder).glob("*.txt"))
    pathlib.Path(args.out).mkdir(parents=True, exist_ok=True)
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
            Client(cluster) as client:
        futures = client.map(annotate_file, files, out_dir=args.out, fmt=args.format, reading=args.reading)
        for written in client.gather(futures):
            print(written)


if __name__ == "__main__":
    main()
