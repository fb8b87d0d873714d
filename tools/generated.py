"""Writing a generated table, or checking that the committed one is what
its source makes (--check), for the generators beside this file."""

import sys


def check_flag(script):
    """True when the generator is run with --check; ends with a usage error
    on any other argument."""
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        print("usage: %s [--check]" % script, file=sys.stderr)
        sys.exit(2)
    return check


def write_or_check(target, text, check, source, script):
    """Writes `text` to `target`; with `check`, writes nothing and ends with
    status 1 when the committed file is not `text`. Returns when written or
    found the same."""
    if not check:
        with open(target, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        return
    try:
        with open(target, encoding="utf-8", newline="") as f:
            committed = f.read()
    except OSError as e:
        print(e, file=sys.stderr)
        sys.exit(1)
    if committed != text:
        print("%s is not what %s makes: run tools/%s" % (target, source, script), file=sys.stderr)
        sys.exit(1)
