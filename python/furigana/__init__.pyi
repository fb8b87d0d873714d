from typing import Iterable, List, Optional, Sequence

__version__: str

class Error(Exception):
    """A setting the library cannot use, a dictionary or words file it
    cannot load, or memory that ran out; the message says which."""

class Annotator:
    def __init__(
        self,
        format: str = "ruby",
        reading: str = "improved",
        known: Optional[str] = None,
        words: Optional[Sequence[str]] = None,
        dictionary: Optional[str] = None,
    ) -> None: ...
    def annotate(self, text: str) -> str: ...
    def annotate_many(self, texts: Iterable[str], jobs: Optional[int] = None) -> List[str]: ...
    @property
    def warnings(self) -> str: ...

def annotate(
    text: str,
    format: str = "ruby",
    reading: str = "improved",
    known: Optional[str] = None,
    words: Optional[Sequence[str]] = None,
) -> str: ...
