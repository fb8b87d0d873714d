"""Hiragana readings (furigana) for the Japanese words of a text.

>>> import furigana
>>> furigana.annotate("漢字を食べる")
'<ruby>漢字<rt>かんじ</rt></ruby>を<ruby>食<rt>た</rt></ruby>べる'

The text is annotated as the furigana command annotates it with the same
settings. An Annotator loads the dictionary and the words once; annotate()
keeps one Annotator for each combination of settings it was called with.
"""

from __future__ import annotations

import functools
from typing import Optional, Sequence

from furigana._furigana import Annotator, Error, __version__

Error.__module__ = "furigana"

__all__ = ["Annotator", "Error", "annotate", "__version__"]


@functools.lru_cache(maxsize=16)
def _annotator(fmt: str, reading: str, known: Optional[str], words: Optional[tuple]) -> Annotator:
    return Annotator(format=fmt, reading=reading, known=known, words=list(words) if words is not None else None)


def annotate(
    text: str,
    format: str = "ruby",
    reading: str = "improved",
    known: Optional[str] = None,
    words: Optional[Sequence[str]] = None,
) -> str:
    """The text with the reading of each word, as `furigana --format FORMAT`."""
    if isinstance(words, str):
        words = [words]
    return _annotator(format, reading, known, tuple(words) if words is not None else None).annotate(text)
